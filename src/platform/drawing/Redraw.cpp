#include "platform/drawing/Redraw.h"

namespace platform {
namespace {

// Raised and taken on the main thread only, like everything drawn.
bool requested = false;

} // namespace

void Redraw::Request() {
    requested = true;
}

bool Redraw::Take() {
    const bool was = requested;
    requested = false;
    return was;
}

} // namespace platform
