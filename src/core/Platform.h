#pragma once

namespace Tamboro::Tools {

/// The kinds of build, as bits.
enum class Platform { NONE = 0, PC_WINDOWS = 1, IOS = 2, ANDROID = 4, AMAZON = 8 };

/// The kind of this build.
struct PlatformIdentifier {
    static constexpr Platform platform = Platform::ANDROID;
};

} // namespace Tamboro::Tools
