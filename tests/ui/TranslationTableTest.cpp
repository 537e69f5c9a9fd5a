/*
 * Builds small translation tables in memory and checks how they choose a language, look up texts
 * and take edits. A forced device language stands in for the real one, and each table is filled
 * with language tags as texts, so a looked-up text tells which column it came from. The order of
 * calls matters in the language tests: a table keeps the first language it finds until its cache
 * is written.
 */
#include "platform/device/SystemLanguage.h"
#include "ui/translation/TranslationAsset.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using platform::DeviceLanguage;
using Tamboro::Tools::TranslationAsset;
using Tamboro::Tools::TranslationCategory;
using Tamboro::Tools::TranslationEntry;
using Lang = platform::SystemLanguage;

class TranslationTableTest : public ::testing::Test {
protected:
    // Runs after each test, also one that an ASSERT ended early, so a forced language cannot leak
    // into the next test of the same process.
    ~TranslationTableTest() override { DeviceLanguage::Force(std::nullopt); }

    /// One category "Menu" of entries named after their texts' first letters.
    static TranslationAsset Table(std::vector<Lang> langs) {
        TranslationAsset table;
        // The order of langs is the column order of every entry's texts, so both are filled from
        // the same list.
        table.langs = langs;
        TranslationEntry::Texts texts;
        for (Lang lang : langs) {
            texts.emplace_back(std::string(DeviceLanguage::Tag(lang)));
        }
        // Both entries get the same texts: with English and French, column 0 reads "en" in "Play"
        // and in "Back".
        table.categories.emplace_back("Menu",
                                      std::vector<TranslationEntry>{{"Play", texts}, {"Back", texts}});
        return table;
    }
};

TEST_F(TranslationTableTest, TheActiveLanguageFollowsTheDeviceWithinTheTable) {
    struct Case {
        Lang device;
        std::vector<Lang> langs;
        Lang active;
        int index;
    };
    // Traditional Chinese falls back to plain Chinese but not to Simplified, where English wins.
    // Without a match the answer is English even if the table lacks it: German against French and
    // Spanish gives English with index -1.
    const std::vector<Case> cases{
        {Lang::French, {Lang::English, Lang::French}, Lang::French, 1},
        {Lang::ChineseTraditional, {Lang::English, Lang::Chinese}, Lang::Chinese, 1},
        {Lang::ChineseSimplified, {Lang::English, Lang::Chinese}, Lang::Chinese, 1},
        {Lang::Chinese, {Lang::English, Lang::ChineseSimplified}, Lang::ChineseSimplified, 1},
        {Lang::ChineseTraditional, {Lang::English, Lang::ChineseSimplified}, Lang::English, 0},
        {Lang::German, {Lang::French, Lang::Spanish}, Lang::English, -1},
        {Lang::Unknown, {Lang::Arabic, Lang::English}, Lang::English, 1},
        {Lang::Hindi, {Lang::English, Lang::Hindi}, Lang::Hindi, 1},
    };
    for (const Case& c : cases) {
        DeviceLanguage::Force(c.device);
        // A new table for each case, since a table that has already answered would repeat its
        // first language.
        TranslationAsset table = Table(c.langs);
        EXPECT_EQ(table.GetActiveLang(), c.active) << static_cast<int>(c.device);
        EXPECT_EQ(table.GetActiveLangIndex(), c.index) << static_cast<int>(c.device);
        if (c.index < 0) {
            EXPECT_EQ(table.GetText(0, 0), nullptr);
        } else {
            // ASSERT, because the next line dereferences the pointer.
            ASSERT_NE(table.GetText(0, 0), nullptr);
            EXPECT_EQ(*table.GetText(0, 0), DeviceLanguage::Tag(c.active));
        }
    }
}

TEST_F(TranslationTableTest, TheLanguageIsKeptForTheRunUntilTheCacheIsWritten) {
    DeviceLanguage::Force(Lang::French);
    TranslationAsset table = Table({Lang::English, Lang::French});
    // Unknown is the cache's empty state; the first GetActiveLang fills it.
    EXPECT_EQ(table.CachedLang(), Lang::Unknown);
    EXPECT_EQ(table.GetActiveLang(), Lang::French);
    EXPECT_EQ(table.CachedLang(), Lang::French);

    DeviceLanguage::Force(Lang::English);
    EXPECT_EQ(table.GetActiveLang(), Lang::French) << "found once per run";

    // A written language goes ahead of detection and need not be one of the table's, hence the
    // index of -1.
    table.CachedLang(Lang::Japanese);
    EXPECT_EQ(table.GetActiveLangIndex(), -1);
    EXPECT_EQ(table.GetText(0, 0), nullptr) << "a forced language the table lacks gives nothing";

    table.CachedLang(Lang::Unknown);
    EXPECT_EQ(table.GetActiveLang(), Lang::English) << "Unknown makes the next lookup detect again";
}

