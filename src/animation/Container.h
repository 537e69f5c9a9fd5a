#pragma once

#include "core/GUIDSelect.h"
#include "platform/object/Ref.h"

#include <string>

namespace Tamboro::Tools {

class Controller;

/// A stored recipe with an identifier that knows how to start one run of its content.
struct Container {
    virtual ~Container() = default;

    /// The container's identifier.
    GUIDSelect name;
    /// The controller that owns it, as scene data sets it.
    platform::Ref<Controller> reference;

    const std::string& Id() const { return name.value; }
    std::string Name() const { return name.Name(); }
};

} // namespace Tamboro::Tools
