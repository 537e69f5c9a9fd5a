#pragma once

#include "platform/data/ValueReader.h"
#include "platform/data/ValueWriter.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Records to and from JSON texts (a downloaded manifest, a cached file). Records are registered
/// with RegisterRecord; their fields are read and written by name as in data files.
class JsonUtility {
public:
    /// Fills the record from the text; what the text leaves out keeps its value. Members the
    /// record has no field for are passed over: texts from outside may carry more than is read.
    /// False, with the reason logged under the label, when the text is not JSON or a value does
    /// not fit (the other values are still read).
    template <class T>
    static bool FromJsonOverwrite(std::string_view text, T& record, const std::string& label = "JSON text") {
        Json document;
        if (!Parse(text, label, document)) {
            return false;
        }
        ReadContext context(label);
        context.SetIgnoreUnknownFields(true);
        return ReadValue(record, document, context) && context.errorCount() == 0;
    }

    /// A default record filled from the text; none when the text is not JSON.
    template <class T>
    static std::optional<T> FromJson(std::string_view text, const std::string& label = "JSON text") {
        T record{};
        Json document;
        if (!Parse(text, label, document)) {
            return std::nullopt;
        }
        ReadContext context(label);
        context.SetIgnoreUnknownFields(true);
        ReadValue(record, document, context);
        return record;
    }

    /// Every field of the record; references to resources by path, others as null.
    template <class T> static std::string ToJson(const T& record, bool pretty = false) {
        Json document;
        WriteContext context;
        WriteValue(document, record, context);
        return Dump(document, pretty);
    }

private:
    static bool Parse(std::string_view text, const std::string& label, Json& out);
    static std::string Dump(const Json& document, bool pretty);
};

} // namespace platform
