/*
 * Pins down how manifest texts are read: the version from the first line, and the list of bundles
 * from the four-line entries after the header. Input that cannot be accepted gives version -1 and
 * not an exception.
 */
#include "promo/bundles/BundleManifest.h"

#include <gtest/gtest.h>

namespace {

using namespace Tamboro::Tools;

TEST(BundleManifestTest, VersionLines) {
    // Spaces and a carriage return around the number are dropped. Anything else after it, or a
    // number too large for an int, makes the whole line -1.
    const struct {
        const char* line;
        int version;
    } cases[] = {
        {"ManifestFileVersion: 12", 12},
        {"123456789012345678901   7 \r", 7},
        {"ManifestFileVersion: -3", -3},
        {"", -1},
        {"ManifestFileVersion: ", -1},
        // The label is the first 21 characters, whatever they hold.
        {"ManifestFileVersion:12", 2},
        {"ManifestFileVersion: twelve", -1},
        {"ManifestFileVersion: 12 and more", -1},
        {"ManifestFileVersion: 99999999999", -1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.line);
        EXPECT_EQ(BundleManifest::GetVersion(test.line), test.version);
    }
    EXPECT_EQ(BundleManifest::GetVersionText("ManifestFileVersion: 4\nArchive: bonus\n"), 4);
    // Only the first line is read, so a version on the second one is not found.
    EXPECT_EQ(BundleManifest::GetVersionText("\nManifestFileVersion: 4"), -1);
}

TEST(BundleManifestTest, MainManifests) {
    const std::string header = "ManifestFileVersion: 3\nBundles: 2\nPacked by: hand\nEntries:\n";
    // The last entry has no line break, so that cases can append to it. The spaces around extra
    // must be trimmed.
    const std::string entries = "Bundle: 0\nName: bonus\nVersion: 1\nOrder: 8\n"
                                "Bundle: 1\nName:  extra \nVersion: 2\nOrder: 9";
    // One or two leftover lines are ignored, but three spoil the whole text: the version becomes
    // -1 and even the good entries are gone. Names with a folder in them are refused in the same
    // way.
    const struct {
        const char* name;
        std::string text;
        int version;
        std::vector<std::pair<std::string, int>> bundles;
    } cases[] = {
        {"two entries", header + entries, 3, {{"bonus", 8}, {"extra", 9}}},
        {"a trailing line break", header + entries + "\n", 3, {{"bonus", 8}, {"extra", 9}}},
        {"a partial entry of one line", header + entries + "\nBundle: 2", 3, {{"bonus", 8}, {"extra", 9}}},
        {"a partial entry of two lines",
         header + entries + "\nBundle: 2\nName: more",
         3,
         {{"bonus", 8}, {"extra", 9}}},
        {"a partial entry of three lines", header + entries + "\nBundle: 2\nName: more\nVersion: 1", -1, {}},
        {"only the header", header, 3, {}},
        {"no version", "Bundles\n" + header.substr(header.find('\n') + 1) + entries, -1, {}},
        {"a name without its colon", header + "Bundle: 0\nName bonus\nVersion: 1\nOrder: 8", -1, {}},
        {"an order that is no integer", header + "Bundle: 0\nName: bonus\nVersion: 1\nOrder: eighth", -1, {}},
        {"a name that climbs out", header + "Bundle: 0\nName: ../save\nVersion: 1\nOrder: 8", -1, {}},
        {"a name with a folder", header + "Bundle: 0\nName: a/b\nVersion: 1\nOrder: 8", -1, {}},
        {"an empty text", "", -1, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const DownloadDatas read = BundleManifest::LoadManifest(test.text);
        EXPECT_EQ(read.version, test.version);
        // The pairs hold the name and the Order value and are compared in the order of the
        // manifest.
        std::vector<std::pair<std::string, int>> bundles;
        for (const BundleDatas& bundle : read.datas) {
            bundles.emplace_back(bundle.name, bundle.value);
        }
        EXPECT_EQ(bundles, test.bundles);
    }
}

} // namespace
