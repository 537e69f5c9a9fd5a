/*
 * Checks that a zip is opened as a bundle only when each entry is acceptable, and that a mounted
 * bundle then serves scenes, templates and pictures like the content folder. The first test feeds
 * bytes straight to OpenBytes and needs no engine. The second mounts a bundle, loads a scene that
 * mixes bundled and built-in assets, and unmounts it by the name it was opened with.
 */
#include "platform/archive/AssetArchive.h"

#include "DataTestClasses.h"
#include "platform/drawing/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/files/Paths.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/ZipWriter.h"

#include <map>

using namespace platform;
using testing_support::MakeZip;
using testing_support::ZipEntry;

namespace {

// The declared 40 by 20 size matters: the loaded sprite is expected to be 0.4 units wide, so 100
// pixels make a unit.
const std::string Svg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20"/></svg>)";
// This text is packed under two paths, and its label tells which file a template was really loaded
// from.
const std::string Shelf = R"({"type": "Template", "root": {"id": 1, "name": "Shelf", "components": [
    {"id": 2, "type": "Tests.Data.Kitchen", "fields": {"label": "shelf"}}]}})";
const std::string Attic = R"({"type": "Scene", "objects": [
    {"id": 1, "name": "From The Bundle", "template": "templates/bonus/Shelf"},
    {"id": 2, "name": "Built In", "template": "templates/Stove"},
    {"id": 3, "name": "Picture", "components": [
        {"id": 4, "type": "SpriteRenderer", "fields": {"sprite": {"resource": "sprites/bonus/box.svg"}}}]}]})";

TEST(AssetArchiveTest, HostileArchivesAreRefusedWhole) {
    // Small limits, 1 MiB for an entry and 2 MiB in total, let the size case go over with only a
    // few megabytes.
    AssetArchive::Limits small;
    small.entryBytes = 1 << 20;
    small.totalBytes = 2 << 20;
    const std::string good = MakeZip({{"scenes/A.json", "{}"}});
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    // Each bad archive is paired with a piece of the error it must give, so a refusal for another
    // reason fails the case. The backslash pair shows that separators are unified before names are
    // compared. Cutting 10 bytes damages the record that ends a zip, which is at least 22 bytes
    // long.
    const std::vector<Case> cases = {
        {"an entry that climbs out", MakeZip({{"scenes/A.json", "{}"}, {"../outside.json", "{}"}}),
         "leads out"},
        {"an entry deep inside that climbs out", MakeZip({{"scenes/../../b.svg", "x"}}), "leads out"},
        {"an absolute entry", MakeZip({{"/etc/passwd", "x"}}), "leads out"},
        {"a drive letter", MakeZip({{"C:/a.json", "x"}}), "leads out"},
        {"a link", MakeZip({{"sprites/a.svg", "../../secret", 0120777}}), "is a link"},
        {"a device", MakeZip({{"sprites/a.svg", "", 0020644}}), "not a regular file"},
        {"one entry twice", MakeZip({{"sprites/a.svg", "1"}, {"sprites\\a.svg", "2"}}), "twice"},
        {"a bomb past the size cap",
         MakeZip({{"a.bin", std::string(1 << 20, '\0')}, {"b.bin", std::string(3 << 20, '\0')}}),
         "past the size"},
        {"a truncated archive", good.substr(0, good.size() - 10), "not a whole zip"},
        {"no archive at all", "not a zip", "not a whole zip"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::string error;
        EXPECT_EQ(AssetArchive::OpenBytes(test.bytes, "bundle", error, small), nullptr);
        EXPECT_NE(error.find(test.error), std::string::npos) << error;
        // Searching backwards from position 0 can only match at the start, so the message must
        // begin with the archive's name.
        EXPECT_EQ(error.rfind("bundle", 0), 0u) << error;
    }
    std::string error;
    // The same limits accept a good archive, so the refusals above come from the entries
    // themselves.
    const auto opened = AssetArchive::OpenBytes(good, "bundle", error, small);
    ASSERT_NE(opened, nullptr) << error;
    EXPECT_EQ(opened->Read("scenes/A.json", error).value_or(""), "{}");
    EXPECT_FALSE(opened->Read("scenes/B.json", error));
}

class MountedArchiveTest : public testing_support::EngineFixture {
protected:
    MountedArchiveTest() { Paths::SetContentPath(GLOOMFEN_TEST_CONTENT_DIR); }

    // Two entries clash with the content folder on purpose: Plain is already in the build list,
    // and Stove here carries the label "shelf" where the built-in one says "stove".
    std::shared_ptr<AssetArchive> Bundle() {
        std::string error;
        auto archive =
            AssetArchive::OpenBytes(MakeZip({{"templates/bonus/Shelf.json", Shelf},
                                             {"sprites/bonus/box.svg", Svg},
                                             {"scenes/Attic.json", Attic},
                                             {"scenes/Plain.json", R"({"type": "Scene", "objects": []})"},
                                             {"templates/Stove.json", Shelf}}),
                                    "bonus", error);
        EXPECT_NE(archive, nullptr) << error;
        return archive;
    }
};

TEST_F(MountedArchiveTest, ScenesTemplatesAndPicturesLoadFromAMountedArchive) {
    SceneManager& scenes = engine().sceneManager();
    const int listed = scenes.sceneCountInBuildSettings();
    EXPECT_EQ(Resources::Load<SceneObject>("templates/bonus/Shelf"), nullptr);
    // The failed load before mounting may log, and the test later demands a log without errors.
    log().Clear();

    Resources::Mount(Bundle());
    EXPECT_EQ(scenes.sceneCountInBuildSettings(), listed + 1) << "Plain is the build list's already";
    EXPECT_EQ(scenes.GetScenePathByBuildIndex(listed), "scenes/Attic.json");
    ASSERT_NE(scenes.LoadSceneAsync("Attic"), nullptr);
    StepFrames(2);
    Scene* attic = scenes.GetSceneByName("Attic");
    ASSERT_NE(attic, nullptr);
    EXPECT_TRUE(attic->isLoaded());
    // Indexing a missing name yields an empty string, so an object that did not load fails its
    // comparison.
    std::map<std::string, std::string> labels;
    for (const auto* kitchen : world().FindObjectsOfType<data_tests::Kitchen>()) {
        labels[kitchen->sceneObject().name()] = kitchen->label;
    }
    EXPECT_EQ(labels["From The Bundle"], "shelf");
    EXPECT_EQ(labels["Built In"], "stove") << "the content folder comes before an archive";
    const auto* renderer = world().FindObjectOfType<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sprite.get(), nullptr);
    EXPECT_FLOAT_EQ(renderer->sprite->size().x, 0.4f);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_EQ(log().Count(LogLevel::Error), 0) << log().lines().front().text;

    Resources::Unmount("bonus");
    EXPECT_EQ(scenes.sceneCountInBuildSettings(), listed);
    EXPECT_EQ(scenes.LoadSceneAsync("Attic"), nullptr);
}

} // namespace
