// Feeds arbitrary bytes as rich text to the tag parser and the text layout, at a size and a width
// taken from the first two bytes, as a label of a downloaded scene would be. No input may crash
// them, and every glyph, line and span that comes back points into the text and its runs.
#include "platform/drawing/text/TextLayout.h"
#include "platform/log/Log.h"
#include "platform/ui/RichTextParser.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform;
    static const bool quiet = [] {
        Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    if (size < 2) {
        return 0;
    }
    const float baseSize = static_cast<float>(4 + data[0] % 60);
    text::LayoutOptions options;
    options.maxWidth = static_cast<float>(data[1]) * 2.0f;
    options.alignment = static_cast<text::TextAlignment>(data[1] % 5);
    options.lineSpacing = 0.5f + static_cast<float>(data[0] % 4) * 0.5f;
    ParsedText parsed =
        ParseRichText(std::string(reinterpret_cast<const char*>(data) + 2, size - 2), baseSize);
    std::vector<text::StyledRun> runs;
    std::size_t bytes = 0;
    for (TextRun& run : parsed.runs) {
        bytes += run.text.size();
        runs.push_back(
            {std::move(run.text), static_cast<int>(run.size), run.bold, run.italic, run.color, run.link});
    }
    const text::TextLayout layout = text::LayoutText(runs, options);
    for (const text::PositionedGlyph& glyph : layout.glyphs) {
        if (glyph.cluster >= bytes || glyph.run < 0 || static_cast<std::size_t>(glyph.run) >= runs.size()) {
            __builtin_trap();
        }
    }
    for (const text::RunSpan& span : layout.spans) {
        if (span.line >= layout.lines.size() || static_cast<std::size_t>(span.run) >= runs.size()) {
            __builtin_trap();
        }
    }
    return 0;
}
