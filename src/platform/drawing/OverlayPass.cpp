/*
 * Keeps registered passes as unowned pointers in a list built on first use, ready even during
 * static initialisation.
 */
#include "platform/drawing/OverlayPass.h"

namespace platform {
namespace {

std::vector<OverlayPass*>& Passes() {
    static std::vector<OverlayPass*> passes;
    return passes;
}

} // namespace

void OverlayPass::Register(OverlayPass& pass) {
    Passes().push_back(&pass);
}

const std::vector<OverlayPass*>& OverlayPass::passes() {
    return Passes();
}

} // namespace platform
