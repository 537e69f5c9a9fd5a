/*
 * Removes one language's slot from an entry and registers the entry's fields. Later slots move
 * down by one, so the table's langs must lose the same position.
 */
#include "ui/translation/TranslationEntry.h"

#include "platform/reflection/ClassRegistry.h"
#include "ui/TypeRegistrations.h"

namespace Tamboro::Tools {

void TranslationEntry::RemoveTextLanguage(int index) {
    if (index >= 0 && index < NbLang()) {
        texts.erase(texts.begin() + index);
    }
}

void RegisterTranslationEntryTypes() {
    platform::RegisterRecord<TranslationEntry>("Tamboro.Tools.TranslationEntry")
        .Field("name", &TranslationEntry::name)
        .Field("texts", &TranslationEntry::texts);
}

} // namespace Tamboro::Tools
