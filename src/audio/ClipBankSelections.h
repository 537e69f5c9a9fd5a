#pragma once

#include "audio/ClipBank.h"
#include "audio/DataEnum.h"

namespace Tamboro::Tools {

/// A clip of a clip bank: `index` picks it, `trigger` is its name.
class DataEnum_ClipBank : public DataEnum<ClipBank> {};

class DataEnum_AudioClipBank : public DataEnum<AudioClipBank> {};

} // namespace Tamboro::Tools
