/*
 * Settles how the window will draw by asking a child process and remembering its reply. Choose
 * builds a key from the environment, looks for an answer kept under that key and otherwise spawns
 * the program, which is expected to run Probe. Probe prints a kind followed by free text, and that
 * one line is the format shared by the pipe, the cache file and ParseAnswer. A missing, stale or
 * unparsable kept answer leads to a new probe, and a failed probe to the software renderer.
 */
#include "platform/window/sdl/RendererChoice.h"

#include "platform/files/Paths.h"
#include "platform/files/WholeFile.h"
#include "platform/log/Log.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Handed to the child unchanged, so the probe sees the same display and driver variables that
// EnvironmentKey reads here.
extern char** environ;

namespace platform::sdl {
namespace {

constexpr auto KeptFor = std::chrono::hours(24 * 7);
constexpr int ProbeTimeoutMs = 5000;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The GL driver's own name for itself, read through the renderer's current context.
std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int RendererName = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(RendererName) : nullptr;
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

std::filesystem::path KeptAnswer() {
    return Paths::CachePath() / "renderer";
}

// "software llvmpipe (...)": the kind, then what the probe saw.
std::optional<RendererKind> ParseAnswer(std::string_view line, std::string& seen) {
    // Without a space the whole line is taken as the kind and `seen` becomes empty. An empty line,
    // which is how RunProbe reports failure, names no kind and gives nullopt.
    const auto space = line.find(' ');
    const auto kind = ParseRendererKind(line.substr(0, space));
    seen = space == std::string_view::npos ? std::string() : std::string(line.substr(space + 1));
    return kind;
}

// The file holds the key on its first line and the answer after it. A different key counts as no
// answer, just like a file that is missing, unreadable or older than KeptFor.
std::optional<std::string> ReadKept(const std::string& key) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(KeptAnswer(), error);
    if (error || std::filesystem::file_time_type::clock::now() - written > KeptFor) {
        return std::nullopt;
    }
    const auto text = ReadFileWhole(KeptAnswer(), FileKind::Text);
    if (!text) {
        return std::nullopt;
    }
    const auto newline = text->find('\n');
    if (newline == std::string::npos || text->substr(0, newline) != key) {
        return std::nullopt;
    }
    std::string answer = text->substr(newline + 1);
    while (!answer.empty() && std::isspace(static_cast<unsigned char>(answer.back()))) {
        answer.pop_back();
    }
    return answer;
}

// The probe's last line of output, or empty when it cannot run, fails or takes too long.
std::string RunProbe(const std::filesystem::path& program, const std::string& argument) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These run in the child in this order: stdout must become the pipe's write end before the
    // original descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    const std::string path = program.string();
    std::vector<char*> arguments{const_cast<char*>(path.c_str()), const_cast<char*>(argument.c_str()),
                                 nullptr};
    pid_t child = 0;
    // posix_spawn returns the error number itself, and `child` is only meaningful when that is
    // zero.
    const int failed = posix_spawn(&child, path.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (failed != 0) {
        ::close(pipeEnds[0]);
        return {};
    }
    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ProbeTimeoutMs);
    bool timedOut = false;
    // Reads until end of file, which can come only because the parent has closed its own write
    // end. The time left is worked out anew on each pass, so a probe that keeps printing cannot
    // stretch the deadline, and a poll that times out or is interrupted just goes round to that
    // check again.
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd readable{pipeEnds[0], POLLIN, 0};
        if (::poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        std::array<char, 512> chunk;
        const ssize_t got = ::read(pipeEnds[0], chunk.data(), chunk.size());
        if (got <= 0) {
            break;
        }
        output.append(chunk.data(), static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    if (timedOut) {
        ::kill(child, SIGKILL);
    }
    // Waiting also reaps a killed child, so no zombie stays behind. Output counts only from a
    // probe that exited by itself with status 0.
    int status = 0;
    ::waitpid(child, &status, 0);
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {};
    }
    // The final newline has to go first, or the last line would come out empty: "note\nsoftware no
    // GL renderer\n" gives "software no GL renderer".
    while (!output.empty() && std::isspace(static_cast<unsigned char>(output.back()))) {
        output.pop_back();
    }
    const auto lastLine = output.rfind('\n');
    return lastLine == std::string::npos ? output : output.substr(lastLine + 1);
}

} // namespace

