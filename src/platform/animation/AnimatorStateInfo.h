#pragma once

#include <string_view>

namespace platform {

/// What an animator reports of a layer's current or next state.
struct AnimatorStateInfo {
    /// Hash of the state's name, and of "Layer.State".
    int shortNameHash = 0;
    int fullPathHash = 0;
    /// Seconds one pass takes at the state's speed.
    float length = 0.0f;
    /// Passes played: 0.5 halfway through the first, 2.25 a quarter into the third.
    float normalizedTime = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view name) const;
};

struct AnimatorTransitionInfo {
    float duration = 0.0f;
    /// Share of the blend done, 0 to 1.
    float normalizedTime = 0.0f;
};

/// The 32-bit hash the animator names states by (FNV-1a of the UTF-8 text).
int StringToHash(std::string_view text);

} // namespace platform
