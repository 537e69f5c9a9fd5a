#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class Picture;
struct WebTransfer;

/// What a request's body becomes. Each kind has its own size cap, so a hostile server cannot fill
/// memory: a manifest is small, a picture larger, a video or archive larger still.
enum class WebResultKind { Text, Bytes, Picture };

struct WebRequestLimits {
    /// 0 takes the cap of the result's kind.
    std::size_t maxBytes = 0;
    std::chrono::milliseconds connectTimeout{10000};
    /// A transfer that receives nothing for this long is dropped.
    std::chrono::milliseconds stallTimeout{15000};
    /// The whole transfer, however steady.
    std::chrono::milliseconds totalTimeout{300000};
    int maxRedirects = 5;

    static std::size_t DefaultMaxBytes(WebResultKind kind);
};

/// One GET of an "http://", "https://" or "file://" address. It runs off the main thread and is
/// seen done only at the frame's network poll, so a routine that waits for it wakes on the frame
/// after the transfer ends. Dropping the last handle cancels a transfer still running.
class WebRequest {
public:
    /// Starts at once through the current engine's web service.
    static std::shared_ptr<WebRequest> Get(std::string url, WebResultKind kind = WebResultKind::Text,
                                           WebRequestLimits limits = {});

    explicit WebRequest(std::shared_ptr<WebTransfer> transfer);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const;
    WebResultKind kind() const;
    bool isDone() const { return _done; }
    /// How much of the body has arrived, 0 to 1: 1 once done, 0 while the length is unknown.
    float progress() const;
    /// Done without an error.
    bool succeeded() const { return _done && error().empty(); }
    /// Empty while running and on success; otherwise why it failed (a transport error, an HTTP
    /// status of 400 or more, a body over its cap, a picture that does not decode).
    const std::string& error() const;
    /// The HTTP status, 0 for "file://" addresses and transport errors.
    long responseCode() const;
    /// The body; empty on failure.
    const std::string& text() const;
    const std::string& bytes() const { return text(); }
    /// The decoded body of a picture request; null on failure.
    std::shared_ptr<Picture> picture() const;

private:
    friend class Web;
    void MarkDone() { _done = true; }

    std::shared_ptr<WebTransfer> _transfer;
    bool _done = false;
};

} // namespace platform
