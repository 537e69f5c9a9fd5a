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

    static constexpr std::uint64_t PositionMask = 0xFFFF'FFFFull;
    static constexpr std::uint64_t ListMask = 0xFFFFull << 32;
    static constexpr std::uint64_t SpilledBit = 1ull << 48;
    static constexpr std::uint64_t NumberMask = 0xFFull << 56;

    static constexpr std::uint64_t ListBits(std::uint16_t list) { return std::uint64_t{list} << 32; }
    static constexpr std::uint64_t NumberBits(std::uint8_t number) { return std::uint64_t{number} << 56; }

    std::uint32_t position() const { return static_cast<std::uint32_t>(_place & PositionMask); }
    std::uint16_t list() const { return static_cast<std::uint16_t>((_place & ListMask) >> 32); }
    bool spilled() const { return (_place & SpilledBit) != 0; }

    /// One word, so that holding and releasing read and write the place once: the position + 1
    /// of the place's job in its list (0 when free), the list's number, whether a job once found
    /// the place taken (then the owner's jobs may also be in the index), and the number of the
    /// job's operation (0 when it has none, and then the list is asked). An owner grows by no
    /// more than a pointer.
    std::uint64_t _place = 0;
};

} // namespace Tamboro::Tools
