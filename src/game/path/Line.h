#pragma once

#include "platform/math/Color.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace Tamboro::Utils {

/// A path drawn in a level: authored nodes joined by straight or cubic Bézier segments, broken
/// down once, when the line wakes, into a polyline of small nodes. Every position is in the line
/// object's local space. Segment k runs from small node k to small node k + 1; the last one runs
/// from the last small node to the polyline's end point (the last authored node, or after a merge
/// the end of the line merged in). A place on the line is (segment, progression 0..1).
class Line : public platform::Behaviour {
public:
    /// The kind of the segment that starts at a node. The run time only tells curves (Free,
    /// Symmetrical, TagentPrev) from straight segments (the others); the tangents are read as stored.
    enum class EMode : std::int32_t {
        Free = 0,
        Symmetrical = 1,
        TagentNext = 2,
        TagentPrev = 3,
        TagentFull = 4
    };

    struct Node {
        EMode mode = EMode::Free;
        glm::vec3 position{0.0f};
        /// Control points (points, not offsets) on the incoming and outgoing sides.
        glm::vec3 tangentLeft{0.0f};
        glm::vec3 tangentRight{0.0f};
        platform::Ref<platform::Transform> parent;
        bool isInit = false;
        platform::Ref<Line> parentObj;
        float lengthToNext = 0.0f;
        float lengthPercent = 0.0f;
        float startPosition = 0.0f;

        Node() = default;
        /// The other node's shape (mode, position, tangents) with everything else at its default.
        /// The plain copy keeps every field, as copies of templates must.
        static Node ShapeOf(const Node& other);
        /// The other node's shape, its position carried from positionSpace's local space into world
        /// space, its tangents likewise through tangentSpace.
        Node(const Node& other, const platform::Transform& positionSpace,
             const platform::Transform& tangentSpace);

        bool IsCurve() const;
    };

    struct SmallNode {
        glm::vec3 position{0.0f};
        /// Length of the segment that starts here; -1 until measured.
        float distance = -1.0f;

        SmallNode() = default;
        explicit SmallNode(const glm::vec3& at) : position(at) {}
        void SetLength(float magnitude) { distance = magnitude; }
    };

    std::vector<Node> nodes;
    std::int32_t breakPrecision = 25;
    bool addToGlobalLine = true;
    std::vector<SmallNode> _breakNodes;
    float totalSize = 0.0f;
    platform::Color curveColor = platform::Color::white();
    bool keepCurveAlwaysVisible = true;
    bool isLooping = false;
    platform::Ref<Line> replaceBy;

    Line() = default;
    Line(const Line& other) = default;

    /// Lines taking part in the nearest-line search and merging, in the order they woke.
    static const std::vector<Line*>& globalLines() { return _globalLine; }
    /// Every woken line.
    static const std::vector<Line*>& allLines() { return _allLine; }

    std::int32_t segmentCount() const { return static_cast<std::int32_t>(_breakNodes.size()); }
    /// Where the last segment ends, in local space.
    glm::vec3 endPosition() const { return _endPosition; }
    /// The line this one was merged into, or null.
    Line* realRef() const { return replaceBy.get(); }

    void BreakDown();
    /// World point of a place on the line. An index past the last small node reads as the end of
    /// the segment before the last, a negative one as the start. A line without small nodes (fewer
    /// than two authored nodes, or merged away) has no segment to read: it answers its single
    /// authored node when it has one, else its own origin, so nothing that asks ever jumps far.
    glm::vec3 GetWorldPosition(float progressionInSegment, std::int32_t segmentID) const;
    /// Length of segment k; unmeasured or out of range reads as 0.
    float SegmentLength(std::int32_t segmentID) const;
    /// The nearest small node: its index (-1 without small nodes) and progression 0; returns the
    /// squared distance to it (the largest float without small nodes).
    float FindClosestPosition(const glm::vec3& worldPosition, std::int32_t& segmentID,
                              float& positionOnSegement) const;
    /// The nearest line of the global list with the place on it; null when the list is empty.
    static Line* FindClosestLine(const glm::vec3& worldPosition, std::int32_t& segmentID,
                                 float& positionOnSegement);
    std::int32_t WorldPositionToSegment(const glm::vec3& position) const;

    /// Joins every global line whose first (or, reversed, last) small node lies within 0.5 units of
    /// this line's last small node.
    void TryMerge();
    /// Appends B's polyline to A's; B is left empty and points to A through replaceBy. The merged
    /// polyline ends where B's path ends (B's end point, or its start when B was reversed).
    /// Refused, with a logged error, for a line merged with itself or a line without small nodes.
    static void MergeLines(Line* a, Line* b);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The cubic Bézier point at dist (clamped to 0..1) of the control points p0..p3 in that order.
    static glm::vec3 GetBezierPositionAt(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                         const glm::vec3& p3, float dist);
    glm::vec3 LocalEnd(std::int32_t segmentID) const;
    /// Turns the polyline around for a merge; it then ends at its former first small node.
    void ReverseBreakNodes();
    void LeaveLists();

    static std::vector<Line*> _globalLine;
    static std::vector<Line*> _allLine;
    glm::vec3 _endPosition{0.0f};
};

} // namespace Tamboro::Utils
