/*
 * Drives the bundle downloader through its two steps, first the main manifest and then a bundle's
 * own manifest with its archive, and checks what lands in the cache and what listeners hear.
 * Results come only through two events, which the fixture gathers in one list while the tests step
 * frames until enough reports are in. The data reported by the first step has to be handed to the
 * second, which finds the bundle in it and stores the outcome there. The cache lasts through a
 * test, so the order of rounds matters.
 */
#include "promo/bundles/AssetsDownloader.h"

#include "platform/files/AccessTime.h"
#include "platform/files/WholeFile.h"
#include "support/EngineFixture.h"
#include "support/HttpServer.h"
#include "support/ZipWriter.h"

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using Tamboro::Tools::AssetsDownloader;
using Tamboro::Tools::DownloadDatas;
using testing_support::HttpServer;

// Writes four header lines and then four lines for each bundle. Order counts up from 8, so
// {"bonus", "other"} gives bonus 8 and other 9. The Version line inside an entry stays 1
// throughout; the tests raise a bundle's version in its own manifest instead.
std::string MainManifest(int version, const std::vector<std::string>& bundles) {
    std::string text = "ManifestFileVersion: " + std::to_string(version) +
                       "\nBundles: " + std::to_string(bundles.size()) + "\nPacked by: test\nEntries:\n";
    for (std::size_t i = 0; i < bundles.size(); ++i) {
        text += "Bundle: " + std::to_string(i) + "\nName: " + bundles[i] +
                "\nVersion: 1\nOrder: " + std::to_string(8 + i) + "\n";
    }
    return text;
}

std::string BundleManifest(int version) {
    return "ManifestFileVersion: " + std::to_string(version) + "\nArchive: bonus\n";
}

// The label ends up in a sprite's file name, so looking for one.svg or two.svg tells which archive
// was opened.
std::string Bundle(const std::string& label) {
    return testing_support::MakeZip(
        {{"templates/bonus/Gift.json", R"({"type": "Template", "root": {"id": 1}})"},
         {"scenes/Bonus1.json", R"({"type": "Scene", "objects": []})"},
         {"sprites/bonus/" + label + ".svg", "<svg/>"}});
}

// Moves only the access time back; UTIME_OMIT leaves the modification time as it is. Ten days
// means 864000 seconds before now.
void Age(const fs::path& file, int days) {
    const timespec times[2] = {{time(nullptr) - days * 86400, 0}, {0, UTIME_OMIT}};
    utimensat(AT_FDCWD, file.c_str(), times, 0);
}

class AssetsDownloaderTest : public testing_support::EngineFixture {
protected:
    // One report from either event, with failed telling which. It shares the data with the
    // downloader and is no snapshot, so later changes show through it.
    struct Heard {
        std::string path;
        std::shared_ptr<DownloadDatas> datas;
        bool failed = false;
    };

    AssetsDownloaderTest() {
        downloader = AssetsDownloader::Instance();
        downloader->downloadPartCompleted.Subscribe(
            [this](const std::string& path, const std::shared_ptr<DownloadDatas>& datas) {
                heard.push_back({path, datas, false});
            });
        downloader->downloadFailed.Subscribe(
            [this](const std::string& path, const std::shared_ptr<DownloadDatas>& datas) {
                heard.push_back({path, datas, true});
            });
    }

    /// The main manifest, then the bundle; what each reported.
    std::shared_ptr<DownloadDatas>
    Round(std::shared_ptr<DownloadDatas> datas = std::make_shared<DownloadDatas>()) {
        heard.clear();
        downloader->DownloadListManifest(server.Url("/b/main.manifest"), datas);
        // This helper returns a value, so it cannot use ASSERT; when no report comes, it records
        // the failure and hands back the data it was given.
        EXPECT_TRUE(StepUntil([&] { return !heard.empty(); }));
        if (heard.empty()) {
            return datas;
        }
        // The second step takes the data from the report, which need not be the object passed in:
        // a caller may pass null and get data back.
        datas = heard.back().datas;
        downloader->DownloadBundleManifest(server.Url("/b/bonus.manifest"), datas);
        // Each step gives one report, so the front of the list belongs to the main manifest and
        // the back to the bundle.
        EXPECT_TRUE(StepUntil([&] { return heard.size() == 2; }));
        return datas;
    }

