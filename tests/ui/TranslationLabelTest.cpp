/*
 * Checks that labels take their text from a translation table, first with the shipped table and
 * scenes and then with small tables built in the tests. The pattern is to force a language, build
 * an inactive object with its label, translation and replacers, and activate it, since the text is
 * looked up on waking. Replacers then fill their placeholders in a later frame, so those tests
 * step before they read the label. Missing texts and a broken table file are checked through both
 * the label and the log.
 */
#include "platform/device/SystemLanguage.h"
#include "platform/drawing/TextLabel.h"
#include "platform/files/Paths.h"
#include "platform/object/SceneObject.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"
#include "ui/dialogs/DialogBoxEventData.h"
#include "ui/translation/TextReplacer.h"
#include "ui/translation/TextReplacer_Version.h"
#include "ui/translation/Translation.h"
#include "ui/translation/TranslationData.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace Tamboro::Tools;
using platform::DeviceLanguage;
using platform::LogLevel;
using platform::TextLabel;
using Lang = platform::SystemLanguage;

class TranslationLabelTest : public testing_support::EngineFixture {
protected:
    // The forced language is not tied to the fixture's lifetime, so it is lifted for whichever
    // test comes next.
    ~TranslationLabelTest() override { DeviceLanguage::Force(std::nullopt); }

    /// An inactive object with a label reading `text`, so components added to it wake together.
    platform::SceneObject* Labelled(const std::string& text) {
        platform::SceneObject* object = CreateObject("Label");
        object->SetActive(false);
        object->AddComponent<TextLabel>()->text = text;
        return object;
    }
    static std::string TextOf(const platform::SceneObject* object) {
        const TextLabel* label = object->GetComponent<TextLabel>();
        return label != nullptr ? label->text : "(no label)";
    }
    // Call this while the object is inactive, because the category and entry must be set before
    // the translation wakes. Unless a test also sets its table, the packaged one is used.
    static Translation* Translate(platform::SceneObject* object, int category, int entry) {
        auto* translation = object->AddComponent<Translation>();
        translation->category = category;
        translation->entry = entry;
        return translation;
    }
};

TEST_F(TranslationLabelTest, TheShippedTableHoldsEveryTextInEveryLanguage) {
    TranslationAsset* table = Translation::LoadPackagedTable();
    ASSERT_NE(table, nullptr);
    for (Lang wanted : {Lang::English, Lang::Arabic, Lang::Hebrew, Lang::ChineseSimplified,
                        Lang::ChineseTraditional, Lang::Japanese, Lang::Korean, Lang::Hindi, Lang::Russian,
                        Lang::French, Lang::German, Lang::Spanish}) {
        EXPECT_NE(std::find(table->langs.begin(), table->langs.end(), wanted), table->langs.end())
            << static_cast<int>(wanted);
    }
    for (const TranslationCategory& category : table->categories) {
        for (const TranslationEntry& entry : category.entries) {
            // Each entry needs one text per language of the table. The check stops the test on a
            // mismatch, because the loop below uses the text's index to name the language.
            ASSERT_EQ(entry.NbLang(), static_cast<int>(table->langs.size()))
                << category.name << "/" << entry.name;
            for (std::size_t lang = 0; lang < entry.texts.size(); ++lang) {
                // A text may be absent or present but empty, and both count as missing here.
                EXPECT_TRUE(entry.texts[lang] && !entry.texts[lang]->empty())
                    << category.name << "/" << entry.name << " in language "
                    << static_cast<int>(table->langs[lang]);
            }
        }
    }
    // The same pointer comes back on a second call, so the table is not loaded again.
    EXPECT_EQ(Translation::LoadPackagedTable(), table) << "one table for every label";
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(TranslationLabelTest, LabelsShowTheTextInThePlayersLanguage) {
    DeviceLanguage::Force(Lang::Japanese);
    platform::SceneObject* object = Labelled("Well done!");
    // Labelled has already added one label, so the object now carries two, and the translation
    // must reach both.
    object->AddComponent<TextLabel>()->text = "Well done!";
    Translate(object, 2, 0);
    object->SetActive(true);
    for (const TextLabel* label : object->GetComponents<TextLabel>()) {
        EXPECT_EQ(label->text, "よくできました！");
    }

    platform::SceneObject* unaddressed = Labelled("As authored");
    // A negative entry, or a negative category as below, means that no text is addressed, and the
    // label keeps what the scene gave it.
    Translate(unaddressed, 2, -1);
    platform::SceneObject* noCategory = Labelled("As authored");
    Translate(noCategory, -1, 0);
    unaddressed->SetActive(true);
    noCategory->SetActive(true);
    EXPECT_EQ(TextOf(unaddressed), "As authored");
    EXPECT_EQ(TextOf(noCategory), "As authored");
}

TEST_F(TranslationLabelTest, ShippedScenesShowTheirTextsInThePlayersLanguage) {
    struct Case {
        std::string scene;
        Lang language;
        std::string text;
    };
    for (const Case& c :
         std::vector<Case>{{"Demo", Lang::Arabic, "المس اليقطينة"}, {"Menu", Lang::Russian, "Настройки"}}) {
        DeviceLanguage::Force(c.language);
        ASSERT_NE(engine().sceneManager().LoadSceneAsync(c.scene), nullptr);
        StepFrames(2);
        std::vector<std::string> shown;
        // Labels on panels not yet open take their text when first shown.
        for (Translation* translation : world().FindObjectsOfType<Translation>(true)) {
            // An object wakes only when all its ancestors are active too, so the whole chain up to
            // the root is switched on.
            for (platform::SceneObject* at = &translation->sceneObject(); at != nullptr; at = at->parent()) {
                at->SetActive(true);
            }
            // A translated object carries either an interface text or a scene label; the second is
            // tried when the first is absent.
            const platform::Text* label = translation->sceneObject().GetComponent<platform::Text>();
            shown.push_back(label != nullptr ? label->text : TextOf(&translation->sceneObject()));
        }
        // The menu also makes the pop-ups its buttons lead to, with texts of their own.
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.text), shown.end()) << c.scene;
        // Each case starts on a new engine, so the scene and the language of one do not reach into
        // the next.
        RestartEngine();
    }
}

