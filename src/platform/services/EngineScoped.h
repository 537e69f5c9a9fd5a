#pragma once

#include <functional>

namespace platform {

/// State that lives outside any engine object (a class's registry, cache or flag) yet belongs to
/// the engine running. Its keeper registers how to forget it, and each engine forgets it all as it
/// shuts down, so the next engine in the same process starts as a fresh program does.
class EngineScoped {
public:
    /// Meant for a static initialiser; answers true.
    static bool Register(std::function<void()> forget);
    /// Called by the engine once everything of it is gone.
    static void ForgetAll();
};

} // namespace platform
