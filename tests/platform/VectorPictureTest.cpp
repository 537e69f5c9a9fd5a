// Vector pictures: read for their declared size only, rasterised at the size drawn (never beyond
// the cap), kept on disk for the next start, and freed once no frame draws them.
#include "DrawingTestSupport.h"
#include "platform/drawing/PictureCache.h"
#include "platform/drawing/SvgSize.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/headless/RecordingRenderBackend.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/files/Paths.h"
#include "platform/files/WholeFile.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"

#include <cstdio>
#include <fstream>
#include <functional>

using namespace platform;
using testing_support::DrawingKit;
using testing_support::SameColor;

namespace {

using VectorPictureTest = testing_support::EngineFixture;

// The rectangle starts left of and above the origin and runs far past the sizes rasterised here,
// so the picture is one solid colour and a test may sample any pixel of it.
std::string Svg(const std::string& rootAttributes, const std::string& colour = "#ff0000") {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" )" + rootAttributes +
           R"(><rect x="-9" y="-9" width="99999" height="99999" fill=")" + colour + R"("/></svg>)";
}

// Repeats the cache's own naming so a test can reach an entry on disk: key 1 at 64 by 64 is
// 0000000000000001-64x64.rgba. If the cache names its files otherwise, the tests that open entries
// stop finding them.
std::string EntryName(std::uint64_t key, int width, int height) {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.rgba", static_cast<unsigned long long>(key), width,
                  height);
    return name;
}

TEST(SvgSizeTest, DeclaredSizesInTheirUnitsOrTheViewBox) {
    struct Case {
        std::string document;
        std::optional<glm::ivec2> size;
    };
    // A 20.5 pixel height rounds to 21. An inch is 96 pixels, and 25.4mm is an inch. With a width
    // of 150 against a viewBox of 300 by 100, the height follows as 150 * 100 / 300 = 50.
    // Percentages count as no size, so they fall back to the viewBox or, without one, to nothing.
    // stroke-width and data-height come first to catch a match on part of an attribute's name.
    const std::vector<Case> cases = {
        {Svg(R"(width="40" height="20")"), glm::ivec2(40, 20)},
        {Svg(R"(width="40px" height='20.5px' viewBox="0 0 4 2")"), glm::ivec2(40, 21)},
        {Svg(R"(width="1in" height="25.4mm")"), glm::ivec2(96, 96)},
        {Svg(R"(viewBox="0 0 1920 1080")"), glm::ivec2(1920, 1080)},
        {Svg(R"(viewBox="-10,-10, 300,100" width="150")"), glm::ivec2(150, 50)},
        {Svg(R"(width="100%" height="100%" viewBox="0 0 64 32")"), glm::ivec2(64, 32)},
        {Svg(R"(stroke-width="3" data-height="9" width="24000" height="24000")"), glm::ivec2(24000, 24000)},
        {"<?xml version=\"1.0\"?>\n<!-- a comment -->\n" + Svg(R"(width="8" height="8")"), glm::ivec2(8, 8)},
        {Svg(R"(width="100%" height="50%")"), std::nullopt},
        {Svg(R"(width="-4" height="4")"), std::nullopt},
        {Svg(""), std::nullopt},
        {"<svgx width=\"4\" height=\"4\"></svgx>", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadSvgSize(c.document), c.size) << c.document;
    }
}

TEST_F(VectorPictureTest, AHugeDeclaredSizeIsDrawnCappedWithAnError) {
    const auto path = dataFolder() / "huge.svg";
    ASSERT_TRUE(WriteFileWhole(path, Svg(R"(width="24000" height="1200")")));
    Texture* texture = Texture::LoadFile(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 24000) << "the declared size places it in the world";
    EXPECT_EQ(texture->picture(), nullptr) << "nothing is rasterised on load";
    EXPECT_EQ(log().Count(LogLevel::Error, "huge.svg declares 24000x1200 pixels"), 1);
    const auto drawn = texture->PictureFor(100000, 5000);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->width(), Picture::LargestVectorSide);
    // 24000 by 1200 is 20 to 1, so the height is the capped width divided by 20 and rounded.
    EXPECT_EQ(drawn->height(), 205) << "in its proportions";

    // Decoding the bytes at their own size is capped the same way.
    log().Clear();
    const auto whole = Picture::Decode(Svg(R"(width="20000" height="2000")"), "whole.svg");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->width(), Picture::LargestVectorSide);
    EXPECT_EQ(log().Count(LogLevel::Error, "whole.svg asks for 20000x2000 pixels"), 1);
    EXPECT_EQ(Picture::Decode(Svg(""), "sizeless.svg"), nullptr);
    EXPECT_TRUE(log().Contains("sizeless.svg: its SVG document declares no size"));
}

