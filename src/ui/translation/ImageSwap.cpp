/*
 * Puts the sprite matching the language the labels show on the image of the same object. Show
 * looks the image up once, keeps it in refer, and searches the list afresh on each call, so it can
 * be repeated after a language change.
 */
#include "ui/translation/ImageSwap.h"

#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "ui/TypeRegistrations.h"
#include "ui/translation/LanguageChoice.h"

#include <algorithm>

namespace Tamboro::Tools {

void ImageSwap::Show() {
    // While init is false, the lookup replaces whatever refer held.
    if (!init) {
        refer = platform::Ref<platform::Image>(GetComponent<platform::Image>());
        init = true;
    }
    if (Traduction.empty()) {
        return;
    }
    const platform::SystemLanguage current = LanguageChoice::Current();
    auto chosen = std::find_if(Traduction.begin(), Traduction.end(),
                               [current](const ImgLang& entry) { return entry.lang == current; });
    if (chosen == Traduction.end()) {
        // Searched from the back, so the last English entry wins here. For French, English, German
        // the search stops at index 1, base() points at index 2, and std::prev steps back to 1.
        const auto english = std::find_if(Traduction.rbegin(), Traduction.rend(), [](const ImgLang& entry) {
            return entry.lang == platform::SystemLanguage::English;
        });
        chosen = english != Traduction.rend() ? std::prev(english.base()) : Traduction.begin();
    }
    if (platform::Image* image = refer.get()) {
        image->sprite = chosen->sprite;
        platform::Graphic::MarkChanged();
    }
}

void RegisterImageSwapTypes() {
    platform::RegisterRecord<ImgLang>("Tamboro.Tools.ImgLang")
        .Field("sprite", &ImgLang::sprite)
        .Field("lang", &ImgLang::lang);
    platform::RegisterClass<ImageSwap, platform::Behaviour>("Tamboro.Tools.ImageSwap")
        .Field("Traduction", &ImageSwap::Traduction)
        .Field("refer", &ImageSwap::refer)
        .Field("init", &ImageSwap::init);
}

} // namespace Tamboro::Tools
