#pragma once

#include "platform/network/WebRequest.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

/// A request as a backend sees it: the backend fills the results, then sets `finished`; the main
/// thread reads them only after it has seen `finished`.
struct WebTransfer {
    std::string url;
    WebResultKind kind = WebResultKind::Text;
    WebRequestLimits limits;

    std::string body;
    std::string error;
    long responseCode = 0;
    std::shared_ptr<Picture> picture;

    /// Bytes of the body received so far, and the length the server announced (0 when unknown).
    std::atomic<std::uint64_t> received{0};
    std::atomic<std::uint64_t> expected{0};

    std::atomic<bool> finished{false};
    /// Set by the main thread when nobody waits for the result any more.
    std::atomic<bool> cancelled{false};

    /// The body turned into its kind's result; an error when it does not fit. Off the main thread.
    void Conclude();
};

} // namespace platform
