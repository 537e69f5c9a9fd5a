/*
 * Puts things that are not proper content, such as a FIFO, an endless device or a link leading out
 * of the content folder, where readers look for their files, and checks that they are refused
 * quickly, in bounded memory and with a single error. `Readers` tells how each kind of content is
 * asked for, `Make` prepares one case and returns the path to ask with, and the log is cleared
 * between that and the read so the count belongs to the read alone. Valid bytes are kept outside
 * the content folder, so a reader that strays there succeeds and fails the test. Further tests
 * take damaged files and edited picture headers.
 */
#include "platform/audio/AudioClip.h"
#include "platform/drawing/Sprite.h"
#include "platform/drawing/Texture.h"
#include "platform/files/Paths.h"
#include "platform/files/WholeFile.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

#include <chrono>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

const std::string Svg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#fc0"/></svg>)";

/// One reader of content: where its file lies, what a good file holds, and how it is asked for.
struct Reader {
    const char* name;
    // Relative to the content folder and with an extension, before which `Make` puts the round
    // number.
    std::string file;
    // Bytes the reader would accept, so that a refusal is owed to where or how the file lies and
    // not to what it holds.
    std::string goodBytes;
    // True when something was loaded.
    std::function<bool(const std::string& asked)> read;
    // Readers of JSON are the ones also tried with invalid UTF-8.
    bool json = false;
    bool picture = false;
};

/// What is put where the reader's file should be.
enum class Hostile {
    // Opening a FIFO to read waits until somebody opens it to write, and here nobody does.
    Fifo,
    // Reading it never reaches an end, so reading until the file runs out would fill memory.
    DevZeroLink,
    HugeSparseFile,
    AbsolutePath,
    SymlinkOut,
    BadUtf8,
    // On Linux a folder can be opened for reading; it is the read itself that fails.
    FolderInPlace,
    HugeSvg
};

const char* NameOf(Hostile hostile) {
    switch (hostile) {
    case Hostile::Fifo:
        return "a FIFO";
    case Hostile::DevZeroLink:
        return "a link to /dev/zero";
    case Hostile::HugeSparseFile:
        return "a 2 GB sparse file";
    case Hostile::AbsolutePath:
        return "an absolute path";
    case Hostile::SymlinkOut:
        return "a symlink out of the content folder";
    case Hostile::BadUtf8:
        return "invalid UTF-8";
    case Hostile::FolderInPlace:
        return "a folder in place of the file";
    case Hostile::HugeSvg:
        return "an SVG declaring 24000 x 24000";
    }
    return "?";
}

