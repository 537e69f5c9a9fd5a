#include "game/level/ObjectGhost.h"

#include "core/CoroutineHolder.h"
#include "game/GhostsData.h"
#include "game/TriggerInteraction.h"
#include "game/TypeRegistrations.h"
#include "game/level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"

#include <functional>

namespace Tamboro::ZibboGloomfen {

void RegisterObjectGhostTypes() {
    platform::RegisterClass<ObjectGhost, FailAble>("Tamboro.ZibboGloomfen.ObjectGhost")
        .Field("hotspot", &ObjectGhost::hotspot)
        .Field("specifyGhost", &ObjectGhost::specifyGhost)
        .Field("idGhost", &ObjectGhost::idGhost)
        .Operation("TriggerGhost", &ObjectGhost::TriggerGhost);
}

namespace {

/// The two spots of a comparison and their ghosts, as they were when it began.
struct ComparedPair {
    platform::Ref<ObjectGhost> first;
    platform::Ref<ObjectGhost> second;
    platform::Ref<Ghost> firstGhost;
    platform::Ref<Ghost> secondGhost;
};

struct LivePair {
    ObjectGhost& first;
    ObjectGhost& second;
    Ghost& firstGhost;
    Ghost& secondGhost;
};

/// A frame job that runs the step once both ghosts are ready; it ends without it once a spot or
/// a ghost has gone (the level's objects went).
void WhenReady(const ComparedPair& pair, std::function<void(const LivePair&)> step) {
    Tools::CoroutineHolder::HoldPoolable(Tools::Poolable::From([pair, step = std::move(step)] {
        ObjectGhost* first = pair.first.get();
        ObjectGhost* second = pair.second.get();
        Ghost* firstGhost = pair.firstGhost.get();
        Ghost* secondGhost = pair.secondGhost.get();
        if (first == nullptr || second == nullptr || firstGhost == nullptr || secondGhost == nullptr) {
            return false;
        }
        // The second is tested first.
        if (!secondGhost->Ready() || !firstGhost->Ready()) {
            return true;
        }
        step({*first, *second, *firstGhost, *secondGhost});
        return false;
    }));
}

template <class T> void WinOrFail(T& first, T& second, bool same) {
    if (same) {
        first.OnWin();
        second.OnWin();
    } else {
        first.OnFail();
        second.OnFail();
    }
}

} // namespace

void ObjectGhost::Awake() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->RegisterGhost(*this);
    }
}

void ObjectGhost::TriggerGhost() {
    if (_run->triggered) {
        // A ghost that is out answers another tap with its own reaction.
        if (_run->ghost) {
            if (auto* reaction = _run->ghost->GetComponent<TriggerInteraction>()) {
                reaction->FireEvent(PressReaction);
            }
        }
        return;
    }
    LevelManager* manager = LevelManager::Instance();
    if (manager == nullptr) {
        return;
    }
    if (!_run->ghost) {
        manager->GetGhost();
    }
    if (!_run->ghost) {
        platform::Log::Error("the hiding spot " + name() + " has no ghost to reveal");
        return;
    }
    if (!manager->GhostSelected(*this)) {
        return;
    }
    _run->triggered = true;
    _run->ghost->transform().root()->sceneObject().SetActive(true);
    _run->ghost->OnTouch();
}

// The hotspot is added in world space, so the spot's own rotation and scale do not turn or stretch
// it.
void ObjectGhost::Init(Ghost& placed) {
    _run->ghost = &placed;
    placed.transform().SetPosition(transform().position() + hotspot);
}

// Gives an empty string when there is no default table or it has no template for idGhost.
std::string ObjectGhost::ChosenGhostName() const {
    GhostsData* table = GhostsData::GetDefaultData();
    platform::SceneObject* prefab = table != nullptr ? table->GetPrefab(idGhost) : nullptr;
    return prefab != nullptr ? prefab->name() : std::string();
}

// Two frame jobs: the ghosts' reveals end, they win or fail; their win or fail animations end,
// the spots follow.
void ObjectGhost::CompareGhost(ObjectGhost& other) {
    const ComparedPair pair{this, &other, _run->ghost, other._run->ghost};
    WhenReady(pair, [pair](const LivePair& ghosts) {
        const bool same = ghosts.firstGhost.Identifier() == ghosts.secondGhost.Identifier();
        WinOrFail(ghosts.firstGhost, ghosts.secondGhost, same);
        WhenReady(pair, [same](const LivePair& spots) {
            WinOrFail(spots.first, spots.second, same);
            if (LevelManager* manager = LevelManager::Instance(); same && manager != nullptr) {
                manager->SelectionWin();
            }
        });
    });
}

void ObjectGhost::OnWin() {
    WinAble::OnWin();
}

// The flag is cleared before the base reacts, so whatever that fires already finds the spot
// selectable.
void ObjectGhost::OnFail() {
    _run->triggered = false;
    FailAble::OnFail();
}

} // namespace Tamboro::ZibboGloomfen
