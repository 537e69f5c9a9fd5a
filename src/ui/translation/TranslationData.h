#pragma once

#include "platform/object/Ref.h"
#include "ui/translation/TranslationAsset.h"

#include <optional>
#include <string>

namespace Tamboro::Tools {

/// The address of one text of a table, held in other components' data. Only the indices take
/// part in the lookup; the names are there for the people editing the data.
struct TranslationData {
    platform::Ref<TranslationAsset> reference;
    int category = -1;
    std::string catName;
    int entry = -1;
    std::string entName;

    /// The text in the active language (English when that language lacks it); "No translation
    /// file found" without a table; nullopt when the table has no such text.
    std::optional<std::string> ToString() const;
};

} // namespace Tamboro::Tools