std::string_view RendererKindName(RendererKind kind) {
    return kind == RendererKind::Accelerated ? "accelerated" : "software";
}

std::optional<RendererKind> ParseRendererKind(std::string_view name) {
    if (name == "accelerated") {
        return RendererKind::Accelerated;
    }
    if (name == "software") {
        return RendererKind::Software;
    }
    return std::nullopt;
}

RendererKind RendererChoice::Probe() {
    // Software stands unless a renderer is made, describes itself and is not found to draw on the
    // CPU, so each failed step below keeps it.
    RendererKind kind = RendererKind::Software;
    std::string seen = "no GL renderer";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        seen = std::string("no video: ") + SDL_GetError();
    } else if (SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN)) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
            SDL_RendererInfo info{};
            if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr) {
                const std::string cpu = CpuRasteriserOf(renderer);
                seen = std::string(info.name) + (cpu.empty() ? "" : ", " + cpu);
                kind = cpu.empty() ? RendererKind::Accelerated : RendererKind::Software;
            }
            SDL_DestroyRenderer(renderer);
        }
        SDL_DestroyWindow(window);
    }
    std::printf("%s %s\n", std::string(RendererKindName(kind)).c_str(), seen.c_str());
    // Stdout into a pipe is buffered in full, so the line is pushed out here rather than left to
    // how the process ends.
    std::fflush(stdout);
    return kind;
}

std::string RendererChoice::CpuRasteriserOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // The prefix also matches SDL's "opengles2". Other renderers have no GL name to ask for and
    // count as not drawing on the CPU.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        !std::string_view(info.name).starts_with("opengl")) {
        return {};
    }
    std::string name = Lower(GlRendererName());
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (name.find(cpu) != std::string::npos) {
            return name;
        }
    }
    return {};
}

std::string RendererChoice::EnvironmentKey() {
    std::string key;
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER",
          "MESA_LOADER_DRIVER_OVERRIDE", "__GLX_VENDOR_LIBRARY_NAME", "DRI_PRIME"}) {
        const char* value = std::getenv(name);
        // An unset variable and an empty one give the same text, such as "DISPLAY=;". The SDL
        // version at the end makes an answer found with another SDL release go unused.
        key += std::string(name) + "=" + (value != nullptr ? value : "") + ";";
    }
    SDL_version linked;
    SDL_GetVersion(&linked);
    return key + "SDL=" + std::to_string(linked.major) + "." + std::to_string(linked.minor) + "." +
           std::to_string(linked.patch);
}

RendererKind RendererChoice::Choose(const std::filesystem::path& program, const std::string& probeArgument) {
    const std::string key = EnvironmentKey();
    std::string seen;
    if (const auto kept = ReadKept(key)) {
        if (const auto kind = ParseAnswer(*kept, seen)) {
            Log::Notice("The window draws with the " + std::string(RendererKindName(*kind)) + " renderer (" +
                        seen + ", as found before)");
            return *kind;
        }
    }
    const std::string answer = RunProbe(program, probeArgument);
    const auto kind = ParseAnswer(answer, seen);
    // Returning before the write below means a failure is not kept, and the next start probes
    // again.
    if (!kind) {
        Log::Error("Cannot find out how this machine draws (the renderer probe gave no answer); the window "
                   "draws with the software renderer");
        return RendererKind::Software;
    }
    Log::Notice("The window draws with the " + std::string(RendererKindName(*kind)) + " renderer (" + seen +
                ")");
    std::error_code error;
    std::filesystem::create_directories(KeptAnswer().parent_path(), error);
    WriteFileWhole(KeptAnswer(), key + "\n" + answer + "\n");
    return *kind;
}

} // namespace platform::sdl
