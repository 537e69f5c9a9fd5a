/*
 * Vets an address, then starts an external program to show it. OpenURL calls IsAllowed, takes the
 * lock, checks the launching switch, collects finished children and spawns the opener. The
 * settings and the list of started children share one state behind one mutex. That mutex is not
 * recursive, so IsAllowed, which locks it too, has to return before OpenURL takes it.
 */
#include "platform/device/UrlOpener.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace platform {

namespace {

struct OpenerState {
    std::mutex lock;
    bool launching = false;
    std::filesystem::path program = "xdg-open";
    std::string storeScheme = "market";
    std::vector<pid_t> children;
};

OpenerState& State() {
    static OpenerState state;
    return state;
}

// Folds ASCII letters only, whatever the C locale: 'M' (77) becomes 'm' (109) and other bytes stay
// as they are.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return lower;
}

// Openers that finished are collected here rather than waited for: the game never blocks on one.
void ReapFinished(std::vector<pid_t>& children) {
    std::erase_if(children, [](pid_t child) {
        int status = 0;
        // With WNOHANG, 0 means the child still runs and stays listed. Its pid means it was just
        // collected and -1 that it cannot be waited for, so both drop the entry.
        return waitpid(child, &status, WNOHANG) != 0;
    });
}

} // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return false;
        }
    }
    const std::string scheme = Lower(url.substr(0, colon));
    std::string store;
    {
        std::lock_guard guard(State().lock);
        store = Lower(State().storeScheme);
    }
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        return rest.size() > 2 && rest.substr(0, 2) == "//";
    }
    // An empty store scheme matches nothing, because an address starting with its colon was
    // refused above.
    return (scheme == "mailto" || scheme == store) && !rest.empty();
}

bool UrlOpener::OpenURL(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Error("Refused to open the address \"" + std::string(url.substr(0, 200)) +
                   "\": only http, https, mailto and store addresses without blanks or control characters "
                   "are opened");
        return false;
    }
    OpenerState& state = State();
    std::lock_guard guard(state.lock);
    if (!state.launching) {
        Log::Message("Opening addresses is off in this run; not opened: " + std::string(url));
        return true;
    }
    ReapFinished(state.children);
    std::string program = state.program.string();
    std::string address(url);
    // The spawn call takes non-const char pointers ending in a null one, hence the local copies of
    // program and address.
    std::array<char*, 3> arguments{program.data(), address.data(), nullptr};
    pid_t child = 0;
    // The error number is the return value, not errno, so strerror below is given failed.
    const int failed = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ);
    if (failed != 0) {
        Log::Error("Cannot start " + program + " to open an address: " + std::strerror(failed));
        return false;
    }
    state.children.push_back(child);
    Log::Message("Opened " + std::string(url) + " with " + program);
    return true;
}

void UrlOpener::SetLaunching(bool launching) {
    std::lock_guard guard(State().lock);
    State().launching = launching;
}

bool UrlOpener::launching() {
    std::lock_guard guard(State().lock);
    return State().launching;
}

void UrlOpener::SetOpenerProgram(std::filesystem::path program) {
    std::lock_guard guard(State().lock);
    State().program = program.empty() ? std::filesystem::path("xdg-open") : std::move(program);
}

void UrlOpener::SetStoreScheme(std::string scheme) {
    std::lock_guard guard(State().lock);
    State().storeScheme = std::move(scheme);
}

} // namespace platform
