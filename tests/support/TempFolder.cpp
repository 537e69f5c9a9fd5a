/*
 * Makes a uniquely named folder and deletes it with its contents when the object dies.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <string>

namespace testing_support {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gloomfen-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::filesystem::filesystem_error("mkdtemp", std::make_error_code(std::errc::io_error));
    }
    // mkdtemp has replaced the Xs in place, so the pattern is now the folder's real name.
    _path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code error;
    // With an error_code, a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(_path, error);
}

} // namespace testing_support
