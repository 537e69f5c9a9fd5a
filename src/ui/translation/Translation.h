#pragma once

#include "platform/drawing/TextLabel.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/ui/Text.h"
#include "ui/translation/TranslationAsset.h"

#include <string>
#include <vector>

namespace Tamboro::Tools {

/// Puts one text of the table, in the player's language, into every text label of its object
/// each time it is enabled. Without a table of its own it takes the packaged one.
class Translation : public platform::Behaviour {
public:
    platform::Ref<TranslationAsset> translations;
    /// The world's text labels of the object.
    std::vector<platform::Ref<platform::TextLabel>> texts;
    /// The interface's labels of the object (plain or rich).
    std::vector<platform::Ref<platform::Text>> textsMeshPro;
    int category = -1;
    std::string catName;
    int entry = -1;
    std::string entName;

    Translation() = default;
    Translation(const Translation& other) = default;

    void Awake() override { Create(); }
    void OnEnable() override { Apply(); }
    /// Takes the table and the labels again, then shows the text: for an object whose address was
    /// just changed.
    void Reenable();

    /// The packaged table ("Translations/TranslationsAsset", else "TranslationsAsset"); null when
    /// neither loads.
    static TranslationAsset* LoadPackagedTable();

private:
    void Create();
    void Apply();
};

} // namespace Tamboro::Tools
