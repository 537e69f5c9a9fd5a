#include "platform/storage/Preferences.h"

#include "platform/files/WholeFile.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

using PreferencesTest = testing_support::EngineFixture;

TEST_F(PreferencesTest, IntegersAndStringsKeepTheirKindAndFallBack) {
    Preferences& preferences = Preferences::Current();
    EXPECT_EQ(preferences.file(), dataFolder() / "preferences.db");
    EXPECT_EQ(preferences.GetInt("countState", -1), -1);
    EXPECT_EQ(preferences.GetString("shown", "no"), "no");
    EXPECT_FALSE(preferences.HasKey("countState"));

    preferences.SetInt("countState", 3);
    preferences.SetString("shown", "yes");
    EXPECT_EQ(preferences.GetInt("countState"), 3);
    EXPECT_EQ(preferences.GetString("shown"), "yes");
    EXPECT_EQ(preferences.GetString("countState", "other kind"), "other kind");
    EXPECT_EQ(preferences.GetInt("shown", 9), 9);

    preferences.SetString("countState", "now a string");
    EXPECT_EQ(preferences.GetInt("countState", 9), 9);
    EXPECT_EQ(preferences.GetString("countState"), "now a string");

    preferences.DeleteKey("countState");
    EXPECT_FALSE(preferences.HasKey("countState"));
    EXPECT_TRUE(preferences.HasKey("shown"));
    preferences.DeleteAll();
    EXPECT_FALSE(preferences.HasKey("shown"));
}

TEST_F(PreferencesTest, SavedAndClosedValuesSurviveARestart) {
    Preferences::Current().SetInt("lastDayPlayed", 2026357);
    Preferences::Current().SetString("rateme", "later");
    ASSERT_TRUE(Preferences::Current().Save());
    Preferences::Current().SetInt("delay", 4);
    Preferences::Current().DeleteKey("rateme");
    RestartEngine();
    EXPECT_EQ(Preferences::Current().GetInt("lastDayPlayed"), 2026357);
    EXPECT_EQ(Preferences::Current().GetInt("delay"), 4) << "closing the engine saves";
    EXPECT_FALSE(Preferences::Current().HasKey("rateme"));
}

TEST_F(PreferencesTest, KeysAndValuesAreDataNeverSql) {
    const std::string hostile = "x'); DROP TABLE preferences; --";
    Preferences::Current().SetString(hostile, hostile + "\"%s\n");
    Preferences::Current().SetInt("a' OR '1'='1", 5);
    EXPECT_EQ(Preferences::Current().GetString(hostile), hostile + "\"%s\n");
    EXPECT_FALSE(Preferences::Current().HasKey("anything"));
    EXPECT_EQ(Preferences::Current().GetInt("a' OR '1'='1"), 5);
    EXPECT_EQ(Preferences::Current().GetInt("a"), 0);
    RestartEngine();
    EXPECT_EQ(Preferences::Current().GetString(hostile), hostile + "\"%s\n");
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideAndAFreshOneStarts) {
    const std::string garbage(4096, '\x5a');
    ASSERT_TRUE(WriteFileWhole(dataFolder() / "preferences.db", garbage));
    Preferences::Current().SetInt("countState", 1);
    EXPECT_EQ(Preferences::Current().GetInt("countState"), 1);
    EXPECT_EQ(ReadFileWhole(dataFolder() / "preferences.db.unreadable").value_or(""), garbage);
    EXPECT_EQ(log().Count(LogLevel::Error, "unreadable"), 1);
    RestartEngine();
    EXPECT_EQ(Preferences::Current().GetInt("countState"), 1);
}

} // namespace
