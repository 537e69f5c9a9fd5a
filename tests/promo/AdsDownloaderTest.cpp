/*
 * Runs the ads downloader against a test server that holds a copy of the promo folder, and checks
 * the files it caches, the requests it makes and the links it shows. Tests change the manifest,
 * the served files or the cache, then call Run, which puts a stamp in the scene and steps frames
 * until the panel is ready or nothing is left in flight. RestartEngine separates one run from the
 * next while the data folder stays, so a later run meets the cache of an earlier one. The server
 * link is set on the class, not on an instance, and so outlasts those restarts.
 */
#include "promo/ads/AdsDownloader.h"

#include "gate/LaunchLink.h"
#include "platform/drawing/Picture.h"
#include "platform/files/WholeFile.h"
#include "platform/storage/Preferences.h"
#include "promo/ads/AdsStamp.h"
#include "support/EngineFixture.h"
#include "support/HttpServer.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using Tamboro::Ads::AdsDownloader;
namespace fs = std::filesystem;
using Json = nlohmann::json;

// A file that cannot be read gives an empty string, the same as an empty file.
std::string ReadBytes(const fs::path& path) {
    return platform::ReadFileWhole(path).value_or("");
}

class AdsDownloaderTest : public testing_support::EngineFixture {
protected:
    AdsDownloaderTest() {
        // The copy comes first because the manifest is then read from the server's own folder.
        // Tests can overwrite served files without touching the source folder.
        fs::copy(GLOOMFEN_PROMO_DIR, server.root(), fs::copy_options::recursive);
        manifest = Json::parse(ReadBytes(server.root() / "manifest.json"));
        AdsDownloader::SetLinkForRun(server.Url());
    }
    // The link is shared by the whole process, so it has to be cleared or later tests would go on
    // using this server's address.
    ~AdsDownloaderTest() override { AdsDownloader::SetLinkForRun(std::nullopt); }

    // Looked up on each call, because tests restart the engine between runs and a kept reference
    // could belong to the previous one.
    AdsDownloader& Downloader() { return *AdsDownloader::Instance(); }

    // Edits to the manifest member stay unknown to the server until this is called.
    void Publish() { server.Serve("/manifest.json", manifest.dump(2)); }

    /// A stamp in the scene asks for the manifest, as the menu's does; then every request runs to
    /// its end. True when the panel became ready.
    bool Run() {
        CreateObject("Stamp")->AddComponent<Tamboro::Ads::AdsStamp>();
        // One frame must pass before waiting. Until the stamp has asked for the manifest nothing
        // is downloading or pending, and the wait below could end before any work began.
        StepFrames(1);
        // The second way out covers runs that fail. An empty request list is not enough by itself,
        // since the downloader may still be at work between requests.
        StepUntil([&] {
            return Downloader().isReady() ||
                   (!Downloader().downloading() && engine().web().pendingCount() == 0);
        });
        // The answer is read after these extra frames, so it is the settled state and not the
        // moment the wait ended.
        StepFrames(3);
        return Downloader().isReady();
    }

    fs::path Cache() const { return dataFolder() / "AdsContent"; }

    /// Every file under the data folder, relative to it.
    std::set<std::string> Files() const {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dataFolder())) {
            // Folders are skipped, so an empty folder does not show up in comparisons of two file
            // sets.
            if (entry.is_regular_file()) {
                files.insert(fs::relative(entry.path(), dataFolder()).string());
            }
        }
        return files;
    }

    // A missing object or component gives a text that no store link equals, so the comparison
    // fails readably instead of crashing. An icon index out of range throws.
    std::string IconLink(std::size_t icon) {
        platform::SceneObject* object = Downloader().app_Icons.at(icon).get();
        auto* link = object != nullptr ? object->GetComponent<Tamboro::Tools::LaunchLink>() : nullptr;
        return link != nullptr ? link->link : std::string("(no link)");
    }
    // Read from the manifest in memory, so expectations follow a test's own edits. The index is
    // the entry in the table, not the icon's position in the panel.
    std::string StoreLink(std::size_t button) { return manifest["buttons"][button]["googleLink"]; }

    /// Every cached file ends up here and nowhere else; nothing half-written stays.
    void ExpectOnlyCacheFilesWritten() {
        for (const std::string& file : Files()) {
            SCOPED_TRACE(file);
            // Finding a prefix at position 0 is a "starts with" test. It also admits longer names,
            // such as any that begin with "preferences.db"; only the log must match in full.
            const bool expected = file.rfind("AdsContent/", 0) == 0 || file.rfind("preferences.db", 0) == 0 ||
                                  file == "gloomfen.log" || file.rfind("cache/", 0) == 0;
            EXPECT_TRUE(expected);
            // These two checks apply inside the cache folder too, where the prefix test alone
            // would accept a leftover.
            EXPECT_EQ(file.find(".check"), std::string::npos);
            EXPECT_EQ(file.find(".tmp"), std::string::npos);
        }
    }

    testing_support::HttpServer server;
    // Starts equal to the served manifest and is the base that tests edit and take expected links
    // from.
    Json manifest;
};

