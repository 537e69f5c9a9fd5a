#pragma once

#include "platform/object/Behaviour.h"

namespace Tamboro::Tools {

/// Would remove its object from builds for the AMAZON platform; this build is not one.
class Disable_Object_Amazon : public platform::Behaviour {};

} // namespace Tamboro::Tools
