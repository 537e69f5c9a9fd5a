#include "game/level/ZibboSelection.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {
namespace {

const auto registration =
    platform::RegisterClass<ZibboSelection, platform::Behaviour>("Tamboro.ZibboGloomfen.ZibboSelection");

} // namespace

void ZibboSelection::Awake() {
    *_controller = sceneObject().GetComponent<Tools::InteractionController>();
    if (Tools::InteractionController* controller = _controller->get()) {
        controller->Play(lastplayed);
    }
}

} // namespace Tamboro::ZibboGloomfen
