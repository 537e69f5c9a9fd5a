/*
 * Checks that a sorting component shifts the drawing order of an object's own picture and its
 * child's by the object's place along one axis. The shift is added to the base orders the
 * renderers had when sorting began, so following, disabling and enabling again do not pile shifts
 * up. The fixture builds the object inactive, sets the fields and then activates it, since sorting
 * starts at that point. Tests then move the object, step a frame and read the orders back.
 */
#include "geometry/LayerSorting.h"

#include "platform/drawing/SpriteRenderer.h"
#include "platform/object/Transform.h"
#include "platform/scene/World.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Tamboro::Tools::LayerSorting;
using Direction = LayerSorting::Direction;

class LayerSortingTest : public testing_support::EngineFixture {
protected:
    /// An object at `position` with a picture of base order 3 and a child's of base order 7,
    /// sorted by `direction` into the layer of id 2 ("Foreground").
    LayerSorting* Sorted(Direction direction, glm::vec3 position, bool once = false) {
        platform::SceneObject* object = CreateObject("Sorted");
        // Kept inactive until the fields are set, so the component starts with its final
        // direction, layer and base orders.
        object->SetActive(false);
        object->transform().SetPosition(position);
        own = object->AddComponent<platform::SpriteRenderer>();
        own->sortingOrder = 3;
        platform::SceneObject* child = CreateObject("Child");
        child->transform().SetParent(&object->transform(), false);
        below = child->AddComponent<platform::SpriteRenderer>();
        below->sortingOrder = 7;
        auto* sorting = object->AddComponent<LayerSorting>();
        sorting->direction = direction;
        sorting->sortingLayer.id = 2;
        sorting->selfDestructAfterInit = once;
        object->SetActive(true);
        return sorting;
    }

    // These point at the renderers of the latest Sorted call; an earlier object's are no longer
    // reachable through them.
    platform::SpriteRenderer* own = nullptr;
    platform::SpriteRenderer* below = nullptr;
};

TEST_F(LayerSortingTest, TheShiftIsOneHundredStepsAUnitRoundedHalfToEven) {
    struct Case {
        Direction direction;
        glm::vec3 position;
        int shift;
    };
    // Halves go to the even neighbour: 0.125 gives 12.5 and so 12, while 0.035 gives 3.5 and so 4.
    // Only the direction's own axis counts, so a y of 5 adds nothing to LeftToRight, and an
    // unknown direction shifts by 0.
    const Case cases[] = {
        {Direction::UpToDown, {0, 1.23f, 0}, 123},    {Direction::UpToDown, {0, -0.5f, 0}, -50},
        {Direction::UpToDown, {0, 0.125f, 0}, 12},    {Direction::UpToDown, {0, 0.035f, 0}, 4},
        {Direction::DownToUp, {0, 2, 0}, -200},       {Direction::LeftToRight, {0.1f, 5, 0}, 10},
        {Direction::RightToLeft, {-0.025f, 0, 0}, 2}, {Direction::FrontToBack, {0, 0, 1.5f}, -150},
        {Direction::BackToFront, {0, 0, 1.5f}, 150},  {static_cast<Direction>(9), {4, 4, 4}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.direction)) + " at " + std::to_string(c.position.x) +
                     ", " + std::to_string(c.position.y) + ", " + std::to_string(c.position.z));
        LayerSorting* sorting = Sorted(c.direction, c.position);
        EXPECT_EQ(sorting->lastPosition(), c.shift);
        EXPECT_EQ(own->sortingOrder, 3 + c.shift);
        EXPECT_EQ(below->sortingOrder, 7 + c.shift);
        EXPECT_EQ(own->sortingLayerName, "Foreground");
        world().Destroy(&sorting->sceneObject());
        StepFrames(1);
    }
}

TEST_F(LayerSortingTest, TheOrdersFollowTheObjectAndTheAskedLayerOnlyWhenTheRoundedValueChanges) {
    LayerSorting* sorting = Sorted(Direction::DownToUp, {0, 1, 0});
    EXPECT_EQ(own->sortingOrder, 3 - 100);
    // A marker the component would not write itself. It survives the small move, because 1.003
    // still rounds to -100.
    own->sortingOrder = 999;
    sorting->transform().SetPosition({0, 1.003f, 0});
    StepFrames(1);
    EXPECT_EQ(own->sortingOrder, 999) << "within one rounding step nothing is written";
    sorting->transform().SetPosition({0, -2, 0});
    StepFrames(1);
    // The sum starts from the remembered base 3, not from the 999 found in the renderer.
    EXPECT_EQ(own->sortingOrder, 3 + 200) << "lower on the screen: drawn over";
    EXPECT_EQ(below->sortingOrder, 7 + 200);

    sorting->SetNewSortingLayer(3);
    EXPECT_EQ(own->sortingLayerName, "Foreground");
    // The new layer is written on the next frame, although the object has not moved.
    StepFrames(1);
    EXPECT_EQ(own->sortingLayerName, "UI");
    EXPECT_EQ(below->sortingLayerName, "UI");
    EXPECT_EQ(sorting->sortingLayer.id, 3);

    // Disabled: the base orders come back, so enabling again does not add the shifts up.
    sorting->SetEnabled(false);
    EXPECT_EQ(own->sortingOrder, 3);
    sorting->transform().SetPosition({0, 0.5f, 0});
    StepFrames(1);
    EXPECT_EQ(own->sortingOrder, 3) << "no longer followed";
    // Enabling applies the place reached meanwhile at once, without a frame: 0.5 gives -50 on the
    // base orders.
    sorting->SetEnabled(true);
    EXPECT_EQ(own->sortingOrder, 3 - 50);
    EXPECT_EQ(below->sortingOrder, 7 - 50);
}

TEST_F(LayerSortingTest, OnceItSetsTheOrdersAndGoesAndIgnoredRenderersAreLeftAlone) {
    LayerSorting* sorting = Sorted(Direction::LeftToRight, {0.1f, 0, 0}, true);
    // Empties when the component is destroyed. The object and its renderers stay, so the move
    // below can still be made.
    const platform::Ref<LayerSorting> gone(sorting);
    EXPECT_EQ(own->sortingOrder, 13);
    StepFrames(1);
    EXPECT_EQ(gone.get(), nullptr);
    own->sceneObject().transform().SetPosition({3, 0, 0});
    StepFrames(1);
    EXPECT_EQ(own->sortingOrder, 13) << "set once, never followed";

    platform::SceneObject* object = CreateObject("Partly");
    object->SetActive(false);
    auto* kept = object->AddComponent<platform::SpriteRenderer>();
    kept->sortingOrder = 5;
    auto* partly = object->AddComponent<LayerSorting>();
    // Has to be set while the object is inactive, because the renderers are gathered when sorting
    // starts.
    partly->ignore = {kept};
    object->transform().SetPosition({1, 0, 0});
    object->SetActive(true);
    EXPECT_EQ(kept->sortingOrder, 5);
    // An ignored renderer is not gathered at all, so no later shift can reach it.
    EXPECT_TRUE(partly->sprites().empty());
}

} // namespace
