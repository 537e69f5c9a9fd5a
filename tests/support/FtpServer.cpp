/*
 * Starts a Python FTP server as a child process, learns its port through a pipe from the child's
 * output, and kills it on Stop. A start that yields no port leaves running() false, so tests check
 * that before they use the address.
 */
#include "support/FtpServer.h"

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

FtpServer::FtpServer(std::filesystem::path root, std::string user, std::string password, int bytesPerSecond) {
    int output[2];
    if (pipe(output) != 0) {
        return;
    }
    const std::string script = std::string(GLOOMFEN_SOURCE_DIR) + "/tests/support/ftp_server.py";
    const std::string rate = std::to_string(bytesPerSecond);
    _pid = fork();
    if (_pid == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        // Debian's own interpreter, which has the server library, whatever else is first on PATH.
        execl("/usr/bin/python3", "python3", script.c_str(), root.c_str(), user.c_str(), password.c_str(),
              rate.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
    // While the parent held the write end open, a child that died would never bring the end of
    // file that ends the loop.
    close(output[1]);
    // The server prints its port once it listens.
    std::string line;
    pollfd wait{output[0], POLLIN, 0};
    while (_pid > 0 && line.find('\n') == std::string::npos && poll(&wait, 1, 10000) > 0) {
        char buffer[64];
        const ssize_t read = ::read(output[0], buffer, sizeof buffer);
        if (read <= 0) {
            break;
        }
        line.append(buffer, static_cast<std::size_t>(read));
    }
    close(output[0]);
    _port = line.find('\n') != std::string::npos ? std::stoi(line) : 0;
}

FtpServer::~FtpServer() {
    Stop();
}

std::string FtpServer::address() const {
    return "ftp://127.0.0.1:" + std::to_string(_port);
}

void FtpServer::Stop() {
    if (_pid > 0) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        // Makes running() false and a second Stop, such as the destructor's, do nothing.
        _pid = -1;
    }
}

} // namespace testing_support
