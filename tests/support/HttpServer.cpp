/*
 * Runs a Python web server as a child process on a temporary folder. The constructor spawns it,
 * waits for it to print its port and throws if none comes, so a constructed object has a nonzero
 * port. Afterwards the two sides share files: Serve writes beneath the root, and RequestedPaths
 * reads the log whose path the script was given.
 */
#include "support/HttpServer.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace testing_support {
namespace {

const char* ServerScript() {
    return GLOOMFEN_SOURCE_DIR "/tests/support/http_server.py";
}

} // namespace

// _folder must stay declared before the two paths built from it, as members are made in that
// order.
HttpServer::HttpServer() : _root(_folder.path() / "root"), _requestLog(_folder.path() / "requests.log") {
    std::filesystem::create_directories(_root);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        throw std::runtime_error("cannot make a pipe for the test web server");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child runs these actions in order: its output must be joined to the pipe before the
    // pipe's own ends are closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    const std::string root = _root.string();
    const std::string log = _requestLog.string();
    std::string python = "python3";
    std::string script = ServerScript();
    char* argv[] = {python.data(), script.data(), const_cast<char*>(root.c_str()),
                    const_cast<char*>(log.c_str()), nullptr};
    const int spawned = posix_spawnp(&_pid, "python3", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        _pid = -1;
        throw std::runtime_error("cannot start python3 for the test web server");
    }
    FILE* out = ::fdopen(pipeEnds[0], "r");
    int port = 0;
    // Waits until the child prints, say, 'port 8080', or ends its output, which counts as no port.
    if (out == nullptr || std::fscanf(out, "port %d", &port) != 1) {
        port = 0;
    }
    if (out != nullptr) {
        std::fclose(out);
    }
    _port = port;
    if (_port == 0) {
        throw std::runtime_error("the test web server did not start");
    }
}

HttpServer::~HttpServer() {
    if (_pid > 0) {
        ::kill(_pid, SIGTERM);
        int status = 0;
        ::waitpid(_pid, &status, 0);
    }
}

std::string HttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

void HttpServer::Serve(std::string_view path, std::string_view bytes) const {
    // relative_path drops the leading slash, so '/a/b.txt' becomes 'a/b.txt'; joined as it was, an
    // absolute path would replace the root.
    const std::filesystem::path target = _root / std::filesystem::path(path).relative_path();
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << bytes;
}

std::vector<std::string> HttpServer::RequestedPaths() const {
    std::vector<std::string> paths;
    // A log file that does not exist yet gives an empty list.
    std::ifstream in(_requestLog);
    for (std::string line; std::getline(in, line);) {
        paths.push_back(line);
    }
    return paths;
}

int HttpServer::RequestCount(std::string_view path) const {
    int count = 0;
    for (const auto& requested : RequestedPaths()) {
        count += requested == path ? 1 : 0;
    }
    return count;
}

} // namespace testing_support
