/*
 * Gives the record templates their JSON text steps, logging parse errors; on failure the output
 * document is left as it was.
 */
#include "platform/data/JsonUtility.h"

#include "platform/data/JsonFile.h"
#include "platform/log/Log.h"

namespace platform {

bool JsonUtility::Parse(std::string_view text, const std::string& label, Json& out) {
    ParsedJson parsed = ParseJson(text, label);
    if (!parsed.value) {
        Log::Error(parsed.error);
        return false;
    }
    out = std::move(*parsed.value);
    return true;
}

std::string JsonUtility::Dump(const Json& document, bool pretty) {
    // An indent of -1 writes a single line.
    return document.dump(pretty ? 2 : -1);
}

} // namespace platform
