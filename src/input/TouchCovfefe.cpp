/*
 * Plays short rotation, scale and translation effects on an object around the pose it had at
 * Awake. StartCase starts a routine for an effect, Run adds up frame time, and ApplyAt turns the
 * elapsed share into a value written to the transform. Each kind of movement has one routine slot,
 * so different kinds run side by side while a new effect replaces a running one of its own kind.
 * Awake has to run first, because the effects and ClampEnd read the pose it stores.
 */
#include "input/TouchCovfefe.h"

#include "core/CoroutineHolder.h"
#include "input/TypeRegistrations.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Clock.h"

#include <cmath>
#include <string>

namespace Tamboro::Tools {
namespace {

constexpr float Pi = 3.1415927f;

} // namespace

// A fading spring that starts at to and settles towards from: at time 0 both factors are 1. From 0
// to 10 with one movement, time 0.5 gives about 10 * 0.083 * -0.80 = -0.67. At time 1 the factor
// 2.7^-5 leaves at most 0.7% of the distance.
float TouchCovfefe::Bounce(float from, float to, float time, std::int32_t mouvements) {
    // The base is 2.7, not e: the springs were tuned with it.
    return from + (to - from) * std::pow(2.7f, time / -0.2f) *
                      std::cos(static_cast<float>(mouvements) * 10.0f * time * time);
}

glm::vec3 TouchCovfefe::Bounce(const glm::vec3& from, const glm::vec3& to, float time,
                               std::int32_t mouvements) {
    return {Bounce(from.x, to.x, time, mouvements), Bounce(from.y, to.y, time, mouvements),
            Bounce(from.z, to.z, time, mouvements)};
}

float TouchCovfefe::FullControle(float from, float to, float time, std::int32_t movements) {
    return from +
           ((to - from) - (to - from) * time) * std::sin(2.0f * time * Pi * static_cast<float>(movements));
}

glm::vec3 TouchCovfefe::FullControle(const glm::vec3& from, const glm::vec3& to, float time,
                                     std::int32_t movements) {
    return {FullControle(from.x, to.x, time, movements), FullControle(from.y, to.y, time, movements),
            FullControle(from.z, to.z, time, movements)};
}

void TouchCovfefe::Awake() {
    const platform::Transform& self = transform();
    // Only the z angle is kept; the rotation effect and ClampEnd write x and y as 0.
    _loaded->_initialOrientation = self.eulerAngles().z;
    _loaded->_initialScale = self.localScale();
    _loaded->_initialPosition = self.localPosition();
    if (startOnAwake) {
        for (const Data& data : effects) {
            StartCase(data);
        }
    }
}

void TouchCovfefe::StartCase(std::int32_t caseID) {
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (caseID < 0 || static_cast<std::size_t>(caseID) >= effects.size()) {
        platform::Log::Error("TouchCovfefe on " + name() + ": no effect " + std::to_string(caseID) +
                             " among " + std::to_string(effects.size()));
        return;
    }
    StartCase(effects[static_cast<std::size_t>(caseID)]);
}

void TouchCovfefe::StartCase(const Data& data) {
    // Indexed by the enum's value, so the array needs a slot for each movement. Two routines of
    // one kind would overwrite each other's values every frame.
    platform::RoutineHandle& slot = _loaded->_coroutines[static_cast<std::size_t>(data.movement)];
    if (slot.IsRunning()) {
        if (CoroutineHolder* holder = CoroutineHolder::Instance()) {
            holder->StopRoutine(slot);
        }
    }
    slot = CoroutineHolder::HoldCoroutine(Run(platform::Ref<TouchCovfefe>(this), data));
}

// Static, with its arguments taken by value, because the routine is held outside this object and
// can outlive it. The copy of data also keeps a running effect unchanged when effects is edited.
platform::Routine TouchCovfefe::Run(platform::Ref<TouchCovfefe> owner, Data data) {
    float elapsed = 0.0f;
    do {
        elapsed += platform::Time::deltaTime();
        // Fetched anew after each wait, since the object may have been freed in between.
        TouchCovfefe* self = owner.get();
        if (self == nullptr) {
            co_return;
        }
        self->ApplyAt(data, elapsed);
        co_await platform::WaitForEndOfFrame{};
    } while (elapsed < data.time);
}

void TouchCovfefe::ApplyAt(const Data& data, float elapsed) {
    platform::Transform& self = transform();
    const Loaded& at = *_loaded;
    // A spent (or timeless) effect restores its kind exactly.
    const bool over = !(elapsed <= data.time) || data.time <= 0.0f;
    // The share of the effect's time that has passed. Zero or negative times count as over, which
    // also keeps them out of the division.
    const float n = over ? 1.0f : elapsed / data.time;
    // The maxima are absolute values, not offsets: a rest scale of 1 with a maximum of 1.2 swings
    // by at most 0.2.
    switch (data.movement) {
    case EMovement::rotation:
        self.SetEulerAngles({0.0f, 0.0f,
                             over ? at._initialOrientation
                                  : Bounce(at._initialOrientation, data.valueMaxF, n, data.movementQt)});
        break;
    case EMovement::scale:
        if (over) {
            self.SetLocalScale(at._initialScale);
        } else {
            self.SetLocalScale({FullControle(at._initialScale.x, data.valueMax.x, n, data.movementQt),
                                FullControle(at._initialScale.y, data.valueMax.y, n, data.movementQt),
                                at._initialScale.z});
        }
        break;
    case EMovement::translation:
        self.SetLocalPosition(
            over ? at._initialPosition
                 : Bounce(at._initialPosition, glm::vec3(data.valueMax, 0.0f), n, data.movementQt));
        break;
    }
}

// Puts the whole stored pose back at once but stops no routine, so one still running writes over
// it at its next step.
void TouchCovfefe::ClampEnd() {
    platform::Transform& self = transform();
    self.SetEulerAngles({0.0f, 0.0f, _loaded->_initialOrientation});
    self.SetLocalScale(_loaded->_initialScale);
    self.SetLocalPosition(_loaded->_initialPosition);
}

namespace {
// StartCase is overloaded, and the typed pointer picks the version taking an index for the
// registration below.
void (TouchCovfefe::*const startByIndex)(std::int32_t) = &TouchCovfefe::StartCase;
} // namespace

void RegisterTouchCovfefeTypes() {
    platform::RegisterEnum<TouchCovfefe::EMovement>("Tamboro.Tools.TouchCovfefe.EMovement",
                                                    {{"rotation", TouchCovfefe::EMovement::rotation},
                                                     {"scale", TouchCovfefe::EMovement::scale},
                                                     {"translation", TouchCovfefe::EMovement::translation}});
    platform::RegisterRecord<TouchCovfefe::Data>("Tamboro.Tools.TouchCovfefe.Data")
        .Field("movement", &TouchCovfefe::Data::movement)
        .Field("valueMax", &TouchCovfefe::Data::valueMax)
        .Field("valueMaxF", &TouchCovfefe::Data::valueMaxF)
        .Field("time", &TouchCovfefe::Data::time)
        .Field("movementQt", &TouchCovfefe::Data::movementQt);
    platform::RegisterClass<TouchCovfefe, platform::Behaviour>("Tamboro.Tools.TouchCovfefe")
        .Field("effects", &TouchCovfefe::effects)
        .Field("startOnAwake", &TouchCovfefe::startOnAwake)
        .Operation("StartCase", startByIndex)
        .Operation("Stop", &TouchCovfefe::Stop);
}

} // namespace Tamboro::Tools
