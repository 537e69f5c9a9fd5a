#pragma once

#include "platform/object/Behaviour.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/Text.h"

#include <vector>

namespace platform {

class RectTransform;

/// Space kept free inside a group's rectangle, in its units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

/// Places the active children of its object; subclasses say how. Its own sizes (what it asks of
/// its parent's layout) follow from its children's.
class LayoutGroup : public Behaviour, public LayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other) = default;

    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const = 0;

protected:
    std::vector<RectTransform*> Children() const;
    RectTransform& Own() const;
    /// The share of free space left before the children along an axis, from the alignment.
    float AlignmentOnAxis(int axis) const;
    /// Places a child: its anchors at the group's upper left, its rectangle at `position` from
    /// the inner edge (x from the left, y from the top) with the given size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    float PaddingBefore(int axis) const { return static_cast<float>(axis == 0 ? padding.left : padding.top); }
    float PaddingTotal(int axis) const {
        return static_cast<float>(axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
    }
};

/// A row (horizontal) or a column of children with spacing between them. With child size
/// control, children get sizes between their minimum and preferred ones, and flexible ones share
/// what is left (every child when forced to expand); without it, they keep their own sizes.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup& other) = default;

    void ApplyLayout() override;
    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int axis) const override;

protected:
    virtual bool isVertical() const = 0;

private:
    struct Sizes {
        float min;
        float preferred;
        float flexible;
    };
    Sizes ChildSizes(const RectTransform& child, int axis) const;
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    float Total(int axis, bool preferred) const;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup& other) = default;

protected:
    bool isVertical() const override { return false; }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup& other) = default;

protected:
    bool isVertical() const override { return true; }
};

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

/// Children in cells of one size, filling rows (or columns) from a corner; as many columns as fit
/// the width, or a fixed count of columns or rows.
class GridLayoutGroup final : public LayoutGroup {
public:
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup& other) = default;

    void ApplyLayout() override;
    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int /*axis*/) const override { return 0.0f; }
    /// Columns and rows for this many children in the group's rectangle now.
    glm::ivec2 CellCount(int children) const;
};

} // namespace platform
