/*
 * Keeps one shared count of holds, which each holding block raises once and lowers once.
 */
#include "platform/ui/NavigationBlock.h"

#include <utility>

namespace platform {
namespace {

int& HeldCount() {
    static int count = 0;
    return count;
}

} // namespace

NavigationBlock::NavigationBlock(NavigationBlock&& other) noexcept
    : _holding(std::exchange(other._holding, false)) {}

NavigationBlock& NavigationBlock::operator=(NavigationBlock&& other) noexcept {
    if (this != &other) {
        // The target's own hold must go first; overwriting its flag would leave the count raised
        // for good.
        Release();
        _holding = std::exchange(other._holding, false);
    }
    return *this;
}

NavigationBlock::~NavigationBlock() {
    Release();
}

NavigationBlock NavigationBlock::Hold() {
    NavigationBlock block;
    block._holding = true;
    ++HeldCount();
    return block;
}

bool NavigationBlock::Held() {
    return HeldCount() > 0;
}

void NavigationBlock::Release() {
    if (_holding) {
        // With the flag cleared, a repeated call or the destructor does nothing.
        _holding = false;
        --HeldCount();
    }
}

} // namespace platform