TEST_F(VectorPictureTest, ARasterisationIsKeptOnDiskAndReadBackInsteadOfRasterisedAgain) {
    const std::string bytes = Svg(R"(width="64" height="32")");
    ASSERT_TRUE(WriteFileWhole(dataFolder() / "first.svg", bytes));
    // The same bytes under another name. The cache key is made from the content, so this file
    // should find the entry the first one left, through a texture that has not yet made a picture.
    ASSERT_TRUE(WriteFileWhole(dataFolder() / "second.svg", bytes));
    // The counter is static and may already have counted other pictures, so the checks use its
    // change and not its value.
    const std::uint64_t rasterisedBefore = Picture::vectorRasterisations();
    const auto made = Texture::LoadFile(dataFolder() / "first.svg")->PictureFor(64, 32);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Picture::vectorRasterisations(), rasterisedBefore + 1);
    EXPECT_TRUE(SameColor(made->GetPixel(5, 5), {1, 0, 0, 1}));
    const std::uint64_t key = PictureCache::Key(bytes);
    const auto kept = PictureCache::Find(key, 64, 32);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->pixels(), made->pixels());
    EXPECT_EQ(PictureCache::Find(key, 96, 48), nullptr) << "another size is another entry";
    EXPECT_EQ(PictureCache::Find(PictureCache::Key(bytes + " "), 64, 32), nullptr) << "other bytes miss";

    // What the next start finds is what it draws: a marked entry shows that no rasterising ran.
    Picture marked(64, 32);
    // Green, where rasterising the document gives red, and kept over the real entry; a green pixel
    // can therefore have come from the disk alone.
    marked.SetPixel(5, 5, {0, 1, 0, 1});
    PictureCache::Keep(key, 64, 32, marked);
    const auto second = Texture::LoadFile(dataFolder() / "second.svg")->PictureFor(64, 32);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(SameColor(second->GetPixel(5, 5), {0, 1, 0, 1}));
    EXPECT_EQ(Picture::vectorRasterisations(), rasterisedBefore + 1);

    // Kept under the size asked for, though the rasteriser made a pixel more each way.
    PictureCache::Keep(key, 96, 48, Picture(97, 49));
    const auto rounded = PictureCache::Find(key, 96, 48);
    ASSERT_NE(rounded, nullptr);
    EXPECT_EQ(rounded->width(), 97);
    EXPECT_EQ(rounded->height(), 49);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