    fs::path Cached(const std::string& name) const { return fs::path(downloader->GetCachePath()) / name; }

    HttpServer server;
    AssetsDownloader* downloader = nullptr;
    std::vector<Heard> heard;
};

TEST_F(AssetsDownloaderTest, BundlesThroughTheirVersions) {
    ASSERT_TRUE(server.running());
    // The doubled slash is part of the returned path; the file system reads it as one, so names
    // can still be appended.
    EXPECT_EQ(downloader->GetCachePath(), dataFolder().string() + "/Assets//");
    // The cases are stages of one story and share the server and the cache. Each serves only what
    // changes, and request counts run on from stage to stage, so a case cannot be moved or run
    // alone.
    struct Case {
        const char* name;
        std::function<void()> serve;
        std::function<void(const DownloadDatas&)> check;
    };
    const std::vector<Case> cases = {
        {"a first download",
         [&] {
             server.Serve("b/main.manifest", MainManifest(1, {"bonus", "other"}));
             server.Serve("b/bonus.manifest", BundleManifest(1));
             server.Serve("b/bonus", Bundle("one"));
         },
         [&](const DownloadDatas& datas) {
             EXPECT_TRUE(datas.shouldUpdate);
             EXPECT_EQ(datas.version, 1);
             ASSERT_EQ(datas.datas.size(), 2u);
             const auto& bonus = datas.datas[0];
             EXPECT_TRUE(bonus.isDone);
             // With nothing cached before, the old version is -1.
             EXPECT_EQ(bonus.oldVersion, -1);
             EXPECT_EQ(bonus.version, 1);
             // The value is the Order line of the main manifest: 8 + 0 for the first bundle.
             EXPECT_EQ(bonus.value, 8);
             EXPECT_EQ(bonus.mainAssetPrefab, "templates/bonus/Gift.json");
             ASSERT_NE(bonus.bundle, nullptr);
             EXPECT_TRUE(bonus.bundle->Contains("sprites/bonus/one.svg"));
             EXPECT_EQ(server.RequestCount("/b/bonus"), 1);
             EXPECT_TRUE(fs::exists(Cached("bonus")));
         }},
        {"nothing newer: the cache answers", [] {},
         [&](const DownloadDatas& datas) {
             // The main manifest still says 1, as the cached one does, so not even the bundle's
             // manifest is asked for and both counts stay at 1.
             EXPECT_FALSE(datas.shouldUpdate);
             EXPECT_EQ(server.RequestCount("/b/bonus.manifest"), 1);
             EXPECT_EQ(server.RequestCount("/b/bonus"), 1);
             EXPECT_EQ(datas.datas[0].oldVersion, datas.datas[0].version);
             EXPECT_TRUE(datas.datas[0].bundle->Contains("sprites/bonus/one.svg"));
         }},
        {"a newer main manifest, the same bundle version: the cache answers",
         [&] {
             server.Serve("b/main.manifest", MainManifest(2, {"bonus", "other"}));
         },
         [&](const DownloadDatas& datas) {
             EXPECT_TRUE(datas.shouldUpdate);
             // Going from 1 to 2 in the main manifest makes the downloader ask for the bundle's
             // manifest again. That one still says 1, so the archive is not fetched a second time.
             EXPECT_EQ(server.RequestCount("/b/bonus.manifest"), 2);
             EXPECT_EQ(server.RequestCount("/b/bonus"), 1);
             EXPECT_EQ(datas.datas[0].oldVersion, 1);
             EXPECT_EQ(datas.datas[0].version, 1);
         }},
        {"a newer bundle",
         [&] {
             server.Serve("b/main.manifest", MainManifest(3, {"bonus", "other"}));
             server.Serve("b/bonus.manifest", BundleManifest(2));
             server.Serve("b/bonus", Bundle("two"));
         },
         [&](const DownloadDatas& datas) {
             EXPECT_EQ(server.RequestCount("/b/bonus"), 2);
             EXPECT_EQ(datas.datas[0].oldVersion, 1);
             EXPECT_EQ(datas.datas[0].version, 2);
             EXPECT_TRUE(datas.datas[0].bundle->Contains("sprites/bonus/two.svg"));
         }},
        {"a newer bundle that will not open leaves the cached one",
         [&] {
             server.Serve("b/main.manifest", MainManifest(4, {"bonus", "other"}));
             server.Serve("b/bonus.manifest", BundleManifest(3));
             // The mode 0120777 marks the zip entry as a symbolic link, with its content as the
             // target; here it points out of the folder, and the whole archive is refused.
             server.Serve("b/bonus", testing_support::MakeZip({{"sprites/a.svg", "../../x", 0120777}}));
         },
         [&](const DownloadDatas&) {
             EXPECT_TRUE(heard.back().failed);
             EXPECT_TRUE(log().Contains("is a link"));
             // The server offers 3, but the cached manifest must stay at 2 to match the archive
             // kept beside it. With a 3 here, the old archive would pass for the new one.
             EXPECT_EQ(downloader->GetVersionFile(Cached("bonus.manifest")), 2);
         }},
        {"a bundle left out of a newer main manifest leaves the cache",
         [&] {
             // The name bonus2 starts with bonus, so comparing only the start of names would
             // wrongly keep the cached files.
             server.Serve("b/main.manifest", MainManifest(5, {"other", "bonus2"}));
             fs::remove(server.root() / "b" / "bonus");
         },
         [&](const DownloadDatas& datas) {
             EXPECT_EQ(datas.version, 5);
             EXPECT_FALSE(fs::exists(Cached("bonus")));
             EXPECT_FALSE(fs::exists(Cached("bonus.manifest")));
             EXPECT_TRUE(heard.back().failed) << "bonus is no longer listed";
         }},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.name);
        step.serve();
        const std::shared_ptr<DownloadDatas> datas = Round();
        // A missing report ends the whole test, as the later stages build on this one.
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_FALSE(heard.front().failed);
        step.check(*datas);
    }
}

