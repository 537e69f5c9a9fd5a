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

/// Shows, each time it is enabled and whenever the player picks another language, the picture
/// made for the language the labels show (a picture with words in it), else the English one,
/// else the first.
class ImageSwap : public platform::Behaviour {
public:
    std::vector<ImgLang> Traduction;
    platform::Ref<platform::Image> refer;
    bool init = false;

    ImageSwap() = default;
    ImageSwap(const ImageSwap& other) = default;

    void OnEnable() override { Show(); }
    void Show();
};

} // namespace Tamboro::Tools
