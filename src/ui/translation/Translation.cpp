/*
 * Writes one text of the translation table, selected by category and entry, into the labels of its
 * object. Create finds the table and gathers the labels, and Apply writes to the gathered ones, so
 * Create has to run first; Reenable does both in that order.
 */
#include "ui/translation/Translation.h"

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/resources/Resources.h"
#include "ui/TypeRegistrations.h"

namespace Tamboro::Tools {

TranslationAsset* Translation::LoadPackagedTable() {
    // The paths are tried in order and the first table that loads is used; the error is logged
    // only after both have failed.
    for (const char* path : {"Translations/TranslationsAsset", "TranslationsAsset"}) {
        if (auto* table = platform::Resources::Load<TranslationAsset>(path)) {
            return table;
        }
    }
    platform::Log::Error("Translation: no translation table could be loaded; labels keep their own texts");
    return nullptr;
}

void Translation::Create() {
    // A table that is already set is kept. After a failed load the reference stays null, so the
    // next Create tries again.
    if (translations.get() == nullptr) {
        translations = platform::Ref<TranslationAsset>(LoadPackagedTable());
    }
    // Both lists are rebuilt from empty, so repeated calls neither add a label twice nor keep ones
    // that have left the object.
    texts.clear();
    for (platform::TextLabel* label : sceneObject().GetComponents<platform::TextLabel>()) {
        texts.emplace_back(label);
    }
    textsMeshPro.clear();
    for (platform::Text* label : sceneObject().GetComponents<platform::Text>()) {
        textsMeshPro.emplace_back(label);
    }
}

void Translation::Apply() {
    TranslationAsset* table = translations.get();
    // Without a table, or with a negative index, the labels keep their present texts.
    if (table == nullptr || entry < 0 || category < 0) {
        return;
    }
    // A table without the text leaves the label as authored rather than blank.
    const std::string* text = table->GetDisplayText(category, entry);
    if (text == nullptr) {
        return;
    }
    for (const auto& label : texts) {
        // A label can be gone since Create gathered it; its reference then gives null and is
        // skipped.
        if (platform::TextLabel* target = label.get()) {
            target->text = *text;
        }
    }
    for (const auto& label : textsMeshPro) {
        if (platform::Text* target = label.get()) {
            target->SetText(*text);
        }
    }
}

// Gathers again before writing, so labels added since the last Create also receive the text.
void Translation::Reenable() {
    Create();
    Apply();
}

void RegisterTranslationTypes() {
    platform::RegisterClass<Translation, platform::Behaviour>("Tamboro.Tools.Translation")
        .Field("translations", &Translation::translations)
        .Field("texts", &Translation::texts)
        .Field("category", &Translation::category)
        .Field("catName", &Translation::catName)
        .Field("entry", &Translation::entry)
        .Field("entName", &Translation::entName)
        .Operation("Reenable", &Translation::Reenable);
}

} // namespace Tamboro::Tools
