/*
 * Starts web requests on a backend and marks them done when polled. Get shares one transfer
 * between the request and the backend; once that transfer's finished flag is set, the next Poll
 * marks the request done and drops it from the pending list. The list holds weak pointers, so it
 * does not keep a request alive.
 */
#include "platform/network/Web.h"

#include "platform/network/WebTransfer.h"
#include "platform/network/curl/CurlWebBackend.h"
#include "platform/services/Services.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

Web::Web(std::unique_ptr<WebBackend> backend)
    : _backend(backend != nullptr ? std::move(backend) : std::make_unique<curl::CurlWebBackend>()) {}

Web::~Web() = default;

Web& Web::Current() {
    Web* web = Services::Current().web;
    if (web == nullptr) {
        throw std::logic_error("the running engine has no web service");
    }
    return *web;
}

std::shared_ptr<WebRequest> Web::Get(std::string url, WebResultKind kind, WebRequestLimits limits) {
    auto transfer = std::make_shared<WebTransfer>();
    transfer->url = std::move(url);
    transfer->kind = kind;
    // A limit of 0 stands for the default of the request's kind, not for an empty body.
    if (limits.maxBytes == 0) {
        limits.maxBytes = WebRequestLimits::DefaultMaxBytes(kind);
    }
    transfer->limits = limits;
    auto request = std::make_shared<WebRequest>(transfer);
    _pending.push_back(request);
    _backend->Start(std::move(transfer));
    return request;
}

void Web::Poll() {
    std::erase_if(_pending, [](const std::weak_ptr<WebRequest>& pending) {
        const auto request = pending.lock();
        // The caller has let go of the request, so there is nobody to tell and the entry just
        // goes.
        if (request == nullptr) {
            return true;
        }
        // Acquire, so that results written before a release store of the flag are visible by the
        // time the request is marked done.
        if (!request->_transfer->finished.load(std::memory_order_acquire)) {
            return false;
        }
        request->MarkDone();
        return true;
    });
}

NetworkReachability Web::internetReachability() {
    return _backend->HasNetwork() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                  : NetworkReachability::NotReachable;
}

bool Web::CanReach(std::string_view url, int timeoutMilliseconds) {
    return _backend->CanConnect(url, timeoutMilliseconds);
}

void Web::SetBackend(std::unique_ptr<WebBackend> backend) {
    // Unlike the constructor, this puts no default in place of null, and the other methods use the
    // pointer unchecked, so pass a real backend. Pending entries stay in the list.
    _backend = std::move(backend);
}

} // namespace platform
