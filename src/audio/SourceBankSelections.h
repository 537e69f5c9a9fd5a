#pragma once

#include "audio/DataEnum.h"
#include "audio/SourceBank.h"

#include <string>

namespace Tamboro::Tools {

/// A source template of a source bank: `index` picks it, `trigger` names the pool it is taken from.
class DataEnum_SourceBank : public DataEnum<SourceBank> {};

/// Its name is always the one of the template at `index`; the stored name is not used.
class DataEnum_AudioSourceBank : public DataEnum<AudioSourceBank> {
public:
    using DataEnum<AudioSourceBank>::Trigger;
    std::string Trigger() const override;
};

} // namespace Tamboro::Tools
