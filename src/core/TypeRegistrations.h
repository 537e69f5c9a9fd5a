#pragma once

// One function a file, naming the file's classes, records and enumerations to data; only the
// folder's RegisterTypes calls them.

namespace Tamboro::Tools {

void RegisterAutoLoadTypes();
void RegisterCoreGUIDTypes();
void RegisterCoreScriptableOverrideBaseTypes();
void RegisterCoroutineHolderTypes();
void RegisterDevelopmentOnlyTypes();
void RegisterDisable_Object_AmazonTypes();
void RegisterDisable_Object_PartnerTypes();
void RegisterGUIDDataTypes();
void RegisterGUIDSelectTypes();
void RegisterGUIDsTypes();
void RegisterMonoSingletonBaseTypes();
void RegisterPlatformTypes();

} // namespace Tamboro::Tools

namespace Tamboro::Tools::Property {

void RegisterEnumFlagsTypes();
void RegisterEnumMaskTypes();
void RegisterLayerMaskEnumTypes();
void RegisterMinMaxSliderTypes();
void RegisterSortingLayerEnumTypes();

} // namespace Tamboro::Tools::Property
