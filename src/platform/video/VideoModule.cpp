/*
 * Finds and loads the video decoding library on first use and hands out decodings made by it. Open
 * and LibraryVersions both go through Load, which tries the candidate paths once and keeps the
 * entry points or the reason for failure. When there are no entry points, Open still returns an
 * object, one that reports the reason through the usual interface, so callers need no separate
 * path for a missing module.
 */
#include "platform/video/VideoModule.h"

#include "platform/log/Log.h"

#include <dlfcn.h>
#include <filesystem>
#include <mutex>
#include <sstream>

namespace platform {
namespace {

constexpr const char* ModuleFile = "gloomfen_video.so";

// After Load, either both functions are set and failure is empty, or both are null and failure
// says why.
struct Loaded {
    OpenVideoFunction open = nullptr;
    VideoLibraryVersionsFunction versions = nullptr;
    std::string failure;
};

// The build tree is only trusted by a program that lives in it: an installed program never looks
// at a path fixed at its build, which anyone could create on another machine.
std::vector<std::filesystem::path> Candidates() {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // On Linux this link names the running program's file, whatever the working directory is.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return found;
    }
    // Normalising folds any ".." in the text of the path without asking the file system.
    found.push_back((program.parent_path() / GLOOMFEN_MODULES_FROM_PROGRAM / ModuleFile).lexically_normal());
    const std::filesystem::path build(GLOOMFEN_BUILD_DIR);
    // Compares whole path components, so a program in /work/build2 does not count as inside
    // /work/build, as it would with a plain string prefix.
    const auto [end, inside] = std::mismatch(build.begin(), build.end(), program.begin(), program.end());
    if (end == build.end()) {
        found.push_back(std::filesystem::path(GLOOMFEN_BUILD_MODULES_DIR) / ModuleFile);
    }
    return found;
}

// Threads that arrive during the first call wait for it. The outcome is final: a module installed
// later is not noticed until the program restarts.
const Loaded& Load() {
    static Loaded loaded;
    static std::once_flag once;
    std::call_once(once, [] {
        std::string tried;
        for (const std::filesystem::path& file : Candidates()) {
            std::error_code error;
            // With the error code this does not throw; a path that cannot be examined counts as
            // absent.
            if (!std::filesystem::is_regular_file(file, error)) {
                tried += (tried.empty() ? "" : ", ") + file.string();
                continue;
            }
            // Kept for the program's life: its decodings and their sound may outlive any caller.
            void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle == nullptr) {
                // dlerror may return null, and a string must not be built from that.
                const char* why = dlerror();
                loaded.failure = "the video module " + file.string() + " does not load: " + (why ? why : "");
                // A module that exists but does not load ends the search, so its reason is
                // reported and no later candidate hides it.
                break;
            }
            loaded.open = reinterpret_cast<OpenVideoFunction>(dlsym(handle, OpenVideoName));
            loaded.versions =
                reinterpret_cast<VideoLibraryVersionsFunction>(dlsym(handle, VideoLibraryVersionsName));
            // Both names must be there; clearing both keeps a half-matching library from being
            // used.
            if (loaded.open == nullptr || loaded.versions == nullptr) {
                loaded.open = nullptr;
                loaded.versions = nullptr;
                loaded.failure = "the video module " + file.string() + " is not the game's";
            }
            break;
        }
        if (loaded.open == nullptr && loaded.failure.empty()) {
            loaded.failure = "the video module is not installed (looked at " + tried + ")";
        }
        if (loaded.open == nullptr) {
            Log::Error("Videos cannot play: " + loaded.failure);
        }
    });
    return loaded;
}

/// Every call answers that the video cannot play.
class NoDecoding final : public VideoDecoding {
public:
    explicit NoDecoding(std::string reason) : _reason(std::move(reason)) {}

    // Opened and ended are both true, so a caller waiting for either goes on and meets the error
    // instead of waiting forever.
    bool opened() const override { return true; }
    bool soundDecoded() const override { return true; }
    std::optional<std::string> error() const override { return _reason; }
    std::optional<std::string> unplayable() const override { return _reason; }
    bool ended() const override { return true; }
    int width() const override { return 0; }
    int height() const override { return 0; }
    void SetOutputSize(int, int) override {}
    std::shared_ptr<const AudioSamples> sound() const override { return nullptr; }
    int TakeDue(double, VideoFrame&) override { return 0; }
    void Rewind() override {}

private:
    std::string _reason;
};

} // namespace

std::unique_ptr<VideoDecoding> VideoModule::Open(const std::string& path) {
    const Loaded& loaded = Load();
    if (loaded.open == nullptr) {
        return std::make_unique<NoDecoding>("cannot play the video " + path + ": " + loaded.failure);
    }
    // The caller owns the decoding; deleting it runs the module's code through the virtual
    // destructor, which needs the library still loaded.
    return std::unique_ptr<VideoDecoding>(loaded.open(path.c_str()));
}

std::vector<std::pair<std::string, std::string>> VideoModule::LibraryVersions() {
    std::vector<std::pair<std::string, std::string>> versions;
    const Loaded& loaded = Load();
    if (loaded.versions == nullptr) {
        return versions;
    }
    // "name version" lines.
    std::istringstream lines(loaded.versions());
    std::string name;
    std::string version;
    // Reads words in pairs, so a name without a version at the end is dropped.
    while (lines >> name >> version) {
        versions.emplace_back(name, version);
    }
    return versions;
}

} // namespace platform
