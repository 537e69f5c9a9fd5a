/*
 * Samples a path of Bezier segments and finds positions along it by share of length, so that equal
 * progress covers about equal distance. ComputePath fills preComputedPath and notes in each node
 * but the last where its samples start and what share it covers. EvalLocal walks these shares to a
 * point, and ClosestNodeOnCurve adds up the samples' shares to turn a position back into progress.
 * Both call ComputePath themselves only while no samples are stored, so after moving nodes or
 * handles it has to be called for the change to show.
 */
#include "geometry/Curve.h"

#include "geometry/Tween.h"
#include "geometry/TypeRegistrations.h"
#include "platform/log/Log.h"
#include "platform/object/Transform.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

namespace Tamboro::Tools {

// Both handles are offsets from the node's position, not points: ComputePath adds the position to
// them.
Curve::NodeData::NodeData(glm::vec3 at, glm::vec3 previousHandle, glm::vec3 nextHandle, NodeDataType tie,
                          std::string label)
    : name(std::move(label)), position(at), controle_p(previousHandle), controle_n(nextHandle), type(tie) {}

// Each segment yields precision + 1 samples, both ends included, so three nodes at precision 10
// give 22 samples with starts 0 and 11. Fewer than two nodes leave preComputedPath empty.
void Curve::ComputePath() {
    std::vector<ComputedPath> samples;
    length = 0.0f;
    const int nodes = static_cast<int>(path.size());
    if (nodes < 2) {
        platform::Log::Error("Curve: a path of " + std::to_string(nodes) + " node(s) has nothing to sample");
    }
    for (int i = 0; i + 1 < nodes; ++i) {
        NodeData& node = path[static_cast<std::size_t>(i)];
        const NodeData& next = path[static_cast<std::size_t>(i) + 1];
        node.length = 0.0f;
        node.preComputedPathStart = static_cast<int>(samples.size());
        for (int j = 0; j <= precision; ++j) {
            const float t = precision > 0 ? static_cast<float>(j) / static_cast<float>(precision) : 0.0f;
            const glm::vec3 sample =
                Utils::Tween::Bezier_Quadratic(node.position, next.position, node.position + node.controle_n,
                                               next.position + next.controle_p, t);
            // The distance is stored on the previous sample, as the step leading on from it. At j
            // = 0 that sample closed the segment before, so the step counts towards node i - 1;
            // for the very first sample the list is empty, which keeps that index valid.
            if (!samples.empty()) {
                const float d = glm::distance(samples.back().position, sample);
                samples.back().lengthInProgress = d;
                (j == 0 ? path[static_cast<std::size_t>(i - 1)] : node).length += d;
            }
            samples.emplace_back(sample, 0.0f);
        }
        length += node.length;
    }
    // A path of no length shares nothing out rather than dividing by zero.
    const auto share = [this](float part) { return length > 0.0f ? part / length : 0.0f; };
    // Lengths become shares of the whole: segments of 6 and 2 units get 0.75 and 0.25. The last
    // node starts no segment and keeps its old values.
    for (int i = 0; i + 1 < nodes; ++i) {
        NodeData& node = path[static_cast<std::size_t>(i)];
        node.lengthInProgress = share(node.length);
    }
    for (ComputedPath& sample : samples) {
        sample.lengthInProgress = share(sample.lengthInProgress);
    }
    preComputedPath = std::move(samples);
}

// Callers skip their change on false, so a bad index leaves the path as it was.
bool Curve::ValidNode(int nodeID, const char* operation) const {
    if (nodeID >= 0 && static_cast<std::size_t>(nodeID) < path.size()) {
        return true;
    }
    platform::Log::Error(std::string("Curve.") + operation + ": no node " + std::to_string(nodeID) +
                         " in a path of " + std::to_string(path.size()));
    return false;
}

void Curve::SwitchNodeType(int nodeID, NodeDataType newType) {
    if (ValidNode(nodeID, "SwitchNodeType")) {
        path[static_cast<std::size_t>(nodeID)].type = newType;
    }
}

void Curve::MoveNode(int nodeID, glm::vec3 position) {
    if (ValidNode(nodeID, "MoveNode")) {
        path[static_cast<std::size_t>(nodeID)] = MoveNode(path[static_cast<std::size_t>(nodeID)], position);
    }
}

// Works on a copy and returns it, so the caller must store the result. The handles, being offsets,
// travel with the node.
Curve::NodeData Curve::MoveNode(NodeData data, glm::vec3 position) {
    data.position = position;
    data.isDirty = true;
    return data;
}

void Curve::MovedControle_Previous(int nodeID, glm::vec3 position) {
    if (ValidNode(nodeID, "MovedControle_Previous")) {
        path[static_cast<std::size_t>(nodeID)] =
            MovedControle_Previous(path[static_cast<std::size_t>(nodeID)], position);
    }
}

void Curve::MovedControle_Next(int nodeID, glm::vec3 position) {
    if (ValidNode(nodeID, "MovedControle_Next")) {
        path[static_cast<std::size_t>(nodeID)] =
            MovedControle_Next(path[static_cast<std::size_t>(nodeID)], position);
    }
}

Curve::NodeData Curve::MovedControle_Previous(NodeData data, glm::vec3 position) {
    data.controle_p = position;
    // The opposite handle is worked out from its old value, of which a soft node keeps the length.
    data.controle_n = MovedControle_s(position, data.controle_n, data.type);
    data.isDirty = true;
    return data;
}

Curve::NodeData Curve::MovedControle_Next(NodeData data, glm::vec3 position) {
    data.controle_n = position;
    data.controle_p = MovedControle_s(position, data.controle_p, data.type);
    data.isDirty = true;
    return data;
}

// For a handle moved to (3, 0, 0) opposite one of length 2, Hard leaves the other alone, Symmetry
// returns (-3, 0, 0) and Soft returns (-2, 0, 0).
glm::vec3 Curve::MovedControle_s(glm::vec3 controle_moved, glm::vec3 controle_not_moved,
                                 NodeDataType nodeType) {
    switch (nodeType) {
    case NodeDataType::Hard:
        return controle_not_moved;
    case NodeDataType::Symmetry:
        return -controle_moved;
    case NodeDataType::Soft: {
        const float moved = glm::length(controle_moved);
        // A moved handle of almost no length gives no direction, so the other one becomes zero as
        // well.
        const glm::vec3 direction = moved > 0.00001f ? controle_moved / moved : glm::vec3(0.0f);
        return -direction * glm::length(controle_not_moved);
    }
    }
    return glm::vec3(0.0f);
}

// Take shares 0.75 and 0.25, two equal steps a segment and progress 0.9. The node walk passes
// 0.75, the sample walk adds one step of 0.125 to reach 0.875, and the point lies 0.025 / 0.125 =
// 0.2 of the way from sample 4 to sample 5.
glm::vec3 Curve::EvalLocal(float progress) {
    if (preComputedPath.empty()) {
        ComputePath();
    }
    // Still empty after sampling, as with fewer than two nodes: the first node's position, or
    // zero, is the answer.
    if (preComputedPath.empty()) {
        return path.empty() ? glm::vec3(0.0f) : path.front().position;
    }
    const float p = Utils::Tween::Clamp01(progress);
    // The summed shares may miss 1 by a rounding either way; the very end is the last sample.
    if (p >= 1.0f) {
        return preComputedPath.back().position;
    }
    float acc = 0.0f;
    // Both walks stop where a successor remains: the last segment, the last sample but one.
    std::size_t node = 0;
    while (node + 2 < path.size() && p > acc + path[node].lengthInProgress) {
        acc += path[node].lengthInProgress;
        ++node;
    }
    // Starting at the segment's first sample skips the steps that acc already holds as node
    // shares.
    std::size_t k = static_cast<std::size_t>(std::max(path[node].preComputedPathStart, 0));
    while (k + 2 < preComputedPath.size() && p > acc + preComputedPath[k].lengthInProgress) {
        acc += preComputedPath[k].lengthInProgress;
        ++k;
    }
    if (k + 1 >= preComputedPath.size()) {
        return preComputedPath.back().position;
    }
    const float step = preComputedPath[k].lengthInProgress;
    // A step of no length (a segment's repeated first sample) has no inside to interpolate.
    const float f = step > 0.0f ? std::clamp((p - acc) / step, 0.0f, 1.0f) : 0.0f;
    // Weighted on both ends, so f = 1 lands exactly on the next sample.
    return preComputedPath[k].position * (1.0f - f) + preComputedPath[k + 1].position * f;
}

glm::vec3 Curve::EvalWorld(glm::vec3 curveAnchorPosition, glm::quat curveAnchorOrientation, float progress) {
    // Rotates first, then shifts, so the curve turns about its own origin. No scale enters.
    return curveAnchorPosition + curveAnchorOrientation * EvalLocal(progress);
}

glm::vec3 Curve::EvalWorld(const platform::Transform& curveAnchor, float progress) {
    return EvalWorld(curveAnchor.position(), curveAnchor.rotation(), progress);
}

// Returns the progress of the nearest sample, not of a point between samples, so precision sets
// how fine the result is. With no samples it is 0.
float Curve::ClosestNodeOnCurve(glm::vec3 curveAnchorPosition, glm::quat curveAnchorOrientation,
                                glm::vec3 worldPosition) {
    if (preComputedPath.empty()) {
        ComputePath();
    }
    float best = std::numeric_limits<float>::infinity();
    float progress = 0.0f;
    float acc = 0.0f;
    for (const ComputedPath& sample : preComputedPath) {
        const glm::vec3 offset =
            curveAnchorPosition + curveAnchorOrientation * sample.position - worldPosition;
        const float distance = glm::dot(offset, offset);
        if (distance < best) {
            best = distance;
            // acc holds the shares before this sample, so it may grow only after the comparison.
            progress = acc;
        }
        acc += sample.lengthInProgress;
    }
    return progress;
}

float Curve::ClosestNodeOnCurve(const platform::Transform& curveAnchor, glm::vec3 position) {
    return ClosestNodeOnCurve(curveAnchor.position(), curveAnchor.rotation(), position);
}

void RegisterCurveTypes() {
    platform::RegisterEnum<Curve::NodeDataType>("Tamboro.Tools.Curve.NodeDataType",
                                                {{"Hard", Curve::NodeDataType::Hard},
                                                 {"Soft", Curve::NodeDataType::Soft},
                                                 {"Symmetry", Curve::NodeDataType::Symmetry}});
    platform::RegisterRecord<Curve::NodeData>("Tamboro.Tools.Curve.NodeData")
        .Field("name", &Curve::NodeData::name)
        .Field("position", &Curve::NodeData::position)
        .Field("controle_p", &Curve::NodeData::controle_p)
        .Field("controle_n", &Curve::NodeData::controle_n)
        .Field("type", &Curve::NodeData::type)
        .Field("length", &Curve::NodeData::length)
        .Field("lengthInProgress", &Curve::NodeData::lengthInProgress)
        .Field("isDirty", &Curve::NodeData::isDirty)
        .Field("preComputedPathStart", &Curve::NodeData::preComputedPathStart);
    platform::RegisterRecord<Curve::ComputedPath>("Tamboro.Tools.Curve.ComputedPath")
        .Field("position", &Curve::ComputedPath::position)
        .Field("lengthInProgress", &Curve::ComputedPath::lengthInProgress);
    // When data fills preComputedPath, EvalLocal uses those samples as they stand, so the node
    // shares and starts must come with them.
    platform::RegisterRecord<Curve>("Tamboro.Tools.Curve")
        .Field("path", &Curve::path)
        .Field("loop", &Curve::loop)
        .Field("clamp2dXY", &Curve::clamp2dXY)
        .Field("autoCompute", &Curve::autoCompute)
        .Field("precision", &Curve::precision)
        .Field("preComputedPath", &Curve::preComputedPath)
        .Field("length", &Curve::length);
}

} // namespace Tamboro::Tools
