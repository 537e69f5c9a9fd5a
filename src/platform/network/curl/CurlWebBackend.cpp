/*
 * Drives HTTP transfers through one libcurl multi handle on a worker thread and decodes pictures
 * on a second one. Start queues a transfer and wakes the worker, which gives it an easy handle,
 * collects the body through a callback and passes the outcome to Finish. Finish concludes the
 * transfer itself or, for a picture that arrived without error, leaves that to the decoding
 * thread. The mutex guards the two queues and the stop flag; a transfer's plain fields belong to
 * whichever thread currently handles it, until `finished` is set.
 */
#include "platform/network/curl/CurlWebBackend.h"

#include "platform/network/FileTransfer.h"
#include "platform/network/WebTransfer.h"

#include <algorithm>
#include <cstring>
#include <curl/curl.h>
#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>
#include <netinet/in.h>
#include <string>

namespace platform::curl {
namespace {

void InitialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Joins libcurl's general text for the code with the handle's own message, if there is one, and
// trims the line ends that message may carry.
std::string WithDetail(CURLcode code, const char* detail) {
    std::string text = curl_easy_strerror(code);
    if (detail != nullptr && detail[0] != '\0') {
        text += ": ";
        text += detail;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
    }
    return text;
}

} // namespace

// One HTTP transfer with its easy handle. libcurl keeps raw pointers to this struct and to
// `detail`, so it must not move while the handle lives; that is why the worker holds it by
// unique_ptr. A null `easy` marks it as ended and ready to be erased.
struct CurlWebBackend::Running {
    std::shared_ptr<WebTransfer> transfer;
    CURL* easy = nullptr;
    char detail[CURL_ERROR_SIZE] = {};
    bool overCap = false;

