/*
 * Drives WebRequest against a test HTTP server and file: addresses, and checks results, error
 * texts, cancelling and reachability. Fetch starts a request and steps the engine until it reports
 * done, because completion becomes visible only as frames run. Tests about timing or cancelling
 * call WebRequest::Get themselves and step the frames by hand. The last test swaps the engine's
 * backend for an offline one, so its checks depend on their order.
 */
#include "platform/drawing/Picture.h"
#include "platform/network/Web.h"
#include "platform/network/headless/OfflineWebBackend.h"
#include "support/EngineFixture.h"
#include "support/HttpServer.h"

#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using platform::WebRequest;
using platform::WebResultKind;
using testing_support::HttpServer;

// A port on 127.0.0.1 where nothing listens: bound once by us, then let go.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing the address leaves the port at 0, which asks the kernel to pick a free one;
    // getsockname then reads back which port it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The port is stored in network byte order. Without the conversion a little-endian machine
    // would read port 8080 (0x1F90) as 36895 (0x901F).
    return ntohs(address.sin_port);
}

class WebRequestTest : public testing_support::EngineFixture {
protected:
    // A request that does not finish fails the expectation with its address, but is still returned
    // so that the caller's own checks run too.
    std::shared_ptr<WebRequest> Fetch(const std::string& url, WebResultKind kind = WebResultKind::Text,
                                      platform::WebRequestLimits limits = {}) {
        auto request = WebRequest::Get(url, kind, limits);
        EXPECT_TRUE(StepUntil([&] { return request->isDone(); })) << url;
        return request;
    }

    // GoogleTest builds a new fixture for each test, so paths served in one test are not there in
    // the next.
    HttpServer server;
};

TEST_F(WebRequestTest, ServesTextBytesAndPictures) {
    server.Serve("/a.txt", "hello");
    // The sides differ so that a swapped width and height would show.
    const auto png = platform::Picture(3, 2).EncodePng();
    ASSERT_TRUE(png);
    server.Serve("/p.png", *png);

    const auto text = Fetch(server.Url("/a.txt"));
    EXPECT_TRUE(text->succeeded());
    EXPECT_EQ(text->text(), "hello");
    EXPECT_EQ(text->responseCode(), 200);

    const auto picture = Fetch(server.Url("/p.png"), WebResultKind::Picture);
    ASSERT_TRUE(picture->succeeded()) << picture->error();
    ASSERT_NE(picture->picture(), nullptr);
    EXPECT_EQ(picture->picture()->width(), 3);
    EXPECT_EQ(picture->picture()->height(), 2);

    // The redirect is followed, so the body is that of the target.
    const auto redirected = Fetch(server.Url("/fault/redirect?to=/a.txt"), WebResultKind::Bytes);
    EXPECT_EQ(redirected->bytes(), "hello");
}

