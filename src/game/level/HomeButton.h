#pragma once

#include "input/IBackButtonRegister.h"
#include "platform/data/SceneEvent.h"

namespace Tamboro::ZibboGloomfen {

/// Turns the device's back key (escape, or the cancel input) into a scene event. It waits at the
/// bottom of the back-key stack while its scene lives, so a pop-up shown over the scene takes the
/// key first, and the key never quits the game from a scene that has somewhere to go back to.
class HomeButton : public Tools::IBackButtonRegister {
public:
    HomeButton() = default;
    HomeButton(const HomeButton& other) = default;

    platform::SceneEvent onPressBack;

    void ToResolve() override;
};

} // namespace Tamboro::ZibboGloomfen
