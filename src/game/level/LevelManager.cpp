/*
 * Runs one level from dealing to the saved win, with all play state held in _run. Spots register
 * first, because InitLevel checks the dealing rules and computes percentages from their number.
 * GetGhost then deals pairs and places them, GhostSelected matches up two selections, and
 * SelectionWin counts a found pair and queues the progression steps it reaches. RunSteps takes
 * steps from that queue, one for each end of line reported through OnEndOfLine. A refused level
 * stops in InitLevel, so it has no queue, no job and no deal.
 */
#include "game/level/LevelManager.h"

#include "core/CoroutineHolder.h"
#include "game/TriggerInteraction.h"
#include "game/TypeRegistrations.h"
#include "game/level/ButtonStoryStatus.h"
#include "game/level/RefusedLevels.h"
#include "game/level/ZibboSelection.h"
#include "game/path/LineFollower.h"
#include "game/save/SaveManager.h"
#include "platform/log/Log.h"
#include "platform/object/Instantiate.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Random.h"

#include <algorithm>
#include <map>
#include <set>

namespace Tamboro::ZibboGloomfen {

void RegisterLevelManagerTypes() {
    platform::RegisterRecord<LevelManager::Tuple>("Tamboro.ZibboGloomfen.LevelManager.Tuple")
        .Field("selections", &LevelManager::Tuple::selections)
        .Field("progression", &LevelManager::Tuple::progression);
    platform::RegisterClass<LevelManager, Tools::MonoSingletonBase>("Tamboro.ZibboGloomfen.LevelManager")
        .Field("progression", &LevelManager::progression)
        .Field("onEndOfLine", &LevelManager::onEndOfLine)
        .Field("select1", &LevelManager::select1)
        .Field("select2", &LevelManager::select2)
        .Field("rangePitchWin", &LevelManager::rangePitchWin)
        .Field("win", &LevelManager::win)
        .Operation("OnEndOfLine", &LevelManager::OnEndOfLine)
        .Operation("GetGhost", &LevelManager::GetGhost)
        .Operation("SelectionWin", &LevelManager::SelectionWin)
        .Operation("SaveProgress", &LevelManager::SaveProgress);
}

namespace {

Tools::Property::MinMaxSlider DefaultPitchRange() {
    Tools::Property::MinMaxSlider range;
    range.limitMin = -3.0f;
    range.limitMax = 3.0f;
    range.min = 0.9f;
    range.max = 1.2f;
    return range;
}

} // namespace

// The flag is set before anything fires, so a call made again from within a selection returns at
// once. Nothing here clears it, so a step fires once however often it is queued.
void LevelManager::Tuple::TriggerAll() {
    if (_run->triggered) {
        return;
    }
    _run->triggered = true;
    FireAll(selections);
}

LevelManager::LevelManager() : rangePitchWin(DefaultPitchRange()) {}

void LevelManager::Init() {
    _run->objectGhosts.clear();
    _run->registeredSpots.clear();
    _run->winGhost = 0;
    _run->lastSelected = nullptr;
}

// The manager hears every path follower's end of line while it is enabled.
void LevelManager::OnEnable() {
    Utils::LineFollower::ListenToEnds(*this, [this] { OnEndOfLine(); });
}

void LevelManager::OnDisable() {
    Utils::LineFollower::StopListening(*this);
}

// Only an id not seen before adds a spot. A spot listed twice would raise TotalGhosts and so
// distort both the number of pairs and the percentage.
void LevelManager::RegisterGhost(ObjectGhost& spot) {
    if (_run->registeredSpots.insert(spot.instanceId()).second) {
        _run->objectGhosts.emplace_back(&spot);
    }
}

// Multiplying before dividing keeps the integer result useful: 2 won of 6 is 200 / 6 = 33, while 2
// / 6 would already be 0. The -1 avoids a division by zero and stays below every threshold of 0 or
// more.
int LevelManager::Percentage() const {
    if (TotalGhosts() == 0) {
        return -1;
    }
    return _run->winGhost * 100 / TotalGhosts();
}

// Queues every step whose threshold is met, including those queued or fired before; RunSteps drops
// the ones already fired. The order is that of the progression list, not of the thresholds.
void LevelManager::QueueReachedSteps() {
    for (std::size_t i = 0; i < progression.size(); ++i) {
        if (Percentage() >= progression[i].progression) {
            _run->toPlay.push_back(i);
        }
    }
}

// A null list leaves no kinds to deal and skips the rule check, but the steps are still queued and
// the job still starts. Steps with threshold 0 are reached at once when the level has spots.
void LevelManager::InitLevel(LevelData* levelData, int level) {
    _run->actualLevel = level;
    _run->data = levelData;
    _run->availableGhosts.clear();
    if (levelData != nullptr) {
        for (platform::SceneObject* prefab : levelData->GetGhostsLevel(level)) {
            _run->availableGhosts.emplace_back(prefab);
        }
    }
    _run->initialised = true;
    if (levelData != nullptr) {
        if (const auto faults = DealingFaults(*levelData, level); !faults.empty()) {
            std::string why;
            for (const std::string& fault : faults) {
                why += (why.empty() ? "" : "; ") + fault;
            }
            RefusedLevels::Refuse(levelData->GetLevel(level), why);
            _run->refused = true;
            return;
        }
    }
    QueueReachedSteps();
    // Bound to this manager: the job goes with it when the level scene is left.
    Tools::CoroutineHolder::HoldPoolable(Tools::Poolable::Of<&LevelManager::RunSteps>(this));
}

// Waits until a line has ended and a step is queued, then fires at most one step per call. With
// thresholds 0 and 50 and four spots, step 0 is queued at the start; the first pair queues 0 and
// 1, and here 0 is dropped as fired and 1 is played.
bool LevelManager::RunSteps() {
    if (!_run->lineEnded || _run->toPlay.empty()) {
        return true;
    }
    while (!_run->toPlay.empty() && progression[_run->toPlay.front()].Triggered()) {
        _run->toPlay.pop_front();
    }
    if (!_run->toPlay.empty()) {
        // Cleared before the step fires, so an end of line reported during TriggerAll is kept and
        // does not get overwritten.
        _run->lineEnded = false;
        const std::size_t step = _run->toPlay.front();
        _run->toPlay.pop_front();
        progression[step].TriggerAll();
    }
    return true;
}

// Spots must be registered before this is asked. Five spots make two pairs and an odd-number
// fault; six spots with two kinds lack a kind for the third pair.
std::vector<std::string> LevelManager::DealingFaults(const LevelData& list, int level) const {
    std::vector<std::string> faults;
    const int spots = TotalGhosts();
    const auto kinds = list.GetGhostsLevel(level);
    const int pairs = spots / 2;
    if (spots % 2 != 0) {
        faults.push_back("has " + std::to_string(spots) + " hiding spots; a level needs an even number");
    }
    if (static_cast<int>(kinds.size()) < pairs) {
        faults.push_back("deals " + std::to_string(kinds.size()) + " ghost kinds to " +
                         std::to_string(pairs) + " pairs");
    }
    std::set<std::string> kindNames;
    // Kinds are compared by template name because Deal gives that name to each ghost and
    // PlaceFixed searches by it.
    for (const platform::SceneObject* kind : kinds) {
        kindNames.insert(kind->name());
    }
    std::map<std::string, int> fixed;
    for (const auto& entry : _run->objectGhosts) {
        const ObjectGhost* spot = entry.get();
        if (spot == nullptr || !spot->SpecifyGhost()) {
            continue;
        }
        const std::string kind = spot->ChosenGhostName();
        // A fixed kind is sure to be dealt only when the level deals every kind it has.
        if (kindNames.count(kind) == 0 || static_cast<int>(kinds.size()) > pairs) {
            faults.push_back(spot->name() + " holds \"" + spot->idGhost + "\", which may not be dealt");
        } else if (++fixed[kind] == 3) {
            // Testing for exactly 3 reports a kind once, at the third spot that asks for it; a
            // fourth adds no further fault.
            faults.push_back(spot->name() + " holds \"" + spot->idGhost +
                             "\", whose two ghosts other spots hold");
        }
    }
    return faults;
}

// Deals on the first call only; PlaceRandom empties the list, so later calls have nothing to
// place. It must come after InitLevel: without kinds the first call would store an empty deal and
// use up the only chance. Fixed spots go first, or a random spot could take the ghost they need.
void LevelManager::GetGhost() {
    if (_run->refused) {
        return;
    }
    if (!_run->toDispatch) {
        Deal();
    }
    PlaceFixed();
    PlaceRandom();
}

// Kinds are drawn without repeats: min(spots / 2, kinds) pairs.
void LevelManager::Deal() {
    auto& made = _run->toDispatch.emplace();
    std::vector<int> picked;
    const int kinds = static_cast<int>(_run->availableGhosts.size());
    // The bound on kinds also ends the redraw loop below: when pair i is drawn, only i indices are
    // taken, so at least one is free. Six spots and five kinds give three pairs.
    for (int i = 0; i < TotalGhosts() / 2 && i < kinds; ++i) {
        int index = 0;
        do {
            index = platform::Random::Range(0, kinds);
        } while (std::find(picked.begin(), picked.end(), index) != picked.end());
        picked.push_back(index);
        platform::SceneObject* prefab = _run->availableGhosts[static_cast<std::size_t>(index)].get();
        if (prefab == nullptr) {
            continue;
        }
        // The template's instance id is its kind's identity: equal for both copies, unique per kind.
        const int identity = prefab->instanceId();
        for (int copy = 0; copy < 2; ++copy) {
            platform::SceneObject* instance = platform::Instantiate(*prefab);
            instance->SetActive(false);
            Ghost* ghost = instance->GetComponentInChildren<Ghost>(true);
            if (ghost == nullptr) {
                platform::Log::Error("the ghost template " + prefab->name() + " has no Ghost component");
                continue;
            }
            ghost->sceneObject().SetName(prefab->name());
            ghost->Identifier(identity);
            made.emplace_back(ghost);
        }
    }
}

// A fixed spot takes one copy of its kind and the other copy stays pending for another spot. If no
// copy is found the spot stays without a ghost, since PlaceRandom passes over fixed spots.
void LevelManager::PlaceFixed() {
    auto& pending = _run->toDispatch.value();
    for (const auto& entry : _run->objectGhosts) {
        ObjectGhost* spot = entry.get();
        if (spot == nullptr || !spot->SpecifyGhost()) {
            continue;
        }
        const std::string wanted = spot->ChosenGhostName();
        const auto found =
            std::find_if(pending.begin(), pending.end(), [&](const platform::Ref<Ghost>& ghost) {
                return ghost && ghost->sceneObject().name() == wanted;
            });
        if (found != pending.end()) {
            // The pointer is taken before the erase, which invalidates the iterator.
            Ghost* ghost = found->get();
            pending.erase(found);
            spot->Init(*ghost);
        }
    }
}

// Ghosts are drawn at random while free spots are filled in registration order. With four spots
// and the second one fixed, PlaceFixed has used one ghost and the other three go to the first,
// third and fourth.
void LevelManager::PlaceRandom() {
    auto& pending = _run->toDispatch.value();
    std::size_t next = 0;
    auto isFixed = [this](std::size_t index) {
        const ObjectGhost* spot = _run->objectGhosts[index].get();
        return spot != nullptr && spot->SpecifyGhost();
    };
    while (!pending.empty()) {
        const int drawn = platform::Random::Range(0, static_cast<int>(pending.size()));
        Ghost* ghost = pending[static_cast<std::size_t>(drawn)].get();
        // Removed before any check can skip the rest, so each pass shortens the list and the loop
        // ends even when no spot is free.
        pending.erase(pending.begin() + drawn);
        while (next < _run->objectGhosts.size() && isFixed(next)) {
            ++next;
        }
        if (next >= _run->objectGhosts.size()) {
            platform::Log::Error("more ghosts than free hiding spots: the level breaks its own rules");
            continue;
        }
        ObjectGhost* spot = _run->objectGhosts[next].get();
        if (ghost != nullptr && spot != nullptr) {
            spot->Init(*ghost);
        }
        ++next;
    }
}

// The first selection is remembered, the second is compared with it. False comes back only when
// the remembered spot is selected again, and it then stays remembered.
bool LevelManager::GhostSelected(ObjectGhost& spot) {
    if (!_run->lastSelected) {
        _run->lastSelected = &spot;
        select1.Play(spot.transform().position(), &spot.sceneObject());
        return true;
    }
    if (_run->lastSelected.get() == &spot) {
        return false;
    }
    ObjectGhost* first = _run->lastSelected.get();
    select2.Play(first->transform().position(), &first->sceneObject());
    first->CompareGhost(spot);
    // Cleared after the comparison, so code reached from it still sees the first spot; the next
    // selection starts a new pair.
    _run->lastSelected = nullptr;
    return true;
}

// The pitch is taken before the pair is counted, so with six spots it is evaluated at 0, then
// 0.33. The last pair saves the progress instead of playing the win sound. Steps are queued after
// the count so that they see the new percentage.
void LevelManager::SelectionWin() {
    win.Pitch(rangePitchWin.Evaluate(static_cast<float>(Percentage()) / 100.0f));
    _run->winGhost += 2;
    if (Percentage() != 100) {
        win.Play(transform().position(), &sceneObject());
    } else {
        SaveProgress();
        ButtonStoryStatus::GameAdded() = true;
    }
    QueueReachedSteps();
}

void LevelManager::SaveProgress() {
    const LevelData* list = _run->data.get();
    // An empty list must stop here, because the clamp below needs an upper bound of at least 0.
    if (list == nullptr || list->levels.empty()) {
        platform::Log::Error("the level has no level list to record its progress in");
        return;
    }
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) {
        return;
    }
    const auto& levels = list->levels;
    const int count = static_cast<int>(levels.size());
    const int index = std::clamp(_run->actualLevel, 0, count - 1);
    // One write: a kill or a full disk cannot leave the level won and the next one locked.
    std::vector<std::pair<std::string, EActStatus>> statuses = {
        {levels[static_cast<std::size_t>(index)].scene, EActStatus::WIN}};
    // The last level has no successor to open: with three levels, index 2 records only its own
    // win.
    if (index < count - 1) {
        statuses.emplace_back(levels[static_cast<std::size_t>(index) + 1].scene, EActStatus::AVAILABLE);
    }
    save->SetLevelStatuses(statuses);
    ZibboSelection::Remember(_run->actualLevel);
}

// Fires nothing from the queue itself; it sets the flag that lets RunSteps play the next step on
// its following run.
void LevelManager::OnEndOfLine() {
    _run->lineEnded = true;
    FireAll(onEndOfLine);
}

} // namespace Tamboro::ZibboGloomfen
