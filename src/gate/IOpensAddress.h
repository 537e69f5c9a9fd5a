#pragma once

namespace Tamboro::Tools {

/// A component that can lead out of the game to an address. RequestOpen does what a player does
/// to leave through it; every such way must pass the parental gate.
class IOpensAddress {
public:
    virtual ~IOpensAddress() = default;
    virtual void RequestOpen() = 0;
};

} // namespace Tamboro::Tools
