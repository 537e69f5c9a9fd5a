/*
 * Gathers the presses that began this frame, casts each from the main camera, and logs the message
 * when the nearest flat collider belongs to this object.
 */
#include "platform/physics/PressLogger.h"

#include "platform/TypeRegistrations.h"
#include "platform/drawing/Camera.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/reflection/ClassRegistry.h"

#include <vector>

namespace platform {

void PressLogger::Update() {
    const Input& input = Input::Current();
    std::vector<glm::vec2> presses;
    if (input.GetMouseButtonDown(0)) {
        presses.push_back(input.mousePosition());
    }
    for (const Touch& touch : input.touches()) {
        if (touch.phase == TouchPhase::Began) {
            presses.push_back(touch.position);
        }
    }
    // Without a main camera there is no ray to cast, so this frame's presses are dropped.
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        return;
    }
    for (const glm::vec2& press : presses) {
        const auto hits = Physics2D::GetRayIntersectionAll(camera->ScreenPointToRay(press));
        // Just the front hit counts, so a collider nearer to the camera blocks this object. Two
        // presses landing in one frame log twice.
        if (!hits.empty() && &hits.front().collider->sceneObject() == &sceneObject()) {
            Log::Message(message);
        }
    }
}

void RegisterPressLoggerTypes() {
    RegisterClass<PressLogger, Behaviour>("PressLogger").Field("message", &PressLogger::message);
}

} // namespace platform