// Each fault ends the request with an error naming it, no body and no picture.
TEST_F(WebRequestTest, EveryFaultEndsWithAnError) {
    server.Serve("/bad.png", "this is not a picture");
    platform::WebRequestLimits quick;
    // Shortens the wait for the two timeout cases, stall and halt.
    quick.stallTimeout = std::chrono::milliseconds(1000);
    platform::WebRequestLimits small;
    // The expected error of the "large" case quotes this number, so the two must change together.
    small.maxBytes = 100000;
    const struct {
        std::string url;
        WebResultKind kind;
        platform::WebRequestLimits limits;
        // A part of the message, matched with find. Some leave out the first letter so that either
        // case fits: "imeout" is found in both "Timeout" and "timeout".
        std::string error;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/m.json", WebResultKind::Text, {}, "connect"},
        {server.Url("/missing.json"), WebResultKind::Text, {}, "HTTP 404"},
        {server.Url("/fault/status/500"), WebResultKind::Text, {}, "HTTP 500"},
        {server.Url("/fault/stall/10"), WebResultKind::Text, quick, "imeout"},
        {server.Url("/fault/halt/10"), WebResultKind::Bytes, quick, "imeout"},
        {server.Url("/fault/short"), WebResultKind::Bytes, {}, "ransfer"},
        {server.Url("/fault/large/5000000"), WebResultKind::Bytes, small, "larger than its limit of 100000"},
        {server.Url("/fault/announce/1000000000"), WebResultKind::Bytes, {}, "larger than its limit"},
        {server.Url("/fault/loop"), WebResultKind::Text, {}, "edirect"},
        {server.Url("/bad.png"), WebResultKind::Picture, {}, "does not decode"},
        {server.Url("/fault/redirect?to=file:///etc/passwd"), WebResultKind::Text, {}, "rotocol"},
        {"ftp://127.0.0.1/x", WebResultKind::Text, {}, "rotocol"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto request = Fetch(c.url, c.kind, c.limits);
        EXPECT_FALSE(request->succeeded());
        EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
        EXPECT_TRUE(request->text().empty());
        EXPECT_EQ(request->picture(), nullptr);
    }
}

TEST_F(WebRequestTest, ReadsLocalFilesAndRefusesWhatIsNotAFile) {
    // The space in the name matters: the first address below writes it as %20 and the second
    // leaves it bare, and both must reach this file.
    const auto file = dataFolder() / "local file.txt";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is fetched.
    std::ofstream(file) << "local";
    const auto fifo = dataFolder() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    EXPECT_EQ(Fetch("file://" + dataFolder().string() + "/local%20file.txt")->text(), "local");
    EXPECT_EQ(Fetch("file://localhost" + file.string())->text(), "local");
    EXPECT_NE(Fetch("file://" + (dataFolder() / "none").string())->error().find("no file"),
              std::string::npos);
    // A FIFO would block whoever reads it; it is refused at once.
    EXPECT_FALSE(Fetch("file://" + fifo.string())->succeeded());
    // A folder is refused as well, and so is a host other than localhost in the next line.
    EXPECT_FALSE(Fetch("file://" + dataFolder().string())->succeeded());
    EXPECT_FALSE(Fetch("file://elsewhere/etc/hostname")->succeeded());
}

// A routine waiting for a request wakes in a frame, never in the middle of one.
TEST_F(WebRequestTest, IsSeenDoneOnlyAtTheFramesPoll) {
    const auto file = dataFolder() / "f.txt";
    std::ofstream(file) << "x";
    const auto request = WebRequest::Get("file://" + file.string());
    // No frame runs during this pause, so a request that turned done by itself would be caught by
    // the next check.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(request->isDone());
    StepFrames(1);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(engine().web().pendingCount(), 0u);
}

TEST_F(WebRequestTest, DroppingARequestCancelsItsTransfer) {
    auto request = WebRequest::Get(server.Url("/fault/stall/30"));
    // Gives the transfer a few frames to get under way, so that the drop happens while it is
    // pending.
    StepFrames(3);
    // This is the test's only reference; the request is not told to cancel in any other way.
    request.reset();
    StepFrames(1);
    EXPECT_EQ(engine().web().pendingCount(), 0u);
}

TEST_F(WebRequestTest, ReachabilityAnswersTruly) {
    EXPECT_TRUE(engine().web().CanReach(server.Url("/")));
    EXPECT_FALSE(engine().web().CanReach("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"));

    engine().web().SetBackend(std::make_unique<platform::headless::OfflineWebBackend>());
    EXPECT_EQ(engine().web().internetReachability(), platform::NetworkReachability::NotReachable);
    // The server is still running and was reachable above, so this answer comes from the backend
    // alone.
    EXPECT_FALSE(engine().web().CanReach(server.Url("/")));
    server.Serve("/a.txt", "hello");
    EXPECT_NE(Fetch(server.Url("/a.txt"))->error().find("no network"), std::string::npos);
    // File addresses need no network and must still be read with the offline backend.
    const auto file = dataFolder() / "f.txt";
    std::ofstream(file) << "offline";
    EXPECT_EQ(Fetch("file://" + file.string())->text(), "offline");
}

} // namespace
