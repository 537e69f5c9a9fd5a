/*
 * Runs registered callbacks in order, keeping them for later calls.
 */
#include "platform/services/EngineScoped.h"

#include <utility>
#include <vector>

namespace platform {
namespace {

std::vector<std::function<void()>>& Forgetters() {
    // Built on first use, so static initialisers elsewhere can register in whatever order they
    // run.
    static std::vector<std::function<void()>> forgetters;
    return forgetters;
}

} // namespace

bool EngineScoped::Register(std::function<void()> forget) {
    Forgetters().push_back(std::move(forget));
    return true;
}

void EngineScoped::ForgetAll() {
    for (const auto& forget : Forgetters()) {
        forget();
    }
}

} // namespace platform
