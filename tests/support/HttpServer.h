#pragma once

#include "support/TempFolder.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace testing_support {

/// A real web server on 127.0.0.1 for one test, started by it and stopped with it. It serves the
/// files under root() and misbehaves on the paths under "/fault/" (see support/http_server.py):
/// a status, a stall, a body cut short, a body far too large, a redirect loop, HTML.
class HttpServer {
public:
    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    bool running() const { return _port != 0; }
    int port() const { return _port; }
    /// "http://127.0.0.1:PORT" followed by the path.
    std::string Url(std::string_view path = "") const;
    /// What the server serves; files written here are served at once.
    const std::filesystem::path& root() const { return _root; }
    /// Writes a file to serve, creating its folders.
    void Serve(std::string_view path, std::string_view bytes) const;
    /// Every path asked for so far, in order.
    std::vector<std::string> RequestedPaths() const;
    /// How many requests asked for this path.
    int RequestCount(std::string_view path) const;

private:
    TempFolder _folder;
    std::filesystem::path _root;
    std::filesystem::path _requestLog;
    pid_t _pid = -1;
    int _port = 0;
};

} // namespace testing_support
