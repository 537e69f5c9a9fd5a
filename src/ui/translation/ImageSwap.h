#pragma once

#include "platform/device/SystemLanguage.h"
#include "platform/drawing/Sprite.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/ui/Image.h"

#include <vector>

namespace Tamboro::Tools {

/// A picture for one device language.
struct ImgLang {
    platform::Ref<platform::Sprite> sprite;
    platform::SystemLanguage lang = platform::SystemLanguage::English;
};

/// Shows, each time it is enabled, the picture made for the device's language (a picture with
/// words in it), else the English one, else the first. The table's language plays no part.
class ImageSwap : public platform::Behaviour {
public:
    std::vector<ImgLang> Traduction;
    platform::Ref<platform::Image> refer;
    bool init = false;

    ImageSwap() = default;
    ImageSwap(const ImageSwap& other) = default;

    void OnEnable() override;
};

} // namespace Tamboro::Tools
