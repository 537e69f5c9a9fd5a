#pragma once

#include "core/ScriptableOverride.h"
#include "ui/DialogBoxData.h"

#include <memory>
#include <string>
#include <vector>

namespace Tamboro::Tools {

/// The table of data elements; the default asset of the family is the one used.
class DialogBoxEventData : public ScriptableOverride<DialogBoxEventData> {
public:
    std::vector<std::shared_ptr<DialogBox_DataElement>> elements;

    void Init() override {}
    /// The first element whose identifier is `identifier`, or null.
    std::shared_ptr<DialogBox_DataElement> GetData(const std::string& identifier) const;
    /// The element of the default table, or null without one.
    static std::shared_ptr<DialogBox_DataElement> Find(const std::string& identifier);
};

} // namespace Tamboro::Tools
