/*
 * Checks a scene component that fetches a list of files into the shared cache and reports through
 * onLoad and onReload, and a variant that hands a cached video to a player. Each test builds the
 * component on an inactive object, fills in its fields and then activates the object, which starts
 * the fetch. Events are counted in loads and reloads, and fetches on the server, so a test can
 * tell a cached answer from a new download.
 */
#include "promo/bundles/AssetsResources.h"

#include "platform/files/WholeFile.h"
#include "promo/ads/VideoPlayerToSprite.h"
#include "promo/bundles/AssetsDownloader.h"
#include "promo/bundles/VideoPlayerResources.h"
#include "support/EngineFixture.h"
#include "support/HttpServer.h"

namespace {

namespace fs = std::filesystem;
using Tamboro::Tools::AssetsDownloader;
using Tamboro::Tools::AssetsResources;
using Tamboro::Tools::VideoPlayerResources;
using testing_support::HttpServer;

const std::string Video = GLOOMFEN_PROMO_DIR "/bundles/telescope.mp4";

class AssetsResourcesTest : public testing_support::EngineFixture {
protected:
    // The server is static state; left set, it would reach the next test, and the relative link
    // test begins by relying on a run without one.
    ~AssetsResourcesTest() override { AssetsResources::SetServerForRun(""); }

    /// Its fields set before it wakes, as the scene data would.
    template <class T> T* Resources(std::vector<std::string> files, std::string link) {
        platform::SceneObject* object = CreateObject("Resources");
        object->SetActive(false);
        auto* resources = object->AddComponent<T>();
        resources->files = std::move(files);
        resources->link = std::move(link);
        // The listeners go on before the object wakes, so that no event is missed. Activating the
        // object is left to the caller.
        resources->onLoad.AddListener([this] { ++loads; });
        resources->onReload.AddListener([this] { ++reloads; });
        return resources;
    }

    fs::path Cached(const std::string& name) const {
        return fs::path(AssetsDownloader::Instance()->GetCachePath()) / name;
    }

    HttpServer server;
    int loads = 0;
    int reloads = 0;
};

TEST_F(AssetsResourcesTest, FilesReachTheCacheAndNothingLeavesIt) {
    server.Serve("files/sky.png", "sky bytes");
    auto* resources = Resources<AssetsResources>(
        {"sky.png", "missing%20one.png", "../escape.png", "sub/x.png"}, server.Url("/files/"));
    resources->sceneObject().SetActive(true);
    // onLoad comes once for the whole list, even though three of the four names bring nothing.
    ASSERT_TRUE(StepUntil([&] { return loads == 1; }));
    EXPECT_TRUE(resources->loaded);
    EXPECT_FALSE(resources->started);
    EXPECT_FALSE(resources->mustRedownload) << "one of them arrived";
    EXPECT_EQ(platform::ReadFileWhole(Cached("sky.png")), "sky bytes");
    // The log shows the address with its escapes decoded: missing%20one.png appears as "missing
    // one.png".
    EXPECT_TRUE(log().Contains("Couldn't load file " + server.Url("/files/missing one.png")));
    EXPECT_TRUE(log().Contains("'../escape.png' is not a plain file name"));
    EXPECT_TRUE(log().Contains("'sub/x.png' is not a plain file name"));
    // The cache path ends in Assets//, so the first parent_path gives Assets and the second the
    // folder above it, which is where ../escape.png would have landed.
    EXPECT_FALSE(fs::exists(Cached("").parent_path().parent_path() / "escape.png"));
    EXPECT_EQ(server.RequestCount("/files/escape.png") + server.RequestCount("/files/sub/x.png"), 0);

    // Both numbers are running totals. The first load already made one fetch, so the steps reach
    // 1, 2 and 3.
    struct Visit {
        const char* name;
        std::function<void()> act;
        int fetches;
        int reloads;
    };
    const std::vector<Visit> steps = {
        {"the same version loads what is cached", [&] { resources->VersionDifference(0); }, 1, 0},
        {"a new version fetches again", [&] { resources->VersionDifference(1); }, 2, 1},
        {"a redownload forgets the cached file first",
         [&] {
             server.Serve("files/sky.png", "new sky");
             resources->Redownload();
             // Checked before any frame is stepped, since the new fetch puts the file back.
             EXPECT_FALSE(fs::exists(Cached("sky.png")));
         },
         3, 2},
    };
    for (const Visit& step : steps) {
        SCOPED_TRACE(step.name);
        const int before = loads;
        step.act();
        // Waiting for started to fall as well keeps the next step from meeting a run that is still
        // under way.
        ASSERT_TRUE(StepUntil([&] { return loads > before && !resources->started; }));
        EXPECT_EQ(server.RequestCount("/files/sky.png"), step.fetches);
        EXPECT_EQ(reloads, step.reloads);
        EXPECT_TRUE(resources->loaded);
    }
    EXPECT_EQ(platform::ReadFileWhole(Cached("sky.png")), "new sky");
}

TEST_F(AssetsResourcesTest, ARelativeLinkIsReadFromTheRunsServer) {
    server.Serve("bundles/sky.png", "sky bytes");
    auto* offline = Resources<AssetsResources>({"sky.png"}, "bundles/");
    offline->sceneObject().SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return loads == 1; }));
    EXPECT_TRUE(log().Contains("no server for this run; sky.png is not fetched"));
    // A run without a server counts as a normal state: onLoad still comes, the file is skipped and
    // no error is logged.
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
    EXPECT_FALSE(fs::exists(Cached("sky.png")));

    AssetsResources::SetServerForRun(server.Url());
    auto* online = Resources<AssetsResources>({"sky.png"}, "bundles/");
    online->sceneObject().SetActive(true);
    // Both components add to the same counter, so the second one's load is number 2.
    ASSERT_TRUE(StepUntil([&] { return loads == 2; }));
    EXPECT_EQ(server.RequestCount("/bundles/sky.png"), 1);
    EXPECT_EQ(platform::ReadFileWhole(Cached("sky.png")), "sky bytes");
}

