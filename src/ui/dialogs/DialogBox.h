#pragma once

#include "core/ScriptableOverride.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "ui/dialogs/DialogElement.h"

#include <memory>
#include <vector>

namespace Tamboro::Tools {

/// A dialog box described by data: its frame (a template carrying a DialogBoxTemplate) and the
/// elements built into it the first time it is shown.
class DialogBox : public ScriptableOverride<DialogBox> {
public:
    platform::Ref<platform::SceneObject> dialogBoxTemplate;
    std::vector<std::shared_ptr<DialogElement>> elements;

    void Init() override {}

    /// Shows the box through the pool, building it on its first showing.
    static void Show(DialogBox* dialogBox);
};

} // namespace Tamboro::Tools
