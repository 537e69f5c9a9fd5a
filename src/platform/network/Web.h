#pragma once

#include "platform/network/WebBackend.h"
#include "platform/network/WebRequest.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

/// The engine's web service: starts requests on its backend and, once a frame, marks those whose
/// transfer ended as done.
class Web {
public:
    /// Without a backend, the real one (libcurl).
    explicit Web(std::unique_ptr<WebBackend> backend = nullptr);
    ~Web();
    Web(const Web&) = delete;
    Web& operator=(const Web&) = delete;

    /// The current engine's.
    static Web& Current();

    std::shared_ptr<WebRequest> Get(std::string url, WebResultKind kind, WebRequestLimits limits);
    /// The frame's network phase.
    void Poll();
    /// Requests started and not yet seen done.
    std::size_t pendingCount() const { return _pending.size(); }

    NetworkReachability internetReachability();
    /// A connection to the address's host and port is accepted: false when it is refused, the
    /// host is unknown or nothing answers within the time-out.
    bool CanReach(std::string_view url, int timeoutMilliseconds = 2000);

    void SetBackend(std::unique_ptr<WebBackend> backend);

private:
    std::unique_ptr<WebBackend> _backend;
    std::vector<std::weak_ptr<WebRequest>> _pending;
};

} // namespace platform
