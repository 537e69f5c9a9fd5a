/*
 * Tells the player, in a line of text near the bottom of the view, that progress is not being
 * kept. `LateUpdate` polls `SaveManager::lastWriteFailed` and calls `Show` at the first failure;
 * while the label lives, it counts down the time and calls `Place` to keep it with the camera.
 * `_shown` is set once and not cleared here, so later failures do not bring the text back.
 */
#include "game/save/SaveNotice.h"

#include "game/TypeRegistrations.h"
#include "game/save/SaveManager.h"
#include "platform/drawing/Camera.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "ui/translation/Translation.h"

namespace Tamboro::ZibboGloomfen {

void SaveNotice::LateUpdate() {
    if (platform::TextLabel* label = _run->label.get()) {
        // Unscaled time, so the notice also runs out while the game's time is slowed or stopped.
        _run->secondsLeft -= platform::Time::unscaledDeltaTime();
        if (_run->secondsLeft <= 0.0f) {
            // Hiding the holder hides the shadow too, as it is a child. Clearing the label ends
            // the countdown on later frames.
            label->sceneObject().SetActive(false);
            _run->label = nullptr;
        } else {
            Place(*label);
        }
        return;
    }
    if (!_shown->value && SaveManager::lastWriteFailed()) {
        Show();
    }
}

void SaveNotice::Show() {
    _shown->value = true;
    platform::SceneObject* holder =
        platform::World::Current().CreateObject("SaveNotice", sceneObject().scene());
    holder->SetParentObject(&sceneObject());
    const auto line = [](platform::SceneObject& object, const platform::Color& color, int order) {
        auto* label = object.AddComponent<platform::TextLabel>();
        // The fixed text is set first, before the translation component is added.
        label->text = Text;
        label->fontSize = 36;
        label->color = color;
        label->sortingLayerName = "UI";
        label->sortingOrder = order;
        label->pivot = {0.5f, 0.0f};
        auto* translation = object.AddComponent<Tools::Translation>();
        translation->category = TextCategory;
        translation->catName = "Save";
        translation->entry = TextEntry;
        translation->entName = "CannotKeepProgress";
        // The component was added before its keys were set, so it is enabled again to start with
        // them in place.
        translation->Reenable();
        return label;
    };
    platform::TextLabel* label = line(*holder, platform::Color(1.0f, 0.95f, 0.77f), 1001);
    // A soft shadow keeps the letters readable over any scenery.
    platform::SceneObject* shadow = platform::World::Current().CreateObject("Shadow", sceneObject().scene());
    // As a child of the holder the shadow follows each `Place`, keeping its small offset down and
    // to the right. Its order of 1000 puts it behind the text at 1001.
    shadow->SetParentObject(holder);
    shadow->transform().SetLocalPosition({0.03f, -0.03f, 0.0f});
    line(*shadow, platform::Color(0.1f, 0.07f, 0.25f, 0.9f), 1000);
    _run->label = label;
    _run->secondsLeft = duration;
    // Placed at once, so the first frame does not show the text where the object was created.
    Place(*label);
    platform::Log::Notice(std::string("SaveManager : the player is told: ") + Text);
}

void SaveNotice::Place(platform::TextLabel& label) const {
    const platform::Camera* camera = platform::Camera::main();
    // Without a main camera the label stays where it was last put.
    if (camera == nullptr) {
        return;
    }
    const glm::vec3 centre = camera->transform().position();
    // With the camera at y = 2 and an `orthographicSize` of 5, the label goes to 2 - 5 + 0.3 =
    // -2.7, just above the lower edge; z is 0 whatever the camera's depth.
    label.transform().SetPosition({centre.x, centre.y - camera->orthographicSize + 0.3f, 0.0f});
}

void RegisterSaveNoticeTypes() {
    platform::RegisterClass<SaveNotice, platform::Behaviour>("Tamboro.ZibboGloomfen.SaveNotice")
        .Field("duration", &SaveNotice::duration);
}

} // namespace Tamboro::ZibboGloomfen
