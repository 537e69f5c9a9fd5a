/*
 * Turns a path of straight and curved pieces into small nodes that can be walked and measured.
 * Awake runs BreakDown, which fills the small nodes in the line's local space, and then enters the
 * line in the shared lists. TryMerge joins global lines end to end by moving their small nodes
 * into one line, and FindClosestLine searches what the global lines still hold. A small node's
 * distance is the length of the piece that follows it, a rule that BreakDown, ReverseBreakNodes
 * and MergeLines have to keep.
 */
#include "game/path/Line.h"

#include "game/TypeRegistrations.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>
#include <limits>

namespace Tamboro::Utils {
namespace {

// Ends closer than 0.5 world units are joined.
constexpr float MergeDistanceSquared = 0.25f;

float DistanceSquared(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

void Remove(std::vector<Line*>& list, const Line* line) {
    list.erase(std::remove(list.begin(), list.end(), line), list.end());
}

} // namespace

// The lists hold plain pointers and own nothing: a line has to leave before it is destroyed, or
// the searches would follow a dangling pointer.
std::vector<Line*> Line::_globalLine;
std::vector<Line*> Line::_allLine;

// Cubic Bezier with dist as its parameter, not a length; at 0.5 the four points weigh 1/8, 3/8,
// 3/8 and 1/8. Clamping lets BreakDown sample past 1 and still land on p3.
glm::vec3 Line::GetBezierPositionAt(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                    const glm::vec3& p3, float dist) {
    const float t = std::clamp(dist, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

void Line::BreakDown() {
    _breakNodes.clear();
    std::int32_t precision = breakPrecision;
    if (precision < 1) {
        // Sampling would never reach the end of a curve.
        platform::Log::Error("Line " + name() + ": breakPrecision " + std::to_string(precision) +
                             " is below 1; using 1");
        precision = 1;
    }
    const std::size_t count = nodes.size();
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const Node& from = nodes[i];
        const Node& to = nodes[i + 1];
        const bool lastPair = i + 2 == count;
        // A node's length is known only when the next one arrives, so each append completes the
        // node before it. In the last pair the newest node is measured to the line's end until
        // another follows. A straight line from x = 0 to x = 3 gives one small node at 0 with
        // length 3.
        const auto append = [&](const glm::vec3& point) {
            _breakNodes.emplace_back(point);
            const std::size_t size = _breakNodes.size();
            if (size >= 2) {
                _breakNodes[size - 2].SetLength(glm::distance(_breakNodes[size - 2].position, point));
            }
            if (lastPair) {
                _breakNodes.back().SetLength(glm::distance(point, to.position));
            }
        };
        if (from.IsCurve()) {
            // Single-precision accumulation on purpose: it decides the count of samples.
            const float step = 1.0f / static_cast<float>(precision);
            // Running one step past 1 keeps rounding from dropping the end point. With a precision
            // of 4, t goes 0, 0.25, 0.5, 0.75, 1, 1.25: six samples, the last two both on the end.
            for (float t = 0.0f; t <= step + 1.0f; t += step) {
                append(GetBezierPositionAt(from.position, from.tangentRight, to.tangentLeft, to.position, t));
            }
        } else {
            append(from.position);
        }
    }
    _endPosition = count > 0 ? nodes.back().position : glm::vec3(0.0f);
}

glm::vec3 Line::LocalEnd(std::int32_t segmentID) const {
    return segmentID + 1 < segmentCount() ? _breakNodes[segmentID + 1].position : _endPosition;
}

glm::vec3 Line::GetWorldPosition(float progressionInSegment, std::int32_t segmentID) const {
    const platform::Transform& space = transform();
    // Fewer than two nodes give no small nodes, and a merged-away line has lost its own: a lone
    // node answers with its position, the rest with the object's.
    if (_breakNodes.empty()) {
        return nodes.size() == 1 ? space.TransformPoint(nodes.front().position) : space.position();
    }
    float progression = progressionInSegment;
    std::int32_t segment = segmentID;
    if (segment > segmentCount() - 1) {
        segment = segmentCount() - 2;
        progression = 1.0f;
    }
    if (segment < 0) {
        segment = 0;
        progression = 0.0f;
    }
    progression = std::clamp(progression, 0.0f, 1.0f);
    const glm::vec3 local = glm::mix(_breakNodes[segment].position, LocalEnd(segment), progression);
    return space.TransformPoint(local);
}

float Line::SegmentLength(std::int32_t segmentID) const {
    if (segmentID < 0 || segmentID >= segmentCount()) {
        return 0.0f;
    }
    return std::max(_breakNodes[segmentID].distance, 0.0f);
}

// Measures to small nodes only, not to points between them, so the position on the segment is 0.
// The result is a squared distance; with no small nodes it is the largest float and the segment is
// -1.
float Line::FindClosestPosition(const glm::vec3& worldPosition, std::int32_t& segmentID,
                                float& positionOnSegement) const {
    const platform::Transform& space = transform();
    float best = std::numeric_limits<float>::max();
    segmentID = -1;
    positionOnSegement = 0.0f;
    for (std::int32_t k = 0; k < segmentCount(); ++k) {
        const float d = DistanceSquared(space.TransformPoint(_breakNodes[k].position), worldPosition);
        if (segmentID < 0 || d < best) {
            best = d;
            segmentID = k;
        }
    }
    return best;
}

Line* Line::FindClosestLine(const glm::vec3& worldPosition, std::int32_t& segmentID,
                            float& positionOnSegement) {
    Line* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Line* line : _globalLine) {
        std::int32_t segment = -1;
        float position = 0.0f;
        const float d = line->FindClosestPosition(worldPosition, segment, position);
        // A line without small nodes (merged away, or too short) has nowhere to stand.
        if (segment >= 0 && (closest == nullptr || d < best)) {
            closest = line;
            best = d;
        }
    }
    segmentID = -1;
    positionOnSegement = 0.0f;
    if (closest != nullptr) {
        closest->FindClosestPosition(worldPosition, segmentID, positionOnSegement);
    }
    return closest;
}

std::int32_t Line::WorldPositionToSegment(const glm::vec3&) const {
    return -1;
}

void Line::ReverseBreakNodes() {
    std::reverse(_breakNodes.begin(), _breakNodes.end());
    // After the flip each length sits on the wrong side of its node, so it moves one place
    // forward. Lengths 2, 3, 0 on nodes A, B, C become 3, 2, 0 on C, B, A. Going upwards, each
    // value is read before it is overwritten.
    for (std::size_t k = 0; k + 1 < _breakNodes.size(); ++k) {
        _breakNodes[k].distance = _breakNodes[k + 1].distance;
    }
    if (!_breakNodes.empty()) {
        _breakNodes.back().SetLength(0.0f);
        _endPosition = _breakNodes.back().position;
    }
}

void Line::TryMerge() {
    if (!addToGlobalLine) {
        return;
    }
    bool merged = true;
    // Each merge moves this line's end, so the search starts over from there. It stops because a
    // merged line loses its small nodes and is passed over afterwards.
    while (merged) {
        merged = false;
        for (Line* other : _globalLine) {
            if (other == this || segmentCount() <= 1 || other->segmentCount() <= 1) {
                continue;
            }
            const glm::vec3 end = transform().TransformPoint(_breakNodes.back().position);
            const platform::Transform& otherSpace = other->transform();
            const glm::vec3 otherFirst = otherSpace.TransformPoint(other->_breakNodes.front().position);
            const glm::vec3 otherLast = otherSpace.TransformPoint(other->_breakNodes.back().position);
            if (DistanceSquared(end, otherFirst) < MergeDistanceSquared) {
                MergeLines(this, other);
                merged = true;
                break;
            }
            if (DistanceSquared(end, otherLast) < MergeDistanceSquared) {
                other->ReverseBreakNodes();
                MergeLines(this, other);
                merged = true;
                break;
            }
        }
    }
}

void Line::MergeLines(Line* a, Line* b) {
    if (a == nullptr || b == nullptr || a == b) {
        platform::Log::Error("Line.MergeLines needs two different lines");
        return;
    }
    if (a->_breakNodes.empty() || b->_breakNodes.empty()) {
        platform::Log::Error("Line.MergeLines: " + a->name() + " or " + b->name() + " has no small nodes");
        return;
    }
    const platform::Transform& into = a->transform();
    const platform::Transform& from = b->transform();
    // Small nodes are stored in their own line's local space, so points go through world space
    // into a's.
    const auto carry = [&](const glm::vec3& point) {
        return into.InverseTransformPoint(from.TransformPoint(point));
    };
    // The two nodes at the joint become one: a's last node takes over the length of b's first,
    // which is then skipped. 4 nodes and 3 nodes make 6.
    a->_breakNodes.back().distance = b->_breakNodes.front().distance;
    for (std::size_t k = 1; k < b->_breakNodes.size(); ++k) {
        SmallNode node = b->_breakNodes[k];
        node.position = carry(node.position);
        a->_breakNodes.push_back(node);
    }
    a->_endPosition = carry(b->_endPosition);
    b->_breakNodes.clear();
    // Merging does not take b out of the lists; replaceBy tells where its path went.
    b->replaceBy = a;
}

void Line::Awake() {
    BreakDown();
    if (addToGlobalLine) {
        _globalLine.push_back(this);
    }
    _allLine.push_back(this);
}

// Removing a line that is not listed changes nothing, so this may run on disable and again on
// destroy.
void Line::LeaveLists() {
    Remove(_globalLine, this);
    Remove(_allLine, this);
}

void Line::OnDisable() {
    LeaveLists();
}

// A line that wakes disabled never sees OnDisable; the lists must not outlive it.
void Line::OnDestroy() {
    LeaveLists();
}

void RegisterLineTypes() {
    platform::RegisterRecord<Line::SmallNode>("Tamboro.Utils.Line.SmallNode")
        .Field("position", &Line::SmallNode::position)
        .Field("distance", &Line::SmallNode::distance);
    platform::RegisterClass<Line, platform::Behaviour>("Tamboro.Utils.Line")
        .Field("nodes", &Line::nodes)
        .Field("breakPrecision", &Line::breakPrecision)
        .Field("addToGlobalLine", &Line::addToGlobalLine)
        .Field("_breakNodes", &Line::_breakNodes)
        .Field("totalSize", &Line::totalSize)
        .Field("curveColor", &Line::curveColor)
        .Field("keepCurveAlwaysVisible", &Line::keepCurveAlwaysVisible)
        .Field("isLooping", &Line::isLooping)
        .Field("replaceBy", &Line::replaceBy)
        .Operation("BreakDown", &Line::BreakDown)
        .Operation("TryMerge", &Line::TryMerge);
}

} // namespace Tamboro::Utils
