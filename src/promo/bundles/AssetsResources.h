#pragma once

#include "platform/data/SceneEvent.h"
#include "platform/object/Behaviour.h"
#include "platform/object/RunState.h"
#include "platform/routine/Routine.h"

#include <string>
#include <vector>

namespace Tamboro::Tools {

/// Plain files (pictures, videos) its data names, fetched from `link` + each name into the bundle
/// downloader's cache whenever it is enabled and they are wanted again, then `onLoad`. A `link`
/// without a scheme is relative to the run's server. A round that failed is tried again only
/// `AssetsDownloader::delayTries` seconds later, and no more than `AssetsDownloader::maxTries`
/// rounds in a row fail before it gives up until next enabled.
class AssetsResources : public platform::Behaviour {
public:
    /// File names, each also the last part of its address; a name that is not a plain file name is
    /// refused, since it names a file of the cache.
    std::vector<std::string> files;
    std::string link;
    platform::SceneEvent onReload;
    platform::SceneEvent onLoad;
    bool loaded = false;
    bool mustRedownload = true;
    bool started = false;

    AssetsResources() = default;
    AssetsResources(const AssetsResources& other) = default;

    /// The server a relative `link` is read from for this run (the program's option).
    static void SetServerForRun(std::string address);

    const std::vector<std::string>& Files() const { return files; }
    void Link(std::string address) { link = std::move(address); }
    /// Non-zero: the files changed on the server, fetch them again; zero: what is cached is good.
    void VersionDifference(int difference);

    /// Forgets the cached files and fetches them again.
    virtual void Redownload();
    virtual void Load();

    /// Where `name` is kept; empty when the name could leave the cache folder.
    static std::string CachedPath(const std::string& name);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Run {
        int failedRounds = 0;
    };

    void StartDownload();
    platform::Routine Download();
    std::string AddressOf(const std::string& name) const;

    platform::RunState<Run> _run;
};

} // namespace Tamboro::Tools
