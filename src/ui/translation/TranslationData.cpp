/*
 * Turns a stored text address into the string to show, through the table's GetDisplayText, which
 * also brings the English fallback and the logging of misses.
 */
#include "ui/translation/TranslationData.h"

#include "platform/reflection/ClassRegistry.h"
#include "ui/TypeRegistrations.h"

namespace Tamboro::Tools {

std::optional<std::string> TranslationData::ToString() const {
    TranslationAsset* table = reference.get();
    if (table == nullptr) {
        // A missing table gives visible words, while a missing text gives nullopt, so a caller can
        // tell the two apart.
        return "No translation file found";
    }
    if (const std::string* text = table->GetDisplayText(category, entry)) {
        return *text;
    }
    return std::nullopt;
}

void RegisterTranslationDataTypes() {
    platform::RegisterRecord<TranslationData>("Tamboro.Tools.TranslationData")
        .Field("reference", &TranslationData::reference)
        .Field("category", &TranslationData::category)
        .Field("catName", &TranslationData::catName)
        .Field("entry", &TranslationData::entry)
        .Field("entName", &TranslationData::entName);
}

} // namespace Tamboro::Tools
