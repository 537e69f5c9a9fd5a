#include "game/level/HomeButton.h"

#include "game/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {

void RegisterHomeButtonTypes() {
    platform::RegisterClass<HomeButton, Tools::IBackButtonRegister>("Tamboro.ZibboGloomfen.HomeButton")
        .Field("onPressBack", &HomeButton::onPressBack);
}

void HomeButton::ToResolve() {
    // Back on the stack first: the scene goes on answering the key until it is left.
    PushOnStack();
    onPressBack.Invoke();
}

} // namespace Tamboro::ZibboGloomfen
