/*
 * Describes a Linux machine from the firmware name in sysfs, /etc/os-release and uname. A source
 * that cannot be read gives way to a fixed text or a shorter form, so neither public method
 * returns an empty string.
 */
#include "platform/device/DeviceInfo.h"

#include <fstream>
#include <sys/utsname.h>

namespace platform {

namespace {

// A file that cannot be opened makes getline fail and leaves the line empty, which Model takes as
// its cue for the default.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

std::string PrettyName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    const std::string key = "PRETTY_NAME=";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0) {
            std::string value = line.substr(key.size());
            // The size check stops a lone quote from counting as both its own opening and closing
            // one.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
    }
    return {};
}

} // namespace

std::string DeviceInfo::Model() {
    std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    return model.empty() ? "Desktop computer" : model;
}

std::string DeviceInfo::OperatingSystem() {
    utsname names{};
    const bool known = uname(&names) == 0;
    const std::string kernel = known ? std::string(names.sysname) + " " + names.release : "Linux";
    const std::string pretty = PrettyName();
    return pretty.empty() ? kernel : pretty + ", " + kernel;
}

} // namespace platform
