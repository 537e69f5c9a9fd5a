/*
 * Runs FTPHelper against a real FTP server process serving a temporary folder, so a test can
 * prepare and inspect the server's side straight through the file system. One test walks the
 * operations in a fixed order, one feeds in faults and reads the captured log, one kills the
 * server during a download, and the last checks address strings without a server. Each server is
 * local to its test body, so it stops before the fixture removes the folder it serves.
 */
#include "promo/ftp/FTPHelper.h"

#include "platform/files/WholeFile.h"
#include "support/FtpServer.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Tamboro::Tools::FTPHelper;
using testing_support::FtpServer;
using testing_support::LogCapture;
using testing_support::TempFolder;

const std::string User = "maker";
const std::string Password = "night-owl-42";

// The stream is a temporary, closed at the end of its statement, so the bytes are in the file when
// the call returns.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A missing file reads as an empty text, so callers compare with text that is not empty.
std::string Read(const fs::path& file) {
    return platform::ReadFileWhole(file).value_or("");
}

// Also true of an empty log, so it proves something only after faults have been logged.
bool NoPassword(const LogCapture& log) {
    return std::none_of(log.lines().begin(), log.lines().end(), [](const LogCapture::Line& line) {
        return line.text.find(Password) != std::string::npos;
    });
}

class FTPHelperTest : public ::testing::Test {
protected:
    TempFolder server;
    TempFolder local;
    LogCapture log;
};

// The steps lean on one another: up.txt is uploaded, renamed and then deleted, so when the
// listings run 'full' holds just moon.txt and owl.txt.
TEST_F(FTPHelperTest, EveryOperationOnARealServer) {
    Write(server.path() / "full" / "moon.txt", "a full moon");
    Write(server.path() / "full" / "owl.txt", "hoot");
    fs::create_directories(server.path() / "empty");
    FtpServer ftp(server.path(), User, Password);
    ASSERT_TRUE(ftp.running());
    FTPHelper helper(ftp.address(), User, Password);

    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"a download replaces what the local file held",
         [&] {
             // The old text has 44 characters and the new one 11; writing over it without cutting
             // the file would leave 33 old ones behind.
             Write(local.path() / "moon.txt", "an old and much longer text than the new one");
             helper.Download("full/moon.txt", (local.path() / "moon.txt").string());
         },
         [&] { EXPECT_EQ(Read(local.path() / "moon.txt"), "a full moon"); }},
        {"an upload is on the server when it returns",
         [&] {
             Write(local.path() / "up.txt", "sent up");
             helper.Upload("full/up.txt", (local.path() / "up.txt").string());
         },
         [&] { EXPECT_EQ(Read(server.path() / "full" / "up.txt"), "sent up"); }},
        {"a folder is made", [&] { helper.CreateDirectory("made"); },
         [&] { EXPECT_TRUE(fs::is_directory(server.path() / "made")); }},
        {"a rename keeps the file in its folder", [&] { helper.Rename("full/up.txt", "renamed.txt"); },
         [&] {
             EXPECT_FALSE(fs::exists(server.path() / "full" / "up.txt"));
             EXPECT_EQ(Read(server.path() / "full" / "renamed.txt"), "sent up");
         }},
        {"a file is deleted", [&] { helper.Delete("full/renamed.txt"); },
         [&] { EXPECT_FALSE(fs::exists(server.path() / "full" / "renamed.txt")); }},
        {"MDTM gives the server's time", [] {},
         [&] {
             // MDTM reports the last modification as four digits of year and two each for month,
             // day, hour, minute and second: 4 + 5 * 2 = 14. Only that shape is checked, not the
             // moment itself.
             const std::string time = helper.GetFileCreatedDateTime("full/owl.txt");
             EXPECT_EQ(time.size(), 14u) << time;
             EXPECT_TRUE(std::all_of(time.begin(), time.end(), ::isdigit)) << time;
         }},
        {"SIZE gives the bytes", [] {}, [&] { EXPECT_EQ(helper.GetFileSize("full/moon.txt"), "11"); }},
        {"NLST of an empty folder is one empty string", [] {},
         [&] { EXPECT_EQ(helper.DirectoryListSimple("empty"), std::vector<std::string>{""}); }},
        {"NLST of a full folder ends with an empty string", [] {},
         [&] {
             std::vector<std::string> names = helper.DirectoryListSimple("full");
             // Two names and a closing empty string. The assertion also guards the back() and
             // end() - 1 below; when it fails it leaves only this lambda.
             ASSERT_EQ(names.size(), 3u);
             EXPECT_EQ(names.back(), "");
             // The server may list in any order. The last string stays out of the sort, as an
             // empty one would move to the front.
             std::sort(names.begin(), names.end() - 1);
             EXPECT_EQ(names, (std::vector<std::string>{"moon.txt", "owl.txt", ""}));
         }},
        {"LIST of an empty folder is one empty string", [] {},
         [&] { EXPECT_EQ(helper.DirectoryListDetailed("empty"), std::vector<std::string>{""}); }},
        {"LIST of a full folder gives the long format", [] {},
         [&] {
             const std::vector<std::string> lines = helper.DirectoryListDetailed("full");
             ASSERT_EQ(lines.size(), 3u);
             EXPECT_EQ(lines.back(), "");
             // Stops before the last line, which is empty and has no front() to read.
             for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
                 EXPECT_EQ(lines[i].front(), '-') << lines[i];
                 EXPECT_TRUE(lines[i].ends_with("moon.txt") || lines[i].ends_with("owl.txt")) << lines[i];
             }
         }},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.name);
        step.act();
        step.check();
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << log.lines().front().text;
}

