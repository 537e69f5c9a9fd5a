#pragma once

#include "audio/PlayAudio.h"
#include "core/FrameJobHook.h"
#include "core/MonoSingleton.h"
#include "core/Property/MinMaxSlider.h"
#include "game/TriggerInteraction.h"
#include "game/TriggerSelection.h"
#include "game/level/Ghost.h"
#include "game/level/LevelData.h"
#include "game/level/ObjectGhost.h"
#include "platform/object/RunState.h"

#include <deque>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// The rules of one level: it deals the ghost pairs into the registered hiding spots, compares
/// selections, counts won ghosts and fires the progression steps one at a time, each after a
/// walker has reached the end of its path. One lives in each level scene.
class LevelManager : public Tools::MonoSingleton<LevelManager>, public Tools::FrameJobHook {
public:
    struct Tuple {
        std::vector<TriggerSelection> selections;
        /// The threshold, in percent of won ghosts.
        int progression = 0;

        bool Triggered() const { return _run->triggered; }
        void TriggerAll();

    private:
        struct Played {
            bool triggered = false;
        };
        platform::RunState<Played> _run;
    };

    LevelManager();

    std::vector<Tuple> progression;
    std::vector<TriggerSelection> onEndOfLine;
    Tools::PlayAudio select1;
    Tools::PlayAudio select2;
    Tools::Property::MinMaxSlider rangePitchWin;
    Tools::PlayAudio win;

    // The level as it is being played (a copy starts afresh).
    const platform::Ref<LevelData>& data() const { return _run->data; }
    int actualLevel() const { return _run->actualLevel; }
    const std::vector<platform::Ref<ObjectGhost>>& objectGhosts() const { return _run->objectGhosts; }
    std::vector<platform::Ref<platform::SceneObject>>& availableGhosts() { return _run->availableGhosts; }
    /// Ghost copies not yet placed; absent until the first deal.
    const std::optional<std::vector<platform::Ref<Ghost>>>& toDispatch() const { return _run->toDispatch; }
    const platform::Ref<ObjectGhost>& lastSelected() const { return _run->lastSelected; }
    /// No walker of a progression step is on its way.
    bool& lineEnded() { return _run->lineEnded; }

    void RegisterGhost(ObjectGhost& spot);
    void InitLevel(LevelData* levelData, int level);
    void GetGhost();
    bool GhostSelected(ObjectGhost& spot);
    void SelectionWin();
    void SaveProgress();
    void OnEndOfLine();

    int TotalGhosts() const { return static_cast<int>(_run->objectGhosts.size()); }
    int WinGhost() const { return _run->winGhost; }
    /// Won ghosts in percent, truncated; -1 for a level without spots.
    int Percentage() const;
    /// The steps waiting to fire, by index into `progression`.
    const std::deque<std::size_t>& toPlay() const { return _run->toPlay; }
    /// InitLevel has run: the level knows its list and its ghost kinds.
    bool initialised() const { return _run->initialised; }
    /// InitLevel found the level breaking the dealing rules: it deals nothing and is not played.
    bool refused() const { return _run->refused; }
    /// How the registered spots and the kinds the list gives this level break the dealing rules
    /// (an even number of spots, a kind for every pair, fixed spots only for kinds sure to be
    /// dealt, at most two of a kind); empty when they keep them, and every spot then gets a ghost.
    std::vector<std::string> DealingFaults(const LevelData& list, int level) const;

protected:
    void Init() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool RunSteps();
    void QueueReachedSteps();
    void Deal();
    void PlaceFixed();
    void PlaceRandom();

    struct Playing {
        platform::Ref<LevelData> data;
        int actualLevel = 0;
        std::vector<platform::Ref<ObjectGhost>> objectGhosts;
        /// The instance ids of objectGhosts, so a registration is one lookup, not a scan.
        std::unordered_set<int> registeredSpots;
        std::vector<platform::Ref<platform::SceneObject>> availableGhosts;
        std::optional<std::vector<platform::Ref<Ghost>>> toDispatch;
        platform::Ref<ObjectGhost> lastSelected;
        bool lineEnded = true;
        int winGhost = 0;
        bool initialised = false;
        bool refused = false;
        std::deque<std::size_t> toPlay;
    };
    platform::RunState<Playing> _run;
};

} // namespace Tamboro::ZibboGloomfen
