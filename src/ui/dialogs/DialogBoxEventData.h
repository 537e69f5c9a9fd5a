#pragma once

#include "animation/Selector.h"
#include "core/GUIDSelect.h"
#include "core/ScriptableOverride.h"

#include <memory>
#include <string>
#include <vector>

namespace Tamboro::Tools {

/// What a dialog element passes on or fires, kept apart from the boxes under an identifier.
struct DialogBox_DataElement {
    virtual ~DialogBox_DataElement() = default;
    /// Its value is the element's identifier.
    GUIDSelectOverride label;
};

struct DialogBox_StringData : DialogBox_DataElement {
    std::string text;
};

struct DialogBox_SelectorData : DialogBox_DataElement {
    std::vector<Selector> triggers;

    void FireAll();
};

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
