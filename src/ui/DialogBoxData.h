#pragma once

#include "animation/Selector.h"
#include "core/GUIDSelect.h"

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

} // namespace Tamboro::Tools
