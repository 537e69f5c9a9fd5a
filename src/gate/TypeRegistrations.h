#pragma once

// One function a file, naming the file's classes, records and enumerations to data; only the
// folder's RegisterTypes calls them.

namespace Tamboro::Tools {

void RegisterInfoMenuTypes();
void RegisterLaunchLinkTypes();
void RegisterParentalCheckManagerTypes();
void RegisterPrintTypes();
void RegisterRateMeCallerTypes();
void RegisterRateMeRequestTypes();
void RegisterRateMeStoreTypes();
void RegisterRateMeTypes();
void RegisterRateMe_LinkerTypes();
void RegisterRequestRateMeBySessionCountTypes();
void RegisterSendMailTypes();
void RegisterWaitPopUpTypes();

} // namespace Tamboro::Tools
