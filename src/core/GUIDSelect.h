#pragma once

#include "core/GUIDData.h"
#include "platform/object/Ref.h"

#include <string>

namespace Tamboro::Tools {

/// A stored selection of one identifier of a table.
class GUIDSelect {
public:
    virtual ~GUIDSelect() = default;

    /// The table; unset means the default identifier table.
    platform::Ref<GUIDData> data;
    /// The selected id.
    std::string value;

    /// The name of the selected id, "" when it is unknown or there is no table.
    virtual std::string Name() const;
};

/// A selection that looks in its own table when it has one, and otherwise as the base does.
class GUIDSelectOverride : public GUIDSelect {
public:
    std::string Name() const override;
};

} // namespace Tamboro::Tools
