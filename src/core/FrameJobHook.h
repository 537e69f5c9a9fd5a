#pragma once

#include <cstdint>

namespace Tamboro::Tools {

class FrameJobList;

/// An owner's hook into the frame-job lists: where its held job sits, so that holding, releasing
/// and finding it costs no search. An owner class takes it as a base (free callables get one of
/// their own); its jobs stay equal by owner and operation. It has a place for one job at a time;
/// more go to the list's index. A copy starts unhooked, and an owner that goes takes the job of
/// its place with it.
class FrameJobHook {
public:
    FrameJobHook() = default;
    FrameJobHook(const FrameJobHook&) {}
    FrameJobHook& operator=(const FrameJobHook&) { return *this; }
    ~FrameJobHook();

private:
    friend class FrameJobList;

    /// The position + 1 of the place's job in its list, and the list's number; 0 when free. Eight
    /// bytes in all: an owner grows by no more than a pointer, and the lines that holding and
    /// releasing touch stay few.
    std::uint32_t _position = 0;
    std::uint16_t _list = 0;
    /// Once a job found the place taken, the owner's jobs may also be in the index.
    bool _spilled = false;
};

} // namespace Tamboro::Tools
