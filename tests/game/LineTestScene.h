/*
 * Builds lines and walkers for the path tests inside a running engine fixture. Straight and Curve
 * make the nodes, AddLine and AddFollower put components on new scene objects. The objects belong
 * to the scene, so the pointers returned must not be deleted by a test.
 */
#pragma once

#include "game/path/Line.h"
#include "game/path/LineFollower.h"
#include "support/EngineFixture.h"

#include <memory>
#include <vector>

namespace line_test {

using Tamboro::Utils::Line;
using Tamboro::Utils::LineFollower;

// TagentNext makes the segment that leaves this node straight.
inline Line::Node Straight(float x, float y) {
    Line::Node node;
    node.mode = Line::EMode::TagentNext;
    node.position = {x, y, 0.0f};
    node.tangentLeft = node.position;
    node.tangentRight = node.position;
    return node;
}

// The tangents are positions, not offsets from the node.
inline Line::Node Curve(glm::vec3 position, glm::vec3 tangentLeft, glm::vec3 tangentRight) {
    Line::Node node;
    node.mode = Line::EMode::Free;
    node.position = position;
    node.tangentLeft = tangentLeft;
    node.tangentRight = tangentRight;
    return node;
}

/// Lines and walkers built as a scene file would: fields set before the component wakes.
class LineScene : public testing_support::EngineFixture {
protected:
    Line* AddLine(std::vector<Line::Node> nodes, glm::vec3 at = {}, int precision = 25,
                  const std::string& name = "line") {
        platform::SceneObject* object = CreateObject(name);
        object->transform().SetPosition(at);
        auto line = std::make_unique<Line>();
        line->nodes = std::move(nodes);
        line->breakPrecision = precision;
        // The line was filled in before this call because it breaks its nodes down when it wakes.
        return static_cast<Line*>(object->AddComponent(std::move(line)));
    }

    /// A walker with its picture as a child; `ends` counts its end-of-line reports.
    LineFollower* AddFollower(glm::vec3 at, float speed, float direction = 1.0f) {
        platform::SceneObject* object = CreateObject("walker");
        object->transform().SetPosition(at);
        picture = CreateObject("picture");
        picture->SetParentObject(object);
        picture->transform().SetLocalScale({2.0f, 1.0f, 1.0f});
        auto* follower = object->AddComponent<LineFollower>();
        // Set after the component was added, which is early enough because the follower attaches
        // in the next frame.
        follower->speed = speed;
        follower->direction = direction;
        follower->rendererToReverse = picture;
        follower->endOfLine().emplace_back([this] { ++ends; });
        return follower;
    }

    glm::vec3 At(const LineFollower& follower) const { return follower.transform().position(); }

    // Belongs to the walker added last.
    platform::SceneObject* picture = nullptr;
    // Shared by the walkers of a test, so reset it between walks.
    int ends = 0;
};

} // namespace line_test
