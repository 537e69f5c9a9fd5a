/*
 * Registers the store name replacer with TextReplacerBase as its base, making replaceBy reachable
 * by field name.
 */
#include "ui/translation/TextReplacer_Store.h"

#include "platform/reflection/ClassRegistry.h"
#include "ui/TypeRegistrations.h"

namespace Tamboro::Tools {

void RegisterTextReplacer_StoreTypes() {
    platform::RegisterClass<TextReplacer_Store, TextReplacerBase>("Tamboro.Tools.TextReplacer_Store")
        .Field("replaceBy", &TextReplacer_Store::replaceBy);
}

} // namespace Tamboro::Tools