// The highest memory use of the process so far, which Linux gives in kilobytes. It never falls, so
// the difference between two calls is growth beyond every earlier peak.
long PeakMemoryKb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class HostileFilesTest : public testing_support::EngineFixture {
protected:
    fs::path content() const { return dataFolder() / "content"; }
    // Beside the content folder, not under it, so it is reached only through a link or an absolute
    // path.
    fs::path outside() const { return dataFolder() / "outside"; }

    std::vector<Reader> Readers() {
        const std::string wav =
            ReadFileWhole(fs::path(GLOOMFEN_SOURCE_DIR) / "content" / "sounds" / "ghost_reveal.wav")
                .value_or("");
        return {
            {"scene", "scenes/Hostile.json", R"({"type": "Scene", "objects": [{"name": "Secret"}]})",
             [this](const std::string& asked) {
                 // A scene is asked for by name, not by path, so the path goes into the build list
                 // and the engine is restarted to take up the new list.
                 WriteFileWhole(content() / "scenes" / "build.json",
                                R"({"type": "BuildList", "scenes": [")" + asked + R"("]})");
                 RestartEngine();
                 // The game checks its build list before it asks for a scene.
                 if (engine().sceneManager().buildList().size() == 0) {
                     // With an empty list the path was already turned down there, which counts as
                     // not loaded.
                     return false;
                 }
                 // Scenes go by the bare file name: "scenes/Hostile3.json" is asked for as
                 // "Hostile3".
                 const Scene* scene = engine().sceneManager().LoadScene(fs::path(asked).stem().string());
                 return scene != nullptr && !scene->roots().empty();
             },
             true},
            {"template", "templates/Hostile.json",
             R"({"type": "Template", "root": {"id": 1, "name": "Secret"}})",
             [](const std::string& asked) { return Resources::Load<SceneObject>(asked) != nullptr; }, true},
            {"data asset", "data/Hostile.json", R"({"type": "Texture"})",
             [](const std::string& asked) { return Resources::LoadObject(asked) != nullptr; }, true},
            {"picture", "sprites/Hostile.svg", Svg,
             [](const std::string& asked) { return Texture::Load(asked) != nullptr; }, false, true},
            {"picture in the store", "sprites/Stored.svg", Svg,
             [](const std::string& asked) { return Resources::Load<Sprite>(asked) != nullptr; }, false, true},
            {"sound", "sounds/Hostile.wav", wav,
             [](const std::string& asked) { return Resources::Load<AudioClip>(asked) != nullptr; }},
            {"text", "Hostile.txt", "secret",
             [](const std::string& asked) { return Resources::LoadText(asked).has_value(); }},
        };
    }

    /// Puts the hostile thing in place of the reader's file; the path to ask for.
    std::string Make(Hostile hostile, const Reader& reader, int round) {
        // A fresh name each round: readers keep what they refused.
        std::string file = reader.file;
        // In round 3 "scenes/Hostile.json" becomes "scenes/Hostile3.json".
        file.insert(file.rfind('.'), std::to_string(round));
        const fs::path path = content() / file;
        fs::create_directories(path.parent_path());
        // The extension is kept, so a refusal cannot come from an unfamiliar file type.
        const fs::path secret = outside() / ("secret" + std::to_string(round) + path.extension().string());
        WriteFileWhole(secret, reader.goodBytes);
        switch (hostile) {
        case Hostile::Fifo:
            ::mkfifo(path.c_str(), 0644);
            break;
        case Hostile::DevZeroLink:
            fs::create_symlink("/dev/zero", path);
            break;
        case Hostile::HugeSparseFile:
            WriteFileWhole(path, reader.goodBytes);
            // The file starts with good bytes and is stretched to 2,147,483,648, the added part
            // reading as zeros and taking next to no disk space. The count needs the wide type, as
            // it does not fit in an int.
            fs::resize_file(path, 2ull << 30);
            break;
        case Hostile::AbsolutePath:
            // Nothing is put in the content folder in this case; the path itself leads out.
            return secret.string();
        case Hostile::SymlinkOut:
            // The name asked for looks ordinary and lies inside the content folder; only following
            // the link shows that it leads out.
            fs::create_symlink(secret, path);
            break;
        case Hostile::BadUtf8:
            // The bytes FF and FE occur nowhere in UTF-8, while the JSON around them is well
            // formed, so the encoding is all there is to object to.
            WriteFileWhole(path, R"({"type": "Scene", "name": ")" + std::string("\xff\xfe") + R"("})");
            break;
        case Hostile::FolderInPlace:
            fs::create_directories(path / "inside");
            break;
        case Hostile::HugeSvg:
            WriteFileWhole(path, R"(<svg xmlns="http://www.w3.org/2000/svg" width="24000" height="24000">)"
                                 R"(<rect width="24000" height="24000" fill="#fc0"/></svg>)");
            break;
        }
        return file;
    }
};

TEST_F(HostileFilesTest, EveryReaderMeetsHostileFilesWithOneLineNamingTheFileAndReadsNothingOutside) {
    // Must come before any reader is asked, as they look for their files under this folder.
    Paths::SetContentPath(content());
    int round = 0;
    for (const Reader& reader : Readers()) {
        for (Hostile hostile :
             {Hostile::Fifo, Hostile::DevZeroLink, Hostile::HugeSparseFile, Hostile::AbsolutePath,
              Hostile::SymlinkOut, Hostile::BadUtf8, Hostile::FolderInPlace}) {
            if (hostile == Hostile::BadUtf8 && !reader.json) {
                continue;
            }
            SCOPED_TRACE(std::string(reader.name) + ", " + NameOf(hostile));
            // The round counts on across readers too, so no two cases share a file name.
            const std::string asked = Make(hostile, reader, ++round);
            // For an absolute path this is the name of the outside file, such as "secret4.json",
            // otherwise that of the file in the content folder.
            const std::string named = fs::path(asked).filename().string();
            log().Clear();
            const long memoryBefore = PeakMemoryKb();
            const auto start = std::chrono::steady_clock::now();
            // A picture that asks for too much is made at the largest size allowed; the rest refuse.
            const bool loaded = reader.read(asked);
            EXPECT_EQ(loaded, hostile == Hostile::HugeSvg);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5))
                << "nothing waited on";
            // The limit is 256 MB, an eighth of what the sparse file claims to hold.
            EXPECT_LT(PeakMemoryKb() - memoryBefore, 256 * 1024) << "nothing read or made without bound";
            std::string lines;
            for (const auto& line : log().lines()) {
                lines += line.text + "\n";
            }
            // Exactly one: a silent refusal fails as surely as the same fault reported twice.
            // Together with the next check it means that the only error names the file.
            EXPECT_EQ(log().Count(LogLevel::Error), 1) << lines;
            EXPECT_EQ(log().Count(LogLevel::Error, named), 1) << "the error names " << named;
        }
    }
}

