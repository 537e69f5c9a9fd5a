/*
 * Swaps one process-wide pointer; publishing back what Publish returned restores the engine that
 * was current before.
 */
#include "platform/services/Services.h"

#include <stdexcept>

namespace platform {
namespace {

// Not owned: the published object must stay alive while it is set here.
const Services* current = nullptr;

} // namespace

const Services& Services::Current() {
    if (current == nullptr) {
        throw std::logic_error("no engine is running");
    }
    return *current;
}

bool Services::Running() {
    return current != nullptr;
}

const Services* Services::Publish(const Services* services) {
    const Services* previous = current;
    current = services;
    return previous;
}

} // namespace platform
