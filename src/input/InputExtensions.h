/*
 * Forwards to the InputManager singleton, the pointer's type choosing the receiver or the giver
 * overload; a null pointer is ignored there.
 */
#pragma once

#include "input/InputManager.h"

namespace Tamboro::Tools::InputExtensions {

inline void Initialize(InputReceiver* me) {
    InputManager::Instance()->Register(me);
}
inline void Remove(InputReceiver* me) {
    InputManager::Instance()->Unregister(me);
}
inline void Initialize(InputGiver* me) {
    InputManager::Instance()->Register(me);
}
inline void Remove(InputGiver* me) {
    InputManager::Instance()->Unregister(me);
}

} // namespace Tamboro::Tools::InputExtensions
