#pragma once

#include <cstdint>

namespace Tamboro::Tools {

class FrameJobList;

/// An owner's hook into the frame-job lists: where its held jobs sit, so that holding, releasing
/// and finding them costs no search. An owner class takes it as a base (free callables get one
/// of their own); its jobs stay equal by owner and operation. It has places for two jobs at
/// once; more go to the list's index. A copy starts unhooked, and an owner that goes takes the
/// jobs of its places with it.
class FrameJobHook {
public:
    FrameJobHook() = default;
    FrameJobHook(const FrameJobHook&) {}
    FrameJobHook& operator=(const FrameJobHook&) { return *this; }
    ~FrameJobHook();

private:
    friend class FrameJobList;

    struct Place {
        FrameJobList* list = nullptr;
        const void* operation = nullptr;
        std::uint32_t position = 0;
    };

    Place* Find(const FrameJobList* list, const void* operation) {
        for (Place& place : _places) {
            if (place.list == list && place.operation == operation) {
                return &place;
            }
        }
        return nullptr;
    }
    Place* Free() {
        for (Place& place : _places) {
            if (place.list == nullptr) {
                return &place;
            }
        }
        return nullptr;
    }

    Place _places[2];
    /// Once a job found no free place, the owner's jobs may also be in the index.
    bool _spilled = false;
};

} // namespace Tamboro::Tools
