#pragma once

namespace platform {

/// Whether this frame moved anything that has an end: a clip or state that does not loop, a blend
/// between states, a walk, a tween, a person's input. What moves without an end (a looping glow, a
/// sway) is ambient and raises nothing, so a program whose frames stay ambient for a while may
/// show them at a lower rate. Everything that moves towards an end calls `NoteOneShot` each frame
/// it moves; one that forgets is only shown at the ambient rate.
class Motion {
public:
    static void NoteOneShot() { _oneShot = true; }
    /// Whether a one-shot motion was noted since the last call, which clears it.
    static bool TakeOneShot() {
        const bool noted = _oneShot;
        _oneShot = false;
        return noted;
    }

private:
    // The main thread's only.
    static inline bool _oneShot = false;
};

} // namespace platform
