#pragma once

// One function a file, naming the file's classes, records and enumerations to data; only the
// folder's RegisterTypes calls them.

namespace Tamboro::Ads {

void RegisterAdsDownloaderTypes();
void RegisterAdsLinkTypes();
void RegisterAdsStampTypes();
void RegisterPlayPauseButtonTypes();
void RegisterStampAdsTypes();
void RegisterVideoPlayerToRawImageTypes();
void RegisterVideoPlayerToSpriteTypes();

} // namespace Tamboro::Ads

namespace Tamboro::Tools {

void RegisterAssetsDownloaderTypes();
void RegisterAssetsResourcesTypes();
void RegisterVideoPlayerResourcesTypes();

} // namespace Tamboro::Tools
