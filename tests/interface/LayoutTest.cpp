// Rectangles from anchors, canvases scaled to the screen, and text laid out in its rectangle.
#include "InterfaceScene.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RichTextParser.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace {

using namespace platform;
using namespace interface_testing;

class LayoutTest : public InterfaceScene {};

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    Canvas* canvas = AddCanvas("Canvas");
    RectTransform* panel = Element(canvas->sceneObject(), "Panel", {0, 0}, {400, 200});
    RectTransform* bar = Element(panel->sceneObject(), "Bar", {0, 0}, {0, 0});
    // The top edge of the panel, 30 high, inset by 10 at each end.
    bar->anchorMin = {0, 1};
    // Both anchors lie on the panel's top edge. Horizontally they span its full 400, so a
    // sizeDelta of -20 gives 380; vertically they span nothing, so 30 is the height itself.
    bar->anchorMax = {1, 1};
    bar->pivot = {0.5f, 1.0f};
    bar->sizeDelta = {-20, 30};
    bar->anchoredPosition = {0, -5};
    StepFrames(1);
    // The rectangle is measured from the bar's own pivot, the middle of its top edge, so the
    // anchored offset of -5 does not show in it.
    EXPECT_EQ(bar->rect(), (Rect{-190, -30, 380, 30}));
    const auto corners = bar->GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right. The panel's top edge is at 100, so
    // the bar's top is at 95 and its bottom at 65.
    EXPECT_EQ(glm::vec2(corners[0]), Screen({-190, 100 - 5 - 30}));
    EXPECT_EQ(glm::vec2(corners[2]), Screen({190, 95}));

    // Rotation and scale of the transform carry the rectangle.
    panel->transform().SetLocalScale({2, 2, 1});
    // Doubling about the panel's centre takes (190, 95) to (380, 190). No frame is stepped: the
    // corners follow the transform as it is when asked.
    EXPECT_EQ(glm::vec2(bar->GetWorldCorners()[2]), Screen({380, 190}));
}

TEST_F(LayoutTest, ScalersMatchTheReferenceResolutionByWidthHeightOrBoth) {
    // The scaler needs no object or canvas here, since the factor follows from its settings and
    // the size passed in.
    CanvasScaler scaler;
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1280, 720};
    struct Case {
        glm::vec2 screen;
        ScreenMatchMode mode;
        float match;
        float expected;
    };
    // At 1024 x 768 the width ratio is 1024 / 1280 = 0.8 and the height ratio 768 / 720 = 1.067. A
    // match of 0 takes the first, 1 the second, and 0.5 their geometric mean, about 0.924. Expand
    // takes the smaller ratio so the whole reference fits, Shrink the larger.
    const Case cases[] = {
        {{2560, 1440}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.0f},
        {{1024, 768}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 0.8f},
        {{1024, 768}, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 768.0f / 720.0f},
        {{1024, 768}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(0.8f * 768.0f / 720.0f)},
        {{1024, 768}, ScreenMatchMode::Expand, 0.0f, 0.8f},
        {{1024, 768}, ScreenMatchMode::Shrink, 0.0f, 768.0f / 720.0f},
    };
    for (const Case& c : cases) {
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }
    // In this mode the screen size plays no part.
    scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({2560, 1440}), 1.5f);
}

TEST_F(LayoutTest, AScaledCanvasCoversTheScreenInReferenceUnits) {
    Canvas* canvas = AddCanvas("Canvas");
    auto* scaler = canvas->sceneObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // 800 x 600 is twice this in both directions, so the factor is 2 whichever side is matched.
    scaler->referenceResolution = {400, 300};
    RectTransform* corner = Element(canvas->sceneObject(), "Corner", {0, 0}, {100, 50});
    corner->anchorMin = corner->anchorMax = {1, 1};
    corner->pivot = {1, 1};
    StepFrames(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 2.0f);
    EXPECT_EQ(RectTransform::Of(*canvas)->rect().size(), glm::vec2(400, 300));
    const auto corners = corner->GetWorldCorners();
    EXPECT_EQ(glm::vec2(corners[2]), glm::vec2(800, 600)) << "pinned to the top right corner";
    // 100 x 50 units are 200 x 100 pixels, taken back from the corner at (800, 600).
    EXPECT_EQ(glm::vec2(corners[0]), glm::vec2(600, 500));
}

