// Rows, columns and grids: the sizes and places they give their children, and the sizes they ask.
#include "platform/ui/LayoutGroup.h"

#include "InterfaceScene.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"

namespace {

using namespace platform;
using namespace interface_testing;

class LayoutGroupTest : public InterfaceScene {
protected:
    LayoutGroupTest() { canvas = AddCanvas("Canvas"); }

    /// A group's object of the given size at the canvas's centre.
    template <class G> G* Group(glm::vec2 size) {
        // Each call replaces container, so Child and Placed work on the group made last. A group
        // must exist before either is called.
        container = Element(canvas->sceneObject(), "Group", {0, 0}, size);
        return container->sceneObject().AddComponent<G>();
    }
    RectTransform* Child(glm::vec2 size, float preferred = -1.0f, float flexible = -1.0f,
                         float minimum = -1.0f) {
        RectTransform* child = Element(container->sceneObject(), "Child", {0, 0}, size);
        auto* element = child->sceneObject().AddComponent<LayoutElement>();
        // One value serves both axes, so the same helper suits rows and columns. Arguments left at
        // -1 state no wish of their own.
        element->preferredWidth = element->preferredHeight = preferred;
        element->flexibleWidth = element->flexibleHeight = flexible;
        element->minWidth = element->minHeight = minimum;
        return child;
    }
    /// A child's rectangle from the group's upper left corner: x right, y down.
    Rect Placed(const RectTransform& child) {
        // The frame lets the groups lay out their children first; without it the corners would be
        // those from before the latest change.
        StepFrames(1);
        // Corners run from the lower left clockwise: 0 lower left, 1 upper left, 2 upper right.
        // World y points up, so the child's top is subtracted from the group's top to give a
        // distance downwards.
        const auto corners = child.GetWorldCorners();
        const auto box = container->GetWorldCorners();
        return {corners[1].x - box[1].x, box[1].y - corners[1].y, corners[2].x - corners[1].x,
                corners[1].y - corners[0].y};
    }

    Canvas* canvas = nullptr;
    RectTransform* container = nullptr;
};

TEST_F(LayoutGroupTest, AColumnOfChildrenThatKeepTheirSizesStacksThemWithPaddingAndSpacing) {
    auto* column = Group<VerticalLayoutGroup>({200, 400});
    column->childControlHeight = false;
    column->childControlWidth = false;
    column->spacing = 10;
    // The order is left, right, top, bottom, so this leaves 5 above the first child and 5 below
    // the last.
    column->padding = {0, 0, 5, 5};
    RectTransform* first = Child({50, 40});
    RectTransform* second = Child({50, 60});
    RectTransform* third = Child({50, 0});
    // Axis 1 is the vertical one. The sum is 130, and the child of height zero still brings its
    // spacing.
    EXPECT_FLOAT_EQ(column->PreferredSize(1), 40 + 60 + 0 + 2 * 10 + 10);
    // The first starts below the top padding at 5, the second at 5 + 40 + 10 = 55, and the third
    // at 55 + 60 + 10 = 125.
    EXPECT_EQ(Placed(*first), (Rect{0, 5, 50, 40}));
    EXPECT_EQ(Placed(*second), (Rect{0, 55, 50, 60}));
    EXPECT_EQ(Placed(*third), (Rect{0, 125, 50, 0}));

    // An inactive child takes no place; an ignored one is left where it is.
    second->sceneObject().SetActive(false);
    // With the second gone, its height and one spacing go too, and the third moves up to 5 + 40 +
    // 10 = 55.
    EXPECT_EQ(Placed(*third).y, 55.0f);
    auto* element = third->GetComponent<LayoutElement>();
    ASSERT_NE(element, nullptr);
    element->ignoreLayout = true;
    // Only the first child still counts: its 40 and the padding of 10, with no spacing for a
    // single child.
    EXPECT_FLOAT_EQ(column->PreferredSize(1), 40 + 10);
}

TEST_F(LayoutGroupTest, ControlledSizesGoFromMinimumTowardsPreferredThenFlexibleChildrenShareTheRest) {
    struct Case {
        const char* what;
        float width;
        bool expand;
        float expected[3];
    };
    // Children: min 20 / preferred 60 each; the third is flexible. Spacing 5, padding 10 each side.
    const Case cases[] = {
        {"room for the minimums only", 20 + 60 + 10, false, {20, 20, 20}},
        {"halfway to the preferences", 20 + 10 + 120, false, {40, 40, 40}},
        {"the flexible one takes the rest", 20 + 10 + 180 + 60, false, {60, 60, 120}},
        {"forced expansion shares it", 20 + 10 + 180 + 60, true, {80, 80, 80}},
    };
    // Padding and spacing take 30 of each width. The 60 left in the first case just covers the
    // minimums. The second leaves 120, halfway between 60 and the preferred total of 180, so each
    // child gets 40. The last two leave 240: the spare 60 goes to the third child alone, or 20 to
    // each when expansion is forced.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* row = Group<HorizontalLayoutGroup>({c.width, 100});
        row->spacing = 5;
        row->padding = {10, 10, 0, 0};
        row->childForceExpandWidth = c.expand;
        RectTransform* children[] = {Child({1, 1}, 60, 0, 20), Child({1, 1}, 60, 0, 20),
                                     Child({1, 1}, 60, 1, 20)};
        // Follows the expected left edge: it starts after the left padding and moves on by a width
        // and a spacing. For the minimums that gives 10, 35 and 60.
        float x = 10;
        for (int i = 0; i < 3; ++i) {
            const Rect placed = Placed(*children[i]);
            EXPECT_NEAR(placed.width, c.expected[i], 1e-3f) << i;
            EXPECT_NEAR(placed.x, x, 1e-3f) << i;
            x += c.expected[i] + 5;
        }
        // The old group must be gone before the next case builds its own on the same canvas.
        Destroy(&container->sceneObject());
        StepFrames(1);
    }
}

