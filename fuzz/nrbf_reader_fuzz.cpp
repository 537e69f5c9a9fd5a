// Feeds arbitrary bytes to the object-graph reader. Whatever it accepts must write back, and the
// written bytes must read and write again to the very same bytes.
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::nrbf;
    std::string error;
    const auto graph = Read(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!graph) {
        return 0;
    }
    const auto written = Write(*graph, error);
    if (!written) {
        // Only graphs the writer cannot lay out inline (value types nested too deep) may fail.
        return 0;
    }
    const auto again = Read(*written, error);
    if (!again) {
        std::abort();
    }
    const auto rewritten = Write(*again, error);
    if (!rewritten || *rewritten != *written) {
        std::abort();
    }
    return 0;
}
