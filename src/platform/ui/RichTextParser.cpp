/*
 * Turns marked-up text into runs of one style each, in a single pass from left to right. Plain
 * characters gather in a pending string, and a stack of styles follows the open tags, its top
 * being the style in force. A recognised tag first flushes the pending text as a run and then
 * changes the stack. Anything not recognised is put back into the pending text unchanged, so
 * malformed input never fails the parse.
 */
#include "platform/ui/RichTextParser.h"

#include <charconv>
#include <cstdlib>

namespace platform {
namespace {

// One level of the style stack. The size is already resolved to a number here, never a percentage,
// and link is an index into the result's links.
struct Style {
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    float size = 0.0f;
    int link = -1;
};

std::string Unquoted(std::string value) {
    // Quotes go only as a matching pair, so a value that opens with one kind and ends with the
    // other is kept whole. The length check keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<Color> ParseColor(const std::string& raw) {
    const std::string value = Unquoted(raw);
    static const std::pair<const char*, Color> named[] = {
        {"white", Color::white()},
        {"black", Color::black()},
        {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"green", {0.0f, 0.5f, 0.0f, 1.0f}},
        {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
        {"yellow", {1.0f, 0.92f, 0.016f, 1.0f}},
        {"orange", {1.0f, 0.65f, 0.0f, 1.0f}},
        {"purple", {0.5f, 0.0f, 0.5f, 1.0f}},
    };
    for (const auto& [name, color] : named) {
        if (value == name) {
            return color;
        }
    }
    // The accepted lengths are # with six or eight digits. This check also makes value[0] and the
    // two-digit reads below stay inside the string.
    if (value.size() != 7 && value.size() != 9) {
        return std::nullopt;
    }
    if (value[0] != '#') {
        return std::nullopt;
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Seven characters give i = 0, 1, 2 and leave alpha at 1; nine give a fourth turn that reads
    // alpha.
    for (std::size_t i = 0; i * 2 + 1 < value.size(); ++i) {
        unsigned int byte = 0;
        const char* first = value.data() + 1 + i * 2;
        const auto [end, error] = std::from_chars(first, first + 2, byte, 16);
        // from_chars stops quietly at the first character that is no digit, so "f" followed by "g"
        // would pass as 15 without the check on end.
        if (error != std::errc() || end != first + 2) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(byte) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<float> ParseSize(const std::string& raw, float base) {
    std::string value = Unquoted(raw);
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) {
        value.pop_back();
    }
    float number = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value must be used up: "12px" parses as 12 but leaves "px", and is refused.
    if (error != std::errc() || end != value.data() + value.size() || number <= 0.0f) {
        return std::nullopt;
    }
    // The base is the size around the tag, so percentages multiply when nested: 150% in a label of
    // 20 gives 30, and 50% inside that gives 15.
    return percent ? base * number / 100.0f : number;
}

} // namespace

ParsedText ParseRichText(const std::string& text, float baseSize) {
    ParsedText result;
    // The bottom entry is the label's own style. It has no entry in open, so stack holds one more
    // than open and back() is valid throughout.
    std::vector<Style> stack{Style{false, false, std::nullopt, baseSize, -1}};
    // Open tags by name, so a closing tag pops back to the style before its opening.
    std::vector<std::string> open;
    std::string pending;
    // Reads the style on top of the stack, so it has to run before a push or pop; afterwards the
    // text would get the wrong style.
    auto flush = [&] {
        if (pending.empty()) {
            return;
        }
        const Style& style = stack.back();
        result.runs.push_back({pending, style.bold, style.italic, style.color, style.size, style.link});
        pending.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            pending += text[i++];
            continue;
        }
        const std::size_t close = text.find('>', i);
        // A '<' with no '>' after it cannot be a tag, so the rest of the text is taken as it is.
        if (close == std::string::npos) {
            pending += text.substr(i);
            break;
        }
        const std::string tag = text.substr(i + 1, close - i - 1);
        const bool closing = !tag.empty() && tag[0] == '/';
        const std::string body = closing ? tag.substr(1) : tag;
        const std::size_t equals = body.find('=');
        const std::string name = body.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : body.substr(equals + 1);
        bool known = false;
        if (closing) {
            // Only the innermost open tag can be closed. In "<b><i>x</b>" the closing tag does not
            // match "i", so it shows as text and both styles stay on.
            if (!open.empty() && open.back() == name && equals == std::string::npos) {
                flush();
                open.pop_back();
                stack.pop_back();
                known = true;
            }
        } else {
            // Starts as a copy of the style in force, so a nested tag changes one property and
            // inherits the others.
            Style next = stack.back();
            if ((name == "b" || name == "i") && equals == std::string::npos) {
                (name == "b" ? next.bold : next.italic) = true;
                known = true;
            } else if (name == "color" && equals != std::string::npos) {
                if (const auto color = ParseColor(value)) {
                    next.color = color;
                    known = true;
                }
            } else if (name == "size" && equals != std::string::npos) {
                if (const auto size = ParseSize(value, stack.back().size)) {
                    next.size = *size;
                    known = true;
                }
            } else if (name == "link" && equals != std::string::npos) {
                // The index is the list's length before the push, which is where the new id lands.
                next.link = static_cast<int>(result.links.size());
                result.links.push_back(Unquoted(value));
                known = true;
            }
            if (known) {
                flush();
                open.push_back(name);
                stack.push_back(next);
            }
        }
        if (!known) {
            // Added without a flush, so an unknown tag joins the text on both sides of it in one
            // run.
            pending += text.substr(i, close - i + 1);
        }
        i = close + 1;
    }
    // Emits the last run. Tags still open at the end are accepted, and their style reaches to the
    // end of the text.
    flush();
    return result;
}

} // namespace platform
