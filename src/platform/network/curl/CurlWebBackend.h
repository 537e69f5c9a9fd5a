#pragma once

#include "platform/network/WebBackend.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::curl {

/// Transfers over libcurl's multi interface on a worker thread of its own: certificates are
/// verified, redirects bounded and kept to HTTP(S), connects and stalls time out, bodies are capped.
/// "file://" addresses are read on the same thread as regular files only. The threads start with
/// the first transfer: a run that fetches nothing has none (and a process that forks stays whole).
class CurlWebBackend : public WebBackend {
public:
    CurlWebBackend();
    ~CurlWebBackend() override;

    void Start(std::shared_ptr<WebTransfer> transfer) override;
    bool HasNetwork() override;
    bool CanConnect(std::string_view url, int timeoutMilliseconds) override;

private:
    struct Running;
    void Run();
    /// Pictures are decoded on a thread of their own, so a large one never holds up transfers.
    void Conclude();
    void Finish(std::shared_ptr<WebTransfer> transfer);

    std::mutex _mutex;
    std::vector<std::shared_ptr<WebTransfer>> _queued;
    bool _stopping = false;
    void* _multi = nullptr;
    std::thread _worker;
    std::vector<std::shared_ptr<WebTransfer>> _toConclude;
    std::condition_variable _concludeReady;
    std::thread _concluder;
    std::once_flag _threadsStarted;
};

} // namespace platform::curl
