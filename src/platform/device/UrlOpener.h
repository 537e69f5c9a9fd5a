#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

/// Opens web, store and mail addresses with the desktop's opener. The opener is started with an
/// argument list (never through a shell) and not waited for. Only http, https, mailto and the
/// store's scheme are opened; anything else, or an address holding a blank or a control
/// character, is refused and logged. Until launching is switched on (the windowed game does),
/// addresses are logged and not opened, so headless runs and tests never start a program.
class UrlOpener {
public:
    /// True when the address was handed to the opener (or, with launching off, would have been).
    static bool OpenURL(std::string_view url);
    /// Whether the address is one the opener may be given.
    static bool IsAllowed(std::string_view url);

    static void SetLaunching(bool launching);
    static bool launching();
    /// The program started with the address as its one argument; "xdg-open" (found on the PATH)
    /// unless set.
    static void SetOpenerProgram(std::filesystem::path program);
    /// The scheme of store pages, "market" unless set.
    static void SetStoreScheme(std::string scheme);
};

} // namespace platform
