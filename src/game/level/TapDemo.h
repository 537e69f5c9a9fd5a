#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/object/SceneObject.h"

#include <glm/glm.hpp>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// Shows a child who cannot read what to do, the first times a level is played (until it is
/// won): once the level is open, `hand` glides to one hiding spot and taps it, then to another
/// and taps it, each tap wiggling the spot with `triggerId`, and goes. It reveals nothing; the
/// child's first press or key sends it away at once.
class TapDemo : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> hand;
    /// Seconds after the level opens before the hand comes.
    float delay = 1.0f;
    /// Seconds of each glide.
    float travel = 0.9f;
    /// Seconds of each tap.
    float press = 0.5f;
    /// From the tip of the hand's finger to the centre of its picture, in world units.
    glm::vec2 tip{0.0f, -0.72f};
    std::string triggerId = "hint";

    TapDemo() = default;
    TapDemo(const TapDemo& other) = default;

    /// The hand has shown both taps, or was sent away.
    bool done() const { return _state->done; }
    /// Taps shown so far.
    int tapsShown() const { return _state->taps; }

    void Update() override;

private:
    struct State {
        bool started = false;
        bool done = false;
        float time = 0.0f;
        int taps = 0;
        std::vector<glm::vec2> path;
    };

    bool Begin();
    void Finish();
    void Place(glm::vec2 tipAt, float squash);

    platform::RunState<State> _state;
};

} // namespace Tamboro::ZibboGloomfen
