#include "core/FrameJobHook.h"

#include "core/FrameJobList.h"

namespace Tamboro::Tools {

FrameJobHook::~FrameJobHook() {
    for (Place& place : _places) {
        if (place.list != nullptr) {
            place.list->Unhook(place);
        }
    }
}

} // namespace Tamboro::Tools