TEST_F(AssetsDownloaderTest, OfflineTheCachedBundleStillOpens) {
    server.Serve("b/main.manifest", MainManifest(1, {"bonus"}));
    server.Serve("b/bonus.manifest", BundleManifest(1));
    server.Serve("b/bonus", Bundle("one"));
    Round();
    ASSERT_FALSE(heard.back().failed);
    server.Serve("b/main.manifest", "");
    heard.clear();
    // Null is passed on purpose: the report still fails, but it brings data read from the cached
    // main manifest, which is enough to open the cached bundle.
    downloader->DownloadListManifest(server.Url("/b/main.manifest"), nullptr);
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    ASSERT_TRUE(heard.back().failed);
    const std::shared_ptr<DownloadDatas> cached = heard.back().datas;
    ASSERT_EQ(cached->datas.size(), 1u) << "the cached main manifest";
    downloader->DownloadBundleManifest(server.Url("/b/bonus.manifest"), cached);
    ASSERT_TRUE(StepUntil([&] { return heard.size() == 2; }));
    EXPECT_FALSE(heard.back().failed);
    EXPECT_TRUE(cached->datas[0].isDone);
    // The one request is from the online round; the second opening came from the cache.
    EXPECT_EQ(server.RequestCount("/b/bonus"), 1);
}

