/*
 * Tests reading and writing below a data folder, and turning object graphs into bytes and back.
 * Each file test works in its own temporary folder and captures the log, since refusals show up
 * there as well as in an empty or false result. The serializer is called through static functions
 * and needs no folder.
 */
#include "core/FileHandler.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using Tamboro::Tools::FileHandler;
namespace nrbf = platform::nrbf;

TEST(FileHandlerTest, WritesWholeFilesAndReadsThemBack) {
    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    FileHandler files(folder.path());

    // The notes folder does not exist yet, so the write has to create it. The last argument
    // chooses between replacing the file and appending to it.
    EXPECT_TRUE(files.WriteFile("notes/night.txt", "moon", false));
    EXPECT_TRUE(files.WriteFile("notes/night.txt", " and stars", true));
    EXPECT_EQ(files.ReadFile("notes/night.txt"), "moon and stars");

    EXPECT_TRUE(files.WriteFile("blob", std::vector<std::uint8_t>(100, 0xAB)));
    // A shorter write over a longer file has to cut it: 100 bytes are replaced by 10, and none of
    // the old ones may remain behind.
    EXPECT_TRUE(files.WriteFile("blob", std::vector<std::uint8_t>(10, 0x01)));
    EXPECT_EQ(files.ReadBytes("blob"), std::vector<std::uint8_t>(10, 0x01));
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "blob"), 10u);

    EXPECT_EQ(files.ReadFile("missing.txt"), "");
    EXPECT_TRUE(files.ReadBytes("missing.bin").empty());
}

TEST(FileHandlerTest, RefusesNamesThatLeaveTheDataFolder) {
    testing_support::LogCapture log;
    testing_support::TempFolder root;
    // The data folder lies one level below the temporary root, so the secret file is outside it
    // but still within the test's own space.
    const auto inside = root.path() / "data";
    std::filesystem::create_directories(inside);
    FileHandler files(inside);
    const auto secret = root.path() / "secret.txt";
    ASSERT_TRUE(FileHandler(root.path()).WriteFile("secret.txt", "keep out", false));
    // Both links have harmless names inside the data folder and lead out of it, so checking the
    // text of a name is not enough.
    std::filesystem::create_symlink(secret, inside / "link.txt");
    std::filesystem::create_directory_symlink(root.path(), inside / "up");

    for (const std::string& name : std::vector<std::string>{
             "../secret.txt", "a/../../secret.txt", secret.string(), "link.txt", "up/secret.txt", ""}) {
        SCOPED_TRACE(name);
        log.Clear();
        EXPECT_EQ(files.ReadFile(name), "");
        EXPECT_FALSE(files.WriteFile(name, "overwritten", false));
        // One refusal for the read and one for the write; the log is cleared for each name so that
        // the counts do not add up.
        EXPECT_EQ(log.Count(platform::LogLevel::Error, "FileHandler refuses"), 2);
    }
    // Read through a handler rooted one level higher, to show that none of the writes reached the
    // file.
    EXPECT_EQ(FileHandler(root.path()).ReadFile("secret.txt"), "keep out");
}

TEST(FileHandlerTest, SerializesAGraphAndChecksItsClassWhenReading) {
    testing_support::LogCapture log;
    nrbf::Graph graph;
    auto type = std::make_shared<nrbf::ClassType>();
    type->name = "Lantern";
    type->library = "Gloomfen";
    type->members.push_back({"lit", nrbf::TypeSpec::Of(nrbf::PrimitiveType::Boolean)});
    nrbf::ClassObject& lantern = graph.NewClass(type);
    // Values follow the order of the type's members, so index 0 is lit.
    lantern.values[0] = nrbf::Primitive::Boolean(true);
    graph.root = &lantern;

    const std::optional<std::string> bytes = FileHandler::Serialize(&graph);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_FALSE(FileHandler::Serialize(nullptr).has_value());

    std::optional<nrbf::Graph> back = FileHandler::Deserialize(*bytes, "Lantern");
    ASSERT_TRUE(back.has_value());
    const auto* root = std::get<nrbf::ClassObject*>(back->root);
    const nrbf::Primitive* lit = nrbf::As<nrbf::Primitive>(root->Member("lit"));
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(*lit, nrbf::Primitive::Boolean(true));

    // The bytes are valid but the root is of another class, so the result is empty and a message
    // is logged. Empty and malformed input gives an empty result as well, not an exception.
    EXPECT_FALSE(FileHandler::Deserialize(*bytes, "Ghost").has_value());
    EXPECT_TRUE(log.Contains("invalid cast"));
    EXPECT_FALSE(FileHandler::Deserialize("", "Lantern").has_value());
    EXPECT_FALSE(FileHandler::Deserialize("not a stream", "Lantern").has_value());
}

} // namespace