// Each damaged entry is noticed on read, deleted, and made again: the sprite draws as it did.
TEST_F(VectorPictureTest, ADamagedEntryIsRemovedAndThePictureDrawnAsBefore) {
    sdl::OffscreenSurface surface(200, 100);
    ASSERT_TRUE(surface.ok());
    WorldRenderer renderer(surface.backend());
    engine().SetDrawer(&renderer);
    DrawingKit::AddCamera(*CreateObject("Camera"));
    // Red on the left and blue on the right, so that mirrored or shifted pixels differ from the
    // reference, which a solid colour might not show.
    const std::string bytes = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)"
                              R"(<rect width="32" height="32" fill="#ff0000"/>)"
                              R"(<rect x="32" width="32" height="32" fill="#0000ff"/></svg>)";
    const std::uint64_t key = PictureCache::Key(bytes);
    const auto entry = Paths::CachePath() / "pictures" / EntryName(key, 64, 32);
    // Draws the same document under a new file name, which gives a texture with no picture in
    // memory and sends the request to the disk entry. The object is destroyed and one more frame
    // stepped after the pixels are read, so the next drawing starts on an empty scene.
    const auto drawn = [&](const std::string& name) {
        const auto path = dataFolder() / (name + ".svg");
        EXPECT_TRUE(WriteFileWhole(path, bytes));
        auto sprite = Sprite::Create(Texture::LoadFile(path), {0.5f, 0.5f}, 10.0f);
        SceneObject* object = CreateObject(name);
        DrawingKit::AddSprite(*object, sprite.get(), {0, 0, 0});
        StepFrames(1);
        auto frame = surface.ReadPixels();
        Destroy(object);
        StepFrames(1);
        return frame;
    };
    const auto reference = drawn("reference");
    ASSERT_TRUE(std::filesystem::exists(entry));
    // The surface shows 10 pixels to the unit and the sprite is 64 / 10 = 6.4 units wide, so it
    // covers columns 68 to 132 with the colours meeting at 100.
    ASSERT_TRUE(SameColor(reference->GetPixel(90, 50), {1, 0, 0, 1}));
    ASSERT_TRUE(SameColor(reference->GetPixel(110, 50), {0, 0, 1, 1}));

    struct Damage {
        std::string name;
        std::function<void(std::string&)> apply;
        std::string logged;
    };
    // Bytes before the pixels. With 64 * 32 * 4 = 8192 bytes of pixels the file holds 8216, and
    // the damages below aim at one side or the other of this boundary.
    constexpr std::size_t Header = 24;
    // Halving leaves 4108 bytes, so the header is whole and the length is what fails; 10 bytes do
    // not reach the header's end. Swapping bytes 8 to 11 with 12 to 15 exchanges width and height:
    // 32 * 64 needs as many bytes as 64 * 32, so the length still fits and the picture is refused
    // for its shape.
    const std::vector<Damage> damages = {
        {"flipped",
         [](std::string& file) { file[Header + 4000] = static_cast<char>(file[Header + 4000] ^ 0x5a); },
         "do not match their checksum"},
        {"zeroed", [](std::string& file) { std::fill(file.begin() + Header, file.end(), '\0'); },
         "do not match their checksum"},
        {"truncated", [](std::string& file) { file.resize(file.size() / 2); },
         "not the size its header says"},
        {"swapped sizes",
         [](std::string& file) { std::swap_ranges(file.begin() + 8, file.begin() + 12, file.begin() + 12); },
         "holds a picture of 32x64"},
        {"no header", [](std::string& file) { file.resize(10); }, "has no whole header"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Read afresh in each round: the round before ended with the entry made again, so damages
        // do not pile up.
        auto content = ReadFileWhole(entry, FileKind::Picture);
        ASSERT_TRUE(content);
        damage.apply(*content);
        ASSERT_TRUE(WriteFileWhole(entry, *content));
        log().Clear();
        const std::uint64_t rasterisedBefore = Picture::vectorRasterisations();
        const auto frame = drawn("damaged " + damage.name);
        EXPECT_EQ(frame->pixels(), reference->pixels());
        EXPECT_EQ(Picture::vectorRasterisations(), rasterisedBefore + 1) << "made again";
        // Logged as a message and not an error, since the picture is made again and nothing is
        // lost on screen.
        EXPECT_EQ(log().Count(LogLevel::Message, damage.logged), 1);
        const auto again = PictureCache::Find(key, 64, 32);
        ASSERT_NE(again, nullptr) << "and kept whole again";
    }
    // The renderer is a local and the engine belongs to the fixture, which outlives it, so the
    // pointer has to be taken back before the test body ends.
    engine().SetDrawer(nullptr);
}

