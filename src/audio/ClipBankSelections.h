#pragma once

#include "animation/DataEnum.h"
#include "audio/ClipBank.h"
#include "platform/object/Ref.h"

namespace Tamboro::Tools {

/// A clip of a clip bank: `index` picks it, `trigger` is its name.
class DataEnum_ClipBank : public DataEnum<platform::Ref<ClipBank>> {};

class DataEnum_AudioClipBank : public DataEnum<platform::Ref<AudioClipBank>> {};

} // namespace Tamboro::Tools
