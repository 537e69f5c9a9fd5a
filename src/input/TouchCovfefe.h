#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/routine/Routine.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace Tamboro::Tools {

/// A short, springy answer to a touch: the object swings about its depth axis, pulses in size or
/// jumps to an offset and settles back, each a damped oscillation over a set time. One effect of
/// each kind runs at a time (starting a kind again restarts it); the effects run on the shared
/// holder, so they finish even while the object is switched off.
class TouchCovfefe : public platform::Behaviour {
public:
    enum class EMovement { rotation = 0, scale = 1, translation = 2 };

    struct Data {
        EMovement movement = EMovement::rotation;
        /// scale: the extreme local scale (x, y); translation: the local position jumped to.
        glm::vec2 valueMax{0.0f};
        /// rotation: the angle about the depth axis swung to, in degrees.
        float valueMaxF = 0.0f;
        /// Seconds.
        float time = 0.0f;
        /// Oscillations.
        std::int32_t movementQt = 1;
    };

    std::vector<Data> effects;
    bool startOnAwake = false;

    void Awake() override;
    void OnEnable() override { ClampEnd(); }

    void StartCase(std::int32_t caseID);
    void StartCase(const Data& data);
    /// Snaps the object back to how it was loaded for this frame; running effects go on.
    void Stop() { ClampEnd(); }

    static float Bounce(float from, float to, float time, std::int32_t mouvements);
    static glm::vec3 Bounce(const glm::vec3& from, const glm::vec3& to, float time, std::int32_t mouvements);
    static float FullControle(float from, float to, float time, std::int32_t movements);
    static glm::vec3 FullControle(const glm::vec3& from, const glm::vec3& to, float time,
                                  std::int32_t movements);

private:
    static platform::Routine Run(platform::Ref<TouchCovfefe> owner, Data data);
    void ApplyAt(const Data& data, float elapsed);
    void ClampEnd();

    // Taken when loaded; handles to the routine of each kind.
    struct Loaded {
        float _initialOrientation = 0.0f;
        glm::vec3 _initialPosition{0.0f};
        glm::vec3 _initialScale{1.0f};
        std::array<platform::RoutineHandle, 3> _coroutines;
    };
    platform::RunState<Loaded> _loaded;
};

} // namespace Tamboro::Tools
