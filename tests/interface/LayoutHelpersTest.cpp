// The toolkit's resizers, its timed fade and the logo a scene shows.
#include "InterfaceScene.h"
#include "platform/ui/LayoutGroup.h"
#include "ui/layout/Fade.h"
#include "ui/layout/LayoutExpander.h"
#include "ui/layout/UISizer.h"
#include "ui/layout/VerticalLayoutExpand.h"

namespace {

using namespace platform;
using namespace interface_testing;
using namespace Tamboro::Tools;

class LayoutHelpersTest : public InterfaceScene {
protected:
    LayoutHelpersTest() { canvas = AddCanvas("Canvas"); }

    /// A column of children of these heights (spacing 10, padding 5 above and below), built
    /// inactive so the helper reads its settings when it is enabled.
    template <class Helper> Helper* Column(const std::vector<float>& heights, bool fixedSize = false) {
        // The height of 10 matches none of the expected results, so a helper that does nothing is
        // noticed; the width of 200 is what must survive.
        RectTransform* list = Element(canvas->sceneObject(), "List", {0, 0}, {200, 10});
        list->sceneObject().SetActive(false);
        auto* group = list->sceneObject().AddComponent<VerticalLayoutGroup>();
        group->spacing = 10.0f;
        group->padding.top = group->padding.bottom = 5;
        // The expander is given no flag of its own: the test expects it to take fixedSize from
        // this setting of the group.
        group->childControlHeight = fixedSize;
        for (std::size_t i = 0; i < heights.size(); ++i) {
            Element(list->sceneObject(), "Item " + std::to_string(i), {0, 0}, {100, heights[i]});
        }
        column = list;
        // Added last and still inactive, so the caller can set its fields before activating the
        // column.
        return list->sceneObject().AddComponent<Helper>();
    }

    Canvas* canvas = nullptr;
    RectTransform* column = nullptr;
};

TEST_F(LayoutHelpersTest, ExpandersMakeAColumnAsTallAsItsChildrenSpacingAndPadding) {
    struct Case {
        const char* what;
        bool fixedSize;
        bool thirdActive;
        float height;
    };
    const Case cases[] = {
        {"own sizes", false, true, 40 + 60 + 0 + 2 * 10 + 10},
        {"an inactive child still counts by its own size", false, false, 130},
        // Fixed size: 50 per active child, 0 for the inactive one, still spaced.
        {"fixed size", true, false, 50 + 50 + 0 + 20 + 10},
        {"fixed size, all active", true, true, 50 * 3 + 20 + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* expander = Column<LayoutExpander>({40, 60, 0}, c.fixedSize);
        expander->itemSize = 50.0f;
        // The third child has no height, so by its own size it adds just its spacing: 40 + 60 + 0
        // + 20 + 10 = 130. With fixed sizes, its being active is worth 50: 130 without it, 180
        // with it.
        column->sceneObject().transform().GetChild(2)->sceneObject().SetActive(c.thirdActive);
        column->sceneObject().SetActive(true);
        EXPECT_TRUE(expander->vertical);
        EXPECT_EQ(expander->fixedSize, c.fixedSize);
        EXPECT_EQ(expander->count, 3);
        EXPECT_FLOAT_EQ(column->rect().height, c.height);
        EXPECT_FLOAT_EQ(column->rect().width, 200.0f) << "the other size stays";
        // The step lets the destruction finish before the next case builds another column under
        // the same canvas.
        world().Destroy(&column->sceneObject());
        StepFrames(1);
    }
}

TEST_F(LayoutHelpersTest, WatchingExpandersFollowTheNumberOfChildren) {
    auto* expander = Column<LayoutExpander>({40, 60});
    expander->autoUpdate = true;
    column->sceneObject().SetActive(true);
    StepFrames(2);
    EXPECT_FLOAT_EQ(column->rect().height, 40 + 60 + 10 + 10);
    Element(column->sceneObject(), "Late", {0, 0}, {100, 30});
    StepFrames(2);
    // The late child adds its 30 and one more gap of 10, so 120 becomes 160.
    EXPECT_FLOAT_EQ(column->rect().height, 40 + 60 + 30 + 20 + 10);
    world().Destroy(&column->sceneObject());
    StepFrames(1);

    // This helper follows its children without a switch being set. Its size keeps the fraction,
    // 40.5 + 60 + 10 + 10 = 120.5, while the rectangle gets 120.
    auto* vertical = Column<VerticalLayoutExpand>({40.5f, 60});
    column->sceneObject().SetActive(true);
    StepFrames(2);
    EXPECT_FLOAT_EQ(vertical->size, 40.5f + 60 + 10 + 10);
    EXPECT_EQ(column->sizeDelta, glm::vec2(0, 120)) << "cut to a whole number, no width of its own";
    Element(column->sceneObject(), "Late", {0, 0}, {100, 30});
    StepFrames(2);
    // 40.5 + 60 + 30 + 20 + 10 = 160.5, cut to 160.
    EXPECT_EQ(column->sizeDelta.y, 160.0f);
}

TEST_F(LayoutHelpersTest, TheSizerWidensToItsParentKeepingItsProportionsAndNeverShrinks) {
    RectTransform* parent = Element(canvas->sceneObject(), "Parent", {0, 0}, {300, 400});
    RectTransform* banner = Element(parent->sceneObject(), "Banner", {0, 0}, {100, 50});
    auto* sizer = banner->sceneObject().AddComponent<UISizer>();
    sizer->parentToFit = parent;
    StepFrames(1);
    // The parent is three times as wide as the banner, so the height goes from 50 to 150.
    EXPECT_EQ(banner->rect().width, 300.0f);
    EXPECT_EQ(banner->rect().height, 150.0f);
    // Narrower than the banner's own 100: the banner drops from 300 back to its original size, but
    // not down to 80.
    parent->sizeDelta = {80, 400};
    StepFrames(1);
    // The size remembered is the one before widening; taking the widened size instead would make
    // 300 the new minimum.
    EXPECT_EQ(sizer->originalSize, glm::vec2(100, 50));
    EXPECT_EQ(banner->rect().width, 100.0f);
    EXPECT_EQ(banner->rect().height, 50.0f);
}

TEST_F(LayoutHelpersTest, AFadeReportsItsShareEachFrameAndEndsOnce) {
    Fade fade;
    std::vector<float> shares;
    int ends = 0;
    fade.Start(
        2.0f, [&](float share) { shares.push_back(share); }, [&] { ++ends; });
    StepSeconds(1.0f);
    ASSERT_FALSE(shares.empty());
    // One second of a two-second fade.
    EXPECT_NEAR(shares.back(), 0.5f, 0.01f);
    // Started again while it runs: new callbacks, the time from the start, one job.
    std::vector<float> again;
    fade.Start(
        1.0f, [&](float share) { again.push_back(share); }, [&] { ends += 10; });
    StepSeconds(1.5f);
    EXPECT_NEAR(shares.back(), 0.5f, 0.01f) << "the first callbacks were replaced";
    EXPECT_FLOAT_EQ(again.back(), 1.0f);
    // The value shows who ended: 11 would mean the replaced callback ran as well, 20 that the new
    // one ran twice.
    EXPECT_EQ(ends, 10);
    EXPECT_FALSE(fade.started());
}

} // namespace