TEST_F(VectorPictureTest, TheCacheKeepsUnderItsCapacityByRemovingTheEntriesUsedLongestAgo) {
    const auto folder = Paths::CachePath() / "pictures";
    const std::vector<std::uint64_t> keys = {1, 2, 3};
    for (const std::uint64_t key : keys) {
        // Pictures of one size give files of one size, so room for two entries can be stated
        // exactly as entrySize * 2.
        PictureCache::Keep(key, 64, 64, Picture(64, 64));
    }
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        entries.push_back(entry.path());
    }
    ASSERT_EQ(entries.size(), 3u);
    const std::uintmax_t entrySize = std::filesystem::file_size(entries[0]);
    // Made an hour apart, oldest first; then the oldest is used again.
    const auto now = std::filesystem::file_time_type::clock::now();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto path = folder / EntryName(keys[i], 64, 64);
        // Key 1 is dated three hours back, key 2 two and key 3 one. The times are set by hand
        // because files written in the same moment could not be told apart by age.
        std::filesystem::last_write_time(path, now - std::chrono::hours(3 - static_cast<int>(i)));
    }
    // Finding an entry renews its time, which moves key 1 from oldest to newest and leaves key 2
    // next to go.
    ASSERT_NE(PictureCache::Find(1, 64, 64), nullptr);
    PictureCache::Trim(entrySize * 2);
    EXPECT_NE(PictureCache::Find(1, 64, 64), nullptr) << "used last";
    EXPECT_EQ(PictureCache::Find(2, 64, 64), nullptr) << "used longest ago";
    EXPECT_NE(PictureCache::Find(3, 64, 64), nullptr);
    PictureCache::Trim(0);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(VectorPictureTest, PicturesNoFrameDrawsAreFreed) {
    headless::RecordingRenderBackend backend({200, 100});
    WorldRenderer renderer(backend);
    engine().SetDrawer(&renderer);
    DrawingKit::AddCamera(*CreateObject("Camera"));
    ASSERT_TRUE(WriteFileWhole(dataFolder() / "ghost.svg", Svg(R"(width="40" height="40")")));
    auto sprite = Sprite::Create(Texture::LoadFile(dataFolder() / "ghost.svg"), {0.5f, 0.5f}, 10.0f);
    SpriteRenderer* ghost = DrawingKit::AddSprite(*CreateObject("Ghost"), sprite.get(), {0, 0, 0});
    StepFrames(1);
    ASSERT_EQ(backend.drawCalls().size(), 1u);
    // Held weakly, as a shared pointer here would itself keep the picture alive. At 10 pixels to
    // the unit the 40 by 40 sprite is drawn at its own size, so this is the picture the frame
    // used.
    const std::weak_ptr<Picture> drawn = sprite->texture()->PictureFor(40, 40);
    ASSERT_FALSE(drawn.expired());
    // Twice the limit, so a picture whose last use was not renewed by unchanged frames would
    // already be gone.
    StepFrames(static_cast<int>(Texture::UndrawnPasses) * 2);
    EXPECT_FALSE(drawn.expired()) << "drawn every frame, even unchanged ones";
    ghost->SetEnabled(false);
    StepFrames(static_cast<int>(Texture::UndrawnPasses) * 2 + 1);
    EXPECT_TRUE(drawn.expired());
    ghost->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(backend.drawCalls().size(), 1u) << "made again when shown again";
    engine().SetDrawer(nullptr);
}

TEST_F(VectorPictureTest, ALargePictureNoFrameDrawsGoesSoonAndComesBackFromTheDisk) {
    sdl::OffscreenSurface surface(200, 100);
    WorldRenderer renderer(surface.backend());
    engine().SetDrawer(&renderer);
    DrawingKit::AddCamera(*CreateObject("Camera"));
    ASSERT_TRUE(WriteFileWhole(dataFolder() / "cover.svg", Svg(R"(width="640" height="480")")));
    ASSERT_TRUE(WriteFileWhole(dataFolder() / "ghost.svg", Svg(R"(width="40" height="40")", "#00ff00")));
    auto coverSprite = Sprite::Create(Texture::LoadFile(dataFolder() / "cover.svg"), {0.5f, 0.5f}, 10.0f);
    auto ghostSprite = Sprite::Create(Texture::LoadFile(dataFolder() / "ghost.svg"), {0.5f, 0.5f}, 10.0f);
    SpriteRenderer* ghost = DrawingKit::AddSprite(*CreateObject("Ghost"), ghostSprite.get(), {0, 0, 0});
    SpriteRenderer* cover = DrawingKit::AddSprite(*CreateObject("Cover"), coverSprite.get(), {0, 0, 0}, 1);
    StepFrames(1);
    const std::weak_ptr<Picture> large = coverSprite->texture()->PictureFor(640, 480);
    const std::weak_ptr<Picture> small = ghostSprite->texture()->PictureFor(40, 40);
    ASSERT_FALSE(large.expired());
    cover->SetEnabled(false);
    ghost->SetEnabled(false);
    // Both are hidden in the same frame, so this wait is long enough for the large picture and
    // still short of the small one's limit.
    StepFrames(static_cast<int>(Texture::LargeUndrawnPasses) + 1);
    EXPECT_TRUE(large.expired()) << "with its texture, a few frames after it was last drawn";
    EXPECT_EQ(coverSprite->texture()->sizesKept(), 0u);
    EXPECT_FALSE(small.expired()) << "a small picture waits longer";

    cover->SetEnabled(true);
    StepFrames(1);
    EXPECT_TRUE(SameColor(surface.ReadPixels()->GetPixel(100, 50), {1, 0, 0, 1})) << "read back and drawn";
    engine().SetDrawer(nullptr);
}

