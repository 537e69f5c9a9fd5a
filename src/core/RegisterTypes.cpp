/*
 * Runs the registration functions of the platform and then of the core library, one call for each
 * group of types, and lets only the first call through.
 */
#include "core/RegisterTypes.h"

#include "core/TypeRegistrations.h"
#include "platform/RegisterTypes.h"

namespace gloomfen::core {

void RegisterTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set ahead of the calls below, so a nested call would return at once. The flag is a plain
    // bool, so the first call belongs on a single thread.
    registered = true;
    // Core classes are registered with platform bases, such as DataAsset under
    // ScriptableOverrideBase, so the platform's types come first.
    platform::RegisterTypes();
    Tamboro::Tools::Property::RegisterEnumFlagsTypes();
    Tamboro::Tools::Property::RegisterEnumMaskTypes();
    Tamboro::Tools::Property::RegisterLayerMaskEnumTypes();
    Tamboro::Tools::Property::RegisterMinMaxSliderTypes();
    Tamboro::Tools::Property::RegisterSortingLayerEnumTypes();
    Tamboro::Tools::RegisterAutoLoadTypes();
    Tamboro::Tools::RegisterCoreGUIDTypes();
    Tamboro::Tools::RegisterCoreScriptableOverrideBaseTypes();
    Tamboro::Tools::RegisterCoroutineHolderTypes();
    Tamboro::Tools::RegisterDevelopmentOnlyTypes();
    Tamboro::Tools::RegisterDisable_Object_AmazonTypes();
    Tamboro::Tools::RegisterDisable_Object_PartnerTypes();
    Tamboro::Tools::RegisterGUIDDataTypes();
    Tamboro::Tools::RegisterGUIDSelectTypes();
    Tamboro::Tools::RegisterGUIDsTypes();
    Tamboro::Tools::RegisterMonoSingletonBaseTypes();
    Tamboro::Tools::RegisterPlatformTypes();
}

} // namespace gloomfen::core
