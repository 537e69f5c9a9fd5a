/*
 * Translates between a slider's own range and the 0 to 1 level of the volume manager, in both
 * directions: SetLevel from slider to manager, Start from manager to slider.
 */
#include "game/audio/VolumeSlider.h"

#include "game/TypeRegistrations.h"
#include "game/audio/VolumeManager.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/Slider.h"

namespace Tamboro::ZibboGloomfen {

void VolumeSlider::SetLevel(float level) {
    // The slider's own range, whatever it is, runs from silent to full.
    if (const auto* slider = sceneObject().GetComponent<platform::Slider>();
        slider != nullptr && slider->maxValue != slider->minValue) {
        // On a range from 0 to 10 a value of 4 becomes 0.4. A range of no width would divide by
        // zero, so its value is passed on unconverted, as it is when there is no slider.
        level = (level - slider->minValue) / (slider->maxValue - slider->minValue);
    }
    if (VolumeManager* manager = VolumeManager::Instance()) {
        manager->SetVolume(parameter, level);
    }
}

void VolumeSlider::Start() {
    VolumeManager* manager = VolumeManager::Instance();
    if (auto* slider = sceneObject().GetComponent<platform::Slider>();
        slider != nullptr && manager != nullptr) {
        const float level = manager->Volume(parameter);
        // Set without notifying, or showing the held level would call SetLevel and store it as if
        // the player had chosen it.
        slider->SetValueWithoutNotify(slider->minValue + level * (slider->maxValue - slider->minValue));
    }
}

void RegisterVolumeSliderTypes() {
    platform::RegisterClass<VolumeSlider, platform::Behaviour>("Tamboro.ZibboGloomfen.VolumeSlider")
        .Field("parameter", &VolumeSlider::parameter)
        .Operation("SetLevel", &VolumeSlider::SetLevel);
}

} // namespace Tamboro::ZibboGloomfen
