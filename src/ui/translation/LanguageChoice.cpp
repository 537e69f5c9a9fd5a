/*
 * Reads and changes the language shown by labels and pictures. A choice goes to the preferences
 * first, then into the translation tables, and last to the loaded labels and pictures, which read
 * it back from there. The packaged table, when it loads, decides the current language; the
 * preferences are consulted here only without it.
 */
#include "ui/translation/LanguageChoice.h"

#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/storage/Preferences.h"
#include "ui/translation/ImageSwap.h"
#include "ui/translation/Translation.h"

#include <string>

namespace Tamboro::Tools {

using platform::DeviceLanguage;
using platform::SystemLanguage;

std::optional<SystemLanguage> LanguageChoice::Stored() {
    const std::string stored = platform::Preferences::Current().GetString(PreferenceKey);
    if (stored.empty()) {
        return std::nullopt;
    }
    const std::optional<SystemLanguage> language = DeviceLanguage::Parse(stored);
    if (!language) {
        platform::Log::Warning("Language: the stored choice \"" + stored +
                               "\" names no language; passed over");
    }
    // Text that failed to parse is returned as nullopt, so callers treat it like no choice at all.
    return language;
}

SystemLanguage LanguageChoice::Current() {
    if (TranslationAsset* table = Translation::LoadPackagedTable()) {
        return table->GetActiveLang();
    }
    if (const std::optional<SystemLanguage> forced = DeviceLanguage::ForcedLanguage()) {
        return *forced;
    }
    return Stored().value_or(DeviceLanguage::Get());
}

void LanguageChoice::Choose(SystemLanguage language) {
    // Checked before anything is written, so a refused language leaves preferences, tables and
    // labels as they were.
    const std::string_view tag = DeviceLanguage::Tag(language);
    if (tag.empty()) {
        platform::Log::Error("Language: a language without a code cannot be chosen");
        return;
    }
    platform::Preferences& preferences = platform::Preferences::Current();
    preferences.SetString(PreferenceKey, tag);
    // A failed save does not stop the change; the tables and labels below still switch.
    if (!preferences.Save()) {
        platform::Log::Error("Language: the choice could not be stored; it holds for this run only");
    }
    if (TranslationAsset* table = Translation::LoadPackagedTable()) {
        // Must come before the pictures are shown: they ask Current(), which answers from this
        // table.
        table->CachedLang(language);
    }
    // Hidden labels fill themselves when they are shown again.
    for (Translation* label : platform::FindObjectsOfType<Translation>()) {
        // A label may refer to a table other than the packaged one, so its own is switched before
        // it refills.
        if (TranslationAsset* own = label->translations.get()) {
            own->CachedLang(language);
        }
        label->Reenable();
    }
    for (ImageSwap* picture : platform::FindObjectsOfType<ImageSwap>()) {
        picture->Show();
    }
}

} // namespace Tamboro::Tools
