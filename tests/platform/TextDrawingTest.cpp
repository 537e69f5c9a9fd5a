// Text in the scripts that need shaping, laid out and drawn through the glyph atlas.
#include "DrawingTestSupport.h"
#include "platform/drawing/TextLabel.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/drawing/text/FontChain.h"
#include "platform/drawing/text/TextLayout.h"
#include "platform/drawing/text/TextQuads.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::text;
using testing_support::DrawingKit;
using testing_support::SameColor;

namespace {

const Color Yellow{1, 0.85f, 0.3f, 1};

// 400 x 200 pixels showing 20 x 10 units: a unit is 20 pixels, the origin the pixel (200, 100).
class TextDrawingTest : public testing_support::EngineFixture {
protected:
    TextDrawingTest() : surface(400, 200), renderer(surface.backend()) {
        engine().SetDrawer(&renderer);
        DrawingKit::AddCamera(*CreateObject("Camera"));
    }
    // Runs before `renderer` is destroyed and while the fixture's engine still exists, so the
    // engine is not left holding a pointer to a dead drawer.
    ~TextDrawingTest() override { engine().SetDrawer(nullptr); }

    // With 20 pixels to the unit both here and on screen, a label's size() times 20 is its extent
    // in pixels, and a label at (0, 2) is centred on pixel (200, 140).
    TextLabel* Label(const std::string& text, glm::vec3 position = {0, 0, 0}) {
        SceneObject* object = CreateObject("Label");
        object->transform().SetPosition(position);
        auto* label = object->AddComponent<TextLabel>();
        label->text = text;
        label->fontSize = 60;
        label->pixelsPerUnit = 20.0f;
        label->color = Yellow;
        return label;
    }
    std::shared_ptr<Picture> Frame() {
        StepFrames(1);
        return surface.ReadPixels();
    }
    // Right and top are exclusive, and the box is clipped to the picture, so a box reaching
    // outside counts what lies inside. Rows rise upward, as world y does. Edge pixels that have
    // blended too far from yellow are not counted, so the result is somewhat below the inked area.
    static int CountIn(const Picture& picture, int left, int bottom, int right, int top) {
        int count = 0;
        for (int y = std::max(0, bottom); y < std::min(picture.height(), top); ++y) {
            for (int x = std::max(0, left); x < std::min(picture.width(), right); ++x) {
                count += SameColor(picture.GetPixel(x, y), Yellow, 0.1f) ? 1 : 0;
            }
        }
        return count;
    }
    static std::vector<std::size_t> LineStarts(const TextLayout& layout) {
        std::vector<std::size_t> starts;
        for (const TextLine& line : layout.lines) {
            starts.push_back(line.start);
        }
        return starts;
    }
    static std::string FamilyOf(const PositionedGlyph& glyph) { return FontChain::Get().family(glyph.face); }

