#pragma once

// One function a file, naming the file's classes, records and enumerations to data; only the
// folder's RegisterTypes calls them.

namespace Tamboro::Tools {

void RegisterBackButtonCatcherTypes();
void RegisterBackButtonRegisterTypes();
void RegisterBackButtonReverseRegisterTypes();
void RegisterBackButtonThroughUITypes();
void RegisterBackButtonThroughUI_ButtonRepeatableTypes();
void RegisterButtonRepeatableTypes();
void RegisterCustomImageTypes();
void RegisterCustomScrollerTypes();
void RegisterExitTypes();
void RegisterIBackButtonRegisterTypes();
void RegisterPointerDataTypes();
void RegisterRayGizmoTypes();
void RegisterTouchCovfefeTypes();
void RegisterTouchEventManagerTypes();

} // namespace Tamboro::Tools
