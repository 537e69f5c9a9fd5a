#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace platform {
class Transform;
}

namespace Tamboro::Tools {

/// An editable 3D path: nodes with Bezier handles, sampled once into a table whose entries carry
/// their step's share of the whole length, so a place is asked for by progress along the length.
class Curve {
public:
    enum class NodeDataType { Hard = 0, Soft = 1, Symmetry = 2 };

    struct NodeData {
        std::string name;
        glm::vec3 position{0.0f};
        /// Handles as offsets from `position`, towards the previous and the next node.
        glm::vec3 controle_p{0.0f};
        glm::vec3 controle_n{0.0f};
        NodeDataType type = NodeDataType::Hard;
        /// The segment starting here: its length and its share of the whole.
        float length = 0.0f;
        float lengthInProgress = 0.0f;
        bool isDirty = true;
        /// The segment's first sample; -1 until computed.
        int preComputedPathStart = -1;

        NodeData() = default;
        NodeData(glm::vec3 position, glm::vec3 controle_p, glm::vec3 controle_n, NodeDataType type,
                 std::string name);
    };

    struct ComputedPath {
        glm::vec3 position{0.0f};
        /// The step from this sample to the next, as a share of the whole length; 0 for the last.
        float lengthInProgress = 0.0f;

        ComputedPath() = default;
        ComputedPath(glm::vec3 at, float progress) : position(at), lengthInProgress(progress) {}
    };

    std::vector<NodeData> path;
    bool loop = false;
    bool clamp2dXY = false;
    bool autoCompute = true;
    /// Sampling steps per segment: a segment gives precision + 1 samples.
    int precision = 10;
    std::vector<ComputedPath> preComputedPath;
    float length = 0.0f;

    /// Samples every segment and shares out the lengths. A path of fewer than two nodes has no
    /// samples (logged).
    void ComputePath();
    void SwitchNodeType(int nodeID, NodeDataType newType);
    void MoveNode(int nodeID, glm::vec3 position);
    static NodeData MoveNode(NodeData data, glm::vec3 position);
    void MovedControle_Previous(int nodeID, glm::vec3 position);
    void MovedControle_Next(int nodeID, glm::vec3 position);
    static NodeData MovedControle_Previous(NodeData data, glm::vec3 position);
    static NodeData MovedControle_Next(NodeData data, glm::vec3 position);
    /// The handle that was not moved, as the node's type ties it to the one that was.
    static glm::vec3 MovedControle_s(glm::vec3 controle_moved, glm::vec3 controle_not_moved,
                                     NodeDataType nodeType);

    float PathLength() const { return length; }
    /// The point at that share of the length (clamped to [0, 1]), in the path's space; computes the
    /// samples first when there are none. A path without samples answers its only node, or the
    /// origin.
    glm::vec3 EvalLocal(float progress);
    glm::vec3 EvalWorld(glm::vec3 curveAnchorPosition, glm::quat curveAnchorOrientation, float progress);
    glm::vec3 EvalWorld(const platform::Transform& curveAnchor, float progress);
    /// The progress of the sample nearest to a world point, the first of equals winning; 0 for a
    /// path without samples.
    float ClosestNodeOnCurve(glm::vec3 curveAnchorPosition, glm::quat curveAnchorOrientation,
                             glm::vec3 worldPosition);
    float ClosestNodeOnCurve(const platform::Transform& curveAnchor, glm::vec3 position);

private:
    bool ValidNode(int nodeID, const char* operation) const;
};

} // namespace Tamboro::Tools
