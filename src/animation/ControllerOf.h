/*
 * Implements the controller for a list of containers and the players they start. Play picks
 * indexes by mode, starts the container and hands its player to AddPlayer, which files it under
 * the container's identifier and hooks its release. When the player ends, that hook calls
 * Released, which takes it off the list again. Pause, Resume, Abort and GetLifetime look players
 * up by identifier in the same map. Since players and containers may call back into the
 * controller, the loops work on copies or by index.
 */
#pragma once

#include "animation/Controller.h"
#include "animation/Player.h"
#include "core/ReportOnce.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/object/SceneObject.h"
#include "platform/time/Random.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tamboro::Tools {

/// A controller of containers C whose runs are players P. Subclasses register the concrete class
/// and may override how players are tracked (AddPlayer, Released, AddRelease).
template <class C, class P> class ControllerOf : public Controller {
public:
    using PlayerList = std::vector<std::shared_ptr<P>>;

    ControllerOf() = default;
    ControllerOf(const ControllerOf& other) = default;

    /// The current position (its stored value is the initial one).
    int positionPlay = 0;
    std::vector<C> resources;

    void Play() override {
        const int count = NumResources();
        if (count == 0) {
            return;
        }
        switch (playMode) {
        case Mode::Random:
            Play(platform::Random::Range(0, count));
            break;
        case Mode::Loop:
            // The position moves before playing: with three containers and a position of 0,
            // successive calls play 1, 2 and then 0.
            positionPlay = Wrap(positionPlay + 1, count);
            Play(positionPlay);
            break;
        case Mode::All:
            // The count was read before the loop, so if a container shortens the list while
            // playing, the later indexes end in the range check of Play(int).
            for (int i = 0; i < count; ++i) {
                Play(i);
            }
            break;
        case Mode::Position:
            // A stored position may lie outside the list: 9 with three containers plays index 2.
            // SetIndex clamps too, but the field is public.
            Play(std::clamp(positionPlay, 0, count - 1));
            break;
        default:
            break;
        }
    }

    void Play(int index) override {
        if (index < 0 || index >= NumResources()) {
            ReportOnce(*this, "index",
                       name() + ": no container at index " + std::to_string(index) + " of " +
                           std::to_string(NumResources()));
            return;
        }
        // A copy of what identifies it: playing may reach back and change the list.
        C& container = resources[static_cast<std::size_t>(index)];
        const std::string id = container.Id();
        // An unattached controller passes null as the object. The container may also return null,
        // which AddPlayer ignores.
        AddPlayer(id, container.Play(attached() ? &sceneObject() : nullptr));
    }

    void Play(const std::string& id) override {
        bool found = false;
        // The size is read again on each pass and no iterator is held, because playing may change
        // the list.
        for (std::size_t i = 0; i < resources.size(); ++i) {
            if (resources[i].Id() == id) {
                found = true;
                Play(static_cast<int>(i));
            }
        }
        if (!found) {
            ReportOnce(*this, "id:" + id, name() + ": no container \"" + id + "\" to play");
        }
    }

    void Pause() override {
        ForEachId([this](const std::string& id) { Pause(id); });
    }
    void Pause(const std::string& id) override {
        ForEachPlayer(id, [](P& player) { player.Pause(); });
    }
    void Resume() override {
        ForEachId([this](const std::string& id) { Resume(id); });
    }
    void Resume(const std::string& id) override {
        ForEachPlayer(id, [](P& player) { player.Resume(); });
    }
    void Abort() override {
        ForEachId([this](const std::string& id) { Abort(id); });
    }
    void Abort(const std::string& id) override {
        ForEachPlayer(id, [](P& player) { player.Abort(); });
    }

    float GetLifetime(const std::string& id) override {
        const auto found = _run->containers.find(id);
        if (found == _run->containers.end()) {
            return 0.0f;
        }
        // Players with 1.5 and 4 seconds left give 4, while a single -1 makes the whole answer -1.
        // An identifier whose players have all ended still has an empty list and gives 0.
        float longest = 0.0f;
        for (const std::shared_ptr<P>& player : found->second) {
            const float left = player->Lifetime();
            if (left == -1.0f) {
                return -1.0f;
            }
            longest = std::max(longest, left);
        }
        return longest;
    }

    int NumResources() const override { return static_cast<int>(resources.size()); }

    /// Tracks a started player under the identifier; a container that started nothing gives none.
    virtual void AddPlayer(const std::string& id, std::shared_ptr<P> player) {
        if (player == nullptr) {
            return;
        }
        // Released finds the list through this identifier, so it must be set before the player can
        // end and must not change while it is tracked.
        player->controllerId = id;
        player->BindTo(this);
        AddRelease(*player);
        _run->containers[id].push_back(std::move(player));
    }

    /// Stops tracking a player that ended.
    virtual void Released(Player& item) {
        const auto found = _run->containers.find(item.controllerId);
        if (found == _run->containers.end()) {
            return;
        }
        PlayerList& list = found->second;
        // Players are matched by address, so other runs of the same container stay. The emptied
        // list remains in the map, and GetPlayers then returns an empty list instead of nullopt.
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [&item](const std::shared_ptr<P>& player) { return player.get() == &item; }),
            list.end());
    }

    virtual void AddRelease(P& item) {
        // The callback holds a reference it can test instead of a bare this, so a player that ends
        // after its controller is gone skips the call.
        item.onRelease += [self = platform::Ref<ControllerOf>(this)](Player& released) {
            if (ControllerOf* controller = self.get()) {
                controller->Released(released);
            }
        };
    }

    const std::vector<C>& Resources() const { return resources; }

    /// A copy of the running players of the identifier; none when it never had one.
    std::optional<PlayerList> GetPlayers(const std::string& id) const {
        const auto found = _run->containers.find(id);
        if (found == _run->containers.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    // With no containers the upper bound would be -1, below the lower one, which std::clamp does
    // not allow; the max keeps it at 0.
    void SetIndex(int newIndex) { positionPlay = std::clamp(newIndex, 0, std::max(NumResources() - 1, 0)); }

protected:
    /// The running players of every identifier.
    const std::map<std::string, PlayerList>& Running() const { return _run->containers; }

private:
    struct Runs {
        std::map<std::string, PlayerList> containers;
    };

    static int Wrap(int value, int count) {
        // The remainder takes the sign of the value in C++: -1 with a count of 3 gives -1, then 2.
        // The count must not be 0, which Play() rules out by returning early.
        const int wrapped = value % count;
        return wrapped < 0 ? wrapped + count : wrapped;
    }

    // Goes by the containers in the list now, not by the map of runs. Two containers with the same
    // identifier run the command for it twice.
    template <class F> void ForEachId(F&& command) {
        // By index, identifiers copied: a command may reach back into this controller.
        for (std::size_t i = 0; i < resources.size(); ++i) {
            const std::string id = resources[i].Id();
            command(id);
        }
    }

    template <class F> void ForEachPlayer(const std::string& id, F&& command) {
        const auto found = _run->containers.find(id);
        if (found == _run->containers.end()) {
            return;
        }
        // A copy: pausing or aborting a player may change the list.
        const PlayerList players = found->second;
        // The copied pointers share ownership, so a player that its own command removes from the
        // map lives until the loop ends.
        for (const std::shared_ptr<P>& player : players) {
            command(*player);
        }
    }

    platform::RunState<Runs> _run;
};

} // namespace Tamboro::Tools
