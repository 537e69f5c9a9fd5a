/*
 * Registers the input types behind a single entry point that may be called repeatedly: the first
 * call does the work and later ones return at once.
 */
#include "input/RegisterTypes.h"

#include "core/RegisterTypes.h"
#include "input/TypeRegistrations.h"

namespace gloomfen::input {

void RegisterTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the calls below, so a nested call returns instead of registering twice.
    registered = true;
    // Core goes first, since input types build on it: Exit, for one, derives from a core template.
    core::RegisterTypes();
    Tamboro::Tools::RegisterBackButtonCatcherTypes();
    Tamboro::Tools::RegisterBackButtonRegisterTypes();
    Tamboro::Tools::RegisterBackButtonReverseRegisterTypes();
    Tamboro::Tools::RegisterBackButtonThroughUITypes();
    Tamboro::Tools::RegisterBackButtonThroughUI_ButtonRepeatableTypes();
    Tamboro::Tools::RegisterButtonRepeatableTypes();
    Tamboro::Tools::RegisterCustomImageTypes();
    Tamboro::Tools::RegisterCustomScrollerTypes();
    Tamboro::Tools::RegisterExitTypes();
    Tamboro::Tools::RegisterIBackButtonRegisterTypes();
    Tamboro::Tools::RegisterPointerDataTypes();
    Tamboro::Tools::RegisterRayGizmoTypes();
    Tamboro::Tools::RegisterTouchCovfefeTypes();
    Tamboro::Tools::RegisterTouchEventManagerTypes();
}

} // namespace gloomfen::input
