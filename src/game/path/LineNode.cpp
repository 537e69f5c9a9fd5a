/*
 * Builds copies of a line's authored nodes, tells curved nodes from straight ones, and describes
 * the node and its mode to the reflection registry.
 */
#include "game/TypeRegistrations.h"
#include "game/path/Line.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Utils {

// Starts from a default node and copies four fields, so parent references, isInit and the measured
// lengths do not carry over.
Line::Node Line::Node::ShapeOf(const Node& other) {
    Node copy;
    copy.mode = other.mode;
    copy.position = other.position;
    copy.tangentLeft = other.tangentLeft;
    copy.tangentRight = other.tangentRight;
    return copy;
}

// Tangents are control points, not offsets, so they go through TransformPoint like the position
// and pick up the translation as well. Fields not listed keep their defaults.
Line::Node::Node(const Node& other, const platform::Transform& positionSpace,
                 const platform::Transform& tangentSpace)
    : mode(other.mode), position(positionSpace.TransformPoint(other.position)),
      tangentLeft(tangentSpace.TransformPoint(other.tangentLeft)),
      tangentRight(tangentSpace.TransformPoint(other.tangentRight)) {}

// TagentNext, TagentFull and any number outside the enum count as straight.
bool Line::Node::IsCurve() const {
    return mode == EMode::Free || mode == EMode::Symmetrical || mode == EMode::TagentPrev;
}

void RegisterLineNodeTypes() {
    // The names repeat the enumerators' spelling exactly, Tagent included.
    platform::RegisterEnum<Line::EMode>("Tamboro.Utils.Line.EMode",
                                        {{"Free", Line::EMode::Free},
                                         {"Symmetrical", Line::EMode::Symmetrical},
                                         {"TagentNext", Line::EMode::TagentNext},
                                         {"TagentPrev", Line::EMode::TagentPrev},
                                         {"TagentFull", Line::EMode::TagentFull}});
    // Every field of Node is listed; one added to the struct needs its own entry here.
    platform::RegisterRecord<Line::Node>("Tamboro.Utils.Line.Node")
        .Field("mode", &Line::Node::mode)
        .Field("position", &Line::Node::position)
        .Field("tangentLeft", &Line::Node::tangentLeft)
        .Field("tangentRight", &Line::Node::tangentRight)
        .Field("parent", &Line::Node::parent)
        .Field("isInit", &Line::Node::isInit)
        .Field("parentObj", &Line::Node::parentObj)
        .Field("lengthToNext", &Line::Node::lengthToNext)
        .Field("lengthPercent", &Line::Node::lengthPercent)
        .Field("startPosition", &Line::Node::startPosition);
}

} // namespace Tamboro::Utils
