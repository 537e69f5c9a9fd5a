#include "promo/bundles/AssetsResources.h"

#include "platform/data/HexDigit.h"
#include "platform/files/WholeFile.h"
#include "platform/log/Log.h"
#include "platform/network/WebRequest.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "promo/TypeRegistrations.h"
#include "promo/bundles/AssetsDownloader.h"

#include <filesystem>

namespace Tamboro::Tools {
namespace {

std::string& Server() {
    static std::string server;
    return server;
}

/// "%20" and its kind decoded, for a readable log line.
std::string Unescaped(const std::string& address) {
    std::string text;
    for (std::size_t i = 0; i < address.size(); ++i) {
        const int high = i + 2 < address.size() ? platform::HexDigit(address[i + 1]) : -1;
        const int low = i + 2 < address.size() ? platform::HexDigit(address[i + 2]) : -1;
        if (address[i] == '%' && high >= 0 && low >= 0) {
            text += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            text += address[i];
        }
    }
    return text;
}

bool PlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

} // namespace

void RegisterAssetsResourcesTypes() {
    platform::RegisterClass<AssetsResources, platform::Behaviour>("Tamboro.Tools.AssetsResources")
        .Field("files", &AssetsResources::files)
        .Field("link", &AssetsResources::link)
        .Field("onReload", &AssetsResources::onReload)
        .Field("onLoad", &AssetsResources::onLoad)
        .Field("mustRedownload", &AssetsResources::mustRedownload)
        .Operation("Redownload", &AssetsResources::Redownload)
        .Operation("Load", &AssetsResources::Load)
        .Operation("VersionDifference", &AssetsResources::VersionDifference);
}

void AssetsResources::SetServerForRun(std::string address) {
    Server() = std::move(address);
}

std::string AssetsResources::CachedPath(const std::string& name) {
    AssetsDownloader* downloader = AssetsDownloader::Instance();
    if (downloader == nullptr || !PlainFileName(name)) {
        return {};
    }
    return downloader->GetCachePath() + name;
}

std::string AssetsResources::AddressOf(const std::string& name) const {
    if (link.find("://") != std::string::npos || Server().empty()) {
        return link + name;
    }
    const std::string& server = Server();
    return server + (server.ends_with("/") || link.starts_with("/") ? "" : "/") + link + name;
}

void AssetsResources::VersionDifference(int difference) {
    if (difference != 0) {
        mustRedownload = true;
        Redownload();
    } else {
        mustRedownload = false;
        Load();
    }
}

void AssetsResources::OnEnable() {
    _run->failedRounds = 0;
    if (mustRedownload) {
        StartDownload();
    }
}

void AssetsResources::OnDisable() {
    // Its routine ends with the object; the next enable starts afresh.
    started = false;
}

void AssetsResources::StartDownload() {
    if (started || !isActiveAndEnabled()) {
        return;
    }
    if (_run->failedRounds >= AssetsDownloader::maxTries) {
        // Each failure was logged as it came.
        platform::Log::Message("AssetsResources: " + sceneObject().name() + " gives up after " +
                               std::to_string(_run->failedRounds) + " failed tries");
        return;
    }
    StartRoutine(Download());
}

platform::Routine AssetsResources::Download() {
    // Set before the wait, so a second start in the same frame is dropped.
    started = true;
    if (_run->failedRounds == 0) {
        co_await platform::WaitForNextFrame{};
    } else {
        co_await platform::WaitForSeconds{AssetsDownloader::delayTries};
    }
    bool failed = false;
    for (const std::string& name : files) {
        const std::string address = AddressOf(name);
        const std::string target = CachedPath(name);
        if (address.find("://") == std::string::npos) {
            // A run with no server (the content checker, a game not pointed at one) keeps what
            // the cache holds.
            platform::Log::Message("AssetsResources: no server for this run; " + name + " is not fetched");
            failed = true;
            continue;
        }
        if (target.empty()) {
            platform::Log::Error("Couldn't load file " + Unescaped(address) + ": '" + name +
                                 "' is not a plain file name");
            failed = true;
            continue;
        }
        std::shared_ptr<platform::WebRequest> request =
            platform::WebRequest::Get(address, platform::WebResultKind::Bytes);
        const auto fetched = [&request] { return request->isDone(); };
        co_await platform::WaitUntil(fetched);
        if (request->succeeded() && platform::WriteFileWhole(target, request->bytes())) {
            mustRedownload = false;
        } else {
            platform::Log::Error("Couldn't load file " + Unescaped(address) +
                                 (request->error().empty() ? "" : ": " + request->error()));
            failed = true;
        }
    }
    _run->failedRounds = failed ? _run->failedRounds + 1 : 0;
    started = false;
    Load();
}

void AssetsResources::Load() {
    loaded = true;
    onLoad.Invoke();
}

void AssetsResources::Redownload() {
    loaded = false;
    mustRedownload = true;
    onReload.Invoke();
    for (const std::string& name : files) {
        if (const std::string cached = CachedPath(name); !cached.empty()) {
            std::error_code ignored;
            std::filesystem::remove(cached, ignored);
        }
    }
    if (sceneObject().activeInHierarchy()) {
        StartDownload();
    }
}

} // namespace Tamboro::Tools
