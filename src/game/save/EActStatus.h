#pragma once

#include <cstdint>

namespace Tamboro::ZibboGloomfen {

/// A level's status in the save, stored as a 32-bit integer. 0 is reserved and never produced, so
/// that the numbers stay as stored; `UNKNOW` means "no entry" and is never stored.
/// `SaveManager::EActStatus` names this type.
enum class EActStatus : std::int32_t { LOCKED = 1, AVAILABLE = 2, WIN = 3, UNKNOW = 4 };

} // namespace Tamboro::ZibboGloomfen
