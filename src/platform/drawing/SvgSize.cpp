/*
 * Reads an SVG's declared size by scanning the text of its opening tag, without an XML parser.
 * ReadSvgSize finds the tag, takes the width, height and viewBox out of it, and turns each into
 * numbers. Whatever is missing or unusable counts as zero, and the zeros decide whether the
 * declared sides, the viewBox or a mix of both gives the answer.
 */
#include "platform/drawing/SvgSize.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace platform {
namespace {

// The value of an attribute of the element, or none. The element is short: a plain scan will do.
std::optional<std::string_view> Attribute(std::string_view element, std::string_view name) {
    // The name may turn up inside a longer one: "width" is found in "stroke-width", where the
    // character before it is not a space, so the search goes on. A real match also needs an equals
    // sign after it.
    for (std::size_t at = element.find(name); at != std::string_view::npos; at = element.find(name, at + 1)) {
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(element[at - 1])) != 0;
        std::size_t next = at + name.size();
        while (next < element.size() && std::isspace(static_cast<unsigned char>(element[next])) != 0) {
            ++next;
        }
        if (!starts || next >= element.size() || element[next] != '=') {
            continue;
        }
        ++next;
        while (next < element.size() && std::isspace(static_cast<unsigned char>(element[next])) != 0) {
            ++next;
        }
        if (next >= element.size() || (element[next] != '"' && element[next] != '\'')) {
            return std::nullopt;
        }
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        const std::size_t close = element.find(element[next], next + 1);
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        return element.substr(next + 1, close - next - 1);
    }
    return std::nullopt;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.remove_suffix(1);
    }
    return text;
}

// A length in pixels; none for relative units (%, em, ex), which say nothing of the size.
std::optional<double> Length(std::string_view text) {
    text = Trim(text);
    double value = 0.0;
    // Parsing stops at the first character that is not part of the number, and the rest is taken
    // as the unit: "10mm" gives 10 and "mm", about 37.8 pixels. It does not depend on the locale,
    // so the decimal mark is a point everywhere.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || !std::isfinite(value) || value <= 0.0) {
        return std::nullopt;
    }
    const std::string_view unit = Trim(text.substr(static_cast<std::size_t>(end - text.data())));
    struct Unit {
        std::string_view name;
        double pixels;
    };
    // An inch is 96 pixels, so 72pt and 6pc both come to 96. An empty unit means pixels, and one
    // not listed ends in none.
    for (const Unit& known : {Unit{"", 1.0}, Unit{"px", 1.0}, Unit{"pt", 96.0 / 72.0}, Unit{"pc", 16.0},
                              Unit{"mm", 96.0 / 25.4}, Unit{"cm", 96.0 / 2.54}, Unit{"in", 96.0}}) {
        if (unit == known.name) {
            return value * known.pixels;
        }
    }
    return std::nullopt;
}

// Reads four numbers parted by spaces or commas and keeps the last two: "0 0 24 12" gives 24 by
// 12. The first two may be zero or negative but must be there.
std::optional<glm::dvec2> ViewBoxSize(std::string_view text) {
    double numbers[4] = {};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (double& number : numbers) {
        while (at < end && (std::isspace(static_cast<unsigned char>(*at)) != 0 || *at == ',')) {
            ++at;
        }
        // At the end of the text this fails too, so fewer than four numbers give none.
        const auto [next, error] = std::from_chars(at, end, number);
        if (error != std::errc()) {
            return std::nullopt;
        }
        at = next;
    }
    if (!std::isfinite(numbers[2]) || !std::isfinite(numbers[3]) || numbers[2] <= 0.0 || numbers[3] <= 0.0) {
        return std::nullopt;
    }
    return glm::dvec2(numbers[2], numbers[3]);
}

// Part of a pixel counts as a whole one: 100.2 becomes 101. The small subtraction keeps a unit
// conversion that lands a hair above 96 from becoming 97, and the upper limit keeps the result
// within an int.
int ToPixels(double length) {
    // Beyond what any picture may be drawn at; the caller caps what it rasterises.
    return static_cast<int>(std::clamp(std::ceil(length - 1e-6), 1.0, 1.0e9));
}

} // namespace

std::optional<glm::ivec2> ReadSvgSize(std::string_view document) {
    std::size_t start = document.find("<svg");
    // Passes over elements whose names only begin with "svg"; the name must be followed by a space
    // or the closing bracket.
    while (start != std::string_view::npos && start + 4 < document.size() &&
           std::isspace(static_cast<unsigned char>(document[start + 4])) == 0 && document[start + 4] != '>') {
        start = document.find("<svg", start + 4);
    }
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    // When the tag is never closed, the rest of the document is searched as the element.
    const std::size_t close = document.find('>', start);
    const std::string_view element =
        document.substr(start, close == std::string_view::npos ? close : close - start);
    const auto width = Attribute(element, "width");
    const auto height = Attribute(element, "height");
    const auto viewBox = Attribute(element, "viewBox");
    // Zero for what is missing or unreadable.
    const double w = width ? Length(*width).value_or(0.0) : 0.0;
    const double h = height ? Length(*height).value_or(0.0) : 0.0;
    const glm::dvec2 box = viewBox ? ViewBoxSize(*viewBox).value_or(glm::dvec2(0.0)) : glm::dvec2(0.0);
    // Both sides given outweigh the viewBox. A width of "100%" has come out as zero by now, so
    // such a document is sized by what remains.
    if (w > 0.0 && h > 0.0) {
        return glm::ivec2(ToPixels(w), ToPixels(h));
    }
    // ViewBoxSize gives two positive numbers or none, so testing x covers y as well, and the
    // divisions below cannot be by zero.
    if (box.x <= 0.0) {
        return std::nullopt;
    }
    // One side given: the other follows the viewBox's proportions.
    if (w > 0.0) {
        // A width of 100 with a 24 by 12 viewBox gives 100x50.
        return glm::ivec2(ToPixels(w), ToPixels(w * box.y / box.x));
    }
    if (h > 0.0) {
        return glm::ivec2(ToPixels(h * box.x / box.y), ToPixels(h));
    }
    return glm::ivec2(ToPixels(box.x), ToPixels(box.y));
}

} // namespace platform
