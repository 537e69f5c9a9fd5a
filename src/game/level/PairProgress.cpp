/*
 * Keeps a centred row of pictures in step with the level's pairs. Update polls the registered
 * LevelManager: a changed number of pairs makes Layout rebuild the row, and a changed number of
 * won pairs makes Fill redraw it. Fill also sets the clock that Update then runs for the bounce,
 * with a negative value meaning that none is under way.
 */
#include "game/level/PairProgress.h"

#include "game/TypeRegistrations.h"
#include "game/level/LevelManager.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace Tamboro::ZibboGloomfen {

void RegisterPairProgressTypes() {
    platform::RegisterClass<PairProgress, platform::Behaviour>("Tamboro.ZibboGloomfen.PairProgress")
        .Field("emptySprite", &PairProgress::emptySprite)
        .Field("fullSprite", &PairProgress::fullSprite)
        .Field("spacing", &PairProgress::spacing)
        .Field("sortingLayerName", &PairProgress::sortingLayerName)
        .Field("sortingOrder", &PairProgress::sortingOrder)
        .Field("bounce", &PairProgress::bounce);
}

void PairProgress::Update() {
    const LevelManager* manager = LevelManager::Registered();
    if (manager == nullptr || !manager->initialised()) {
        return;
    }
    const int pairs = manager->TotalGhosts() / 2;
    if (pairs != slots()) {
        Layout(pairs);
    }
    // A moon fills as the pair's ghosts start their win, not once it has played out.
    int winning = 0;
    for (const auto& spot : manager->objectGhosts()) {
        const Ghost* ghost = spot ? spot->GetGhost() : nullptr;
        winning += ghost != nullptr && ghost->Winning() ? 1 : 0;
    }
    // The larger count is used, and integer division leaves out a half-found pair: 3 ghosts give 1
    // filled picture.
    const int won = std::max(manager->WinGhost(), winning) / 2;
    if (won != _state->filled) {
        Fill(won);
    }
    if (_state->sinceFill < 0.0f || _state->filled == 0) {
        return;
    }
    _state->sinceFill += platform::Time::deltaTime();
    // A bounce of zero or less goes straight to the end, where the swell is exactly 1, and avoids
    // the division.
    const float t = bounce > 0.0f ? std::min(_state->sinceFill / bounce, 1.0f) : 1.0f;
    // A swell that settles: 1.5 times at the fill, back to 1 with one small overshoot.
    const float swell = 1.0f + 0.5f * (1.0f - t) * std::cos(t * 3.14159265f * 1.5f);
    // Only the last filled picture swells, even when several fill at once.
    if (platform::SceneObject* last = _state->slots[static_cast<std::size_t>(_state->filled - 1)].get()) {
        last->transform().SetLocalScale({swell, swell, 1.0f});
    }
    if (t >= 1.0f) {
        _state->sinceFill = -1.0f;
    }
}

void PairProgress::Layout(int count) {
    for (const auto& slot : _state->slots) {
        if (slot) {
            platform::Destroy(slot.get());
        }
    }
    _state->slots.clear();
    // The new pictures all start empty, so the count goes back to 0 and Update sees any pairs
    // already won as a change.
    _state->filled = 0;
    // Centres the row on this object: 3 pairs at a spacing of 0.8 stand at -0.8, 0 and 0.8.
    const float first = -spacing * static_cast<float>(count - 1) * 0.5f;
    for (int i = 0; i < count; ++i) {
        auto slot = platform::SceneObject::CreateDetached("Pair " + std::to_string(i + 1));
        slot->transform().SetLocalPosition({first + spacing * static_cast<float>(i), 0.0f, 0.0f});
        auto* renderer = slot->AddComponent<platform::SpriteRenderer>();
        renderer->sprite = emptySprite;
        renderer->sortingLayerName = sortingLayerName;
        renderer->sortingOrder = sortingOrder;
        _state->slots.emplace_back(sceneObject().AdoptChild(std::move(slot)));
    }
}

void PairProgress::Fill(int count) {
    for (std::size_t i = 0; i < _state->slots.size(); ++i) {
        if (platform::SceneObject* slot = _state->slots[i].get()) {
            if (auto* renderer = slot->GetComponent<platform::SpriteRenderer>()) {
                renderer->sprite = static_cast<int>(i) < count ? fullSprite : emptySprite;
            }
            slot->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
    // Compared before the old count is overwritten: a rise starts the bounce, a fall only redraws.
    _state->sinceFill = count > _state->filled ? 0.0f : -1.0f;
    _state->filled = count;
}

} // namespace Tamboro::ZibboGloomfen
