/*
 * Passes vibration requests to the one device currently set; the pointer is not owned, so it must
 * be cleared before the device is destroyed.
 */
#include "platform/device/Vibration.h"

namespace platform {
namespace {

VibrationDevice*& current() {
    static VibrationDevice* device = nullptr;
    return device;
}

} // namespace

void Vibration::Vibrate() {
    if (VibrationDevice* device = current()) {
        device->Vibrate();
    }
}

void Vibration::SetDevice(VibrationDevice* device) {
    current() = device;
}

VibrationDevice* Vibration::device() {
    return current();
}

} // namespace platform
