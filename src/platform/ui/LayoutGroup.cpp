/*
 * Places the children of an interface element in a row, a column or a grid, and reports the sizes
 * such a group asks of its own parent. Children gathers those taking part, ApplyLayout works out a
 * position and length for each, and SetChildAlongAxis writes them to the child's rectangle.
 * Positions count from the left and down from the top, padding included. The size queries use the
 * same child sizes or cell counts as the placing, so the two must change together. Some of them
 * read current rectangles, so their answers depend on what has already been laid out.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/TypeRegistrations.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Direct children only, in hierarchy order, which is the order they are placed in. The list is
// built anew on each call.
std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> children;
    for (const auto& child : sceneObject().children()) {
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (rect != nullptr && LayoutUtility::TakesPart(*rect)) {
            children.push_back(rect);
        }
    }
    return children;
}

// The size queries are const but need this rectangle too, and Ensure is given a non-const
// component, hence the cast.
RectTransform& LayoutGroup::Own() const {
    return RectTransform::Ensure(const_cast<LayoutGroup&>(*this));
}

// Reads the alignment as a number from 0 to 8, three to a row from the upper left. The result is
// the share of spare room put before the content: 5 gives 1.0 across (right) and 0.5 down
// (middle).
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int index = static_cast<int>(childAlignment);
    return static_cast<float>(axis == 0 ? index % 3 : index / 3) * 0.5f;
}

// Pins the child to the parent's left or top edge on this axis, replacing its own anchors, so that
// sizeDelta is its full size. The pivot then decides the offset: 10 down with height 40 and pivot
// 0.5 gives -10 - 20 = -30, negative because y points up.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.anchorMin[axis] = axis == 0 ? 0.0f : 1.0f;
    child.anchorMax[axis] = child.anchorMin[axis];
    child.sizeDelta[axis] = size;
    child.anchoredPosition[axis] =
        axis == 0 ? position + size * child.pivot.x : -position - size * (1.0f - child.pivot.y);
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child,
                                                                                   int axis) const {
    // A child whose size the group does not control keeps its present one, as both minimum and
    // preference. Its flexible share then only counts in what the group reports to its parent.
    if (!Controls(axis)) {
        const float own = child.rect().size()[axis];
        return {own, own, Expands(axis) ? 1.0f : 0.0f};
    }
    float flexible = LayoutUtility::GetFlexibleSize(child, axis);
    // Forced expansion gives each child at least one share, while a larger share of its own still
    // stands.
    if (Expands(axis)) {
        flexible = std::max(flexible, 1.0f);
    }
    return {LayoutUtility::GetMinSize(child, axis), LayoutUtility::GetPreferredSize(child, axis), flexible};
}

// Sums the children along the group's direction and takes the largest across it. Widths of 40 and
// 60 with spacing 10 and padding 10 in total make 120 in a row but 70 in a column.
float HorizontalOrVerticalLayoutGroup::Total(int axis, bool preferred) const {
    const bool along = (axis == 1) == isVertical();
    const std::vector<RectTransform*> children = Children();
    float total = 0.0f;
    for (const RectTransform* child : children) {
        const Sizes sizes = ChildSizes(*child, axis);
        const float size = preferred ? std::max(sizes.min, sizes.preferred) : sizes.min;
        total = along ? total + size : std::max(total, size);
    }
    // The empty check matters because size() is unsigned and taking one from zero would wrap
    // round.
    if (along && !children.empty()) {
        total += spacing * static_cast<float>(children.size() - 1);
    }
    return total + PaddingTotal(axis);
}

float HorizontalOrVerticalLayoutGroup::MinSize(int axis) const {
    return Total(axis, false);
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    return Total(axis, true);
}

// Shares are weights and not lengths, so neither padding nor spacing is added.
float HorizontalOrVerticalLayoutGroup::FlexibleSize(int axis) const {
    const bool along = (axis == 1) == isVertical();
    float total = 0.0f;
    for (const RectTransform* child : Children()) {
        const float flexible = ChildSizes(*child, axis).flexible;
        total = along ? total + flexible : std::max(total, flexible);
    }
    return total;
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    const std::vector<RectTransform*> children = Children();
    const Rect own = Own().rect();
    const int mainAxis = isVertical() ? 1 : 0;
    // Width is settled before height, so heights are asked for once the children have their new
    // widths.
    for (int axis = 0; axis < 2; ++axis) {
        const float inner = own.size()[axis] - PaddingTotal(axis);
        if (axis != mainAxis) {
            // Across: each child alone in the inner space, placed by the alignment.
            for (RectTransform* child : children) {
                const Sizes sizes = ChildSizes(*child, axis);
                float size = sizes.preferred;
                if (Controls(axis)) {
                    // A flexible child fills the inner space but never goes under its minimum.
                    // Others take their preference where it fits: with 20 and 60, an inner space
                    // of 100 gives 60, 40 gives 40 and 10 gives 20.
                    size = sizes.flexible > 0.0f ? std::max(inner, sizes.min)
                                                 : std::clamp(inner, sizes.min, sizes.preferred);
                }
                // Spare room is negative when the child is too big, so a centred child sticks out
                // equally on both sides.
                const float start = PaddingBefore(axis) + (inner - size) * AlignmentOnAxis(axis);
                SetChildAlongAxis(*child, axis, start, size);
            }
            continue;
        }
        float totalMin = 0.0f;
        float totalPreferred = 0.0f;
        float totalFlexible = 0.0f;
        std::vector<Sizes> sizes;
        for (const RectTransform* child : children) {
            sizes.push_back(ChildSizes(*child, axis));
            totalMin += sizes.back().min;
            totalPreferred += std::max(sizes.back().min, sizes.back().preferred);
            totalFlexible += sizes.back().flexible;
        }
        const float gaps = children.empty() ? 0.0f : spacing * static_cast<float>(children.size() - 1);
        // Gaps keep their full size; only the lengths give way. Two children with minimum 20 and
        // preference 60 in 80 free units are (80 - 40) / (120 - 40) = 0.5 of the way, so each gets
        // 40.
        const float free = inner - gaps;
        // Below the preferred total, sizes go from their minimum towards their preference; above
        // it, the flexible ones share the rest.
        const float towardsPreferred =
            totalPreferred > totalMin
                ? std::clamp((free - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f)
                : 1.0f;
        // Only what is left past every preference is shared. With 150 free, 120 preferred and
        // shares of 1 and 2, the extra 30 is split into 10 and 20.
        const float extra =
            Controls(axis) && totalFlexible > 0.0f ? std::max(0.0f, free - totalPreferred) : 0.0f;
        float used = gaps;
        std::vector<float> lengths;
        for (std::size_t i = 0; i < children.size(); ++i) {
            // Where the group does not control the size, this is the child's own length, and it is
            // neither shrunk nor grown.
            float length = std::max(sizes[i].min, sizes[i].preferred);
            if (Controls(axis)) {
                length = std::lerp(sizes[i].min, length, towardsPreferred);
                if (extra > 0.0f) {
                    length += extra * sizes[i].flexible / totalFlexible;
                }
            }
            lengths.push_back(length);
            used += length;
        }
        // Positions count from the left, or down from the top.
        float position = PaddingBefore(axis) + std::max(0.0f, inner - used) * AlignmentOnAxis(axis);
        // When the children overflow, the spare room above is held at zero, so the first one stays
        // at the padding and the rest run past the far edge whatever the alignment.
        for (std::size_t i = 0; i < children.size(); ++i) {
            SetChildAlongAxis(*children[i], axis, position, lengths[i]);
            position += lengths[i] + spacing;
        }
    }
}

// A fixed count sets one side and the other is rounded up to hold the children: 7 in 3 columns
// take (7 + 2) / 3 = 3 rows. A constraintCount below 1 counts as 1.
glm::ivec2 GridLayoutGroup::CellCount(int children) const {
    const int count = std::max(children, 0);
    const int fixed = std::max(constraintCount, 1);
    int columns = 1;
    int rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = fixed;
        rows = (count + columns - 1) / columns;
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = fixed;
        columns = (count + rows - 1) / rows;
    } else {
        // The flexible case depends on the group's present rectangle. One spacing is added to the
        // room because n cells have n - 1 gaps: 320 wide with cells of 100 and spacing 10 gives
        // 330 / 110 = 3. The small 0.001 keeps an exact fit from rounding down to one cell fewer.
        const glm::vec2 inner = Own().rect().size() - glm::vec2(PaddingTotal(0), PaddingTotal(1));
        const int across =
            static_cast<int>(std::floor((inner.x + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
        const int down =
            static_cast<int>(std::floor((inner.y + spacing.y + 0.001f) / (cellSize.y + spacing.y)));
        // Only the side along the start axis comes from the room; the other grows with the
        // children, even beyond the rectangle.
        if (startAxis == GridAxis::Horizontal) {
            columns = std::max(1, across);
            rows = (count + columns - 1) / columns;
        } else {
            rows = std::max(1, down);
            columns = (count + rows - 1) / rows;
        }
    }
    // An empty grid still counts as one cell each way, which also lets ApplyLayout divide by both
    // counts.
    return {std::max(columns, 1), std::max(rows, 1)};
}

float GridLayoutGroup::MinSize(int axis) const {
    const int count = static_cast<int>(Children().size());
    // A flexible grid can narrow to a single column, so its minimum width is one cell. Its height
    // follows from the columns that fit the present width, so the width has to be set before this
    // is asked.
    int cells = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        cells = axis == 0 ? std::max(constraintCount, 1) : CellCount(count).y;
    } else if (constraint == GridConstraint::FixedRowCount) {
        cells = axis == 1 ? std::max(constraintCount, 1) : CellCount(count).x;
    } else if (axis == 1) {
        cells = CellCount(count).y;
    }
    // Five children in 2 fixed columns make 3 rows, so cells 50 high with spacing 10 ask for 150 +
    // 20 plus the padding.
    return PaddingTotal(axis) + cellSize[axis] * static_cast<float>(cells) +
           spacing[axis] * static_cast<float>(std::max(cells - 1, 0));
}

float GridLayoutGroup::PreferredSize(int axis) const {
    const int count = static_cast<int>(Children().size());
    // A flexible grid prefers a width that makes it nearly square: 10 children ask for 4 columns,
    // the square root rounded up. In the other cases the preference is the minimum.
    if (constraint == GridConstraint::Flexible && axis == 0) {
        const int cells = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
        return PaddingTotal(axis) + cellSize.x * static_cast<float>(cells) +
               spacing.x * static_cast<float>(cells - 1);
    }
    return MinSize(axis);
}

void GridLayoutGroup::ApplyLayout() {
    const std::vector<RectTransform*> children = Children();
    const glm::ivec2 cells = CellCount(static_cast<int>(children.size()));
    const int columns = cells.x;
    const int rows = cells.y;
    const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    // The block of cells actually used, placed in the inner space by the alignment.
    const int usedColumns = startAxis == GridAxis::Horizontal
                                ? std::min(columns, static_cast<int>(children.size()))
                                : (static_cast<int>(children.size()) + rows - 1) / std::max(rows, 1);
    // Counts what the children really fill, which can be less than the grid allows. Five children
    // going down first in 4 fixed columns have 2 rows and so fill only 3 columns; aligning by 4
    // would put them off centre.
    const int usedRows = startAxis == GridAxis::Vertical
                             ? std::min(rows, static_cast<int>(children.size()))
                             : (static_cast<int>(children.size()) + columns - 1) / std::max(columns, 1);
    const glm::vec2 block(cellSize.x * static_cast<float>(usedColumns) +
                              spacing.x * static_cast<float>(std::max(usedColumns - 1, 0)),
                          cellSize.y * static_cast<float>(usedRows) +
                              spacing.y * static_cast<float>(std::max(usedRows - 1, 0)));
    const glm::vec2 inner = Own().rect().size() - glm::vec2(PaddingTotal(0), PaddingTotal(1));
    const glm::vec2 start(PaddingBefore(0) + (inner.x - block.x) * AlignmentOnAxis(0),
                          PaddingBefore(1) + (inner.y - block.y) * AlignmentOnAxis(1));
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int index = static_cast<int>(i);
        // Going across first, child 4 in 3 columns lands in column 1 of row 1, both from zero.
        // Going down first swaps the roles of the two counts.
        int column = startAxis == GridAxis::Horizontal ? index % columns : index / rows;
        int row = startAxis == GridAxis::Horizontal ? index / columns : index % rows;
        // Mirrored within the used block and not the whole grid, so the block stays where the
        // alignment put it: with 3 used columns, column 0 becomes 2.
        if (fromRight) {
            column = usedColumns - 1 - column;
        }
        if (fromBottom) {
            row = usedRows - 1 - row;
        }
        // Each child takes the cell size on both axes; the sizes it asks for itself play no part
        // in a grid.
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(column),
                          cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(row),
                          cellSize.y);
    }
}

void RegisterLayoutGroupTypes() {
    RegisterRecord<RectOffset>("RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    // Base classes are registered ahead of those that derive from them, and each entry names only
    // the fields its own class adds.
    RegisterClass<LayoutGroup, Behaviour>("LayoutGroup")
        .Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment);
    RegisterClass<HorizontalOrVerticalLayoutGroup, LayoutGroup>("HorizontalOrVerticalLayoutGroup")
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    // The row and the column add no fields: what sets them apart is the direction isVertical gives
    // the shared code.
    RegisterClass<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup");
    RegisterClass<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("VerticalLayoutGroup");
    RegisterEnum<GridCorner>("GridLayoutGroup.Corner", {{"UpperLeft", GridCorner::UpperLeft},
                                                        {"UpperRight", GridCorner::UpperRight},
                                                        {"LowerLeft", GridCorner::LowerLeft},
                                                        {"LowerRight", GridCorner::LowerRight}});
    RegisterEnum<GridAxis>("GridLayoutGroup.Axis",
                           {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
    RegisterEnum<GridConstraint>("GridLayoutGroup.Constraint",
                                 {{"Flexible", GridConstraint::Flexible},
                                  {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                  {"FixedRowCount", GridConstraint::FixedRowCount}});
    RegisterClass<GridLayoutGroup, LayoutGroup>("GridLayoutGroup")
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

} // namespace platform
