/*
 * Looks texts up by category, entry and language, settles which language is active, and edits the
 * table. A label's lookup runs from GetDisplayText through GetText to GetActiveLangIndex, which
 * turns the active language into a position in langs. That position is also the slot in every
 * entry's texts, so adding or removing a language must change langs and all entries together.
 * Categories are addressed by position as well, so removing one changes what the indices of the
 * later ones mean.
 */
#include "ui/translation/TranslationAsset.h"

#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "ui/TypeRegistrations.h"
#include "ui/translation/LanguageChoice.h"

#include <algorithm>

namespace Tamboro::Tools {

using platform::SystemLanguage;

// The -1 for an absent language may be passed straight to GetText, which answers null for it.
int TranslationAsset::IndexOfLang(Lang code) const {
    const auto found = std::find(langs.begin(), langs.end(), code);
    return found == langs.end() ? -1 : static_cast<int>(found - langs.begin());
}

TranslationAsset::Lang TranslationAsset::GetActiveLang() {
    // The flag alone does not settle it: writing Unknown through CachedLang leaves cached true,
    // and the second test is what makes the next call detect again.
    if (cached && cachedLang != Lang::Unknown) {
        return cachedLang;
    }
    // A forced language wins over the player's choice, which wins over the device's.
    Lang device = platform::DeviceLanguage::Get();
    if (!platform::DeviceLanguage::ForcedLanguage()) {
        const std::optional<Lang> chosen = LanguageChoice::Stored();
        // A stored choice that the table has no column for is ignored, and the device's language
        // stays.
        if (chosen && IndexOfLang(*chosen) >= 0) {
            device = *chosen;
        }
    }
    // English is the result even when langs lacks it; GetActiveLangIndex then gives -1 and GetText
    // finds nothing. With langs {English, ChineseSimplified}, a device set to Chinese gets
    // ChineseSimplified through the last branch, while one set to ChineseTraditional matches no
    // branch and gets English.
    Lang result = Lang::English;
    if (IndexOfLang(device) >= 0) {
        result = device;
    } else if (IndexOfLang(Lang::Chinese) >= 0 &&
               (device == Lang::ChineseSimplified || device == Lang::ChineseTraditional)) {
        result = Lang::Chinese;
    } else if (IndexOfLang(Lang::ChineseSimplified) >= 0 && device == Lang::Chinese) {
        result = Lang::ChineseSimplified;
    }
    CachedLang(result);
    return result;
}

int TranslationAsset::GetActiveLangIndex() {
    return IndexOfLang(GetActiveLang());
}

// The indices are checked from the outside in, each against the container it is about to enter, so
// a short texts list or an empty slot also gives null. The pointer leads into the table itself and
// must not be kept across an edit of it.
const std::string* TranslationAsset::GetText(int category, int entry, int lang) const {
    if (category < 0 || entry < 0 || lang < 0 || category >= static_cast<int>(categories.size())) {
        return nullptr;
    }
    const auto& entries = categories[static_cast<std::size_t>(category)].entries;
    if (entry >= static_cast<int>(entries.size())) {
        return nullptr;
    }
    const auto& texts = entries[static_cast<std::size_t>(entry)].texts;
    if (lang >= static_cast<int>(texts.size()) || !texts[static_cast<std::size_t>(lang)]) {
        return nullptr;
    }
    return &*texts[static_cast<std::size_t>(lang)];
}

const std::string* TranslationAsset::GetDisplayText(int category, int entry) {
    if (const std::string* text = GetText(category, entry)) {
        return text;
    }
    const std::string* english = GetText(category, entry, IndexOfLang(Lang::English));
    // The set accepts a pair only once, so a label that asks again and again for the same missing
    // text logs a single line. A miss with an English text is a message; a miss without one is an
    // error.
    if (_run->reportedMisses.emplace(category, entry).second) {
        const std::string where = "category " + std::to_string(category) + ", entry " + std::to_string(entry);
        if (english != nullptr) {
            platform::Log::Message("Translation: no text in the active language for " + where + " of " +
                                   name() + "; the English one is shown");
        } else {
            platform::Log::Error("Translation: " + name() + " has no text for " + where);
        }
    }
    return english;
}

// The pointer leads into categories, so adding or removing a category can invalidate it.
TranslationCategory* TranslationAsset::FirstCategory(const std::string& categoryName) {
    const auto found = std::find_if(categories.begin(), categories.end(),
                                    [&](const TranslationCategory& c) { return c.name == categoryName; });
    return found == categories.end() ? nullptr : &*found;
}

bool TranslationAsset::AddCategory(std::string categoryName) {
    // The default name is set before the duplicate check, so a second category added without a
    // name is refused.
    if (categoryName.empty()) {
        categoryName = "Category";
    }
    if (FirstCategory(categoryName) != nullptr) {
        return false;
    }
    categories.emplace_back(std::move(categoryName));
    return true;
}

bool TranslationAsset::RemoveCategory(const std::string& categoryName) {
    const auto found = std::find_if(categories.begin(), categories.end(),
                                    [&](const TranslationCategory& c) { return c.name == categoryName; });
    if (found == categories.end()) {
        return false;
    }
    categories.erase(found);
    return true;
}

bool TranslationAsset::ClearCategory(const std::string& categoryName) {
    TranslationCategory* category = FirstCategory(categoryName);
    if (category == nullptr) {
        return false;
    }
    category->entries.clear();
    return true;
}

// The new name must be free, which also refuses renaming a category to its present name. Should
// several categories carry the old name, the last of them is renamed, whereas the other operations
// here take the first.
bool TranslationAsset::RenameCategory(const std::string& oldName, const std::string& newName) {
    if (FirstCategory(newName) != nullptr) {
        return false;
    }
    const auto last = std::find_if(categories.rbegin(), categories.rend(),
                                   [&](const TranslationCategory& c) { return c.name == oldName; });
    if (last == categories.rend()) {
        return false;
    }
    last->name = newName;
    return true;
}

// -1 means that there is no such category; 0 means that it exists and none of the given names is
// in it.
int TranslationAsset::CheckMerge(const std::string& categoryName,
                                 const std::vector<TranslationEntry>& entries) const {
    const auto found = std::find_if(categories.begin(), categories.end(),
                                    [&](const TranslationCategory& c) { return c.name == categoryName; });
    return found == categories.end() ? -1 : found->ContainsEntry(entries);
}

bool TranslationAsset::MergeCategory(const std::string& categoryName,
                                     const std::vector<TranslationEntry>& entries, bool hardMerge) {
    // Everything is checked before anything changes, so one misfit refuses the whole merge: with
    // three languages in langs, an entry with two texts returns false and the category stays as it
    // was. An empty list passes.
    const bool fits = std::all_of(entries.begin(), entries.end(), [&](const TranslationEntry& entry) {
        return entry.NbLang() == static_cast<int>(langs.size());
    });
    TranslationCategory* category = FirstCategory(categoryName);
    if (!fits || category == nullptr) {
        return false;
    }
    if (hardMerge) {
        category->MergeKeepNew(entries);
    } else {
        category->MergeKeepPresent(entries);
    }
    return true;
}

void TranslationAsset::AddLanguage(Lang code) {
    if (IndexOfLang(code) >= 0) {
        return;
    }
    // Appending keeps the positions of the present languages, and each entry gains its empty slot
    // at the same end.
    langs.push_back(code);
    for (TranslationCategory& category : categories) {
        category.AddEntriesLanguage();
    }
}

void TranslationAsset::RemoveLanguage(Lang code) {
    // The position is found before langs changes, because the entries need the same one. Removing
    // position 1 turns texts {a, b, c} into {a, c}, in step with the shortened langs.
    const int index = IndexOfLang(code);
    if (index < 0) {
        return;
    }
    for (TranslationCategory& category : categories) {
        category.RemoveEntriesLanguage(index);
    }
    langs.erase(langs.begin() + index);
}

void RegisterTranslationAssetTypes() {
    platform::RegisterClass<TranslationAsset, ScriptableOverrideBase>("Tamboro.Tools.TranslationAsset")
        .Field("categories", &TranslationAsset::categories)
        .Field("langs", &TranslationAsset::langs)
        .Field("cachedLang", &TranslationAsset::cachedLang)
        .Field("cached", &TranslationAsset::cached);
}

} // namespace Tamboro::Tools
