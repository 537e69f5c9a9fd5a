#include "core/FrameJobHook.h"

#include "core/FrameJobList.h"

namespace Tamboro::Tools {

FrameJobHook::~FrameJobHook() {
    if (_list != nullptr) {
        _list->Unhook(*this);
    }
}

} // namespace Tamboro::Tools
