#pragma once

#include "platform/routine/Routine.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Tamboro::Utils {

/// One-dimensional easing and Bezier curves over t in [0, 1], each as a value, a normalised form
/// and a routine that reports the value once a frame for a duration. The curve names are the
/// toolkit's own: `Bezier_Cubic` takes three points and `Bezier_Quadratic` four. Additions keep
/// the order of the formulas so results match bit for bit.
class Tween {
public:
    using OnGoing = std::function<void(float)>;
    using OnEnd = std::function<void()>;

    /// t clamped to [0, 1]; NaN and everything below 0 give 0.
    static float Clamp01(float t);

    static float EasyOut(float t);
    static float EasyOut(float min, float max, float t);
    static float Bezier_Linear(float from, float to, float t);
    static float Bezier_Linear(float t);
    static float Bezier_Cubic(float from, float to, float ctrl, float t);
    static float Bezier_Cubic(float t);
    static float Bezier_Quadratic(float from, float to, float ctrl_from, float ctrl_to, float t);
    static glm::vec3 Bezier_Quadratic(glm::vec3 from, glm::vec3 to, glm::vec3 ctrl_from, glm::vec3 ctrl_to,
                                      float t);
    static glm::vec2 Bezier_Quadratic(glm::vec2 from, glm::vec2 to, glm::vec2 ctrl_from, glm::vec2 ctrl_to,
                                      float t);
    static float Bezier_Quadratic(float ctrl_from, float ctrl_to, float t);
    static float Bezier_Quadratic(float t);
    static float OutQuad(float t, float control);
    static float InQuad(float t, float control);

    // The routines, returned unstarted. Each step adds the frame's game time over `duration`; a
    // duration of 0 or less delivers one value and ends. Without `eventOnGoing` the routine logs an
    // error and ends at once; `eventEnd` may be empty.
    static platform::Routine EasyOut(float duration, OnGoing eventOnGoing, OnEnd eventEnd);
    static platform::Routine EasyOut(float min, float max, float duration, OnGoing eventOnGoing,
                                     OnEnd eventEnd);
    static platform::Routine EasyIn(float duration, OnGoing eventOnGoing, OnEnd eventEnd);
    static platform::Routine EasyIn(float min, float max, float duration, OnGoing eventOnGoing,
                                    OnEnd eventEnd);
    static platform::Routine Bezier_Linear(float from, float to, float duration, OnGoing eventOnGoing,
                                           OnEnd eventEnd);
    static platform::Routine Bezier_Linear(float duration, OnGoing eventOnGoing, OnEnd eventEnd);
    static platform::Routine Bezier_Cubic(float from, float to, float controlPoint, float duration,
                                          OnGoing eventOnGoing, OnEnd eventEnd);
    static platform::Routine Bezier_Cubic(float duration, OnGoing eventOnGoing, OnEnd eventEnd);
    static platform::Routine Bezier_Quadratic(float from, float to, float ctrl_from, float ctrl_to,
                                              float duration, OnGoing eventOnGoing, OnEnd eventEnd);
    static platform::Routine Bezier_Quadratic(float duration, OnGoing eventOnGoing, OnEnd eventEnd);

private:
    using Shape = std::function<float(float)>;
    enum class Stepping {
        // The step comes before each value; the end value is delivered, the end follows a frame later.
        Rising,
        // From 1 down, the step before each value; the start value is delivered last.
        Falling,
        // The start value first; the value at 1 is never delivered.
        ValueBeforeStep,
    };
    static platform::Routine Stepped(Stepping stepping, Shape shape, float duration, OnGoing eventOnGoing,
                                     OnEnd eventEnd);
    static bool GoesOn(Stepping stepping, float i);
};

} // namespace Tamboro::Utils
