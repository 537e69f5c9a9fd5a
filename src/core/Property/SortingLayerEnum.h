#pragma once

namespace Tamboro::Tools::Property {

/// A stored sorting layer: its place in the editor's list and its identifier.
struct SortingLayerEnum {
    int index = 0;
    int id = 0;
};

} // namespace Tamboro::Tools::Property
