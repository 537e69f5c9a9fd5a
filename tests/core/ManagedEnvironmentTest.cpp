/*
 * Pins down the registry of named environments: how repeated names are made unique, how objects
 * stored under a type are replaced and closed, how the active environment moves, and what the text
 * dump says. The tests share one process-wide registry, so each closes the environments it creates
 * and the fixture goes back to the root afterwards. Closing is observed through objects that count
 * their OnClose calls.
 */
#include "core/ManagedEnvironment.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>

namespace envtests {

using Tamboro::Tools::IEnvironmentObject;
using Tamboro::Tools::ManagedEnvironment;

struct Closable : IEnvironmentObject {
    int closes = 0;
    void OnClose() override { ++closes; }
};
struct OtherKey {};

namespace {

class ManagedEnvironmentTest : public ::testing::Test {
protected:
    ManagedEnvironment& registry = ManagedEnvironment::Instance();
    testing_support::LogCapture log;
    // Runs after a failed assertion too, so a test that stops early does not leave its own
    // environment active for the next one.
    void TearDown() override { registry.SwitchEnvironment(ManagedEnvironment::ROOT_NAME); }
};

TEST_F(ManagedEnvironmentTest, RepeatedNamesGetACounter) {
    EXPECT_EQ(registry.CreateNewEnvironment("Game"), "Game");
    EXPECT_EQ(registry.CreateNewEnvironment("Game"), "Game_001");
    EXPECT_EQ(registry.CreateNewEnvironment("Game"), "Game_002");
    // Creating an environment does not switch to it.
    EXPECT_EQ(registry.currentEnvironment(), ManagedEnvironment::ROOT_NAME);
    for (const char* name : {"Game", "Game_001", "Game_002"}) {
        EXPECT_TRUE(registry.CloseEnvironment(name));
    }
}

TEST_F(ManagedEnvironmentTest, RootCannotBeClosed) {
    Closable object;
    registry.Set(typeid(Closable), &object);
    EXPECT_FALSE(registry.CloseEnvironment(ManagedEnvironment::ROOT_NAME));
    // A refused close leaves the root's entries both unclosed and in place.
    EXPECT_EQ(object.closes, 0);
    EXPECT_EQ(registry.Get(typeid(Closable)), &object);
    EXPECT_FALSE(registry.CloseEnvironment("No Such Environment"));
    // The registry outlives this stack object, so its entry is overwritten before the test
    // returns.
    registry.Set(typeid(Closable), nullptr);
}

TEST_F(ManagedEnvironmentTest, SettingAgainClosesThePreviousObjectEvenWhenItIsTheSame) {
    const std::string name = registry.CreateNewEnvironment("Replace");
    ASSERT_TRUE(registry.SwitchEnvironment(name));
    Closable first;
    Closable second;
    registry.Set(typeid(Closable), &first);
    registry.Set(typeid(Closable), &second);
    EXPECT_EQ(first.closes, 1);
    EXPECT_EQ(registry.Get(typeid(Closable)), &second);
    // Setting the same pointer still counts as a replacement: the object is closed once and
    // remains registered.
    registry.Set(typeid(Closable), &second);
    EXPECT_EQ(second.closes, 1);
    EXPECT_EQ(registry.Get(typeid(Closable)), &second);
    // A lookup with a name reads that environment alone. It does not fall back to the active one,
    // and an unknown name gives null.
    EXPECT_EQ(registry.Get(typeid(Closable), ManagedEnvironment::ROOT_NAME), nullptr);
    EXPECT_EQ(registry.Get(typeid(Closable), "No Such Environment"), nullptr);
    EXPECT_TRUE(registry.CloseEnvironment(name));
    // One close came from the repeated Set, the second from closing the environment.
    EXPECT_EQ(second.closes, 2);
}

TEST_F(ManagedEnvironmentTest, SwitchToAnUnknownEnvironmentFailsAndStays) {
    EXPECT_FALSE(registry.SwitchEnvironment("Nowhere"));
    EXPECT_EQ(registry.currentEnvironment(), ManagedEnvironment::ROOT_NAME);
    EXPECT_FALSE(log.Contains("On Switch from"));
}

TEST_F(ManagedEnvironmentTest, SwitchAndCloseWriteTheDump) {
    const std::string name = registry.CreateNewEnvironment("Dump");
    auto owned = std::make_shared<Closable>();
    ASSERT_TRUE(registry.SwitchEnvironment(name));
    // The key type need not match the object's type; the dump shows both. The test keeps its own
    // share, so the count stays readable after the close.
    registry.Set(typeid(OtherKey), owned);
    const std::string dump = registry.ToString();
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(dump.rfind("Active Environment : " + name + "\n\nEnvironment : Root Environment,", 0), 0u)
        << dump;
    EXPECT_NE(dump.find("Environment : " + name + ",\n\t- envtests.OtherKey = envtests.Closable\n\n"),
              std::string::npos)
        << dump;

    log.Clear();
    // The requested successor does not exist, so closing the active environment ends in the root.
    ASSERT_TRUE(registry.CloseEnvironment(name, "Nowhere"));
    EXPECT_EQ(owned->closes, 1);
    EXPECT_EQ(registry.currentEnvironment(), ManagedEnvironment::ROOT_NAME);
    ASSERT_FALSE(log.lines().empty());
    // The close report comes last and already names the root as active, so the switch has happened
    // by then.
    EXPECT_EQ(log.lines().back().text.rfind(
                  "On Close : " + name + "\nActive Environment : Root Environment\n\n", 0),
              0u)
        << log.lines().back().text;
    EXPECT_TRUE(log.Contains("On Switch from : " + name + " to Root Environment\n"));
    EXPECT_FALSE(registry.HasEnvironment(name));
}

} // namespace
} // namespace envtests
