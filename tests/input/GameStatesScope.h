#pragma once

#include "core/ManagedEnvironment.h"
#include "game/GameStates.h"
#include "game/MainStates.h"

#include <string>
#include <vector>

namespace touch_testing {

/// A state table of the tests' own ("game", and "menu") for the game's states while it lives: the
/// states singleton is forgotten on both ends so each test starts from the table.
class GameStatesScope {
public:
    explicit GameStatesScope(std::vector<Tamboro::ZibboGloomfen::GameStatesData::TypeStates> typeData) {
        namespace zg = Tamboro::ZibboGloomfen;
        table.SetName("States");
        table.states = {zg::GUID("Game", "game"), zg::GUID("Menu", "menu")};
        table.enumCorresp = {"game", "menu"};
        table.defaultState = "game";
        table.typeData = std::move(typeData);
        zg::ScriptableOverrideBase::SetSource([this] { return std::vector<platform::DataAsset*>{&table}; });
        Forget();
    }
    ~GameStatesScope() {
        Forget();
        Tamboro::ZibboGloomfen::ScriptableOverrideBase::SetSource({});
    }
    GameStatesScope(const GameStatesScope&) = delete;
    GameStatesScope& operator=(const GameStatesScope&) = delete;

    Tamboro::ZibboGloomfen::MainStates table;

private:
    static void Forget() {
        Tamboro::Tools::ManagedEnvironment::Instance().Set(
            typeid(Tamboro::ZibboGloomfen::GameStates),
            static_cast<Tamboro::Tools::IEnvironmentObject*>(nullptr));
    }
};

} // namespace touch_testing
