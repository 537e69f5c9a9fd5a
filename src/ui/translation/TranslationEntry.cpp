/*
 * Removes one language's slot from an entry.
 */
#include "ui/translation/TranslationEntry.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void TranslationEntry::RemoveTextLanguage(int index) {
    // Entries may have fewer slots than their table has languages, so a valid table index can
    // still lie past the end here.
    if (index >= 0 && index < NbLang()) {
        texts.erase(texts.begin() + index);
    }
}

namespace {
const auto registration = platform::RegisterRecord<TranslationEntry>("Tamboro.Tools.TranslationEntry")
                              .Field("name", &TranslationEntry::name)
                              .Field("texts", &TranslationEntry::texts);
} // namespace

} // namespace Tamboro::Tools
