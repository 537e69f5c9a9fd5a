/*
 * Deactivates root when OnTouch is called or Escape is pressed, and does nothing if root is unset
 * or freed.
 */
#include "ui/dialogs/ReturnHome.h"

#include "platform/input/Input.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/NavigationBlock.h"
#include "ui/TypeRegistrations.h"

namespace Tamboro::ZibboPub {

void ReturnHome::OnTouch() {
    if (root) {
        root->SetActive(false);
    }
}

void ReturnHome::Update() {
    // GetKeyDown reports the press, not the holding, and a held NavigationBlock makes this panel
    // ignore it.
    if (platform::Input::Current().GetKeyDown(platform::Key::Escape) && !platform::NavigationBlock::Held()) {
        OnTouch();
    }
}

void RegisterReturnHomeTypes() {
    platform::RegisterClass<ReturnHome, platform::Behaviour>("Tamboro.ZibboPub.ReturnHome")
        .Field("root", &ReturnHome::root)
        .Operation("OnTouch", &ReturnHome::OnTouch);
}

} // namespace Tamboro::ZibboPub