TEST_F(AssetsDownloaderTest, ASecondRequestForAnAddressUnderWayIsDropped) {
    server.Serve("b/main.manifest", MainManifest(1, {"bonus"}));
    auto datas = std::make_shared<DownloadDatas>();
    downloader->DownloadListManifest(server.Url("/b/main.manifest"), datas);
    // The address is still in currDown, so this call is dropped, not queued, and gives no report
    // of its own.
    downloader->DownloadListManifest(server.Url("/b/main.manifest"), datas);
    EXPECT_EQ(downloader->currDown.size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    // Five more frames give a second report or request the chance to show up before the counts are
    // checked.
    StepFrames(5);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(server.RequestCount("/b/main.manifest"), 1);
    EXPECT_TRUE(downloader->currDown.empty());
}

TEST_F(AssetsDownloaderTest, AFailedFetchCountsATryAndSaysSo) {
    auto datas = std::make_shared<DownloadDatas>();
    downloader->DownloadListManifest(server.Url("/fault/status/503"), datas);
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    EXPECT_TRUE(heard.back().failed);
    EXPECT_EQ(datas->tries, 1);
    EXPECT_TRUE(log().Contains("/fault/status/503"));
    heard.clear();
    // The failed step left the data without any bundles, so there is no entry for this one to be
    // stored in.
    downloader->DownloadBundleManifest(server.Url("/b/bonus.manifest"), datas);
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    EXPECT_TRUE(heard.back().failed) << "a bundle the main manifest does not list";
}

TEST_F(AssetsDownloaderTest, ABundleDroppedFromItsDataWhileItDownloadsFailsCleanly) {
    server.Serve("b/main.manifest", MainManifest(1, {"bonus"}));
    server.Serve("b/bonus.manifest", BundleManifest(1));
    server.Serve("b/bonus", Bundle("one"));
    auto datas = std::make_shared<DownloadDatas>(AssetsDownloader::LoadManifest(MainManifest(1, {"bonus"})));
    // Set by hand because the main step is skipped here; otherwise that step decides it.
    datas->shouldUpdate = true;
    downloader->DownloadBundleManifest(server.Url("/b/bonus.manifest"), datas);
    // A newer main manifest read into the same data meanwhile, which no longer lists it.
    *datas = AssetsDownloader::LoadManifest(MainManifest(2, {"other"}));
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    EXPECT_TRUE(heard.back().failed);
    // The assignment replaced the list and its entries while the download ran. The message shows
    // that the bundle is looked up by name afterwards; a reference kept to the old entry would
    // point to freed memory.
    EXPECT_TRUE(log().Contains("the main manifest lists no bundle 'bonus'"));
    EXPECT_TRUE(downloader->currDown.empty());
}

// Keeps everything up to and including the last slash, after turning backslashes into slashes, so
// both spellings give a folder to which a file name can be appended.
TEST(AssetsDownloaderAddressTest, ServerFolder) {
    EXPECT_EQ(AssetsDownloader::ServerFolder("scheme://host/dir/b.manifest"), "scheme://host/dir/");
    EXPECT_EQ(AssetsDownloader::ServerFolder("http://127.0.0.1:8000\\bundles\\b.manifest"),
              "http://127.0.0.1:8000/bundles/");
}

TEST_F(AssetsDownloaderTest, TheWeeklyCleanKeepsWhatWasRead) {
    const fs::path folder = dataFolder() / "Assets";
    platform::WriteFileWhole(folder / "read.manifest", BundleManifest(1));
    platform::WriteFileWhole(folder / "inner" / "unread", "x");
    platform::WriteFileWhole(folder / "unread.manifest", BundleManifest(1));
    platform::WriteFileWhole(folder / "recent", "x");
    for (const char* name : {"read.manifest", "inner/unread", "unread.manifest"}) {
        Age(folder / name, 10);
    }
    // Six days must survive and ten must not, so the limit lies between the two.
    Age(folder / "recent", 6);
    // Read through the downloader, as on a file system that does not keep access times.
    EXPECT_EQ(downloader->GetVersionFile(folder / "read.manifest"), 1);
    // read.manifest was also aged by ten days and is kept only because of the read just before.
    // The clean goes down into subfolders as well, which inner/unread shows.
    downloader->CacheClean(folder);
    EXPECT_TRUE(fs::exists(folder / "read.manifest"));
    EXPECT_TRUE(fs::exists(folder / "recent"));
    EXPECT_FALSE(fs::exists(folder / "unread.manifest"));
    EXPECT_FALSE(fs::exists(folder / "inner" / "unread"));
}

} // namespace
