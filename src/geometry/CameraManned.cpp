/*
 * Moves a camera around or across its selected target, and links it to other input objects as
 * giver and receiver. Unless paused or without a target, LateUpdate takes in a drag or a giver's
 * values, limits them, passes them to the registered receivers and eases the camera to the goal
 * they lead to. Start makes the giver connection and OnDestroy takes the connections back. The
 * receivers and their handles lie in two lists in _run that must stay in step.
 */
#include "geometry/CameraManned.h"

#include "core/Extensions/Extensions_Camera.h"
#include "core/ManagedEnvironment.h"
#include "geometry/CameraAngles.h"
#include "geometry/MannedCameraTypes.h"
#include "geometry/TypeRegistrations.h"
#include "input/InputExtensions.h"
#include "input/TouchEventManager.h"
#include "platform/drawing/Camera.h"
#include "platform/object/SceneObject.h"
#include "platform/time/Clock.h"

#include <algorithm>

namespace Tamboro::Tools {
void CameraManned::Start() {
    mainCamera = platform::Camera::main();
    BecomeMain();
    StateAble::Start();
    InputExtensions::Initialize(static_cast<InputGiver*>(this));
}

void CameraManned::OnDestroy() {
    // The manager keeps one giver a type: another camera's entry stays.
    if (auto* manager =
            dynamic_cast<InputManager*>(ManagedEnvironment::Instance().Get(typeid(InputManager)))) {
        if (_run->receiving) {
            manager->Unregister(static_cast<InputReceiver*>(this));
        }
        if (manager->GiverOf(inputGiverType.Name()) == this) {
            manager->Unregister(static_cast<InputGiver*>(this));
        }
    }
    StateAble::OnDestroy();
}

// Adds the x and y offset to the pan already held and ignores depth: a camera at x 2 and a target
// at x 5 raise translationValues.x by 3.
void CameraManned::Focus(platform::Transform* target) {
    if (boundBy != BoundType::Translation || target == nullptr) {
        return;
    }
    lastInput = TouchEventManager::GetInputPosition(0);
    const glm::vec3 to = target->position();
    const glm::vec3 from = transform().position();
    translationValues += glm::vec2(to.x - from.x, to.y - from.y);
}

void CameraManned::Register(InputReceiver* receiver) {
    if (receiver == nullptr ||
        std::find(_run->receivers.begin(), _run->receivers.end(), receiver) != _run->receivers.end()) {
        return;
    }
    // A receiver that is no engine object gets a null handle. UpdateReceivers cannot notice its
    // end, so it must be unregistered before it is destroyed.
    auto* object = dynamic_cast<platform::Object*>(receiver);
    _run->receivers.push_back(receiver);
    _run->handles.push_back(object != nullptr ? object->handle() : nullptr);
}

void CameraManned::Unregister(InputReceiver* receiver) {
    const auto found = std::find(_run->receivers.begin(), _run->receivers.end(), receiver);
    if (found != _run->receivers.end()) {
        // The handle goes first because its index is worked out from found, which erasing the
        // receiver would invalidate.
        _run->handles.erase(_run->handles.begin() + (found - _run->receivers.begin()));
        _run->receivers.erase(found);
    }
}

void CameraManned::UpdateReceivers(const glm::vec3& input) {
    for (std::size_t i = 0; i < _run->receivers.size();) {
        InputReceiver* receiver = _run->receivers[i];
        const auto& handle = _run->handles[i];
        if (receiver == nullptr || (handle != nullptr && handle->target == nullptr)) {
            // Both lists lose entry i together, and i stays put because the next receiver has
            // moved into its place.
            _run->receivers.erase(_run->receivers.begin() + static_cast<std::ptrdiff_t>(i));
            _run->handles.erase(_run->handles.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        receiver->InputAxis(input);
        ++i;
    }
}

void CameraManned::TakeInput() {
    if (inputType == InputType::Data) {
        // Once: the manager connects it when a giver of its type comes.
        if (!_run->receiving) {
            _run->receiving = true;
            InputExtensions::Initialize(static_cast<InputReceiver*>(this));
        }
        lastInput = inputAxis;
        SetValues(inputAxis, true);
        return;
    }
    // Leaving Data mode disconnects the receiver once; a later return to Data connects it again.
    if (_run->receiving) {
        _run->receiving = false;
        InputExtensions::Remove(static_cast<InputReceiver*>(this));
    }
    DragInput(true);
}

// For the viewport limit, two opposite view corners are cast onto the plane through the target,
// square to the view. If they land 8 by 6 units apart, a pan of (10, 2) is limited as a rectangle
// of that size starting at (6, -1). Without a camera, or when a corner misses the plane, the pan
// is limited as a point.
glm::vec2 CameraManned::LimitPan(const Tuple& selected) const {
    const Delimitor* delimitor = selected.delimitor.get();
    if (delimitor == nullptr) {
        return translationValues;
    }
    const platform::Camera* view = mainCamera.get();
    if (limitBy != LimitType::Viewport || view == nullptr) {
        return delimitor->Limit(translationValues);
    }
    const glm::vec3 normal = view->transform().forward();
    const glm::vec3 at = selected.target->position();
    using Extensions::Extensions_Camera::ViewportPointToPlanePoint;
    const auto low = ViewportPointToPlanePoint(*view, {0.0f, 0.0f, 0.0f}, normal, at);
    const auto high = ViewportPointToPlanePoint(*view, {1.0f, 1.0f, 0.0f}, normal, at);
    if (!low || !high) {
        return delimitor->Limit(translationValues);
    }
    const float w = high->x - low->x;
    const float h = high->y - low->y;
    return delimitor->Limit(
        platform::Rect{translationValues.x - w / 2.0f, translationValues.y - h / 2.0f, w, h});
}

void CameraManned::LateUpdate() {
    // Handled before the checks below, so a reset counts even while paused or without a target.
    if (reset) {
        rotationValues = translationValues = glm::vec2(0.0f);
        // It has acted: input counts again from the next frame.
        reset = false;
    }
    const Tuple* selected = GetSelected();
    if (selected == nullptr || !selected->target || Pause()) {
        return;
    }
    TakeInput();
    const glm::vec3 at = selected->target->position();
    glm::vec3 goal = transform().position();
    glm::quat q;
    if (useRotation) {
        q = LimitedOrbit(*selected);
        if (boundBy == BoundType::Rotation) {
            // The camera sits behind the target along the turned depth axis: with no turn,
            // distance 10 and the target at the origin, the goal is (0, 0, -10).
            goal = at + q * glm::vec3(0.0f, 0.0f, -distance);
            UpdateReceivers({rotationValues.x, rotationValues.y, 0.0f});
        }
    }
    if (useTranslation && boundBy == BoundType::Translation) {
        // The limited pan is stored back, so dragging beyond the bounds builds up no excess that
        // would have to be dragged back first.
        translationValues = LimitPan(*selected);
        goal = {at.x + translationValues.x, at.y + translationValues.y, at.z - distance};
        UpdateReceivers({translationValues.x, translationValues.y, 0.0f});
    } else if (boundBy != BoundType::Rotation) {
        // Bound by translation with panning off, the camera stays straight in front. Bound by
        // rotation with rotation off, goal keeps the current position.
        goal = {at.x, at.y, at.z - distance};
    }
    // q is set only when useRotation is on, so null is passed otherwise and the unset value is not
    // read.
    Ease(goal, useRotation ? &q : nullptr);
}

void RegisterGeometryCameraMannedTypes() {
    platform::RegisterEnum<CameraManned::BoundType>("Tamboro.Tools.CameraManned.BoundType",
                                                    {{"Translation", CameraManned::BoundType::Translation},
                                                     {"Rotation", CameraManned::BoundType::Rotation}});
    platform::RegisterEnum<CameraManned::LimitType>(
        "Tamboro.Tools.CameraManned.LimitType",
        {{"Transform", CameraManned::LimitType::Transform}, {"Viewport", CameraManned::LimitType::Viewport}});
    RegisterMannedCamera<CameraManned, StateAble>("Tamboro.Tools.CameraManned")
        .Field("boundBy", &CameraManned::boundBy)
        .Field("limitBy", &CameraManned::limitBy)
        .Field("targetToReceiveFrom", &CameraManned::targetToReceiveFrom)
        .Field("inputGiverType", &CameraManned::inputGiverType)
        .Field("reset", &CameraManned::reset)
        .Operation("ResetCamera", &CameraManned::ResetCamera);
}

} // namespace Tamboro::Tools
