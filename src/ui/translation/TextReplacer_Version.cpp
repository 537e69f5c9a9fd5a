/*
 * Reads the packaged version text in InitData and keeps it as the replacement value, so later
 * frames reuse it without loading again.
 */
#include "ui/translation/TextReplacer_Version.h"

#include "platform/reflection/ClassRegistry.h"
#include "platform/resources/Resources.h"
#include "ui/TypeRegistrations.h"

namespace Tamboro::Tools {

void TextReplacer_Version::InitData() {
    // A line end closing the file would show as a line break.
    std::string version = platform::Resources::LoadText("version").value_or("");
    // Strips from the end, one character at a time: "1.2\r\n" loses \n, then \r. A missing
    // resource gives an empty value, which removes the placeholder.
    while (!version.empty() && (version.back() == '\n' || version.back() == '\r' || version.back() == ' ')) {
        version.pop_back();
    }
    ReplaceBy(std::move(version));
}

void RegisterTextReplacer_VersionTypes() {
    platform::RegisterClass<TextReplacer_Version, TextReplacerBase>("Tamboro.Tools.TextReplacer_Version")
        .Field("replaceBy", &TextReplacer_Version::replaceBy);
}

} // namespace Tamboro::Tools
