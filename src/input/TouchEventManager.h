#pragma once

#include "core/MonoSingleton.h"
#include "input/ITouchable.h"
#include "input/PointerData.h"
#include "input/PointerEvent.h"
#include "platform/math/Color.h"
#include "platform/object/RunState.h"
#include "platform/routine/Routine.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

namespace platform {
class EventSystem;
class SceneObject;
} // namespace platform

namespace Tamboro::Tools {

/// Turns fingers and the mouse into press, drag and release records for the scene's touch
/// targets. Its routine, held by the shared CoroutineHolder so that it outlives scene loads,
/// samples every pointer in the routine phase and dispatches at the end of the frame: a press
/// casts the main camera's ray through the pointer, nearest hit first, and hands it to the
/// touch targets of the hit object; targets that want releases and drags are subscribed to
/// OnRelease and OnDrag, which carry every later record of every pointer until the target
/// removes itself.
///
/// - A moved finger with no stored position (it went down while the manager was paused) is a
///   Drag: it moved, and there is nothing to hold against the dead zone.
/// - Without a main camera the ray is zero and a press reaches no scene target.
/// - Flat hits carry no normal of their own (the collider's plane faces along z, which a flat
///   hit drops), so their HitNormal is zero.
/// - Handlers of a freed target are dropped, and the cancel of ReleaseAll goes through the same
///   guarded call as the dispatch: a throwing handler is logged and removed, never fatal.
/// - An abort is honoured after every wait of the routine, paused or not: an aborted manager (a
///   duplicate singleton, one being torn down) never samples or dispatches again, and a later
///   Launch is never locked out by a routine waiting on a pause.
/// - No interface controls exist yet, so no press is kept out of the scene by one.
class TouchEventManager : public MonoSingleton<TouchEventManager> {
public:
    using TypeEvent = PointerData::TypeEvent;

    /// Which physics passes a press runs (bit flags).
    enum class TouchRange : std::int32_t { Dimension_2 = 1, Dimension_3 = 16, Both = 17 };

    /// When false, trigger colliders are passed over by the press passes.
    bool triggerTouchable = false;
    /// When true, a press goes on to every hit of a pass instead of stopping at the first taker.
    bool multipleTouch = false;
    TouchRange range = TouchRange::Dimension_2;
    /// Screen pixels: a held pointer that moved at most this far since the last frame is Stay.
    float deadZone = 20.0f;
    /// When true, a hit object without a taker hands the press up through its parents.
    bool bubbleTouch = false;
    /// Copied into the 3D back-face query setting when the routine starts.
    bool backFace = false;
    /// Draws the press rays and their hits for two seconds.
    bool showRayCastAsGizmo = false;

    // The running state. A copy (of a template) takes the settings; its routine, records and
    // subscribers are its own.
    /// Every Release and Cancel record.
    PointerEvent& OnRelease() { return _run->onRelease; }
    /// Every Drag and Stay record.
    PointerEvent& OnDrag() { return _run->onDrag; }
    /// Each pointer's screen position as of the end of the last dispatched frame.
    const std::map<std::int32_t, glm::vec3>& backupInput() const { return _run->backupInput; }
    /// The per-frame routine is running.
    bool started() const { return _run->started; }
    bool paused() const { return _run->paused; }
    /// The routine ends at its next check.
    bool abort() const { return _run->abort; }
    /// Records of each kind dispatched in the last dispatched frame.
    const std::map<TypeEvent, std::int32_t>& numInput() const { return _run->numInput; }

    /// Starts the per-frame routine on the shared holder unless it is running.
    void Launch();
    /// Cancels every held press and suspends sampling and dispatch.
    void Pause();
    void Resume();
    /// Cancels every held press; the routine ends at its next check.
    void Abort();
    /// Sends one Cancel record (pointer -1, at the origin) to the release subscribers, if any.
    void ReleaseAll();
    /// Hands a press to one target as if a ray had hit it; nothing for a null or disabled target.
    void RegisterTouch(ITouchable* pTouch, const PointerDataPtr& data);

    bool IsInputDown() const { return CountOf(TypeEvent::Press) > 0; }
    bool IsInputDrag() const { return CountOf(TypeEvent::Drag) > 0; }
    bool IsInputStay() const { return CountOf(TypeEvent::Stay) > 0; }
    bool IsInputDragOrStay() const { return IsInputDrag() || IsInputStay(); }
    /// The Release count; the Cancel count only while no Release count was ever recorded.
    bool IsInputUp() const;

    /// Whether the pointer is over an interface element, whose presses stay out of the scene.
    bool IsPointerOverInterface(std::int32_t pointerId);
    /// The interface's event system; one is added to this object when there is none.
    platform::EventSystem* CurrentSystem();

    /// The screen position of the touch of this finger as (x, y, 0); the mouse position when no
    /// current touch has it.
    static glm::vec3 GetInputPosition(std::int32_t pointerID);
    /// The stored position of the last touch of the frame, when one is stored; otherwise
    /// GetInputPosition(0). A screen position, despite the name.
    glm::vec3 lastInputOnWorld() const;

    void OnEnable() override;

protected:
    void Deinit() override;

private:
    struct Running {
        PointerEvent onRelease;
        PointerEvent onDrag;
        std::map<std::int32_t, glm::vec3> backupInput;
        bool started = false;
        bool paused = false;
        bool abort = false;
        std::map<TypeEvent, std::int32_t> numInput;
        /// The records waiting for the coming dispatch, one list per kind, in the order the kinds
        /// first occurred since start; lists are emptied, never removed.
        std::vector<std::pair<TypeEvent, std::vector<PointerDataPtr>>> cachedDatas;
    };

    static platform::Routine RunTouchManager(platform::Ref<TouchEventManager> manager);

    std::int32_t CountOf(TypeEvent type) const;
    void ResetAll();
    void UpdateInputsData();
    void Cache(const PointerDataPtr& data);
    void RecordPositions();
    void Dispatch();
    void PointerDown(const PointerDataPtr& data);
    /// A collider the press ray met, flat or solid, where the press would land.
    struct Hit {
        platform::SceneObject* object = nullptr;
        bool trigger = false;
        bool enabled = false;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};
    };
    /// Hands the press to the hits, nearest first, until one takes it (or to every taker, with
    /// `multipleTouch`). With `climbEndsPass`, a hit whose whole ancestry has no taker still counts
    /// as taken.
    void PressPass(const PointerDataPtr& data, const std::vector<Hit>& hits, const platform::Color& gizmo,
                   bool climbEndsPass);
    /// Every enabled target of the object gets the press; true when at least one did.
    bool ProcessTouches(platform::SceneObject& object, const PointerDataPtr& data);
    void Subscribe(ITouchable& target);
    void DrawGizmo(const glm::vec3& from, const glm::vec3& to, const platform::Color& color);

    platform::RunState<Running> _run;
};

} // namespace Tamboro::Tools
