#include "game/level/LoadLevel.h"

#include "game/TypeRegistrations.h"
#include "game/level/BackgroundLoader.h"
#include "platform/reflection/ClassRegistry.h"
#include "ui/transition/Transition.h"

namespace Tamboro::ZibboGloomfen {

void RegisterLoadLevelTypes() {
    platform::RegisterEnum<LoadLevel::Action>("Tamboro.ZibboGloomfen.LoadLevel.Action",
                                              {{"Game", LoadLevel::Action::Game},
                                               {"Level", LoadLevel::Action::Level},
                                               {"Reload_Level", LoadLevel::Action::Reload_Level},
                                               {"Selection", LoadLevel::Action::Selection},
                                               {"Nothing", LoadLevel::Action::Nothing}});
    platform::RegisterClass<LoadLevel, platform::Behaviour>("Tamboro.ZibboGloomfen.LoadLevel")
        .Field("levelsToLoad", &LoadLevel::levelsToLoad)
        .Field("toDo", &LoadLevel::toDo)
        .Field("delayTransition", &LoadLevel::delayTransition)
        .Field("transitionSelect", &LoadLevel::transitionSelect)
        .Field("loadFrom", &LoadLevel::loadFrom)
        .Field("selectionLevel", &LoadLevel::selectionLevel)
        .Operation("OnClickEvent", &LoadLevel::OnClickEvent);
}

void LoadLevel::OnClickEvent() {
    Tools::Transition* transition = Tools::Transition::Instance();
    // The transition is chosen before the switch so that it is already set when a load begins.
    // Without a Transition instance the background loads are still requested, but Selection does
    // nothing.
    if (transition != nullptr) {
        transition->SetTransition(transitionSelect);
    }
    switch (toDo) {
    case Action::Game:
        BackgroundLoader::LoadGame(levelsToLoad.get(), delayTransition);
        break;
    case Action::Level:
        // Of the actions here, this alone passes loadFrom on; Game uses just the level list and
        // the delay, and a reload needs no list.
        BackgroundLoader::LoadNextLevel(levelsToLoad.get(), loadFrom, delayTransition);
        break;
    case Action::Reload_Level:
        BackgroundLoader::ReloadLevel(delayTransition);
        break;
    case Action::Selection:
        if (transition != nullptr) {
            transition->LoadSceneByName_Transition(selectionLevel, {}, 0.0f, false);
        }
        break;
    // Nothing ends up here: no load is requested, yet the transition picked above remains set.
    default:
        break;
    }
}

} // namespace Tamboro::ZibboGloomfen
