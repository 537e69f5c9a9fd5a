#pragma once

namespace platform {

/// Something that can shake in the player's hands: a gamepad's rumble on desktops.
class VibrationDevice {
public:
    virtual ~VibrationDevice() = default;
    /// One short vibration; nothing when there is nothing to shake.
    virtual void Vibrate() = 0;
};

/// The device's short vibration. Without a device (headless runs, no gamepad) it does nothing,
/// quietly: a child's game never complains that it cannot buzz.
class Vibration {
public:
    static void Vibrate();
    /// The window backend sets its device while it lives; null clears it.
    static void SetDevice(VibrationDevice* device);
    static VibrationDevice* device();
};

} // namespace platform
