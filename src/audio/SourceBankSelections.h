#pragma once

#include "animation/DataEnum.h"
#include "audio/SourceBank.h"
#include "platform/object/Ref.h"

#include <string>

namespace Tamboro::Tools {

/// A source template of a source bank: `index` picks it, `trigger` names the pool it is taken from.
class DataEnum_SourceBank : public DataEnum<platform::Ref<SourceBank>> {};

/// Its name is always the one of the template at `index`; the stored name is not used.
class DataEnum_AudioSourceBank : public DataEnum<platform::Ref<AudioSourceBank>> {
public:
    std::string Trigger() const override;
};

} // namespace Tamboro::Tools
