#include "promo/bundles/BundleManifest.h"

#include <charconv>
#include <optional>

namespace Tamboro::Tools::BundleManifest {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const std::size_t start = text.find_first_not_of(blanks);
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

std::optional<int> Integer(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return lines;
        }
        start = end + 1;
    }
}

/// The part after the first ":"; empty when there is none.
std::optional<std::string_view> Value(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(line.substr(colon + 1));
}

/// A bundle's name becomes a file of the cache: no folders, nothing that climbs out.
bool PlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

} // namespace

int GetVersion(std::string_view manifestLine) {
    if (manifestLine.size() <= versionLabelSize) {
        return -1;
    }
    return Integer(manifestLine.substr(versionLabelSize)).value_or(-1);
}

int GetVersionText(std::string_view manifestText) {
    return GetVersion(Lines(manifestText).front());
}

DownloadDatas LoadManifest(std::string_view manifestText) {
    const std::vector<std::string_view> lines = Lines(manifestText);
    DownloadDatas result;
    result.version = GetVersion(lines.front());
    if (result.version == -1) {
        return DownloadDatas{};
    }
    const int count = static_cast<int>(lines.size());
    result.datas.resize(static_cast<std::size_t>(std::max(0, (count - manifestHeader) / bundleInfosSize)));
    for (int h = manifestHeader; h < count - 2; h += bundleInfosSize) {
        const auto index = static_cast<std::size_t>((h - manifestHeader) / bundleInfosSize);
        if (h + 3 >= count || index >= result.datas.size()) {
            return DownloadDatas{};
        }
        const std::optional<std::string_view> name = Value(lines[static_cast<std::size_t>(h) + 1]);
        const std::optional<std::string_view> order = Value(lines[static_cast<std::size_t>(h) + 3]);
        const std::optional<int> value = order ? Integer(*order) : std::nullopt;
        if (!name || !value || !PlainFileName(*name)) {
            return DownloadDatas{};
        }
        result.datas[index].name = std::string(*name);
        result.datas[index].value = *value;
    }
    return result;
}

} // namespace Tamboro::Tools::BundleManifest