// Every word on the level map, its title and the levels' numbers, comes from the table.
TEST_F(TranslationLabelTest, EveryTextOnTheLevelMapIsTheTablesInThePlayersLanguage) {
    for (Lang language : {Lang::Arabic, Lang::Japanese}) {
        DeviceLanguage::Force(language);
        ASSERT_NE(engine().sceneManager().LoadSceneAsync("0_Menu_LevelSelection"), nullptr);
        StepFrames(2);
        TranslationAsset* table = Translation::LoadPackagedTable();
        ASSERT_NE(table, nullptr);
        std::vector<std::string> shown;
        // The search includes inactive objects, so labels on hidden parts of the map are checked
        // as well.
        for (const TextLabel* label : world().FindObjectsOfType<TextLabel>(true)) {
            const auto* translation = label->sceneObject().GetComponent<Translation>();
            ASSERT_NE(translation, nullptr) << label->text << " is not translated";
            const std::string* text = table->GetText(translation->category, translation->entry);
            ASSERT_NE(text, nullptr) << translation->catName << "/" << translation->entName;
            EXPECT_EQ(label->text, *text);
            shown.push_back(label->text);
        }
        // The loop above only shows that labels and table agree. These literal texts also show
        // that the language is the right one, down to the digits, which are Arabic numerals of
        // their own in the Arabic table.
        const std::vector<std::string> expected =
            language == Lang::Arabic ? std::vector<std::string>{"اختر مرحلة", "١", "٧"}
                                     : std::vector<std::string>{"ステージを えらぼう", "1", "7"};
        for (const std::string& text : expected) {
            EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
        }
        EXPECT_EQ(log().Count(LogLevel::Error), 0);
        RestartEngine();
    }
}