TEST_F(AssetsResourcesTest, AVideoPlaysFromTheCacheOnItsSprite) {
    const std::optional<std::string> video = platform::ReadFileWhole(Video);
    ASSERT_TRUE(video.has_value());
    server.Serve("bundles/telescope.mp4", *video);
    // notes.txt comes first and is not served, so the player must be given the video and not
    // simply the first name in the list.
    auto* resources =
        Resources<VideoPlayerResources>({"notes.txt", "telescope.mp4"}, server.Url("/bundles/"));
    platform::SceneObject& object = resources->sceneObject();
    auto* renderer = object.AddComponent<platform::SpriteRenderer>();
    // The player sits on a child object, so the component has to search below itself to find it.
    platform::SceneObject* child = CreateObject("Player");
    child->transform().SetParent(&object.transform(), false);
    auto* player = child->AddComponent<platform::VideoPlayer>();
    auto* surface = object.AddComponent<Tamboro::Ads::VideoPlayerToSprite>();
    surface->width = 2.0f;
    resources->onLoad.AddListener([surface] { surface->Play(); });
    object.SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return renderer->sprite.get() != nullptr; }));
    EXPECT_EQ(resources->vp.get(), player) << "the first player of its hierarchy";
    EXPECT_EQ(player->url, Cached("telescope.mp4").string());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FLOAT_EQ(renderer->sprite->size().x, 2.0f);
    EXPECT_EQ(loads, 1);
}

TEST_F(AssetsResourcesTest, AVideoThatNeverArrivesIsAskedForAgainThenGivenUp) {
    auto* resources = Resources<VideoPlayerResources>({"gone.mp4"}, server.Url("/nothing/"));
    resources->sceneObject().SetActive(true);
    const auto asked = [&] {
        int count = 0;
        for (const std::string& path : server.RequestedPaths()) {
            count += path.find("gone.mp4") != std::string::npos ? 1 : 0;
        }
        return count;
    };
    ASSERT_TRUE(StepUntil([&] { return asked() == 1; }));
    // Half the delay is too short for another try, so a second request by now would mean that the
    // wait is ignored.
    StepSeconds(AssetsDownloader::delayTries * 0.5f);
    EXPECT_EQ(asked(), 1) << "the next try waits";
    ASSERT_TRUE(StepUntil([&] { return log().Contains("gives up after"); }, 30.0));
    EXPECT_EQ(asked(), AssetsDownloader::maxTries);
    // Two full delays would be enough for a further try, which shows that giving up is final.
    StepSeconds(AssetsDownloader::delayTries * 2);
    EXPECT_EQ(asked(), AssetsDownloader::maxTries);
}

} // namespace
