/*
 * Tells the downloader which fetch routine and cache subfolder an asset gets.
 */
#pragma once

namespace Tamboro::Ads {

enum class AdsAssetType { stamp = 0, button = 1, video = 2 };

} // namespace Tamboro::Ads
