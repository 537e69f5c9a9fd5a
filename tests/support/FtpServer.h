#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace testing_support {

/// A real FTP server (Debian's python3-pyftpdlib) serving a folder on 127.0.0.1 and a free port,
/// started by the test and stopped with it.
class FtpServer {
public:
    /// `bytesPerSecond` above 0 slows every transfer to that rate.
    FtpServer(std::filesystem::path root, std::string user, std::string password, int bytesPerSecond = 0);
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    bool running() const { return _pid > 0 && _port > 0; }
    int port() const { return _port; }
    /// "ftp://127.0.0.1:<port>".
    std::string address() const;
    /// Kills the server at once, in the middle of whatever it is doing.
    void Stop();

private:
    pid_t _pid = -1;
    int _port = 0;
};

} // namespace testing_support