// The log is not cleared between the blocks, so each Count covers the test so far and each block
// looks for its own wording.
TEST_F(FTPHelperTest, FaultsGiveEmptyResultsAndLogsWithoutThePassword) {
    Write(server.path() / "moon.txt", "a full moon");
    FtpServer ftp(server.path(), User, Password);
    ASSERT_TRUE(ftp.running());
    {
        SCOPED_TRACE("a wrong password");
        // The wrong password still contains the right one, so the NoPassword check at the end
        // would notice either of them.
        FTPHelper wrong(ftp.address(), User, "not-" + Password);
        EXPECT_EQ(wrong.GetFileSize("moon.txt"), "");
        // A failed listing looks just like that of an empty folder; only the log tells them apart.
        EXPECT_EQ(wrong.DirectoryListSimple(""), std::vector<std::string>{""});
        EXPECT_EQ(log.Count(platform::LogLevel::Error, "FTP SIZE of 'moon.txt' failed"), 1);
        EXPECT_TRUE(log.Contains("login refused")) << log.lines().front().text;
    }
    FTPHelper helper(ftp.address(), User, Password);
    {
        SCOPED_TRACE("a missing remote file leaves the local one as it was");
        Write(local.path() / "kept.txt", "kept");
        helper.Download("no-such-file.txt", (local.path() / "kept.txt").string());
        EXPECT_EQ(Read(local.path() / "kept.txt"), "kept");
        EXPECT_EQ(log.Count(platform::LogLevel::Error, "FTP download failed"), 1);
        EXPECT_EQ(helper.GetFileCreatedDateTime("no-such-file.txt"), "");
    }
    {
        SCOPED_TRACE("a local target that cannot be written");
        helper.Download("moon.txt", (local.path() / "no-folder" / "moon.txt").string());
        EXPECT_FALSE(fs::exists(local.path() / "no-folder"));
        EXPECT_EQ(log.Count(platform::LogLevel::Error, "cannot write"), 1);
    }
    {
        SCOPED_TRACE("a path that would smuggle in a command of its own");
        // A line break ends an FTP command, so sent as it stands this would be two. Both name a
        // file that exists, so either one getting through would fail the check below.
        helper.Delete("moon.txt\r\nDELE moon.txt");
        // The length is given because a string built from the bare literal would end at the null
        // character.
        helper.CreateDirectory(std::string("a\0b", 3));
        EXPECT_TRUE(fs::exists(server.path() / "moon.txt"));
        EXPECT_EQ(
            log.Count(platform::LogLevel::Error, "a path with a line break or a null character is refused"),
            2);
    }
    {
        SCOPED_TRACE("an upload of a missing local file");
        helper.Upload("up.txt", (local.path() / "missing.txt").string());
        EXPECT_FALSE(fs::exists(server.path() / "up.txt"));
        EXPECT_EQ(log.Count(platform::LogLevel::Error, "FTP upload failed"), 1);
    }
    EXPECT_TRUE(NoPassword(log));
}

// 4 << 20 bytes at 256 << 10 bytes a second take 16 seconds, so a stop after 400 milliseconds
// falls long before the end.
TEST_F(FTPHelperTest, AServerGoneMidTransferLeavesTheLocalFileWhole) {
    Write(server.path() / "big.bin", std::string(4 << 20, 'x'));
    Write(local.path() / "big.bin", "the good copy");
    FtpServer ftp(server.path(), User, Password, 256 << 10);
    ASSERT_TRUE(ftp.running());
    FTPHelper helper(ftp.address(), User, Password);
    // Download blocks this thread, so another has to stop the server. Stop takes no lock, so
    // nothing else may touch the server object until the join.
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        ftp.Stop();
    });
    helper.Download("big.bin", (local.path() / "big.bin").string());
    stopper.join();
    EXPECT_EQ(Read(local.path() / "big.bin"), "the good copy");
    EXPECT_FALSE(fs::exists(local.path() / "big.bin.part"));
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "FTP download failed"), 1);
}

TEST(FtpAddressTest, PathsAndCredentials) {
    const platform::FtpClient client("ftp://127.0.0.1:2121", User, Password);
    EXPECT_EQ(client.AddressOf("/top.txt"), "ftp://127.0.0.1:2121//top.txt");
    EXPECT_EQ(client.AddressOf("dir/a.txt"), "ftp://127.0.0.1:2121/dir/a.txt");
    // Only an '@' before the path ends the credentials; the one in 'a@b' belongs to the path and
    // stays.
    EXPECT_EQ(platform::FtpClient::WithoutCredentials("ftp://maker:" + Password + "@host:21/a@b"),
              "ftp://host:21/a@b");
    EXPECT_EQ(platform::FtpClient::WithoutCredentials("ftp://host/a@b"), "ftp://host/a@b");
}

} // namespace
