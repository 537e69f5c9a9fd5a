#pragma once

namespace Tamboro::Tools {

/// Where the rating stands: not yet asked, asked with a reminder wanted, or done for good.
enum class WaitPopUp { FIRST = 0, DELAYED = 1, NEVER = 2 };

/// Today on the device clock as year * 1000 + day of the year.
int PackedToday();

} // namespace Tamboro::Tools
