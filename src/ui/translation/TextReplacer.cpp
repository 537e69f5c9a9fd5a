#include "ui/translation/TextReplacer.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {
namespace {
const auto registration =
    platform::RegisterClass<TextReplacer, TextReplacerBase>("Tamboro.Tools.TextReplacer")
        .Field("replaceBy", &TextReplacer::replaceBy);
} // namespace
} // namespace Tamboro::Tools