TEST_F(TranslationTableTest, LookupsOutsideTheTableGiveNull) {
    TranslationAsset table = Table({Lang::English, Lang::French});
    // Empties the French text of "Back", so the last case below is within range and still gives
    // null.
    table.categories[0].entries[1].texts[1].reset();
    struct Case {
        int category;
        int entry;
        int lang;
    };
    // Each index is tried at -1 and one past its end: the table has 1 category, 2 entries and 2
    // languages.
    for (const Case& c :
         std::vector<Case>{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}, {0, 2, 0}, {0, 0, 2}, {0, 1, 1}}) {
        EXPECT_EQ(table.GetText(c.category, c.entry, c.lang), nullptr)
            << c.category << " " << c.entry << " " << c.lang;
    }
    // The English text beside the emptied one is still found.
    ASSERT_NE(table.GetText(0, 1, 0), nullptr);
    EXPECT_EQ(*table.GetText(0, 1, 0), "en");
}

TEST_F(TranslationTableTest, AHardMergeMovesAReplacedEntryToTheEnd) {
    TranslationAsset table = Table({Lang::English, Lang::French});
    table.categories[0].entries.emplace_back("Close", TranslationEntry::Texts{"Close", "Fermer"});
    const std::vector<TranslationEntry> incoming{{"Play", {"Go", "Allez"}}, {"Music", {"Music", "Musique"}}};

    // The result counts incoming names already present: "Play" is, "Music" is not, so 1. An
    // unknown category gives -1 rather than 0.
    EXPECT_EQ(table.CheckMerge("Menu", incoming), 1);
    EXPECT_EQ(table.CheckMerge("Nothing", incoming), -1);

    // A copy, so that the soft and the hard merge start from the same three entries.
    TranslationAsset soft = table;
    ASSERT_TRUE(soft.MergeCategory("Menu", incoming, false));
    std::vector<std::string> names;
    for (const auto& entry : soft.categories[0].entries) {
        names.push_back(entry.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Play", "Back", "Close", "Music"}));
    EXPECT_EQ(*soft.GetText(0, 0, 0), "en") << "a soft merge keeps what is there";

    // "Play" leaves index 0 and is appended before "Music", which puts its new French text at
    // entry 2, column 1.
    ASSERT_TRUE(table.MergeCategory("Menu", incoming, true));
    names.clear();
    for (const auto& entry : table.categories[0].entries) {
        names.push_back(entry.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Back", "Close", "Play", "Music"}));
    EXPECT_EQ(*table.GetText(0, 2, 1), "Allez");

    // One text for a table of two languages is refused, and so is an unknown category; the size
    // below shows that neither left anything behind.
    EXPECT_FALSE(table.MergeCategory("Menu", {{"Odd", {"one text only"}}}, true));
    EXPECT_FALSE(table.MergeCategory("Nothing", incoming, true));
    EXPECT_EQ(table.categories[0].entries.size(), 4u);
}

TEST_F(TranslationTableTest, CategoryEditsAnswerAsTheToolsExpect) {
    TranslationAsset table = Table({Lang::English});
    // An empty name is replaced by "Category".
    EXPECT_TRUE(table.AddCategory(""));
    EXPECT_EQ(table.categories.back().name, "Category");
    EXPECT_FALSE(table.AddCategory("Menu"));
    EXPECT_FALSE(table.RenameCategory("Menu", "Menu"));
    EXPECT_FALSE(table.RenameCategory("Nothing", "Other"));
    EXPECT_TRUE(table.RenameCategory("Category", "Map"));
    // Clearing keeps the category itself, so index 0 is still "Menu" until it is removed.
    EXPECT_TRUE(table.ClearCategory("Menu"));
    EXPECT_TRUE(table.categories[0].entries.empty());
    EXPECT_TRUE(table.RemoveCategory("Menu"));
    EXPECT_FALSE(table.RemoveCategory("Menu"));
    ASSERT_EQ(table.categories.size(), 1u);
    EXPECT_EQ(table.categories[0].name, "Map");
}

TEST_F(TranslationTableTest, LanguagesAddedAndRemovedKeepEveryEntryInStep) {
    TranslationAsset table = Table({Lang::English, Lang::French, Lang::German});
    table.AddLanguage(Lang::Korean);
    // French is already there, so this adds no second column.
    table.AddLanguage(Lang::French);
    EXPECT_EQ(table.langs, (std::vector<Lang>{Lang::English, Lang::French, Lang::German, Lang::Korean}));
    for (const auto& entry : table.categories[0].entries) {
        // ASSERT guards the access to column 3. The new column holds no value, which differs from
        // an empty string.
        ASSERT_EQ(entry.NbLang(), 4);
        EXPECT_FALSE(entry.texts[3].has_value());
    }
    table.RemoveLanguage(Lang::French);
    table.RemoveLanguage(Lang::Arabic);
    EXPECT_EQ(table.langs, (std::vector<Lang>{Lang::English, Lang::German, Lang::Korean}));
    for (const auto& entry : table.categories[0].entries) {
        ASSERT_EQ(entry.NbLang(), 3);
        // With French gone, German moves from column 2 to 1 and its text moves along.
        EXPECT_EQ(entry.texts[1], "de");
    }
}

} // namespace
