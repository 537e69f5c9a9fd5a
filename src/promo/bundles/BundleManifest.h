#pragma once

#include "promo/bundles/DownloadDatas.h"

#include <string_view>

namespace Tamboro::Tools::BundleManifest {

/// Header lines of a main manifest, then lines per bundle entry.
constexpr int manifestHeader = 4;
constexpr int bundleInfosSize = 4;
/// The label before the version on a manifest's first line.
constexpr std::size_t versionLabelSize = 21;

/// The version a manifest's first line carries after its 21-character label; -1 when it carries
/// none.
int GetVersion(std::string_view manifestLine);
/// The version of a manifest's text (its first line).
int GetVersionText(std::string_view manifestText);
/// A main manifest: its version and its bundles' names and order values. Any error (a first line
/// without a version, a line without its ":", an order that is not an integer, a partial entry of
/// three lines, a name that is not a plain file name) gives version -1 and no bundles.
DownloadDatas LoadManifest(std::string_view manifestText);

} // namespace Tamboro::Tools::BundleManifest
