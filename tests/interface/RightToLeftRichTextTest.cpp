// Rich text on lines that read right to left: the styled pieces stand in the order the line is
// read, and a link is found where it is drawn. The picture of the Arabic line is left in the
// tests' build folder.
#include "InterfaceScene.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using namespace platform;
using namespace interface_testing;

// The first word red, a bold word in the middle green, then a link in blue.
const char* const ArabicLine = "<color=#ff0000>مرحبا</color> <b><color=#00ff00>يا صديقي</color></b> "
                               "<link=\"more\"><color=#0000ff>اقرأ المزيد</color></link>";

class RightToLeftRichTextTest : public InterfaceScene {
protected:
    Text* Label(const std::string& text) {
        Canvas* canvas = AddCanvas("Canvas");
        auto* label =
            Element(canvas->sceneObject(), "Label", {0, 0}, {700, 100})->sceneObject().AddComponent<Text>();
        label->richText = true;
        label->fontSize = 32;
        label->text = text;
        StepFrames(1);
        return label;
    }
    /// What is drawn in one tint: how far it reaches across, its middle, and how many corners.
    struct Piece {
        char name = '\0';
        float low = 1e9f;
        float high = -1e9f;
        glm::vec2 sum{0.0f};
        std::size_t vertices = 0;
        /// The middle as a pointer's screen point (origin at the bottom left).
        glm::vec2 Middle() const {
            const glm::vec2 middle = sum / static_cast<float>(vertices);
            return {middle.x, 600.0f - middle.y};
        }
    };
    /// The glyphs tinted pure red, green or blue, gathered by tint, from left to right.
    std::vector<Piece> Tinted() {
        std::vector<Piece> found;
        for (const auto* call : backend.drawCalls()) {
            for (const auto& vertex : call->vertices) {
                const Color tint = vertex.color;
                const char name = tint.r > 0.9f && tint.g + tint.b < 0.1f   ? 'r'
                                  : tint.g > 0.9f && tint.r + tint.b < 0.1f ? 'g'
                                  : tint.b > 0.9f && tint.r + tint.g < 0.1f ? 'b'
                                                                            : '\0';
                if (name == '\0') {
                    continue;
                }
                auto piece =
                    std::find_if(found.begin(), found.end(), [&](const Piece& p) { return p.name == name; });
                if (piece == found.end()) {
                    piece = found.insert(found.end(), Piece{name});
                }
                piece->low = std::min(piece->low, vertex.position.x);
                piece->high = std::max(piece->high, vertex.position.x);
                piece->sum += vertex.position;
                ++piece->vertices;
            }
        }
        std::sort(found.begin(), found.end(), [](const Piece& a, const Piece& b) { return a.low < b.low; });
        return found;
    }
};

TEST_F(RightToLeftRichTextTest, StyledPiecesStandInTheOrderTheirLineIsRead) {
    struct Case {
        const char* name;
        const char* text;
        const char* leftToRight;
    };
    const Case cases[] = {
        {"Arabic with a bold word in the middle and a link", ArabicLine, "bgr"},
        {"Hebrew around an English bold word",
         "<color=#ff0000>שלום</color> <b><color=#00ff00>Gloomfen</color></b> <color=#0000ff>חברים</color>",
         "bgr"},
        {"English, as it always was",
         "<color=#ff0000>Hello</color> <b><color=#00ff00>dear</color></b> "
         "<link=\"more\"><color=#0000ff>friend</color></link>",
         "rgb"},
        {"English ending in two Arabic words, which read right to left among themselves",
         "<color=#ff0000>Say</color> <color=#00ff00>مرحبا</color> <color=#0000ff>يا</color>", "rbg"},
    };
    for (const Case& line : cases) {
        SCOPED_TRACE(line.name);
        Text* label = Label(line.text);
        std::string order;
        for (const Piece& piece : Tinted()) {
            order += piece.name;
        }
        EXPECT_EQ(order, line.leftToRight);
        label->sceneObject().parent()->SetActive(false);
    }
}

TEST_F(RightToLeftRichTextTest, AnArabicLineStartsOnTheRightAndItsLinkIsHitWhereItIsDrawn) {
    Text* label = Label(ArabicLine);
    const auto pieces = Tinted();
    ASSERT_EQ(pieces.size(), 3u);
    const Piece& link = pieces[0];
    const Piece& bold = pieces[1];
    const Piece& first = pieces[2];
    // The ink of the first letter stops short of the pen's edge by its side bearing.
    EXPECT_NEAR(first.high, 400.0f + 350.0f, 4.0f) << "the first word at the rectangle's right";
    EXPECT_EQ(label->FindIntersectingLink(link.Middle()), 0);
    EXPECT_EQ(label->linkId(0), "more");
    EXPECT_EQ(label->FindIntersectingLink(bold.Middle()), -1);
    EXPECT_EQ(label->FindIntersectingLink(first.Middle()), -1);

    std::string regular = ArabicLine;
    for (const std::string tag : {"<b>", "</b>"}) {
        regular.erase(regular.find(tag), tag.size());
    }
    label->text = regular;
    StepFrames(1);
    const auto unbolded = Tinted();
    ASSERT_EQ(unbolded.size(), 3u);
    EXPECT_EQ(bold.vertices, 2 * unbolded[1].vertices) << "bold is drawn twice";
    EXPECT_EQ(first.vertices, unbolded[2].vertices);
}

TEST_F(RightToLeftRichTextTest, TheDrawnArabicLineShowsItsWordsFromRightToLeft) {
    Label(ArabicLine);
    sdl::OffscreenSurface surface(800, 600);
    WorldRenderer drawing(surface.backend());
    // The real drawing takes the recorder's place for just one frame. The fixture's renderer is
    // put back at once, because this one is a local of the test.
    engine().SetDrawer(&drawing);
    StepFrames(1);
    engine().SetDrawer(&renderer);
    const auto frame = surface.ReadPixels();
    // The picture is there to be looked at. If encoding fails, an empty file is written and the
    // test goes on.
    std::ofstream(std::filesystem::path(GLOOMFEN_TEST_OUTPUT_DIR) / "rich-text-arabic.png", std::ios::binary)
        << frame->EncodePng().value_or("");

    // Where the pixels of each tint lie, on average, across the line.
    float sum[3] = {};
    int count[3] = {};
    for (int y = 0; y < frame->height(); ++y) {
        for (int x = 0; x < frame->width(); ++x) {
            const Color c = frame->GetPixel(x, y);
            const float channel[3] = {c.r, c.g, c.b};
            for (int k = 0; k < 3; ++k) {
                // The remainders pick the other two channels: for green, k = 1, they are blue (2)
                // and red (0). Demanding one strong and two weak channels leaves out blended
                // pixels at the letters' edges.
                if (channel[k] > 0.6f && channel[(k + 1) % 3] < 0.2f && channel[(k + 2) % 3] < 0.2f) {
                    sum[k] += static_cast<float>(x);
                    ++count[k];
                }
            }
        }
    }
    for (int k = 0; k < 3; ++k) {
        // Besides showing that each tint was drawn at all, this keeps the averages below from
        // dividing by zero.
        ASSERT_GT(count[k], 50) << "tint " << k;
    }
    const float red = sum[0] / count[0], green = sum[1] / count[1], blue = sum[2] / count[2];
    // The averages are compared, not the outer edges, so single pixels hardly matter.
    EXPECT_LT(blue, green);
    EXPECT_LT(green, red);
}

} // namespace
