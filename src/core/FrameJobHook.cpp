/*
 * Takes a hooked job off its list when its owner is destroyed.
 */
#include "core/FrameJobHook.h"

#include "core/FrameJobList.h"

namespace Tamboro::Tools {

FrameJobHook::~FrameJobHook() {
    if (_list != 0) {
        FrameJobList::Numbered(_list).Unhook(*this);
    }
}

} // namespace Tamboro::Tools
