/*
 * Builds the text by asking the caller's test about each position in the enumeration, never about
 * the value paired with the name.
 */
#include "core/Property/BitNames.h"

namespace Tamboro::Tools::Property {

std::string BitNames(const platform::EnumInfo& enumeration, const std::function<bool(int)>& isSet) {
    std::string text;
    for (std::size_t i = 0; i < enumeration.values.size(); ++i) {
        if (!isSet(static_cast<int>(i))) {
            continue;
        }
        // Names passing at positions 0 and 2 are joined without a gap for 1.
        if (!text.empty()) {
            text += ", ";
        }
        text += enumeration.values[i].first;
    }
    return text.empty() ? "( ... )" : text;
}

} // namespace Tamboro::Tools::Property
