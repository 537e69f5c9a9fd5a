#include "game/level/ObjectGhost.h"

#include "core/CoroutineHolder.h"
#include "game/GhostsData.h"
#include "game/TriggerInteraction.h"
#include "game/TypeRegistrations.h"
#include "game/level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {

void RegisterObjectGhostTypes() {
    platform::RegisterClass<ObjectGhost, FailAble>("Tamboro.ZibboGloomfen.ObjectGhost")
        .Field("hotspot", &ObjectGhost::hotspot)
        .Field("specifyGhost", &ObjectGhost::specifyGhost)
        .Field("idGhost", &ObjectGhost::idGhost)
        .Operation("TriggerGhost", &ObjectGhost::TriggerGhost);
}

namespace {

bool BothReady(const platform::Ref<Ghost>& first, const platform::Ref<Ghost>& second) {
    // The second is tested first.
    return second->Ready() && first->Ready();
}

} // namespace

void ObjectGhost::Awake() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->RegisterGhost(*this);
    }
}

void ObjectGhost::TriggerGhost() {
    if (_run->triggered) {
        // A ghost that is out answers another tap with its own "press" reaction (a springy swing).
        if (_run->ghost) {
            if (auto* reaction = _run->ghost->GetComponent<TriggerInteraction>()) {
                reaction->FireEvent("press");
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

void ObjectGhost::Init(Ghost& placed) {
    _run->ghost = &placed;
    placed.transform().SetPosition(transform().position() + hotspot);
}

std::string ObjectGhost::ChosenGhostName() const {
    GhostsData* table = GhostsData::GetDefaultData();
    platform::SceneObject* prefab = table != nullptr ? table->GetPrefab(idGhost) : nullptr;
    return prefab != nullptr ? prefab->name() : std::string();
}

// Both frame jobs end on their own once the level's objects are gone.
void ObjectGhost::CompareGhost(ObjectGhost& other) {
    platform::Ref<ObjectGhost> first(this);
    platform::Ref<ObjectGhost> second(&other);
    platform::Ref<Ghost> firstGhost = _run->ghost;
    platform::Ref<Ghost> secondGhost = other._run->ghost;
    Tools::CoroutineHolder::HoldPoolable(Tools::Poolable::From([=] {
        if (!first || !second || !firstGhost || !secondGhost) {
            return false;
        }
        if (!BothReady(firstGhost, secondGhost)) {
            return true;
        }
        const bool same = firstGhost->Identifier() == secondGhost->Identifier();
        if (same) {
            firstGhost->OnWin();
            secondGhost->OnWin();
        } else {
            firstGhost->OnFail();
            secondGhost->OnFail();
        }
        Tools::CoroutineHolder::HoldPoolable(Tools::Poolable::From([=] {
            if (!first || !second || !firstGhost || !secondGhost) {
                return false;
            }
            if (!BothReady(firstGhost, secondGhost)) {
                return true;
            }
            ObjectGhost* firstSpot = first.get();
            ObjectGhost* secondSpot = second.get();
            if (same) {
                firstSpot->OnWin();
                secondSpot->OnWin();
                if (LevelManager* manager = LevelManager::Instance()) {
                    manager->SelectionWin();
                }
            } else {
                firstSpot->OnFail();
                secondSpot->OnFail();
            }
            return false;
        }));
        return false;
    }));
}

void ObjectGhost::OnWin() {
    WinAble::OnWin();
}

void ObjectGhost::OnFail() {
    _run->triggered = false;
    FailAble::OnFail();
}

} // namespace Tamboro::ZibboGloomfen