TEST(RichTextParserTest, TagsSplitTheTextIntoStyledRuns) {
    const ParsedText parsed = ParseRichText("Tap <b>here</b> or <color=#ff000080><i>there</i></color> "
                                            "<size=50%>small</size> <link=\"faq\">help</link> "
                                            "<u>kept</u> <b>open",
                                            40.0f);
    // A link is an index into the parsed list of link ids, or -1 outside a link. The size is
    // already resolved against the base of 40, so 50% gives 20.
    struct Expected {
        const char* text;
        bool bold;
        bool italic;
        bool coloured;
        float size;
        int link;
    };
    // A tag that is not supported, such as u, stays in the text as typed, and a bold tag left open
    // holds to the end.
    const Expected expected[] = {
        {"Tap ", false, false, false, 40, -1},
        {"here", true, false, false, 40, -1},
        {" or ", false, false, false, 40, -1},
        {"there", false, true, true, 40, -1},
        {" ", false, false, false, 40, -1},
        {"small", false, false, false, 20, -1},
        {" ", false, false, false, 40, -1},
        {"help", false, false, false, 40, 0},
        {" <u>kept</u> ", false, false, false, 40, -1},
        {"open", true, false, false, 40, -1},
    };
    // The loop below indexes both lists by the same number, so a different count has to stop the
    // test here.
    ASSERT_EQ(parsed.runs.size(), std::size(expected));
    for (std::size_t i = 0; i < parsed.runs.size(); ++i) {
        const TextRun& run = parsed.runs[i];
        EXPECT_EQ(run.text, expected[i].text);
        EXPECT_EQ(run.bold, expected[i].bold) << run.text;
        EXPECT_EQ(run.italic, expected[i].italic) << run.text;
        EXPECT_EQ(run.color.has_value(), expected[i].coloured) << run.text;
        EXPECT_FLOAT_EQ(run.size, expected[i].size) << run.text;
        EXPECT_EQ(run.link, expected[i].link) << run.text;
    }
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(parsed.runs[3].color->a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(parsed.links, std::vector<std::string>{"faq"});
    // Malformed tags stay as text.
    EXPECT_EQ(ParseRichText("a <color=#12> b </i>", 10.0f).runs.front().text, "a <color=#12> b </i>");
}

TEST_F(LayoutTest, TheLinkUnderAPointIsFoundWhereTheTextWasLaidOut) {
    Canvas* canvas = AddCanvas("Canvas");
    auto* label =
        Element(canvas->sceneObject(), "Label", {0, 0}, {300, 200})->sceneObject().AddComponent<Text>();
    label->richText = true;
    label->fontSize = 30;
    label->text = "Read the <link=\"rules\">rules</link>\nor ask for <link=\"help\">help</link>";
    StepFrames(1);
    ASSERT_EQ(label->linkCount(), 2);
    EXPECT_EQ(label->linkId(1), "help");
    // Upper left alignment: line one starts at the top left corner, line two below it.
    const float lineHeight = label->preferredHeight() / 2.0f;
    const float wordsWidth = label->preferredWidth();
    // The probes below are built from the line height, so a label without real font metrics would
    // make them meaningless.
    ASSERT_GT(lineHeight, 10.0f);
    ASSERT_GT(wordsWidth, 100.0f);
    const glm::vec2 topLeft = Screen({-150, 100});
    // The screen's y axis points up, so moving down the text subtracts; half a line height is the
    // middle of line one.
    EXPECT_EQ(label->FindIntersectingLink(topLeft + glm::vec2(5, -lineHeight / 2)), -1) << "on \"Read\"";
    int found = -1;
    // Sweeps right in steps of 4 pixels until something is hit, so the test does not depend on how
    // wide the font's letters are.
    for (float x = 0; x < 300 && found < 0; x += 4) {
        found = label->FindIntersectingLink(topLeft + glm::vec2(x, -lineHeight / 2));
    }
    EXPECT_EQ(found, 0);
    found = -1;
    for (float x = 0; x < 300 && found < 0; x += 4) {
        // One and a half line heights down is the middle of line two.
        found = label->FindIntersectingLink(topLeft + glm::vec2(x, -lineHeight * 1.5f));
    }
    EXPECT_EQ(found, 1);
    EXPECT_EQ(label->FindIntersectingLink(topLeft + glm::vec2(5, -lineHeight * 3)), -1) << "below the text";
}

TEST_F(LayoutTest, TextWrapsBetweenWordsAtTheRectangleWidth) {
    Canvas* canvas = AddCanvas("Canvas");
    // Wide enough for the text to stay on one line, which makes the height measured next that of a
    // single line.
    RectTransform* rect = Element(canvas->sceneObject(), "Label", {0, 0}, {1000, 200});
    auto* label = rect->sceneObject().AddComponent<Text>();
    label->fontSize = 30;
    label->text = "one two three four";
    const float oneLine = label->preferredHeight();
    const float width = label->preferredWidth();
    // At 60% of its one-line width the text no longer fits on one line but does on two.
    rect->sizeDelta.x = width * 0.6f;
    EXPECT_NEAR(label->preferredHeight(), oneLine * 2.0f, 1.0f);
    // Without wrapping the narrow rectangle no longer matters, and the height returns to one line.
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_NEAR(label->preferredHeight(), oneLine, 1.0f);
}

TEST_F(LayoutTest, ARightToLeftLineStartsOnTheRightUnlessTheSceneAlignsIt) {
    struct Case {
        const char* text;
        TextAnchor alignment;
        bool right;
    };
    // Upper left is treated as the alignment nobody chose, so a right-to-left line flips it;
    // middle left is kept as set. Digits have no strong direction, so in the last case the Arabic
    // letters decide.
    const Case cases[] = {
        {"مرحبا يا أصدقاء", TextAnchor::UpperLeft, true},
        {"مرحبا يا أصدقاء", TextAnchor::MiddleLeft, false},
        {"Hello friends", TextAnchor::UpperLeft, false},
        {"123 مرحبا", TextAnchor::UpperLeft, true},
    };
    Canvas* canvas = AddCanvas("Canvas");
    auto* label =
        Element(canvas->sceneObject(), "Label", {0, 0}, {600, 100})->sceneObject().AddComponent<Text>();
    label->fontSize = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label->text = c.text;
        label->alignment = c.alignment;
        StepFrames(1);
        const auto calls = backend.drawCalls();
        ASSERT_FALSE(calls.empty());
        // Starts from inverted extremes, so the first vertex sets both ends.
        glm::vec2 low(1e9f);
        glm::vec2 high(-1e9f);
        for (const auto& vertex : calls.back()->vertices) {
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
        }
        // Ink under 400 wide in a rectangle of 600 cannot touch both edges, so being near one of
        // them proves the side.
        ASSERT_LT(high.x - low.x, 400.0f);
        // The ink stops short of the pen's edge by the outer letter's side bearing.
        if (c.right) {
            EXPECT_NEAR(high.x, Screen({300, 0}).x, 4.0f);
        } else {
            EXPECT_NEAR(low.x, Screen({-300, 0}).x, 4.0f);
        }
    }
}

} // namespace
