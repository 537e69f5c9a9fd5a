#include "core/FrameJobHook.h"

#include "core/FrameJobList.h"

namespace Tamboro::Tools {

FrameJobHook::~FrameJobHook() {
    if (list() != 0) {
        FrameJobList::Numbered(list()).Unhook(*this);
    }
}

} // namespace Tamboro::Tools
