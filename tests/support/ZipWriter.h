#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

/// An entry of a zip made for a test: its name as stored, its bytes, its Unix mode.
struct ZipEntry {
    std::string name;
    std::string bytes;
    mode_t mode = 0100644;
};

/// The bytes of a zip archive holding these entries, deflated, in this order.
std::string MakeZip(const std::vector<ZipEntry>& entries);

} // namespace testing_support
