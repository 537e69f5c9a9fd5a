#pragma once

#include "input/ITouchable.h"
#include "input/TouchEventManager.h"
#include "platform/drawing/Camera.h"
#include "platform/object/Behaviour.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace touch_testing {

using Tamboro::Tools::PointerData;
using Tamboro::Tools::PointerDataPtr;
using Tamboro::Tools::TouchEventManager;
using Lines = std::vector<std::string>;

std::string KindName(PointerData::TypeEvent type);

/// A press, release and drag target that writes what it gets into a shared list and, as the
/// system's targets do, leaves the release event on its first release or cancel.
class Target : public platform::Behaviour, public Tamboro::Tools::IDragable {
public:
    Lines* lines = nullptr;
    bool touchEnabled = true;
    std::int32_t idInterraction = 0;
    /// The hit position and normal of every press, as they were when it arrived.
    std::vector<glm::vec3> pressHits;

    std::int32_t IdInterraction() const override { return idInterraction; }
    bool Enabled() const override { return touchEnabled; }
    void Enabled(bool value) override { touchEnabled = value; }
    void OnPress(const PointerDataPtr& pe) override;
    void OnRelease(const PointerDataPtr& pe) override;
    void OnDrag(const PointerDataPtr& pe) override;
};

/// A target that takes presses only.
class PressOnly : public platform::Behaviour, public Tamboro::Tools::ITouchable {
public:
    Lines* lines = nullptr;

    std::int32_t IdInterraction() const override { return 0; }
    bool Enabled() const override { return true; }
    void Enabled(bool) override {}
    void OnPress(const PointerDataPtr& pe) override;
};

/// An orthographic camera at z = -10 looking along +z, the touch dispatcher, and helpers to place
/// flat and solid colliders with targets on the camera's axis or anywhere on the screen.
class TouchScene : public testing_support::EngineFixture {
protected:
    TouchScene();
    ~TouchScene() override;

public:
    /// Where a world point is on the screen.
    glm::vec2 ScreenOf(glm::vec3 world) const;
    /// An object with a 1 × 1 flat box collider at the position.
    platform::SceneObject* Flat(const std::string& name, glm::vec3 position,
                                platform::SceneObject* parent = nullptr);
    /// An object with a 1 × 1 × 1 box collider at the position.
    platform::SceneObject* Solid(const std::string& name, glm::vec3 position,
                                 platform::SceneObject* parent = nullptr);
    Target* AddTarget(platform::SceneObject* object);
    /// Presses the first finger at the screen centre (on the camera's axis) for one frame.
    void TapCentre();
    /// What the targets wrote during the steps, cleared.
    Lines Take();

    platform::Camera* camera = nullptr;
    TouchEventManager* manager = nullptr;
    Lines lines;
    const glm::vec2 centre{640.0f, 360.0f};
};

} // namespace touch_testing
