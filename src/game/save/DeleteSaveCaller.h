#pragma once

#include "platform/object/Behaviour.h"

namespace Tamboro::Tools {

/// Put on a delete-save button: `OnClick` asks `DeleteSave.Instance` to delete the save. Scene
/// data names it in the button's click event list.
class DeleteSaveCaller : public platform::Behaviour {
public:
    void OnClick();
};

} // namespace Tamboro::Tools
