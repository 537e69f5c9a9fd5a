#pragma once

#include <memory>
#include <string_view>

namespace platform {

struct WebTransfer;

/// Carries transfers for the web service. A backend finishes every transfer it is given, with a
/// result or an error, unless it is cancelled first.
class WebBackend {
public:
    virtual ~WebBackend() = default;
    virtual void Start(std::shared_ptr<WebTransfer> transfer) = 0;
    /// Whether the device has any network: a usable interface other than the loopback one.
    virtual bool HasNetwork() = 0;
    /// Whether a connection to the address's host and port is accepted within the time-out.
    virtual bool CanConnect(std::string_view url, int timeoutMilliseconds) = 0;
};

} // namespace platform