TEST_F(TranslationLabelTest, AMissingTextShowsTheEnglishOneAndIsLoggedOnce) {
    DeviceLanguage::Force(Lang::French);
    TranslationAsset table;
    table.SetName("Small");
    // The texts of an entry follow the order of this list, so the second text is the French one;
    // "Play" has none and "Back" has "Retour".
    table.langs = {Lang::English, Lang::French};
    table.categories.emplace_back("Menu", std::vector<TranslationEntry>{{"Play", {"Play", std::nullopt}},
                                                                        {"Back", {"Back", "Retour"}}});

    std::vector<platform::SceneObject*> labels;
    // Entry 0 is used twice to show that its missing French text is logged once and not per label,
    // and entry 7 lies beyond the two that exist.
    for (int entry : {0, 0, 1, 7}) {
        platform::SceneObject* object = Labelled("authored");
        // The label refers to the table in this function by address, in place of the packaged one.
        Translate(object, 0, entry)->translations = &table;
        object->SetActive(true);
        labels.push_back(object);
    }
    EXPECT_EQ(TextOf(labels[0]), "Play");
    EXPECT_EQ(TextOf(labels[1]), "Play");
    EXPECT_EQ(TextOf(labels[2]), "Retour");
    EXPECT_EQ(TextOf(labels[3]), "authored") << "no text at all leaves the label as it was";
    EXPECT_EQ(log().Count(LogLevel::Message, "the English one is shown"), 1);
    // Having no text at all is an error, while falling back to English is only a message.
    EXPECT_EQ(log().Count(LogLevel::Error, "has no text for category 0, entry 7"), 1);

    TranslationData data{&table, 0, "Menu", 1, "Back"};
    EXPECT_EQ(data.ToString(), "Retour");
    // The name "Back" is still set but does not help: the number decides, and an entry that does
    // not exist gives no value instead of an English text.
    data.entry = 9;
    EXPECT_EQ(data.ToString(), std::nullopt);
    // Without a table the result is a fixed notice, unlike the empty result for a missing entry.
    data.reference = nullptr;
    EXPECT_EQ(data.ToString(), "No translation file found");
}

TEST_F(TranslationLabelTest, ATableThatDoesNotParseLeavesTheEnglishTextsAndNamesTheFile) {
    testing_support::TempFolder content;
    std::filesystem::create_directories(content.path() / "Translations");
    // The stream is a temporary, so the cut-off JSON is written out and the file closed at the end
    // of this statement, before any label reads it.
    std::ofstream(content.path() / "Translations" / "TranslationsAsset.json")
        << "{ \"type\": \"Tamboro.Tools";
    // The content path is moved before the label wakes, so that the lookup finds the broken file
    // and not the shipped table.
    platform::Paths::SetContentPath(content.path());
    DeviceLanguage::Force(Lang::German);

    platform::SceneObject* object = Labelled("Well done!");
    Translate(object, 2, 0);
    object->SetActive(true);
    EXPECT_EQ(TextOf(object), "Well done!");
    EXPECT_TRUE(log().Contains("TranslationsAsset.json")) << "the broken file is named";
}

TEST_F(TranslationLabelTest, ReplacersRebuildTheLabelFromItsTranslatedText) {
    DeviceLanguage::Force(Lang::Spanish);
    platform::SceneObject* object = Labelled("Version {0}");
    TranslationAsset table;
    table.langs = {Lang::English, Lang::Spanish};
    table.categories.emplace_back("Info",
                                  std::vector<TranslationEntry>{{"Version", {"Version {0}", "Versión {0}"}}});
    // The table differs from the authored text only by the accent in "Versión", which shows that
    // the replacer works on the translated text and not on the one the label began with.
    Translate(object, 0, 0)->translations = &table;
    object->AddComponent<TextReplacer_Version>();
    object->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(TextOf(object), "Versión 0.1.0");

    platform::SceneObject* twice = Labelled("{0} and {1}");
    auto* first = twice->AddComponent<TextReplacer>();
    // Neither this replacer nor the second sets a placeholder, so both aim at {0}, while the third
    // is given {1}.
    first->replaceBy = "one";
    auto* second = twice->AddComponent<TextReplacer>();
    second->replaceBy = "two";
    auto* other = twice->AddComponent<TextReplacer>();
    other->toReplace = "{1}";
    other->replaceBy = "three";
    twice->SetActive(true);
    StepFrames(1);
    EXPECT_TRUE(first->isFirst);
    EXPECT_FALSE(second->isFirst);
    EXPECT_EQ(TextOf(twice), "one and three")
        << "the first value wins; no placeholder is left for the second";

    // The label no longer contains {0}, so a new value can only appear if the text is built again
    // from "{0} and {1}".
    first->replaceBy = "uno";
    StepFrames(1);
    EXPECT_EQ(TextOf(twice), "uno and three") << "rebuilt from the text captured at start";

    // A dialog element's string data becomes the value; other data leaves it.
    auto name = std::make_shared<DialogBox_StringData>();
    name->text = "Pip";
    // Only the string data changes the value. The selector data and the null that follow are
    // ignored, so "Pip" is still in place when the next frame rebuilds the label.
    first->OnInit(name);
    first->OnInit(std::make_shared<DialogBox_SelectorData>());
    first->OnInit(nullptr);
    StepFrames(1);
    EXPECT_EQ(TextOf(twice), "Pip and three");
}

} // namespace