    // Declared before `renderer`, whose constructor takes this surface's backend; members are
    // built in this order and destroyed in reverse, so the renderer does not outlive what it draws
    // on.
    sdl::OffscreenSurface surface;
    WorldRenderer renderer;
};

TEST_F(TextDrawingTest, EachScriptIsDrawnInAFaceThatHasItsGlyphs) {
    struct Case {
        std::string text;
        std::string family;
    };
    const std::vector<Case> cases{
        {"أحسنت", "Noto Sans Arabic"},
        {"よくできました", "Noto Sans CJK"},
        {"शाबाश", "Noto Sans Devanagari"},
        {"כל הכבוד", "Noto Sans Hebrew"},
        {"잘했어요", "Noto Sans CJK"},
        {"真棒", "Noto Sans CJK"},
        {"Молодец", "Andika"},
        {"Well done", "Andika"},
    };
    for (const Case& c : cases) {
        const TextLayout layout = LayoutText(c.text, 40);
        ASSERT_FALSE(layout.glyphs.empty()) << c.text;
        for (const PositionedGlyph& glyph : layout.glyphs) {
            EXPECT_NE(glyph.glyph, 0u) << c.text << ": the missing-glyph box";
            if (glyph.glyph != 0 && c.text[glyph.cluster] != ' ') {
                // A search pinned to position 0 is a prefix test, so a family name with a regional
                // ending after "Noto Sans CJK" still passes. Spaces are left out, as a space may
                // come from a different face than the letters around it.
                EXPECT_EQ(FamilyOf(glyph).rfind(c.family, 0), 0u) << c.text << " in " << FamilyOf(glyph);
            }
        }
    }
}

// A right-to-left letter after left-to-right text brings in the bidirectional levels; the
// left-to-right part must stay as it was.
TEST_F(TextDrawingTest, ARightToLeftWordLeavesTheLeftToRightTextBeforeItAlone) {
    for (const std::string text :
         {"Level 12, fine!", "Уровень 3", "स्तर 4 क्षत्रिय", "ステージ 5", "잘했어요 6", "第{0}关"}) {
        const TextLayout direct = LayoutText(text, 32);
        // Every sample opens with a left-to-right letter, so the paragraph keeps that direction
        // and the added Hebrew letter falls at the end. Glyphs can then be compared one for one
        // over the length of the direct layout; those after it belong to the addition.
        const TextLayout bidirectional = LayoutText(text + " א", 32);
        ASSERT_GE(bidirectional.glyphs.size(), direct.glyphs.size()) << text;
        for (std::size_t i = 0; i < direct.glyphs.size(); ++i) {
            EXPECT_EQ(direct.glyphs[i].glyph, bidirectional.glyphs[i].glyph) << text << " glyph " << i;
            EXPECT_EQ(direct.glyphs[i].face, bidirectional.glyphs[i].face) << text << " glyph " << i;
            EXPECT_EQ(direct.glyphs[i].cluster, bidirectional.glyphs[i].cluster) << text << " glyph " << i;
            EXPECT_NEAR(direct.glyphs[i].origin.x, bidirectional.glyphs[i].origin.x, 0.05f)
                << text << " glyph " << i;
        }
    }
}

// Runs are one text to the shaper: letters join across a change of style, sizes share a
// baseline, and a run broken over lines stands on each of them.
TEST_F(TextDrawingTest, StyledRunsAreLaidOutAsOneText) {
    auto run = [](const std::string& text, int pixelSize, int link = -1) {
        StyledRun styled;
        styled.text = text;
        styled.pixelSize = pixelSize;
        styled.link = link;
        return styled;
    };
    const TextLayout plain = LayoutText("بيت", 32);
    const TextLayout styled = LayoutText({run("بي", 32), run("ت", 32, 0)});
    ASSERT_EQ(styled.glyphs.size(), plain.glyphs.size());
    for (std::size_t i = 0; i < plain.glyphs.size(); ++i) {
        EXPECT_EQ(styled.glyphs[i].glyph, plain.glyphs[i].glyph) << "the joining forms of glyph " << i;
        // Clusters are byte offsets over the runs joined together. The first run's two letters
        // take two bytes each, so bytes 0 to 3 are run 0 and the last letter, at byte 4, is run 1.
        EXPECT_EQ(styled.glyphs[i].run, styled.glyphs[i].cluster < 4 ? 0 : 1);
    }

    const TextLayout mixed = LayoutText({run("Big ", 48), run("small", 24)});
    for (const PositionedGlyph& glyph : mixed.glyphs) {
        EXPECT_EQ(glyph.origin.y, mixed.glyphs.front().origin.y) << "one baseline";
        EXPECT_EQ(glyph.pixelSize, glyph.run == 0 ? 48 : 24);
    }
    EXPECT_NEAR(mixed.size.y, LayoutText("Big", 48).size.y, 1.0f) << "as tall as its biggest size";

    LayoutOptions spaced;
    spaced.lineSpacing = 2.0f;
    const TextLayout single = LayoutText({run("one\ntwo", 24)});
    const TextLayout twice = LayoutText({run("one\ntwo", 24)}, spaced);
    ASSERT_EQ(twice.lines.size(), 2u);
    // Measured against the same text at the default spacing, so the check does not depend on the
    // font's own line height.
    EXPECT_NEAR(twice.lines[1].baseline - twice.lines[0].baseline,
                2.0f * (single.lines[1].baseline - single.lines[0].baseline), 0.01f);

    LayoutOptions narrow;
    narrow.maxWidth = 120.0f;
    const TextLayout wrapped = LayoutText({run("Ask a ", 24), run("grown-up to help you", 24, 0)}, narrow);
    ASSERT_GT(wrapped.lines.size(), 1u);
    std::vector<std::size_t> linesOfTheLink;
    for (const RunSpan& span : wrapped.spans) {
        EXPECT_LE(span.left, span.right);
        if (span.run == 1) {
            linesOfTheLink.push_back(span.line);
        }
    }
    ASSERT_GT(linesOfTheLink.size(), 1u) << "the link is broken over lines";
    EXPECT_EQ(linesOfTheLink.back(), wrapped.lines.size() - 1);
    EXPECT_EQ(linesOfTheLink.back() - linesOfTheLink.front() + 1, linesOfTheLink.size()) << "one span a line";
}

TEST_F(TextDrawingTest, MalformedBytesAndNoncharactersLayOutAndWrapAsReplacements) {
    for (const std::string& text :
         {std::string("ab\xff\xfe cd"), std::string("\xe3\x81"), std::string("x\xf0\x9f"),
          std::string("\xd8\xa8\xc0 \xd7"),
          std::string("(\n\xff\xff\xff\xff\xff\xff\xff\xef\xff\xff\xff<size=150%>\xd7\xa9 world"),
          std::string("a \xef\xbf\xbf\xef\xbf\xbf b \xf7\xbf\xbf\xbf \xed\xa0\x80 c")}) {
        // The 40-pixel width makes line breaking as well as shaping pass over the bad bytes.
        const TextLayout layout = LayoutText(text, 24, 40.0f);
        EXPECT_FALSE(layout.glyphs.empty()) << "bytes " << text.size();
        for (const PositionedGlyph& glyph : layout.glyphs) {
            // Clusters serve as indexes into the source text, as in c.text[glyph.cluster] above,
            // so one at or past the end would read outside it.
            EXPECT_LT(glyph.cluster, text.size());
        }
        EXPECT_NE(QuadsFor(layout).picture, nullptr);
    }
}

// Words kept from earlier layouts must lay out exactly as shaping each stretch whole: kerning and
// ligatures inside words, Arabic joining, numbers beside right-to-left words, and pairs the faces
// might kern across a space.
TEST_F(TextDrawingTest, KeptWordsLayOutAsShapingWholeStretches) {
    const std::vector<std::string> texts{"AVATAR Tower office 1234",
                                         "T. Y, AV  VA Wo fi ffl",
                                         "Уровень 37 Гоголь",
                                         "المرحلة 12 بيت كتب",
                                         "Level 3 المرحلة 45 שלב",
                                         "ステージ 8 よくできました！ 九",
                                         "स्तर 5 शाबाश!",
                                         "  lead and trail  ",
                                         "لا لأ ـ ب"};
    // Compares with no tolerance, positions included, because a kept word must give the very
    // numbers fresh shaping gives. The counts are compared first, which lets the loop index both
    // lists by the same i.
    auto same = [](const TextLayout& a, const TextLayout& b) {
        if (a.glyphs.size() != b.glyphs.size() || a.size != b.size || a.lines.size() != b.lines.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.glyphs.size(); ++i) {
            const PositionedGlyph& x = a.glyphs[i];
            const PositionedGlyph& y = b.glyphs[i];
            if (x.face != y.face || x.glyph != y.glyph || x.origin != y.origin || x.cluster != y.cluster) {
                return false;
            }
        }
        return true;
    };
    for (const float width : {0.0f, 90.0f}) {
        for (const std::string& text : texts) {
            // A word kept at 17 pixels is asked for at 24 straight after, and one kept at width 0
            // is met again at 90, so a lookup that ignored the size would show here.
            for (const int size : {17, 24}) {
                StyledRun run;
                run.text = text;
                run.pixelSize = size;
                const std::vector<StyledRun> runs{run};
                LayoutOptions whole;
                whole.maxWidth = width;
                // The reference must not touch the kept words, or both sides would share the same
                // mistake.
                whole.reuseShapedWords = false;
                LayoutOptions kept = whole;
                kept.reuseShapedWords = true;
                const TextLayout expected = LayoutText(runs, whole);
                EXPECT_TRUE(same(LayoutText(runs, kept), expected)) << text << " at " << size;
                // The first call may still have to shape words and keep them; this one finds them
                // kept, so storing and reusing are both compared with the reference.
                EXPECT_TRUE(same(LayoutText(runs, kept), expected)) << text << " at " << size << ", again";
            }
        }
    }
}

TEST_F(TextDrawingTest, ALabelInArabicJapaneseAndHindiIsDrawn) {
    for (const std::string text : {"أحسنت!", "よくできました！", "शाबाश!"}) {
        TextLabel* label = Label(text);
        const auto picture = Frame();
        const glm::vec2 size = label->size() * 20.0f;
        // The label is centred on pixel (200, 100), so one of 6 by 3 units covers columns 140 to
        // 260 and rows 70 to 130.
        const int drawn =
            CountIn(*picture, static_cast<int>(200 - size.x / 2), static_cast<int>(100 - size.y / 2),
                    static_cast<int>(200 + size.x / 2), static_cast<int>(100 + size.y / 2));
        EXPECT_GT(drawn, 200) << text;
        EXPECT_LT(drawn, static_cast<int>(size.x * size.y * 0.6f)) << text << ": letters, not a filled block";
        // The labels share one position, so this one is hidden before the next is counted.
        label->sceneObject().SetActive(false);
    }
}

TEST_F(TextDrawingTest, ArabicsFirstLetterIsOnTheRight) {
    TextLabel* label = Label("بيت");
    const auto picture = Frame();
    const TextLayout& layout = label->drawnLayout();
    ASSERT_TRUE(layout.rightToLeft);
    ASSERT_GE(layout.glyphs.size(), 3u);
    // Found by its byte offset, not by its place in the list, since the visual order of
    // right-to-left glyphs differs from the order of the text.
    const auto first = std::find_if(layout.glyphs.begin(), layout.glyphs.end(),
                                    [](const PositionedGlyph& glyph) { return glyph.cluster == 0; });
    ASSERT_NE(first, layout.glyphs.end());
    for (const PositionedGlyph& glyph : layout.glyphs) {
        EXPECT_LE(glyph.origin.x, first->origin.x) << "the first letter is drawn rightmost";
    }
    // The rightmost fifth of the label holds ink: the first letter's.
    const glm::vec2 size = label->size() * 20.0f;
    const int right = static_cast<int>(200 + size.x / 2);
    EXPECT_GT(CountIn(*picture, right - static_cast<int>(size.x / 5), 100 - static_cast<int>(size.y / 2),
                      right, 100 + static_cast<int>(size.y / 2)),
              10);
}

TEST_F(TextDrawingTest, LinesBreakWhereTheScriptAllowsAndNeverInsideACluster) {
    struct Case {
        std::string text;
        float width;
        // Marks that would be parted from what they follow: closing punctuation, a small kana, and
        // Hindi signs that attach to a consonant. The Arabic case lists none and relies on the
        // width and byte checks.
        std::vector<std::string> mayNotBeginALine;
    };
    const std::vector<Case> cases{
        {"おとなの ひとに きいてね。もう いちど、やってみよう！", 160.0f, {"。", "、", "！", "ょ"}},
        {"请输入您的出生年份，然后再试一次。", 120.0f, {"，", "。"}},
        {"किसी बड़े से पूछो और फिर से कोशिश करें", 120.0f, {"ि", "ी", "़", "े", "ो", "्"}},
        {"اطلب من شخص بالغ أن يساعدك", 120.0f, {}},
    };
    for (const Case& c : cases) {
        const TextLayout layout = LayoutText(c.text, 24, c.width);
        const std::vector<std::size_t> starts = LineStarts(layout);
        EXPECT_GT(starts.size(), 1u) << c.text;
        EXPECT_LE(layout.size.x, c.width + 1.0f) << c.text;
        for (std::size_t start : starts) {
            ASSERT_LT(start, c.text.size());
            // In UTF-8 the bytes after a character's first have the top bits 10. A line starting
            // on the second byte of "。" (E3 80 82) would give 0x80 & 0xC0 = 0x80 and fail, while
            // its first byte gives 0xC0.
            EXPECT_NE(static_cast<unsigned char>(c.text[start]) & 0xC0, 0x80u)
                << c.text << ": inside a character";
            for (const std::string& forbidden : c.mayNotBeginALine) {
                EXPECT_NE(c.text.compare(start, forbidden.size(), forbidden), 0)
                    << c.text << ": a line begins with " << forbidden;
            }
        }
        // Glyphs come line by line, each within its own line's bytes, on its own baseline.
        std::size_t line = 0;
        float baseline = -1.0f;
        for (const PositionedGlyph& glyph : layout.glyphs) {
            const auto after = std::upper_bound(starts.begin(), starts.end(), glyph.cluster);
            const auto lineOf = static_cast<std::size_t>(after - starts.begin()) - 1;
            ASSERT_GE(lineOf, line) << c.text;
            // Entered at the first glyph of a line, where the baseline must lie further down than
            // the previous one; y grows downward in a layout. The negative start value lets the
            // first glyph in as well.
            if (lineOf > line || baseline < 0.0f) {
                EXPECT_GT(glyph.origin.y, baseline) << c.text;
                baseline = glyph.origin.y;
                line = lineOf;
            }
        }
    }
}

TEST_F(TextDrawingTest, RightToLeftLinesStartAtTheRight) {
    const TextLayout layout = LayoutText("אחד שניים שלושה ארבעה חמישה ששה", 24, 150.0f);
    ASSERT_GT(layout.lines.size(), 1u);
    const std::size_t lastStart = layout.lines.back().start;
    float rightmost = 0.0f;
    float lastLineRightmost = 0.0f;
    for (const PositionedGlyph& glyph : layout.glyphs) {
        rightmost = std::max(rightmost, glyph.origin.x);
        if (glyph.cluster >= lastStart) {
            lastLineRightmost = std::max(lastLineRightmost, glyph.origin.x);
        }
    }
    // Origins are not letter edges, so the two lines may differ by up to one font size. Filled
    // from the left, a short last line would fall behind by much of the width it leaves unused.
    EXPECT_NEAR(lastLineRightmost, rightmost, 24.0f) << "a short last line sits at the right";
}

TEST_F(TextDrawingTest, GlyphsAddedInALaterFrameReachTheTexture) {
    Label("Boo", {0, 2, 0});
    Frame();
    Label("Zyx", {0, -2, 0});
    const auto picture = Frame();
    // The labels sit at 100 + 2 * 20 = 140 and 100 - 2 * 20 = 60, so the two boxes do not overlap.
    // The first count also shows that adding glyphs left the earlier ones in place.
    EXPECT_GT(CountIn(*picture, 150, 110, 250, 180), 100) << "the first label";
    EXPECT_GT(CountIn(*picture, 150, 20, 250, 90), 100) << "the second, whose glyphs came later";
}

TEST_F(TextDrawingTest, AFullAtlasStartsAgainAndLabelsRedrawFromTheNewOne) {
    TextLabel* label = Label("Boo");
    Frame();
    // Laid out with the label's text and size, these quads go out of date when the atlas restarts
    // and so tell the loop when to stop.
    const TextQuads before = QuadsFor(LayoutText("Boo", 60));
    ASSERT_TRUE(IsCurrent(before));
    // Large glyphs in many sizes until the atlas has to start again.
    for (int size = 200; IsCurrent(before) && size < 512; ++size) {
        QuadsFor(LayoutText("WMQ@", size));
    }
    EXPECT_FALSE(IsCurrent(before));
    // Sets the colour it already had, so the label gets no new content and its redraw has to come
    // from noticing the new atlas.
    label->color = Yellow;
    const auto picture = Frame();
    EXPECT_GT(CountIn(*picture, 150, 70, 250, 130), 100);
}

} // namespace
