#include "game/level/AutoplayBot.h"

#include "game/level/LevelManager.h"
#include "game/save/SaveFileFormat.h"
#include "game/save/SaveManager.h"
#include "platform/drawing/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/files/WholeFile.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace Tamboro::ZibboGloomfen {
namespace {

bool Judged(const ObjectGhost& spot) {
    const Ghost* ghost = spot.GetGhost();
    return !spot.triggered() || (spot.won() && ghost != nullptr && ghost->Ready());
}

int KindOf(const ObjectGhost& spot) {
    const Ghost* ghost = spot.GetGhost();
    return ghost != nullptr ? ghost->Identifier() : 0;
}

} // namespace

void AutoplayBot::Update() {
    if (_finished) {
        return;
    }
    LevelManager* manager = platform::FindObjectOfType<LevelManager>();
    if (manager == nullptr) {
        if (!_warnedNoLevel) {
            platform::Log::Message("autoplay: no level in this scene, waiting for one");
            _warnedNoLevel = true;
        }
        return;
    }
    if (!manager->initialised()) {
        return;
    }
    if (_lingering >= 0) {
        if (++_lingering >= linger) {
            _finished = true;
            platform::Log::Message("autoplay: done");
            platform::Engine::Current().Quit();
        }
        return;
    }
    if (_wait > 0) {
        --_wait;
        return;
    }
    if (manager->Percentage() == 100 && !Busy(*manager)) {
        const std::string scene = manager->sceneObject().scene()->name();
        // What the file holds, read back: the status in memory stays even when the write failed.
        const auto bytes = platform::ReadFileWhole(SaveManager::SavePath(), platform::FileKind::Save);
        std::string error;
        const auto file = bytes ? SaveFileFormat::Decode(*bytes, error) : std::nullopt;
        const bool saved = file && file->Get(scene) == EActStatus::WIN;
        const std::string why = file    ? "the save file holds it as not won"
                                : bytes ? "the save file does not decode: " + error
                                        : std::string("the save file cannot be read");
        platform::Log::Message("autoplay: level " + scene + " won after " + std::to_string(_pairsTried) +
                               " pairs" +
                               (saved ? ", saved as won" : ", but not saved as won (" + why + ")"));
        _lingering = 0;
        return;
    }
    if (ObjectGhost* first = _first.get()) {
        const bool miss = _pairsTried % 3 == 1;
        ObjectGhost* second = PickSecond(*manager, *first, miss);
        _first = nullptr;
        if (second == nullptr) {
            platform::Log::Error("autoplay: no second spot to tap after " + first->name());
            return;
        }
        ++_pairsTried;
        platform::Log::Message(std::string("autoplay: tap ") + second->name() +
                               (miss ? " (a deliberate miss)" : ""));
        Tap(*second);
        _wait = pause;
        return;
    }
    if (Busy(*manager)) {
        return;
    }
    ObjectGhost* first = PickFirst(*manager);
    if (first == nullptr) {
        return;
    }
    platform::Log::Message("autoplay: tap " + first->name());
    Tap(*first);
    _first = first;
    _wait = pause;
}

// A pair is still being revealed, compared or played out.
bool AutoplayBot::Busy(const LevelManager& manager) const {
    for (const auto& spot : manager.objectGhosts()) {
        if (spot && !Judged(*spot)) {
            return true;
        }
    }
    return false;
}

ObjectGhost* AutoplayBot::PickFirst(const LevelManager& manager) const {
    for (const auto& spot : manager.objectGhosts()) {
        if (spot && !spot->triggered()) {
            return spot.get();
        }
    }
    return nullptr;
}

ObjectGhost* AutoplayBot::PickSecond(const LevelManager& manager, const ObjectGhost& first, bool miss) const {
    ObjectGhost* match = nullptr;
    ObjectGhost* other = nullptr;
    for (const auto& entry : manager.objectGhosts()) {
        ObjectGhost* spot = entry.get();
        if (spot == nullptr || spot == &first || spot->triggered()) {
            continue;
        }
        if (KindOf(*spot) == KindOf(first)) {
            match = match != nullptr ? match : spot;
        } else {
            other = other != nullptr ? other : spot;
        }
    }
    return miss && other != nullptr ? other : match;
}

void AutoplayBot::Tap(const ObjectGhost& spot) {
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        platform::Log::Error("autoplay: no main camera to tap through");
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(spot.transform().position());
    const glm::vec2 point(screen.x, screen.y);
    auto& input = platform::Input::Current();
    input.Push({platform::InputEvent::Kind::MouseMove, 0, point, platform::Key::Unknown});
    input.Push({platform::InputEvent::Kind::MouseDown, 0, point, platform::Key::Unknown});
    input.Push({platform::InputEvent::Kind::MouseUp, 0, point, platform::Key::Unknown});
}

} // namespace Tamboro::ZibboGloomfen
