#pragma once

namespace Tamboro::ZibboGloomfen {

/// Whether the child did something this frame: a finger or a mouse button went down, or a key of
/// keyboard play (arrows, Enter, Space) was pressed. Hints and demonstrations give way to it.
bool ChildActs();

} // namespace Tamboro::ZibboGloomfen
