#pragma once

#include "animation/ContainerOf.h"
#include "animation/ControllerOf.h"
#include "animation/PlayerOf.h"
#include "platform/time/Clock.h"

#include <memory>
#include <string>
#include <vector>

namespace animation_tests {

/// The identifiers of the containers played, in order, by every tally controller.
inline std::vector<std::string> plays;

/// Runs for `elements` seconds of game time; -1 runs until aborted.
class TallyPlayer final : public Tamboro::Tools::PlayerOf<float> {
public:
    int releases = 0;

    float Lifetime() const override { return elements < 0.0f ? -1.0f : lifetime; }
    void Hold() override {
        lifetime = elements;
        PlayerOf::Hold();
    }

protected:
    void SetLifetime(float value) override { lifetime = value; }
    bool ReleaseCondition() override { return elements >= 0.0f && lifetime <= 0.0f; }
    void Releasing() override { ++releases; }
    void Updating() override { lifetime -= platform::Time::deltaTime(); }
    void Pausing() override {}
    void Resuming() override {}
};

struct TallyContainer : Tamboro::Tools::ContainerOf<TallyPlayer> {
    float seconds = 1.0f;

    std::shared_ptr<TallyPlayer> Play(platform::SceneObject* object) override {
        plays.push_back(Id());
        auto player = std::make_shared<TallyPlayer>();
        player->elements = seconds;
        player->BindTo(object);
        player->Hold();
        return player;
    }
};

class TallyController final : public Tamboro::Tools::ControllerOf<TallyContainer, TallyPlayer> {
public:
    /// Adds a container of that identifier, running for that long.
    TallyContainer& Add(const std::string& id, float seconds = 1.0f) {
        TallyContainer container;
        container.name.value = id;
        container.reference = this;
        container.seconds = seconds;
        resources.push_back(container);
        return resources.back();
    }
};

} // namespace animation_tests