TEST_F(VectorPictureTest, DrawnPixelsAreLetGoAndReadAgainWhenAnotherSurfaceNeedsThem) {
    ASSERT_TRUE(WriteFileWhole(dataFolder() / "ghost.svg", Svg(R"(width="40" height="40")")));
    auto sprite = Sprite::Create(Texture::LoadFile(dataFolder() / "ghost.svg"), {0.5f, 0.5f}, 10.0f);
    DrawingKit::AddCamera(*CreateObject("Camera"));
    DrawingKit::AddSprite(*CreateObject("Ghost"), sprite.get(), {0, 0, 0});
    // Gives the surface a renderer for one frame and detaches it before it goes out of scope. The
    // sprite and its texture stay the same between calls, while the surface is new and has none of
    // the pixels yet.
    const auto drawOn = [&](sdl::OffscreenSurface& surface) {
        WorldRenderer renderer(surface.backend());
        engine().SetDrawer(&renderer);
        StepFrames(1);
        engine().SetDrawer(nullptr);
        return surface.ReadPixels()->GetPixel(100, 50);
    };
    sdl::OffscreenSurface first(200, 100);
    ASSERT_TRUE(first.ok());
    EXPECT_TRUE(SameColor(drawOn(first), {1, 0, 0, 1}));
    const auto drawn = sprite->texture()->PictureFor(40, 40);
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->pixelsReleased()) << "the surface's texture holds them";

    // Read back from the cache, or rasterised again when the cache lost them.
    std::filesystem::remove_all(Paths::CachePath() / "pictures");
    sdl::OffscreenSurface second(200, 100);
    EXPECT_TRUE(SameColor(drawOn(second), {1, 0, 0, 1}));
    EXPECT_TRUE(SameColor(drawn->GetPixel(5, 5), {1, 0, 0, 1}));

    // Pixels changed in place cannot be read again, so they stay.
    drawn->SetPixel(5, 5, {0, 0, 1, 1});
    // Reading again would bring back the document's red and lose the blue pixel, so once marked as
    // changed the picture refuses to release.
    drawn->MarkChanged();
    EXPECT_FALSE(drawn->ReleasePixels());
    EXPECT_TRUE(SameColor(drawn->GetPixel(5, 5), {0, 0, 1, 1}));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(VectorPictureTest, PixelsThatCannotBeReadAgainAreTransparentWithAnError) {
    Picture picture(4, 2);
    picture.SetPixel(0, 0, {1, 1, 1, 1});
    // Returns 3 bytes where 4 * 2 * 4 = 32 are needed, so the reread counts as failed.
    picture.SetReread([] { return std::vector<std::uint8_t>(3, 255); });
    ASSERT_TRUE(picture.ReleasePixels());
    // The buffer has its full length after the failure, so code that indexes by width and height
    // stays in bounds. The second read below finds it filled and adds no further error.
    EXPECT_EQ(picture.pixels().size(), 4u * 2u * 4u);
    EXPECT_TRUE(SameColor(picture.GetPixel(0, 0), Color::clear()));
    EXPECT_EQ(log().Count(LogLevel::Error, "Cannot read the pixels of a 4x2 picture again"), 1);
}

TEST_F(VectorPictureTest, ALargePictureKeepsOnlyTheSizeItIsDrawnAt) {
    ASSERT_TRUE(WriteFileWhole(dataFolder() / "scenery.svg", Svg(R"(width="2560" height="800")")));
    ASSERT_TRUE(WriteFileWhole(dataFolder() / "small.svg", Svg(R"(width="64" height="64")")));
    const Texture* scenery = Texture::LoadFile(dataFolder() / "scenery.svg");
    const Texture* small = Texture::LoadFile(dataFolder() / "small.svg");
    const std::weak_ptr<Picture> wide = scenery->PictureFor(2560, 800);
    const std::weak_ptr<Picture> smallFirst = small->PictureFor(64, 64);
    // Both sizes drawn in the same pass stay, so two sprites of it do not take turns.
    EXPECT_NE(scenery->PictureFor(2400, 750), nullptr);
    EXPECT_FALSE(wide.expired());
    // Ends the pass by hand, with no frame stepped, so the sizes asked for above count as not
    // drawn in the pass that follows.
    Texture::ReleaseUndrawn();
    const std::weak_ptr<Picture> narrower = scenery->PictureFor(2240, 700);
    EXPECT_NE(small->PictureFor(32, 32), nullptr);
    EXPECT_TRUE(wide.expired()) << "a new size of a large picture replaces those not drawn this pass";
    EXPECT_FALSE(narrower.expired());
    EXPECT_FALSE(smallFirst.expired()) << "small pictures keep the sizes a zoom passes through";
}

} // namespace
