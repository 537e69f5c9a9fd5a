#include "game/level/ZibboSelection.h"

#include "game/TypeRegistrations.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/storage/Preferences.h"

#include <string>

namespace Tamboro::ZibboGloomfen {
void RegisterZibboSelectionTypes() {
    platform::RegisterClass<ZibboSelection, platform::Behaviour>("Tamboro.ZibboGloomfen.ZibboSelection");
}

void ZibboSelection::Remember(int index) {
    lastplayed() = index;
    platform::Preferences& preferences = platform::Preferences::Current();
    preferences.SetInt(PreferenceKey, index);
    if (!preferences.Save()) {
        platform::Log::Error(
            "ZibboSelection: the last level won could not be kept; it holds for this run only");
    }
}

void ZibboSelection::Recall(int levels) {
    platform::Preferences& preferences = platform::Preferences::Current();
    if (!preferences.HasKey(PreferenceKey)) {
        return;
    }
    // A text, or an index this map has not (a build with fewer levels), is passed over.
    const int stored = preferences.GetInt(PreferenceKey, -1);
    if (stored < 0 || stored >= levels) {
        platform::Log::Message("ZibboSelection: the kept last level (" +
                               preferences.GetString(PreferenceKey, std::to_string(stored)) +
                               ") is none of this map's " + std::to_string(levels) + "; passed over");
        return;
    }
    lastplayed() = stored;
}

void ZibboSelection::Awake() {
    *_controller = sceneObject().GetComponent<Tools::InteractionController>();
    if (Tools::InteractionController* controller = _controller->get()) {
        Recall(controller->NumResources());
        // A level that arrived in a bundle has a button made at run time and no ring here.
        if (lastplayed() < controller->NumResources()) {
            controller->Play(lastplayed());
        }
    }
}

} // namespace Tamboro::ZibboGloomfen
