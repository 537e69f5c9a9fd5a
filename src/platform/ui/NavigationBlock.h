#pragma once

namespace platform {

/// Holds the keys back from the interface while something covers the whole screen: while any
/// block is held, the arrows, Enter, Space and the back key reach no control and no back-key
/// reader (they ask `Held()`), and a press on the cover leaves the selection alone, so focus comes
/// back where it was once the last block goes. A block lets go when released, moved from or
/// destroyed.
class NavigationBlock {
public:
    NavigationBlock() = default;
    NavigationBlock(NavigationBlock&& other) noexcept;
    NavigationBlock& operator=(NavigationBlock&& other) noexcept;
    NavigationBlock(const NavigationBlock&) = delete;
    NavigationBlock& operator=(const NavigationBlock&) = delete;
    ~NavigationBlock();

    /// A block that holds from now on.
    static NavigationBlock Hold();
    /// Some block holds.
    static bool Held();

    void Release();
    bool holding() const { return _holding; }

private:
    bool _holding = false;
};

} // namespace platform