TEST_F(LayoutGroupTest, TheAlignmentPlacesChildrenThatDoNotFill) {
    auto* row = Group<HorizontalLayoutGroup>({300, 100});
    row->spacing = 10;
    row->childAlignment = TextAnchor::MiddleCenter;
    // The two children and the spacing take 110 of 300. Centred, the 190 to spare leaves 95 on the
    // left, and the height leaves (100 - 50) / 2 = 25 above. At the lower right the whole surplus
    // comes first: 190 across and 50 down.
    RectTransform* left = Child({1, 1}, 50);
    Child({1, 1}, 50);
    row->childControlHeight = true;
    // Across the row, a child grows to the row's height only when flexible.
    EXPECT_EQ(Placed(*left), (Rect{95, 25, 50, 50}));
    row->childAlignment = TextAnchor::LowerRight;
    EXPECT_EQ(Placed(*left), (Rect{190, 50, 50, 50}));
}

TEST_F(LayoutGroupTest, AGridFillsRowsOfCellsFromItsCorner) {
    auto* grid = Group<GridLayoutGroup>({300, 400});
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->padding = {10, 10, 0, 0};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(Child({1, 1}));
    }
    // The 10 is added because the last column needs no spacing after it. 290 / 110 rounds down to
    // 2 columns, and five cells then need 3 rows.
    EXPECT_EQ(grid->CellCount(5), glm::ivec2(2, 3)) << "(300 - 20 + 10) / 110 columns";
    // The second column starts at 10 + 100 + 10 = 120. The fifth cell opens the third row, at 2 *
    // (50 + 20) = 140 down.
    EXPECT_EQ(Placed(*cells[1]), (Rect{120, 0, 100, 50}));
    EXPECT_EQ(Placed(*cells[4]), (Rect{10, 140, 100, 50}));
    EXPECT_FLOAT_EQ(grid->PreferredSize(1), 3 * 50 + 2 * 20);

    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->startCorner = GridCorner::UpperRight;
    // Three columns need 340 with padding, more than the group's 300, so they run over its right
    // edge. The block still starts at the left padding, which puts the rightmost column at 10 + 2
    // * 110 = 230. Filling from the right, cells 0 and 3 both fall in that column, a row apart.
    EXPECT_EQ(Placed(*cells[0]), (Rect{230, 0, 100, 50}));
    EXPECT_EQ(Placed(*cells[3]), (Rect{230, 70, 100, 50}));
    EXPECT_FLOAT_EQ(grid->MinSize(0), 20 + 3 * 100 + 2 * 10);
}

TEST_F(LayoutGroupTest, ASizeFitterMakesAListAsLongAsItsChildren) {
    auto* column = Group<VerticalLayoutGroup>({200, 10});
    column->spacing = 4;
    column->padding = {0, 0, 8, 8};
    auto* fitter = container->sceneObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) {
        Child({1, 1}, 30);
    }
    StepFrames(1);
    // The height starts at 10 and grows to 114, then to 148 once a fourth child adds its 30 and
    // another spacing of 4.
    EXPECT_FLOAT_EQ(container->rect().height, 16 + 3 * 30 + 2 * 4);
    EXPECT_FLOAT_EQ(container->rect().width, 200) << "the unfitted axis keeps its size";
    Child({1, 1}, 30);
    StepFrames(1);
    EXPECT_FLOAT_EQ(container->rect().height, 16 + 4 * 30 + 3 * 4);
}

} // namespace
