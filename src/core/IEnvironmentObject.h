#pragma once

namespace Tamboro::Tools {

/// What the environment registry holds. OnClose is called when the object leaves the registry,
/// replaced by another or with the closing of its environment.
class IEnvironmentObject {
public:
    virtual ~IEnvironmentObject() = default;
    virtual void OnClose() = 0;
};

} // namespace Tamboro::Tools