    // Called by libcurl for each piece of the body, on the worker thread. Returning a count other
    // than `length` makes libcurl abort the transfer, which is how a cancel or an oversized body
    // stops it.
    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
        auto* running = static_cast<Running*>(user);
        const std::size_t length = size * count;
        WebTransfer& transfer = *running->transfer;
        if (transfer.cancelled.load(std::memory_order_relaxed)) {
            return 0;
        }
        // With a cap of 1000 bytes and 900 held, a piece of 100 still fits, while one of 101 is
        // refused whole. `maxBytes` must be the real cap by now: 0 would refuse the first byte.
        if (transfer.body.size() + length > transfer.limits.maxBytes) {
            running->overCap = true;
            return 0;
        }
        transfer.body.append(data, length);
        transfer.received.store(transfer.body.size(), std::memory_order_relaxed);
        curl_off_t announced = 0;
        // libcurl reports -1 for an unknown length, so `expected` then stays 0.
        if (curl_easy_getinfo(running->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK &&
            announced > 0) {
            transfer.expected.store(static_cast<std::uint64_t>(announced), std::memory_order_relaxed);
        }
        return length;
    }
};

CurlWebBackend::CurlWebBackend() {
    InitialiseOnce();
    _multi = curl_multi_init();
    // As browsers do: a few connections to one server at a time, the rest waiting their turn, so a
    // small server's queue of connections is never overrun (it drops those, and they wait seconds).
    curl_multi_setopt(static_cast<CURLM*>(_multi), CURLMOPT_MAX_HOST_CONNECTIONS, 4L);
}

CurlWebBackend::~CurlWebBackend() {
    {
        // Set under the lock so that the decoding thread cannot miss it between testing its
        // condition and going to sleep.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
    _concludeReady.notify_all();
    // Not joinable when no transfer was ever started. Both threads must have ended before the
    // multi handle and the members they use go away.
    if (_worker.joinable()) {
        _worker.join();
        _concluder.join();
    }
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

void CurlWebBackend::Start(std::shared_ptr<WebTransfer> transfer) {
    std::call_once(_threadsStarted, [this] {
        _worker = std::thread([this] { Run(); });
        _concluder = std::thread([this] { Conclude(); });
    });
    {
        std::lock_guard lock(_mutex);
        _queued.push_back(std::move(transfer));
    }
    // Cuts short the worker's poll, which could otherwise sleep for up to a second. A wakeup sent
    // before the poll begins still counts for the next one.
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

// Expects `error` to be set already, since it decides the route: failed pictures need no decoding
// and are concluded here.
void CurlWebBackend::Finish(std::shared_ptr<WebTransfer> transfer) {
    if (transfer->kind != WebResultKind::Picture || !transfer->error.empty()) {
        transfer->Conclude();
        // The release store comes last, so a thread that sees `finished` with an acquire load also
        // sees the results written before it.
        transfer->finished.store(true, std::memory_order_release);
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _toConclude.push_back(std::move(transfer));
    }
    _concludeReady.notify_all();
}

void CurlWebBackend::Conclude() {
    for (;;) {
        std::vector<std::shared_ptr<WebTransfer>> batch;
        {
            std::unique_lock lock(_mutex);
            _concludeReady.wait(lock, [this] { return _stopping || !_toConclude.empty(); });
            // Taking the whole batch lets the decoding run without the lock. An empty batch can
            // only mean a stop, so pictures already queued are worked through before the thread
            // returns.
            batch.swap(_toConclude);
            if (batch.empty()) {
                return;
            }
        }
        for (auto& transfer : batch) {
            if (transfer->cancelled.load(std::memory_order_relaxed)) {
                // An error makes the transfer's Conclude skip the decoding and just drop the body.
                transfer->error = "cancelled";
            }
            transfer->Conclude();
            transfer->finished.store(true, std::memory_order_release);
        }
    }
}

void CurlWebBackend::Run() {
    auto* multi = static_cast<CURLM*>(_multi);
    std::vector<std::unique_ptr<Running>> running;
    // Ends one transfer. The handle leaves the multi handle before it is cleaned up, as libcurl
    // requires, and the error is stored before Finish reads it. The entry stays in `running`,
    // because callers may be looping over it; erase_if removes it later.
    const auto finish = [&](Running& one, std::string error) {
        curl_multi_remove_handle(multi, one.easy);
        curl_easy_cleanup(one.easy);
        one.easy = nullptr;
        one.transfer->error = std::move(error);
        Finish(std::move(one.transfer));
    };
    for (;;) {
        std::vector<std::shared_ptr<WebTransfer>> queued;
        bool stopping = false;
        {
            std::lock_guard lock(_mutex);
            queued.swap(_queued);
            stopping = _stopping;
        }
        for (auto& transfer : queued) {
            if (FileAddressPath(transfer->url)) {
                RunFileTransfer(*transfer);
                Finish(std::move(transfer));
                continue;
            }
            auto one = std::make_unique<Running>();
            one->transfer = std::move(transfer);
            const WebTransfer& t = *one->transfer;
            CURL* easy = curl_easy_init();
            one->easy = easy;
            curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
            curl_easy_setopt(easy, CURLOPT_PRIVATE, one.get());
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, one->detail);
            // Keeps libcurl from using signals for time-outs, which do not mix with several
            // threads.
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(t.limits.maxRedirects));
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                             static_cast<long>(t.limits.connectTimeout.count()));
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(t.limits.totalTimeout.count()));
            // A stall is less than a byte a second for the whole stall time-out.
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
            // libcurl takes whole seconds here: 15000 ms becomes 15 and 2500 ms becomes 2. Below
            // 1000 ms the division gives 0, which would turn the check off, hence the minimum of
            // 1.
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                             std::max(1L, static_cast<long>(t.limits.stallTimeout.count() / 1000)));
            // Refuses a body whose announced length is over the cap before it is read; Receive
            // catches those that announce none.
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limits.maxBytes));
            curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
            curl_easy_setopt(easy, CURLOPT_USERAGENT, "Gloomfen");
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Running::Receive);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, one.get());
            curl_multi_add_handle(multi, easy);
            running.push_back(std::move(one));
        }
        // Tested after the queue was taken over, so HTTP transfers that had not begun yet also end
        // with this error.
        if (stopping) {
            for (auto& one : running) {
                finish(*one, "the web service closed before the transfer ended");
            }
            return;
        }
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            // Everything needed is copied out before `finish`, because neither the message nor the
            // handle is valid after that. CURLINFO_PRIVATE returns the pointer stored when the
            // handle was set up.
            Running* one = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &one);
            long status = 0;
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            one->transfer->responseCode = status;
            const CURLcode code = message->data.result;
            std::string error;
            // Tested first, because a body refused by Receive comes back as a plain write error.
            if (one->overCap || code == CURLE_FILESIZE_EXCEEDED) {
                error = "the body of " + one->transfer->url + " is larger than its limit of " +
                        std::to_string(one->transfer->limits.maxBytes) + " bytes";
            } else if (code != CURLE_OK) {
                error = WithDetail(code, one->detail);
            } else if (status >= 400) {
                // libcurl counts a 404 as a successful transfer, so the status is tested
                // separately.
                error = "HTTP " + std::to_string(status);
            }
            finish(*one, std::move(error));
        }
        // Must come before the loop below: an ended entry has given its transfer away, and reading
        // `cancelled` through it would dereference null.
        std::erase_if(running, [](const std::unique_ptr<Running>& one) { return one->easy == nullptr; });
        // Cancelled transfers are dropped at once rather than left to run to their end.
        for (auto& one : running) {
            if (one->transfer->cancelled.load(std::memory_order_relaxed)) {
                finish(*one, "cancelled");
            }
        }
        std::erase_if(running, [](const std::unique_ptr<Running>& one) { return one->easy == nullptr; });
        // Setting `cancelled` does not wake the poll, so with transfers running it sleeps at most
        // 100 ms to notice one soon. An idle worker can wait longer, as Start wakes it.
        curl_multi_poll(multi, nullptr, 0, running.empty() ? 1000 : 100, nullptr);
    }
}

bool CurlWebBackend::HasNetwork() {
    ifaddrs* addresses = nullptr;
    if (getifaddrs(&addresses) != 0) {
        return false;
    }
    bool found = false;
    for (ifaddrs* entry = addresses; entry != nullptr && !found; entry = entry->ifa_next) {
        // An interface may be listed without an address, so the pointer is tested before its
        // family is read.
        const bool usable = entry->ifa_addr != nullptr && (entry->ifa_flags & IFF_UP) != 0 &&
                            (entry->ifa_flags & IFF_RUNNING) != 0 && (entry->ifa_flags & IFF_LOOPBACK) == 0;
        found = usable && (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
    }
    freeifaddrs(addresses);
    return found;
}

// Blocks the caller until the connection is made or fails, on a handle apart from the worker's. No
// request is sent. A time-out of 0 selects libcurl's default rather than an immediate answer.
bool CurlWebBackend::CanConnect(std::string_view url, int timeoutMilliseconds) {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        return false;
    }
    // A string_view need not end in a null character, which libcurl expects.
    const std::string address(url);
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMilliseconds));
    const CURLcode code = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    return code == CURLE_OK;
}

} // namespace platform::curl
