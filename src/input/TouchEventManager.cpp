/*
 * Each frame, finger and mouse states become PointerData records, gathered in one list per kind
 * and sent out at the end of the frame. The loop in RunTouchManager sets the order:
 * UpdateInputsData fills the lists through Cache, Dispatch empties them, and RecordPositions then
 * stores the pointer positions for the next dead-zone test. A press travels through PointerDown,
 * PressPass and ProcessTouches to the touch targets, which Subscribe connects to the release and
 * drag events; other records go straight to those events. The shared state lives in _run, whose
 * started, paused and abort flags steer the loop.
 */
#include "input/TouchEventManager.h"

#include "core/CoroutineHolder.h"
#include "input/RayGizmo.h"
#include "input/TypeRegistrations.h"
#include "platform/drawing/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>

namespace Tamboro::Tools {
namespace {

constexpr float GizmoSeconds = 2.0f;
// Multiplies the ray's direction, so it is a length in world units when that direction has length
// one.
constexpr float GizmoRayLength = 10.0f;

// The ranges are bit flags: Both is 17, and 17 & 16 gives 16, so the solid pass runs; Dimension_2
// is 1, and 1 & 16 gives 0, so it does not.
bool Has(TouchEventManager::TouchRange range, TouchEventManager::TouchRange pass) {
    return (static_cast<std::int32_t>(range) & static_cast<std::int32_t>(pass)) != 0;
}

// A moved touch is decided against the dead zone by the caller.
PointerData::TypeEvent TypeOfPhase(platform::TouchPhase phase) {
    switch (phase) {
    case platform::TouchPhase::Began:
        return PointerData::TypeEvent::Press;
    case platform::TouchPhase::Ended:
        return PointerData::TypeEvent::Release;
    case platform::TouchPhase::Canceled:
        return PointerData::TypeEvent::Cancel;
    // A resting finger ends here, and so does a moved one, whose kind the caller then works out
    // anew.
    default:
        return PointerData::TypeEvent::Stay;
    }
}

} // namespace

void TouchEventManager::OnEnable() {
    Launch();
}

// The started flag is set in the routine's own body, not here, which is why RunTouchManager tests
// it again: a second routine handed over before the first has run ends at once.
void TouchEventManager::Launch() {
    if (!_run->started) {
        CoroutineHolder::HoldCoroutine(RunTouchManager(platform::Ref<TouchEventManager>(this)));
    }
}

void TouchEventManager::Pause() {
    ResetAll();
    _run->paused = true;
}

// The loop sees the change after its next frame wait. Records sampled just before the pause are
// still in their lists and go out ahead of newer ones of the same kind.
void TouchEventManager::Resume() {
    _run->paused = false;
}

void TouchEventManager::Abort() {
    ResetAll();
    _run->abort = true;
}

void TouchEventManager::Deinit() {
    ResetAll();
    // Raised before the object is destroyed, so the routine ends either way: on the flag while the
    // manager still exists, or on the empty Ref once it is gone.
    _run->abort = true;
    platform::Destroy(this);
}

void TouchEventManager::ReleaseAll() {
    if (!_run->onRelease.empty()) {
        _run->onRelease.Invoke(std::make_shared<PointerData>(glm::vec2(0.0f), TypeEvent::Cancel, -1));
    }
}

// Clears the counts only; records waiting in cachedDatas stay for the next dispatch. Walking the
// lists covers every count, because Dispatch writes numInput only for kinds that have a list.
void TouchEventManager::ResetAll() {
    ReleaseAll();
    for (const auto& [type, records] : _run->cachedDatas) {
        _run->numInput[type] = 0;
    }
}

void TouchEventManager::RegisterTouch(ITouchable* pTouch, const PointerDataPtr& data) {
    if (pTouch == nullptr || !pTouch->Enabled()) {
        return;
    }
    // Subscribed before the press is delivered, so a release raised from within OnPress already
    // finds the handler.
    Subscribe(*pTouch);
    pTouch->OnPress(data);
}

// Looks up without inserting: a kind never dispatched counts as 0 and gets no entry, and IsInputUp
// depends on that difference.
std::int32_t TouchEventManager::CountOf(TypeEvent type) const {
    const auto found = _run->numInput.find(type);
    return found != _run->numInput.end() ? found->second : 0;
}

bool TouchEventManager::IsInputUp() const {
    auto found = _run->numInput.find(TypeEvent::Release);
    if (found == _run->numInput.end()) {
        found = _run->numInput.find(TypeEvent::Cancel);
    }
    return found != _run->numInput.end() && found->second > 0;
}

bool TouchEventManager::IsPointerOverInterface(std::int32_t pointerId) {
    platform::EventSystem* system = CurrentSystem();
    return system != nullptr && system->IsPointerOverGameObject(pointerId);
}

platform::EventSystem* TouchEventManager::CurrentSystem() {
    if (platform::EventSystem* found = platform::EventSystem::current()) {
        return found;
    }
    if (!attached()) {
        return nullptr;
    }
    platform::EventSystem* added = sceneObject().AddComponent<platform::EventSystem>();
    // An object not yet live has no enabled system to report until it wakes.
    return added->isActiveAndEnabled() ? added : nullptr;
}

glm::vec3 TouchEventManager::GetInputPosition(std::int32_t pointerID) {
    const platform::Input& input = platform::Input::Current();
    for (const platform::Touch& touch : input.touches()) {
        if (touch.fingerId == pointerID) {
            return glm::vec3(touch.position, 0.0f);
        }
    }
    return glm::vec3(input.mousePosition(), 0.0f);
}

// The last touch only picks the entry. The value is what RecordPositions stored, so during a
// dispatch it is the position of the previous dispatched frame.
glm::vec3 TouchEventManager::lastInputOnWorld() const {
    const auto& touches = platform::Input::Current().touches();
    if (!touches.empty()) {
        const auto found = _run->backupInput.find(touches.back().fingerId);
        if (found != _run->backupInput.end()) {
            return found->second;
        }
    }
    return GetInputPosition(0);
}

// Static and given a Ref, so the routine does not need the manager to outlive a wait: self is
// fetched again after each co_await, and a null ends the routine.
platform::Routine TouchEventManager::RunTouchManager(platform::Ref<TouchEventManager> manager) {
    TouchEventManager* self = manager.get();
    if (self == nullptr || self->_run->started) {
        co_return;
    }
    self->_run->started = true;
    // Also when the routine is stopped from outside (its holder gone), so Launch can start anew.
    struct StartedUntilEnd {
        // A Ref rather than a pointer, since the routine can be torn down after the manager; the
        // destructor then gets null and writes nothing.
        platform::Ref<TouchEventManager> owner;
        ~StartedUntilEnd() {
            if (TouchEventManager* live = owner.get()) {
                live->_run->started = false;
            }
        }
    } const startedUntilEnd{manager};
    platform::Physics::queriesHitBackfaces() = self->backFace;
    // Gives the first sampled frame something to compare with: a mouse button already held is
    // measured against the position at the start.
    self->RecordPositions();
    for (;;) {
        // An abort is seen after every wait, so a manager told to stop (a duplicate singleton, one
        // being destroyed) never samples or dispatches again.
        if (self->_run->abort) {
            // All three flags are reset, so a later Launch begins unpaused even when the abort
            // came during a pause.
            self->_run->abort = false;
            self->_run->started = false;
            self->_run->paused = false;
            co_return;
        }
        // Waiting before testing means each pass takes at least one frame, also after a continue
        // below. An abort breaks out of a pause and is then sent to the check at the top of the
        // loop.
        do {
            co_await platform::WaitForNextFrame{};
            self = manager.get();
            if (self == nullptr) {
                co_return;
            }
        } while (self->_run->paused && !self->_run->abort);
        if (self->_run->abort) {
            continue;
        }
        self->UpdateInputsData();
        co_await platform::WaitForEndOfFrame{};
        self = manager.get();
        if (self == nullptr) {
            co_return;
        }
        if (self->_run->paused || self->_run->abort) {
            // What was collected goes out with the next dispatched frame.
            continue;
        }
        self->Dispatch();
        // Must follow the dispatch, so that handlers reading backupInput still see the previous
        // position and can work out the movement.
        self->RecordPositions();
    }
}

void TouchEventManager::UpdateInputsData() {
    const platform::Input& input = platform::Input::Current();
    bool fingerZero = false;
    for (const platform::Touch& touch : input.touches()) {
        const glm::vec2 position = touch.position;
        TypeEvent type = TypeOfPhase(touch.phase);
        if (touch.phase == platform::TouchPhase::Moved) {
            // Movement is measured from the last recorded frame, not from where the press began.
            // With a dead zone of 20, going from (100, 100) to (112, 116) is a distance of exactly
            // 20 and gives Stay, while (113, 116) gives Drag. A finger creeping 15 pixels a frame
            // therefore stays at Stay.
            const auto stored = _run->backupInput.find(touch.fingerId);
            type = stored != _run->backupInput.end() &&
                           glm::distance(position, glm::vec2(stored->second)) <= deadZone
                       ? TypeEvent::Stay
                       : TypeEvent::Drag;
        }
        Cache(std::make_shared<PointerData>(position, type, touch.fingerId));
        fingerZero = fingerZero || touch.fingerId == 0;
    }
    // The platform reports the first finger as the mouse too.
    if (fingerZero) {
        return;
    }
    const glm::vec3 mouse(input.mousePosition(), 0.0f);
    for (int button = 0; button < 3; ++button) {
        // Buttons 0, 1 and 2 become pointers -1, -2 and -3. RecordPositions stores the mouse under
        // the same three ids, so the two loops must change together.
        const std::int32_t id = -1 - button;
        TypeEvent type;
        if (input.GetMouseButtonDown(button)) {
            type = TypeEvent::Press;
        } else if (input.GetMouseButtonUp(button)) {
            type = TypeEvent::Release;
        } else if (input.GetMouseButton(button)) {
            const auto stored = _run->backupInput.find(id);
            // With nothing stored the mouse is compared with itself: the distance is 0 and the
            // held button is a Stay, unlike a moved finger, which becomes a Drag.
            const glm::vec3 last = stored != _run->backupInput.end() ? stored->second : mouse;
            type = glm::distance(mouse, last) > deadZone ? TypeEvent::Drag : TypeEvent::Stay;
        } else {
            continue;
        }
        Cache(std::make_shared<PointerData>(glm::vec2(mouse), type, id));
    }
}

void TouchEventManager::Cache(const PointerDataPtr& data) {
    if (const platform::Camera* camera = platform::Camera::main()) {
        // The ray is fixed at sampling time, so a press uses the camera as it stood then, not as
        // it stands at the end of the frame.
        data->Ray(camera->ScreenPointToRay(data->PointerPos()));
    }
    auto list = std::find_if(_run->cachedDatas.begin(), _run->cachedDatas.end(),
                             [&](const auto& entry) { return entry.first == data->Type(); });
    if (list == _run->cachedDatas.end()) {
        _run->cachedDatas.emplace_back(data->Type(), std::vector<PointerDataPtr>{});
        // Fetched anew because emplace_back may move the vector's storage, which would invalidate
        // the earlier iterator.
        list = std::prev(_run->cachedDatas.end());
    }
    list->second.push_back(data);
}

void TouchEventManager::RecordPositions() {
    const platform::Input& input = platform::Input::Current();
    for (const platform::Touch& touch : input.touches()) {
        _run->backupInput[touch.fingerId] = glm::vec3(touch.position, 0.0f);
    }
    for (std::int32_t id = -1; id >= -3; --id) {
        _run->backupInput[id] = glm::vec3(input.mousePosition(), 0.0f);
    }
}

void TouchEventManager::Dispatch() {
    for (std::size_t i = 0; i < _run->cachedDatas.size(); ++i) {
        const TypeEvent type = _run->cachedDatas[i].first;
        // Taking the records out leaves an empty list behind, so none is sent twice and the kind
        // keeps its place in the order.
        const std::vector<PointerDataPtr> records = std::exchange(_run->cachedDatas[i].second, {});
        for (const PointerDataPtr& record : records) {
            switch (type) {
            case TypeEvent::Drag:
            case TypeEvent::Stay:
                _run->onDrag.Invoke(record);
                break;
            case TypeEvent::Press:
                PointerDown(record);
                break;
            case TypeEvent::Release:
            case TypeEvent::Cancel:
                _run->onRelease.Invoke(record);
                break;
            // Neither fingers nor mouse buttons are sampled as this kind, so nothing is sent for
            // it.
            case TypeEvent::ForcePress:
                break;
            }
        }
        // Written for empty lists too, which is how a count falls back: two presses in one frame
        // give 2, and the next frame without any gives 0. Presses held back by the interface are
        // counted as well.
        _run->numInput[type] = static_cast<std::int32_t>(records.size());
    }
}

void TouchEventManager::PointerDown(const PointerDataPtr& data) {
    if (IsPointerOverInterface(data->IdPointer())) {
        return;
    }
    const platform::Ray& ray = data->Ray();
    if (showRayCastAsGizmo) {
        DrawGizmo(ray.origin, ray.origin + ray.direction * GizmoRayLength, {0.5f, 0.5f, 0.5f, 1.0f});
    }
    if (ray.direction == glm::vec3(0.0f)) {
        return; // no camera to cast from
    }
    // The flat pass runs first, and the solid one after it whether or not that found a taker.
    if (Has(range, TouchRange::Dimension_2)) {
        std::vector<Hit> hits;
        for (const platform::RaycastHit2D& hit : platform::Physics2D::GetRayIntersectionAll(ray)) {
            if (hit.collider != nullptr) {
                // The flat point is placed at z = 0, which is also where the gizmo line to it
                // ends.
                hits.push_back({&hit.collider->sceneObject(), hit.collider->isTrigger,
                                hit.collider->enabled(), glm::vec3(hit.point.x, hit.point.y, 0.0f),
                                glm::vec3(0.0f)});
            }
        }
        // Flat scenery stands in layers, one piece before the other: with bubbling on, a piece
        // whose hierarchy takes nothing still hides what lies behind it. A solid hit without a
        // taker lets the ray go on.
        PressPass(data, hits, {0.0f, 1.0f, 1.0f, 1.0f}, true);
    }
    if (Has(range, TouchRange::Dimension_3)) {
        std::vector<Hit> hits;
        for (const platform::RaycastHit& hit : platform::Physics::RaycastAll(ray)) {
            if (hit.collider != nullptr) {
                hits.push_back({&hit.collider->sceneObject(), hit.collider->isTrigger,
                                hit.collider->enabled(), hit.point, hit.normal});
            }
        }
        PressPass(data, hits, {0.0f, 0.0f, 1.0f, 1.0f}, false);
    }
}

// Hits are taken in the order given and not sorted here, so the queries must deliver the nearest
// first. Each pass stops on its own: with the range Both and multipleTouch off, one press can
// still reach a flat taker and a solid one.
void TouchEventManager::PressPass(const PointerDataPtr& data, const std::vector<Hit>& hits,
                                  const platform::Color& gizmo, bool climbEndsPass) {
    const platform::Ray ray = data->Ray();
    for (const Hit& hit : hits) {
        // A hit skipped here hides nothing behind it, whatever climbEndsPass says.
        if (!hit.enabled || (!triggerTouchable && hit.trigger)) {
            continue;
        }
        if (showRayCastAsGizmo) {
            DrawGizmo(ray.origin, hit.point, gizmo);
        }
        // The one record is shared by all targets and overwritten for each hit, so a handler that
        // keeps the pointer later reads the last hit's values. Parents reached by bubbling get the
        // child's hit point.
        data->HitPosition(hit.point);
        data->HitNormal(hit.normal);
        bool taken = ProcessTouches(*hit.object, data);
        if (!taken && bubbleTouch) {
            // The climb ends at the nearest ancestor that takes the press, even with multipleTouch
            // on.
            for (platform::SceneObject* parent = hit.object->parent(); parent != nullptr && !taken;
                 parent = parent->parent()) {
                taken = ProcessTouches(*parent, data);
            }
            // Matters only with multipleTouch off: an untaken flat hit then ends the pass at the
            // break below, while an untaken solid hit lets the next one be tried.
            taken = taken || climbEndsPass;
        }
        if (taken && !multipleTouch) {
            break;
        }
    }
}

bool TouchEventManager::ProcessTouches(platform::SceneObject& object, const PointerDataPtr& data) {
    bool taken = false;
    for (ITouchable* target : object.GetComponents<ITouchable>()) {
        // A target that is also a Behaviour must be enabled in both senses; any other target is
        // judged by its own Enabled() alone.
        const auto* behaviour = dynamic_cast<const platform::Behaviour*>(target);
        if (!target->Enabled() || (behaviour != nullptr && !behaviour->enabled())) {
            continue;
        }
        Subscribe(*target);
        target->OnPress(data);
        taken = true;
    }
    return taken;
}

// A failed pointer cast gives null, so a target is connected only to the events whose interface it
// implements. This runs for each press taken, so Add is handed the same target's handlers again
// each time.
void TouchEventManager::Subscribe(ITouchable& target) {
    if (auto* released = dynamic_cast<ITouchableAndRelease*>(&target)) {
        _run->onRelease.Add(released->ReleaseHandler());
    }
    if (auto* dragged = dynamic_cast<IDragable*>(&target)) {
        _run->onDrag.Add(dragged->DragHandler());
    }
}

void TouchEventManager::DrawGizmo(const glm::vec3& from, const glm::vec3& to, const platform::Color& color) {
    auto* gizmo = GetComponent<RayGizmo>();
    // The drawing component is added at the first line drawn and reused afterwards, so an object
    // that never shows rays does not get one from here.
    if (gizmo == nullptr) {
        gizmo = sceneObject().AddComponent<RayGizmo>();
    }
    gizmo->AddLine(from, to, color, GizmoSeconds);
}

namespace {

using TouchRange = TouchEventManager::TouchRange;

} // namespace

void RegisterTouchEventManagerTypes() {
    platform::RegisterEnum<TouchRange>("Tamboro.Tools.TouchEventManager.TouchRange",
                                       {{"Dimension_2", TouchRange::Dimension_2},
                                        {"Dimension_3", TouchRange::Dimension_3},
                                        {"Both", TouchRange::Both}});
    // The strings are the names data uses, so changing one affects existing data even if the
    // member keeps its name. Only settings and parameterless operations are listed; the running
    // state in _run is left out.
    platform::RegisterClass<TouchEventManager, MonoSingletonBase>("Tamboro.Tools.TouchEventManager")
        .Field("triggerTouchable", &TouchEventManager::triggerTouchable)
        .Field("multipleTouch", &TouchEventManager::multipleTouch)
        .Field("range", &TouchEventManager::range)
        .Field("deadZone", &TouchEventManager::deadZone)
        .Field("bubbleTouch", &TouchEventManager::bubbleTouch)
        .Field("backFace", &TouchEventManager::backFace)
        .Field("showRayCastAsGizmo", &TouchEventManager::showRayCastAsGizmo)
        .Operation("Launch", &TouchEventManager::Launch)
        .Operation("Pause", &TouchEventManager::Pause)
        .Operation("Resume", &TouchEventManager::Resume)
        .Operation("Abort", &TouchEventManager::Abort)
        .Operation("ReleaseAll", &TouchEventManager::ReleaseAll);
}

} // namespace Tamboro::Tools
