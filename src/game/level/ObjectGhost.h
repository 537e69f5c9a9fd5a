#pragma once

#include "game/level/FailAble.h"
#include "game/level/Ghost.h"
#include "platform/object/RunState.h"

#include <glm/glm.hpp>
#include <string>

namespace Tamboro::ZibboGloomfen {

/// A hiding spot. It registers with its level's manager when it wakes; a selection (from a scene
/// event list) reveals its ghost, dealing the level's ghosts on the first one.
class ObjectGhost : public FailAble {
public:
    /// The id of the reaction a revealed ghost's TriggerInteraction fires at another tap (a
    /// springy swing), as the ghost templates name it.
    static constexpr const char* PressReaction = "press";

    /// From the spot's position to where its ghost is placed, in world space.
    glm::vec3 hotspot{0.0f};
    bool specifyGhost = false;
    std::string idGhost;

    /// Selected and not failed since.
    bool triggered() const { return _run->triggered; }

    void Awake() override;

    void TriggerGhost();
    void Init(Ghost& placed);
    void CompareGhost(ObjectGhost& other);
    bool SpecifyGhost() const { return specifyGhost; }
    /// The object name of the template of kind `idGhost` in the default ghost table.
    std::string ChosenGhostName() const;
    Ghost* GetGhost() const { return _run->ghost.get(); }

    void OnWin() override;
    void OnFail() override;

private:
    struct Placed {
        platform::Ref<Ghost> ghost;
        bool triggered = false;
    };
    platform::RunState<Placed> _run;
};

} // namespace Tamboro::ZibboGloomfen
