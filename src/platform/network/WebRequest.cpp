/*
 * Gives the main thread its view of a transfer it shares with a backend. Until `_done` is set,
 * errors, bodies, pictures and status codes read as empty, null or 0, so fields another thread may
 * still be writing are left alone. Only the atomic byte counters are read earlier, for the
 * progress.
 */
#include "platform/network/WebRequest.h"

#include "platform/network/Web.h"
#include "platform/network/WebTransfer.h"

#include <algorithm>

namespace platform {

std::size_t WebRequestLimits::DefaultMaxBytes(WebResultKind kind) {
    switch (kind) {
    case WebResultKind::Text:
        return std::size_t{4} << 20;
    case WebResultKind::Picture:
        return std::size_t{32} << 20;
    case WebResultKind::Bytes:
        return std::size_t{64} << 20;
    }
    return 0;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebResultKind kind, WebRequestLimits limits) {
    return Web::Current().Get(std::move(url), kind, limits);
}

WebRequest::WebRequest(std::shared_ptr<WebTransfer> transfer) : _transfer(std::move(transfer)) {}

WebRequest::~WebRequest() {
    // The backend may hold the transfer too, so dropping the request only raises a flag for it to
    // notice.
    _transfer->cancelled = true;
}

const std::string& WebRequest::url() const {
    return _transfer->url;
}

WebResultKind WebRequest::kind() const {
    return _transfer->kind;
}

float WebRequest::progress() const {
    if (_done) {
        return 1.0f;
    }
    const std::uint64_t expected = _transfer->expected.load(std::memory_order_relaxed);
    const std::uint64_t received = _transfer->received.load(std::memory_order_relaxed);
    // 1 MiB of an announced 4 MiB gives 0.25; the cap covers bodies longer than announced.
    return expected == 0 ? 0.0f : std::min(1.0f, static_cast<float>(received) / static_cast<float>(expected));
}

const std::string& WebRequest::error() const {
    // A static string, because the method returns a reference that must outlive the call.
    static const std::string none;
    return _done ? _transfer->error : none;
}

long WebRequest::responseCode() const {
    return _done ? _transfer->responseCode : 0;
}

const std::string& WebRequest::text() const {
    static const std::string none;
    return _done && _transfer->error.empty() ? _transfer->body : none;
}

std::shared_ptr<Picture> WebRequest::picture() const {
    return _done && _transfer->error.empty() ? _transfer->picture : nullptr;
}

} // namespace platform
