#pragma once

#include <string>

namespace platform {

/// What the device says of itself, for support mails.
class DeviceInfo {
public:
    /// The machine's product name as its firmware gives it, else "Desktop computer".
    static std::string Model();
    /// The system's pretty name and its kernel release ("Debian GNU/Linux 12 (bookworm), Linux
    /// 6.1.0"); "Linux" and the release when the system does not name itself.
    static std::string OperatingSystem();
};

} // namespace platform
