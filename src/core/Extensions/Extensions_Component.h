#pragma once

#include "platform/object/Component.h"
#include "platform/object/SceneObject.h"

namespace Tamboro::Tools::Extensions::Extensions_Component {

/// Copies the registered fields that the source's own class declares (not its bases') into a
/// target of the very same class, references included, and returns the target. A target of
/// another class is refused with "Type not compatible Exception" (null); a field that cannot be
/// read or written is logged with "Can't resolve property : " and skipped.
platform::Component* GetCopyOf(platform::Component* target, const platform::Component* source);

/// A new component of the source's class on `object`, with the source's fields copied into it;
/// null when the class cannot be made from data.
platform::Component* AddComponentCopy(platform::SceneObject& object, const platform::Component& source);

} // namespace Tamboro::Tools::Extensions::Extensions_Component
