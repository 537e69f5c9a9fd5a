/*
 * Registers the replacer and its value field; the value is ready from construction and needs no
 * per-frame work.
 */
#include "ui/translation/TextReplacer_Store.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {
namespace {
const auto registration =
    platform::RegisterClass<TextReplacer_Store, TextReplacerBase>("Tamboro.Tools.TextReplacer_Store")
        .Field("replaceBy", &TextReplacer_Store::replaceBy);
} // namespace
} // namespace Tamboro::Tools
