/*
 * Keeps one logo object across scene loads and fades it in when it is enabled. LogoManager
 * activates that object as its scene wakes, which leads to the fade in LogoItem::OnEnable(), and
 * deactivates it when destroyed. The way out asks the registry instead of Instance(), so a logo
 * that was never made stays unmade.
 */
#include "ui/layout/LogoItem.h"

#include "core/ManagedEnvironment.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/TypeRegistrations.h"

namespace Tamboro::Tools {

void LogoItem::Init() {
    platform::DontDestroyOnLoad(sceneObject());
}

void LogoItem::OnEnable() {
    auto* group = sceneObject().GetComponent<platform::CanvasGroup>();
    if (group == nullptr) {
        return;
    }
    if (*_fade == nullptr) {
        *_fade = std::make_shared<Fade>();
    }
    // Set before the fade starts, so the logo does not show at its former opacity until the first
    // step.
    group->alpha = 0.0f;
    platform::Ref<platform::CanvasGroup> faded(group);
    (*_fade)->Start(
        0.6f,
        [faded](float share) {
            if (platform::CanvasGroup* target = faded.get()) {
                target->alpha = share;
            }
        },
        nullptr);
}

void LogoManager::Awake() {
    if (LogoItem* logo = LogoItem::Instance()) {
        logo->sceneObject().SetActive(true);
    }
}

// The logo belongs to the scene that shows it: the next scene starts without it.
void LogoManager::OnDestroy() {
    if (auto* logo = dynamic_cast<LogoItem*>(ManagedEnvironment::Instance().Get(typeid(LogoItem)))) {
        logo->sceneObject().SetActive(false);
    }
}

void RegisterLogoItemTypes() {
    platform::RegisterClass<LogoItem, MonoSingletonBase>("Tamboro.Tools.LogoItem");
    platform::RegisterClass<LogoManager, platform::Behaviour>("Tamboro.Tools.LogoManager");
}

} // namespace Tamboro::Tools
