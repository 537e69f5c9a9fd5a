// An FTP download of a 50 MB file on the loopback through FTPHelper beside the limit it is held
// to: curl's own command-line tool fetching the same file from the same server in the same run.
#include "platform/log/Log.h"
#include "promo/ftp/FTPHelper.h"
#include "support/FtpServer.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* User = "bench";
constexpr const char* Password = "bench-word";
constexpr std::size_t FileBytes = 50u << 20;

struct Served {
    /// In memory where the system has a memory file system, so the disk's write-back does not
    /// decide the figures of either side.
    fs::path folder = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                      ("gloomfen-ftp-bench-" + std::to_string(getpid()));
    std::unique_ptr<testing_support::FtpServer> server;
    Served() {
        fs::create_directories(folder / "root");
        std::ofstream file(folder / "root" / "big.bin", std::ios::binary);
        const std::string block(1 << 20, 'g');
        for (std::size_t written = 0; written < FileBytes; written += block.size()) {
            file << block;
        }
        file.close();
        server = std::make_unique<testing_support::FtpServer>(folder / "root", User, Password);
    }
    ~Served() {
        server.reset();
        fs::remove_all(folder);
    }
};

Served& TheServer() {
    static Served served;
    return served;
}

void FTPHelperDownload(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    Served& served = TheServer();
    Tamboro::Tools::FTPHelper helper(served.server->address(), User, Password);
    helper.bufferSize = static_cast<int>(state.range(0));
    const std::string local = (served.folder / "helper.bin").string();
    for (auto _ : state) {
        helper.Download("big.bin", local);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(FileBytes));
}
BENCHMARK(FTPHelperDownload)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();

void CurlCommandLineLimit(benchmark::State& state) {
    Served& served = TheServer();
    const std::string url = served.server->address() + "/big.bin";
    const std::string account = std::string(User) + ":" + Password;
    const std::string local = (served.folder / "curl.bin").string();
    std::vector<std::string> arguments = {"curl", "-s", "-S", "--user", account, "-o", local, url};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("curl cannot be started");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(FileBytes));
}
BENCHMARK(CurlCommandLineLimit)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
