/*
 * Sets an object active or inactive from the shared `DeleteSave` whenever it is enabled; without
 * one, the object is left as it is.
 */
#include "game/save/Enable_Object_Saves.h"

#include "game/TypeRegistrations.h"
#include "game/save/DeleteSave.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void Enable_Object_Saves::OnEnable() {
    const DeleteSave* deleter = DeleteSave::Instance();
    if (deleter != nullptr) {
        // `reverse` flips the answer: a deletable save gives true != true, so the object hides.
        sceneObject().SetActive(deleter->CanDeleteSave() != reverse);
    }
}

void RegisterEnable_Object_SavesTypes() {
    platform::RegisterClass<Enable_Object_Saves, platform::Behaviour>("Tamboro.Tools.Enable_Object_Saves")
        .Field("reverse", &Enable_Object_Saves::reverse);
}

} // namespace Tamboro::Tools
