#pragma once

#include "game/level/Ghost.h"
#include "game/level/LevelManager.h"
#include "game/level/ObjectGhost.h"
#include "support/EngineFixture.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// A level built in code: a manager, hiding spots and ghost templates (detached trees, as the
/// ghost table's templates are).
class LevelTestScene : public testing_support::EngineFixture {
public:
    LevelManager* manager = nullptr;
    std::vector<ObjectGhost*> spots;
    std::vector<std::unique_ptr<platform::SceneObject>> kinds;

    void Build(int spotCount, int kindCount) {
        manager = CreateObject("Level")->AddComponent<LevelManager>();
        for (int i = 0; i < kindCount; ++i) {
            auto kind = platform::SceneObject::CreateDetached("ghost_" + std::to_string(i));
            kind->AddComponent<Ghost>();
            kinds.push_back(std::move(kind));
        }
        for (int i = 0; i < spotCount; ++i) {
            platform::SceneObject* spot = CreateObject("spot_" + std::to_string(i));
            spot->transform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
            spots.push_back(spot->AddComponent<ObjectGhost>());
        }
        for (const auto& kind : kinds) {
            manager->availableGhosts().emplace_back(kind.get());
        }
    }

    /// The ghost behind a spot; a test that asks for one where none was placed fails loudly.
    static Ghost& GhostOf(const ObjectGhost* spot) {
        Ghost* ghost = spot != nullptr ? spot->GetGhost() : nullptr;
        if (ghost == nullptr) {
            throw std::logic_error("no ghost behind the spot");
        }
        return *ghost;
    }

    /// Marks every revealed or judged ghost as at the end of its animation.
    void FinishAnimations() {
        for (ObjectGhost* spot : spots) {
            if (Ghost* ghost = spot->GetGhost()) {
                ghost->OnAnimationEnd();
            }
        }
    }

    /// Selects two spots and plays their animations through to the judgement.
    void PlayPair(int first, int second) {
        spots[static_cast<std::size_t>(first)]->TriggerGhost();
        spots[static_cast<std::size_t>(second)]->TriggerGhost();
        for (int i = 0; i < 3; ++i) {
            FinishAnimations();
            StepFrames(1);
        }
    }

    /// Pairs of spots holding the same kind, in spot order.
    std::vector<std::pair<int, int>> MatchingPairs() const {
        std::vector<std::pair<int, int>> pairs;
        std::vector<bool> used(spots.size(), false);
        for (std::size_t i = 0; i < spots.size(); ++i) {
            for (std::size_t j = i + 1; j < spots.size() && !used[i]; ++j) {
                if (!used[j] && GhostOf(spots[i]).Identifier() == GhostOf(spots[j]).Identifier()) {
                    used[i] = used[j] = true;
                    pairs.emplace_back(static_cast<int>(i), static_cast<int>(j));
                }
            }
        }
        return pairs;
    }
};

} // namespace Tamboro::ZibboGloomfen