TEST_F(HostileFilesTest, DamagedPicturesAndSoundsAreReportedAndAFaultIsLoggedOnce) {
    Paths::SetContentPath(content());
    const std::string wav =
        ReadFileWhole(fs::path(GLOOMFEN_SOURCE_DIR) / "content" / "sounds" / "ghost_reveal.wav").value_or("");
    // The usual WAV header takes 44 bytes, so this makes sure there are samples to cut off.
    ASSERT_GT(wav.size(), 44u);
    WriteFileWhole(content() / "sounds" / "HeaderOnly.wav", wav.substr(0, 44));
    WriteFileWhole(content() / "sprites" / "Cut.svg", Svg.substr(0, Svg.size() / 2));
    EXPECT_EQ(Resources::Load<AudioClip>("sounds/HeaderOnly"), nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error, "HeaderOnly.wav\" is damaged"), 1);
    EXPECT_EQ(Texture::Load("sprites/Cut.svg"), nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error, "Cut.svg is damaged"), 1);

    // A sprite asks for its picture every frame it is drawn.
    log().Clear();
    Sprite sprite;
    sprite.picture = "/etc/passwd";
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_EQ(sprite.texture(), nullptr);
    }
    // A hundred asks and one error, so the refusal has to be remembered between frames.
    EXPECT_EQ(log().Count(LogLevel::Error), 1);
}

TEST_F(HostileFilesTest, PictureHeadersThatAskTooMuchAreRefusedBeforeDecoding) {
    const Picture small(4, 2);
    const std::string png = small.EncodePng().value_or("");
    const std::string jpeg = small.EncodeJpeg().value_or("");
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpeg.empty());
    // The PNG's size is at bytes 16 to 23; the JPEG's in its frame header, after its segments.
    std::string hugePng = png;
    // Width and height are four bytes each, highest first, and 000186A0 is 100000. The length of 8
    // is given because the bytes include zeros, at which a plain literal would end.
    hugePng.replace(16, 8, std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8));
    std::string tallPng = png;
    tallPng.replace(16, 8, std::string("\x00\x00\x00\x01\x00\x01\x86\xa0", 8));
    std::string widePng = png;
    widePng.replace(16, 8, std::string("\x00\x01\x86\xa0\x00\x00\x00\x01", 8));
    // A data chunk that claims 2 GB in a file of a few hundred bytes.
    std::string lyingPng = png;
    const auto data = lyingPng.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    // A PNG chunk has its length in the four bytes before its name; 7FFFFFF0 is 2147483632.
    lyingPng.replace(data - 4, 4, std::string("\x7f\xff\xff\xf0", 4));
    std::string hugeJpeg = jpeg;
    const auto frame = hugeJpeg.find("\xff\xc0");
    ASSERT_NE(frame, std::string::npos);
    // After the two marker bytes come two of length and one of precision, so height and width
    // start at offset 5, and four FF bytes make both 65535.
    hugeJpeg.replace(frame + 5, 4, "\xff\xff\xff\xff");
    struct Case {
        const char* what;
        std::string bytes;
        const char* refusal;
    };
    const std::vector<Case> cases = {
        {"a PNG of 100000 x 100000", hugePng, "declares 100000x100000"},
        {"a PNG of 1 x 100000", tallPng, "declares 1x100000"},
        {"a PNG of 100000 x 1", widePng, "declares 100000x1"},
        {"a PNG whose data chunk claims 2 GB", lyingPng, "its IDAT chunk claims 2147483632 bytes"},
        {"a JPEG of 65535 x 65535", hugeJpeg, "declares 65535x65535"},
        {"a PNG cut inside its header", png.substr(0, 20), "declares no size"},
        {"a bitmap", "BM" + std::string(60, '\xff'), "not a PNG, JPEG or SVG"},
    };
    // The untouched pictures decode, so the refusals below come from the edits.
    EXPECT_NE(Picture::Decode(png, "small.png"), nullptr);
    EXPECT_NE(Picture::Decode(jpeg, "small.jpg"), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log().Clear();
        const auto start = std::chrono::steady_clock::now();
        // Every case goes by the same .png name, yet the JPEG must be refused for its own size, so
        // the kind is told from the bytes.
        EXPECT_EQ(Picture::Decode(c.bytes, "hostile.png"), nullptr);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1))
            << "refused, not waited on";
        EXPECT_EQ(log().Count(LogLevel::Error), 1);
        EXPECT_EQ(log().Count(LogLevel::Error, c.refusal), 1);
    }
}

} // namespace