TEST_F(AdsDownloaderTest, FirstRunCachesEverythingAndSkipsTheRunningApp) {
    ASSERT_TRUE(Run());
    // One manifest, one stamp, seven buttons and two videos. The running app's own picture, button
    // 2, is cached as well although no icon shows it.
    const std::set<std::string> expected = {"AdsContent/manifest.json",
                                            "AdsContent/Stamp/stamp.svg",
                                            "AdsContent/Buttons/button_image_0.svg",
                                            "AdsContent/Buttons/button_image_1.svg",
                                            "AdsContent/Buttons/button_image_2.svg",
                                            "AdsContent/Buttons/button_image_3.jpg",
                                            "AdsContent/Buttons/button_image_4.svg",
                                            "AdsContent/Buttons/button_image_5.svg",
                                            "AdsContent/Buttons/button_image_6.svg",
                                            "AdsContent/Videos/video0.mp4",
                                            "AdsContent/Videos/video1.mp4"};
    std::set<std::string> cached;
    for (const std::string& file : Files()) {
        // The data folder also holds the log and the preferences, which are not part of this
        // comparison.
        if (file.rfind("AdsContent/", 0) == 0) {
            cached.insert(file);
        }
    }
    EXPECT_EQ(cached, expected);
    ExpectOnlyCacheFilesWritten();
    // A link ending in ".svg" is kept as PNG data under its own name; ".jpg" as JPEG.
    EXPECT_EQ(ReadBytes(Cache() / "Stamp" / "stamp.svg").substr(1, 3), "PNG");
    // A JPEG file begins with the bytes FF D8.
    EXPECT_EQ(ReadBytes(Cache() / "Buttons" / "button_image_3.jpg").substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(platform::Preferences::Current().GetString(AdsDownloader::PlayerPrefHash_Key).size(), 32u);
    ASSERT_NE(Downloader().stampSprite(), nullptr);

    // This game is entry 2 of the table: the icons show 0, 1, 3, 4, 5, 6 and video 0 plays.
    EXPECT_EQ(Downloader().indexOfIdentifier(), 2);
    // Maps icon to table entry: icons 0 and 1 show entries 0 and 1, then entry 2 is skipped, so
    // icon 2 shows entry 3 and icon 5 shows entry 6.
    const std::size_t buttons[] = {0, 1, 3, 4, 5, 6};
    for (std::size_t icon = 0; icon < 6; ++icon) {
        EXPECT_EQ(IconLink(icon), StoreLink(buttons[icon])) << icon;
    }
    EXPECT_EQ(fs::path(Downloader().videoURL()).filename(), "video0.mp4");
    Tamboro::Tools::LaunchLink* videoLink = Downloader().videoAdLink.get();
    ASSERT_NE(videoLink, nullptr);
    // The playing video shares its link with the button of the same index, here 0.
    EXPECT_EQ(videoLink->link, StoreLink(0));
    // Textures are indexed by table entry, not by icon, so the running app's entry 2 has one and
    // index 6 exists.
    EXPECT_EQ(Downloader().buttonsTextures().at(2)->width(), 256);
    EXPECT_EQ(Downloader().buttonsTextures().at(6)->width(), 2);
}

TEST_F(AdsDownloaderTest, LaterRunsFetchOnlyWhatIsMissingOrChanged) {
    ASSERT_TRUE(Run());
    const int firstRequests = static_cast<int>(server.RequestedPaths().size());
    // Manifest, stamp, seven buttons and two videos make 11. The server's list keeps growing over
    // restarts, so the later counts build on this one.
    EXPECT_EQ(firstRequests, 1 + 1 + 7 + 2);

    // Unchanged manifest, every file there: only the manifest is asked for.
    RestartEngine();
    ASSERT_TRUE(Run());
    EXPECT_EQ(static_cast<int>(server.RequestedPaths().size()), firstRequests + 1);

    // One button file gone: only it is fetched again.
    fs::remove(Cache() / "Buttons" / "button_image_4.svg");
    RestartEngine();
    ASSERT_TRUE(Run());
    // Of the three requests beyond the first 11, one is the manifest of the second run; the other
    // two are this run's manifest and the lost button.
    EXPECT_EQ(static_cast<int>(server.RequestedPaths().size()), firstRequests + 3);
    // The manifest is asked for first, so the last path is that of the lost file.
    EXPECT_EQ(server.RequestedPaths().back(), "/buttons/starpond.svg");

    // One character changed: the whole cache is made again.
    std::ofstream(Cache() / "Stamp" / "stray.png") << "old";
    manifest["buttons"][0]["googleLink"] = StoreLink(0) + "x";
    Publish();
    RestartEngine();
    ASSERT_TRUE(Run());
    // 14 requests so far plus a full set of 11 gives 25.
    EXPECT_EQ(static_cast<int>(server.RequestedPaths().size()), firstRequests + 3 + firstRequests);
    // The stray file is in no manifest, so its absence shows that the old folder was emptied and
    // not merely written over.
    EXPECT_FALSE(fs::exists(Cache() / "Stamp" / "stray.png"));
    EXPECT_EQ(IconLink(0), StoreLink(0));
}

TEST_F(AdsDownloaderTest, OfflineRunsUseTheCachedManifest) {
    // Offline on the first run: nothing happens and the stamp stays hidden.
    AdsDownloader::SetLinkForRun("http://127.0.0.1:9/");
    // Relies on nothing answering at port 9 of this machine.
    EXPECT_FALSE(Run());
    EXPECT_EQ(log().Count(platform::LogLevel::Error, "error downloading manifest : "), 1);
    // A failed first run must not even create the cache folder.
    EXPECT_FALSE(fs::exists(Cache()));

    AdsDownloader::SetLinkForRun(server.Url());
    RestartEngine();
    ASSERT_TRUE(Run());

    // Offline after a success, with a file lost: the cached manifest is read, the lost file is
    // asked for and fails, and the panel is not ready in this run.
    AdsDownloader::SetLinkForRun("http://127.0.0.1:9/");
    // The manifest stays cached, so the run gets far enough to notice that this file is gone.
    fs::remove(Cache() / "Videos" / "video1.mp4");
    RestartEngine();
    EXPECT_FALSE(Run());
    EXPECT_GE(log().Count(platform::LogLevel::Error, "Error: "), 1);
    // With every file there it becomes ready from the cache alone.
    AdsDownloader::SetLinkForRun(server.Url());
    RestartEngine();
    // This online run brings back the lost video, which the offline run below needs.
    ASSERT_TRUE(Run());
    AdsDownloader::SetLinkForRun("http://127.0.0.1:9/");
    RestartEngine();
    EXPECT_TRUE(Run());
}

TEST_F(AdsDownloaderTest, TheRunningAppIsLeftOutWhereverTheTableListsIt) {
    const struct {
        // The table entry that is given the running app's identifier.
        int entry;
        std::vector<std::size_t> iconButtons;
        // Video 0 carries the link of entry 0. When the running app is that entry, the video would
        // advertise the app to itself, so video 1 is expected.
        std::string video;
    } cases[] = {
        {3, {0, 1, 2, 4, 5, 6}, "video0.mp4"},
        {0, {1, 2, 3, 4, 5, 6}, "video1.mp4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        RestartEngine();
        // The table must be changed after the restart, which would otherwise discard the edit, and
        // before Run, which uses it.
        auto& table = Downloader().appIdentifiers;
        // Entry 2 is the running app by default. It gets another name so that the identifier is
        // listed only once, at the entry under test.
        table.at(2) = {"com.tamboro.somethingelse"};
        table.at(static_cast<std::size_t>(c.entry)) = {AdsDownloader::RunningAppIdentifier};
        ASSERT_TRUE(Run());
        for (std::size_t icon = 0; icon < c.iconButtons.size(); ++icon) {
            EXPECT_EQ(IconLink(icon), StoreLink(c.iconButtons[icon])) << icon;
        }
        EXPECT_EQ(fs::path(Downloader().videoURL()).filename(), c.video);
    }
}

// Each fault: a clear logged error, no crash, no half-written or stray file, and the panel not
// ready; a fault in the manifest itself leaves the cache and the stored hash as they were.
TEST_F(AdsDownloaderTest, FaultsLeaveNothingBehind) {
    // Served successfully, so the failure comes from decoding and not from the transfer.
    server.Serve("/bad.png", "not a picture at all");
    server.Serve("/bad.mp4", std::string(5000, 'v'));
    server.Serve("/page.html", "<!DOCTYPE html><html><body>Not here</body></html>");
    const struct {
        std::string name;
        std::string manifestPath;
        std::string field;
        std::string value;
        // A part of the logged message. Where only "Error: " is given, the exact wording is left
        // open.
        std::string error;
    } assetFaults[] = {
        {"stamp not found", "", "stamp", "/missing.svg", "HTTP 404"},
        {"server error", "", "button", "/fault/status/500", "HTTP 500"},
        {"body cut short", "", "video", "/fault/short", "Error: "},
        {"redirect loop", "", "button", "/fault/loop", "edirect"},
        {"far too large", "", "video", "/fault/announce/1000000000", "larger than its limit"},
        {"picture that does not decode", "", "button", "/bad.png", "does not decode"},
        {"video that does not decode", "", "video", "/bad.mp4", "Error: "},
    };
    for (const auto& fault : assetFaults) {
        SCOPED_TRACE(fault.name);
        // A copy, so that each run has just one fault and the member stays good for the second
        // half.
        Json faulty = manifest;
        if (fault.field == "stamp") {
            faulty["stamp"] = fault.value;
        } else if (fault.field == "button") {
            // Entry 1 is not the running app, so its picture belongs to an icon that is shown.
            faulty["buttons"][1]["image"] = fault.value;
        } else {
            faulty["videos"][0] = fault.value;
        }
        server.Serve("/manifest.json", faulty.dump());
        // With no cached files left, the faulty asset has to be fetched and no older copy can
        // stand in for it.
        fs::remove_all(Cache());
        // Several faults expect the same text, so an error left from the previous one could
        // satisfy the count below.
        log().Clear();
        RestartEngine();
        EXPECT_FALSE(Run());
        EXPECT_GE(log().Count(platform::LogLevel::Error, fault.error), 1);
        ExpectOnlyCacheFilesWritten();
    }

    // The second half needs a good run first: a full cache and a stored hash that the broken
    // manifests could damage.
    Publish();
    RestartEngine();
    ASSERT_TRUE(Run());
    const std::string hash = platform::Preferences::Current().GetString(AdsDownloader::PlayerPrefHash_Key);
    // Taken after the good run. The set holds names, so comparing it later finds added and lost
    // files but not changed contents.
    const std::set<std::string> before = Files();
    const struct {
        std::string name;
        std::string body;
    } manifestFaults[] = {
        {"HTML instead of JSON", "<!DOCTYPE html><html><body>Not here</body></html>"},
        {"arrays of the wrong type",
         R"({"stamp": "stamp.svg", "buttons": {"image": "x"}, "videos": "v.mp4"})"},
        {"cut short", manifest.dump().substr(0, 200)},
    };
    for (const auto& fault : manifestFaults) {
        SCOPED_TRACE(fault.name);
        server.Serve("/manifest.json", fault.body);
        log().Clear();
        RestartEngine();
        EXPECT_FALSE(Run());
        EXPECT_GE(log().Count(platform::LogLevel::Error, "ads manifest"), 1);
        // Keeping the old hash matters together with keeping the files: the two describe the same
        // cached manifest.
        EXPECT_EQ(platform::Preferences::Current().GetString(AdsDownloader::PlayerPrefHash_Key), hash);
        EXPECT_EQ(Files(), before);
    }
}

TEST_F(AdsDownloaderTest, AHostileAddressWritesNothingOutsideTheCache) {
    // A picture that decodes, so that the address below can succeed and its file name gets put to
    // the test.
    server.Serve("/x", *platform::Picture(4, 4).EncodePng());
    // Three steps up undo ".png", "b" and "a", which leaves "/x". The ".png" in the middle must
    // not be taken for the file's extension.
    manifest["buttons"][1]["image"] = "/a/b/.png/../../../x";
    // The part after the question mark looks like a path that climbs out of the folder and ends in
    // a file name of its own.
    manifest["videos"][1] = "videos/video_owlpost.mp4?name=/../../../../escaped.mp4";
    Publish();
    ASSERT_TRUE(Run());
    ExpectOnlyCacheFilesWritten();
    // The name comes from the button's index. The address ends in "x" without an extension, so the
    // cached name has none either.
    EXPECT_TRUE(fs::exists(Cache() / "Buttons" / "button_image_1"));
    EXPECT_TRUE(fs::exists(Cache() / "Videos" / "video1.mp4"));
}

} // namespace
