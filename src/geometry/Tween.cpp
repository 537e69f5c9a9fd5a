/*
 * Computes easing and Bezier values from a progress clamped to [0, 1], and plays them over time as
 * routines. Each public routine wraps a value function in a lambda and hands it to Stepped, which
 * moves the progress by the frame's share of the duration, reports the shaped value and waits a
 * frame. The chosen Stepping decides whether progress rises or falls and whether the step comes
 * before or after the value. Nothing is shared between routines: each keeps its own progress.
 */
#include "geometry/Tween.h"

#include "platform/log/Log.h"
#include "platform/time/Clock.h"

#include <limits>

namespace Tamboro::Utils {
namespace {

// The share of the duration one frame covers; a duration of 0 covers everything in one step.
float StepShare(float duration) {
    // A frame of 0.02 s in a duration of 0.5 s gives 0.04. Infinity pushes the progress past
    // either end at once, and Clamp01 turns it back into 1 or 0.
    return duration > 0.0f ? platform::Time::deltaTime() / duration : std::numeric_limits<float>::infinity();
}

bool HasCallback(const Tween::OnGoing& eventOnGoing) {
    if (!eventOnGoing) {
        platform::Log::Error("Tween: a routine was started without its value callback");
        return false;
    }
    return true;
}

void End(const Tween::OnEnd& eventEnd) {
    if (eventEnd) {
        eventEnd();
    }
}

} // namespace

float Tween::Clamp01(float t) {
    // Written as a negated comparison because NaN fails every comparison; `t < 0.0f` would let NaN
    // through.
    if (!(t >= 0.0f)) {
        return 0.0f;
    }
    return t > 1.0f ? 1.0f : t;
}

// An S-shaped curve, slow at both ends: 0.25 gives 0.0625 / (0.0625 + 0.5625) = 0.1, and 0.5 gives
// 0.5. The divisor never falls below 0.5, so it cannot be zero.
float Tween::EasyOut(float t) {
    const float c = Clamp01(t);
    const float u = 1.0f - c;
    return c * c / (c * c + u * u);
}

// Scales the normalised curve, so min 10 and max 20 at t 0.25 give 11. A max below min simply runs
// downwards.
float Tween::EasyOut(float min, float max, float t) {
    return (max - min) * EasyOut(t) + min;
}

float Tween::Bezier_Linear(float from, float to, float t) {
    const float c = Clamp01(t);
    const float u = 1.0f - c;
    return c * to + u * from;
}

float Tween::Bezier_Linear(float t) {
    return Clamp01(t);
}

// The weights of from, ctrl and to are u², 2cu and c²; at t 0.5 they are 0.25, 0.5 and 0.25. The
// curve is pulled towards ctrl but need not reach it.
float Tween::Bezier_Cubic(float from, float to, float ctrl, float t) {
    const float c = Clamp01(t);
    const float u = 1.0f - c;
    return c * c * to + (u * u * from + 2.0f * c * u * ctrl);
}

// The three-point curve with both ends at 0 and the control at 2: a hump that is 0 at t 0 and 1
// and peaks at 1 for t 0.5.
float Tween::Bezier_Cubic(float t) {
    const float c = Clamp01(t);
    const float u = 1.0f - c;
    return 4.0f * c * u;
}

// At t 0.5 the end points weigh 0.125 each and the control points 0.375 each.
float Tween::Bezier_Quadratic(float from, float to, float ctrl_from, float ctrl_to, float t) {
    const float c = Clamp01(t);
    const float u = 1.0f - c;
    return c * c * c * to + (3.0f * u * c * c * ctrl_to + (u * u * u * from + 3.0f * u * u * c * ctrl_from));
}

glm::vec3 Tween::Bezier_Quadratic(glm::vec3 from, glm::vec3 to, glm::vec3 ctrl_from, glm::vec3 ctrl_to,
                                  float t) {
    return {Bezier_Quadratic(from.x, to.x, ctrl_from.x, ctrl_to.x, t),
            Bezier_Quadratic(from.y, to.y, ctrl_from.y, ctrl_to.y, t),
            Bezier_Quadratic(from.z, to.z, ctrl_from.z, ctrl_to.z, t)};
}

glm::vec2 Tween::Bezier_Quadratic(glm::vec2 from, glm::vec2 to, glm::vec2 ctrl_from, glm::vec2 ctrl_to,
                                  float t) {
    return {Bezier_Quadratic(from.x, to.x, ctrl_from.x, ctrl_to.x, t),
            Bezier_Quadratic(from.y, to.y, ctrl_from.y, ctrl_to.y, t)};
}

// The four-point curve with from fixed at 0 and to at 1, so only the controls shape it.
float Tween::Bezier_Quadratic(float ctrl_from, float ctrl_to, float t) {
    const float c = Clamp01(t);
    const float u = 1.0f - c;
    return c * c * c + (3.0f * u * u * c * ctrl_from + 3.0f * u * c * c * ctrl_to);
}

// Both ends are 0 and the controls are 1 and -1, which gives a wave: about 0.28 at t 0.25, 0 at
// 0.5 and about -0.28 at 0.75.
float Tween::Bezier_Quadratic(float t) {
    const float c = Clamp01(t);
    const float u = 1.0f - c;
    return 3.0f * u * u * c - 3.0f * u * c * c;
}

// With control 1 it rises from 0 to 1, passing 2/3 at t 0.5. The divisor is smallest at s 0.5,
// where it equals control - 0.25, so a control above 0.25 keeps it positive.
float Tween::OutQuad(float t, float control) {
    const float s = 1.0f - Clamp01(t);
    return 1.0f - s * s / (s * s + control - s);
}

// The complement of OutQuad: for the same arguments the two add up to 1, so with control 1 this
// one falls from 1 to 0.
float Tween::InQuad(float t, float control) {
    const float s = 1.0f - Clamp01(t);
    return s * s / (s * s + control - s);
}

// The callbacks and the shape are taken by value because the routine outlives the call that made
// it, and references to a caller's temporaries would dangle after the first wait.
platform::Routine Tween::Stepped(Stepping stepping, Shape shape, float duration, OnGoing eventOnGoing,
                                 OnEnd eventEnd) {
    if (!HasCallback(eventOnGoing)) {
        // Leaves without calling eventEnd, so a caller waiting for the end hears nothing.
        co_return;
    }
    const bool falling = stepping == Stepping::Falling;
    const bool stepFirst = stepping != Stepping::ValueBeforeStep;
    float i = falling ? 1.0f : 0.0f;
    // Values come before the test, so even a zero duration delivers one. With duration 1 and
    // frames of 0.25, Falling reports at 0.75, 0.5, 0.25 and 0, while ValueBeforeStep reports at
    // 0, 0.25, 0.5 and 0.75. A frame time of 0 repeats the same value.
    do {
        if (stepFirst) {
            i += falling ? -StepShare(duration) : StepShare(duration);
        }
        eventOnGoing(shape(Clamp01(i)));
        if (!stepFirst) {
            i += StepShare(duration);
        }
        co_await platform::WaitForNextFrame{};
    } while (GoesOn(stepping, i));
    End(eventEnd);
}

bool Tween::GoesOn(Stepping stepping, float i) {
    switch (stepping) {
    case Stepping::Rising:
        // Landing exactly on 1 goes round once more; the next step overshoots and is clamped, so
        // the end value can be delivered twice.
        return i <= 1.0f;
    case Stepping::Falling:
        return i > 0.0f;
    case Stepping::ValueBeforeStep:
        return i < 1.0f;
    }
    return false;
}

platform::Routine Tween::EasyOut(float duration, OnGoing eventOnGoing, OnEnd eventEnd) {
    return Stepped(
        Stepping::Rising, [](float c) { return EasyOut(c); }, duration, std::move(eventOnGoing),
        std::move(eventEnd));
}

platform::Routine Tween::EasyOut(float min, float max, float duration, OnGoing eventOnGoing, OnEnd eventEnd) {
    return Stepped(
        Stepping::Rising, [min, max](float c) { return min + EasyOut(c) * (max - min); }, duration,
        std::move(eventOnGoing), std::move(eventEnd));
}

// Walks the EasyOut curve backwards, so the reported values fall from near 1 to 0.
platform::Routine Tween::EasyIn(float duration, OnGoing eventOnGoing, OnEnd eventEnd) {
    return Stepped(
        Stepping::Falling, [](float c) { return EasyOut(c); }, duration, std::move(eventOnGoing),
        std::move(eventEnd));
}

// Runs from max towards min: for 0 and 10 with steps of 0.25 the values are 9, 5, 1 and 0.
platform::Routine Tween::EasyIn(float min, float max, float duration, OnGoing eventOnGoing, OnEnd eventEnd) {
    return Stepped(
        Stepping::Falling, [min, max](float c) { return min + EasyOut(c) * (max - min); }, duration,
        std::move(eventOnGoing), std::move(eventEnd));
}

// The last value stops short of `to`; a caller that needs it exactly can set it in eventEnd.
platform::Routine Tween::Bezier_Linear(float from, float to, float duration, OnGoing eventOnGoing,
                                       OnEnd eventEnd) {
    return Stepped(
        Stepping::ValueBeforeStep, [from, to](float c) { return Bezier_Linear(from, to, c); }, duration,
        std::move(eventOnGoing), std::move(eventEnd));
}

platform::Routine Tween::Bezier_Linear(float duration, OnGoing eventOnGoing, OnEnd eventEnd) {
    return Stepped(
        Stepping::ValueBeforeStep, [](float c) { return Bezier_Linear(c); }, duration,
        std::move(eventOnGoing), std::move(eventEnd));
}

platform::Routine Tween::Bezier_Cubic(float from, float to, float controlPoint, float duration,
                                      OnGoing eventOnGoing, OnEnd eventEnd) {
    return Stepped(
        Stepping::ValueBeforeStep,
        [from, to, controlPoint](float c) { return Bezier_Cubic(from, to, controlPoint, c); }, duration,
        std::move(eventOnGoing), std::move(eventEnd));
}

platform::Routine Tween::Bezier_Cubic(float duration, OnGoing eventOnGoing, OnEnd eventEnd) {
    return Stepped(
        Stepping::ValueBeforeStep, [](float c) { return Bezier_Cubic(c); }, duration, std::move(eventOnGoing),
        std::move(eventEnd));
}

platform::Routine Tween::Bezier_Quadratic(float from, float to, float ctrl_from, float ctrl_to,
                                          float duration, OnGoing eventOnGoing, OnEnd eventEnd) {
    return Stepped(
        Stepping::ValueBeforeStep,
        [from, to, ctrl_from, ctrl_to](float c) { return Bezier_Quadratic(from, to, ctrl_from, ctrl_to, c); },
        duration, std::move(eventOnGoing), std::move(eventEnd));
}

platform::Routine Tween::Bezier_Quadratic(float duration, OnGoing eventOnGoing, OnEnd eventEnd) {
    return Stepped(
        Stepping::ValueBeforeStep, [](float c) { return Bezier_Quadratic(c); }, duration,
        std::move(eventOnGoing), std::move(eventEnd));
}

} // namespace Tamboro::Utils
