// Translated texts, replacers and language pictures on interface controls.
#include "../animation/TallyController.h"
#include "animation/Selector.h"
#include "platform/device/SystemLanguage.h"
#include "platform/drawing/Screen.h"
#include "platform/drawing/Texture.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/headless/RecordingRenderBackend.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/translation/ImageSwap.h"
#include "ui/translation/LanguageChoice.h"
#include "ui/translation/TextReplacer_Interaction.h"
#include "ui/translation/TextReplacer_Version.h"
#include "ui/translation/Translation.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using namespace Tamboro::Tools;
using platform::DeviceLanguage;
using Lang = platform::SystemLanguage;

// An 800 x 600 overlay canvas whose units are pixels, its centre the screen's.
class TranslationInterfaceTest : public testing_support::EngineFixture {
protected:
    TranslationInterfaceTest() {
        // Set before the canvas is made, so that the tests can work in plain pixel positions, with
        // (400, 300) as the centre.
        platform::Screen::SetSize(800, 600);
        engine().SetDrawer(&renderer);
        CreateObject("EventSystem")->AddComponent<platform::EventSystem>();
        canvas = CreateObject("Canvas");
        canvas->AddComponent<platform::RectTransform>();
        canvas->AddComponent<platform::Canvas>();
    }
    ~TranslationInterfaceTest() override {
        engine().SetDrawer(nullptr);
        // The forced language is static state that outlives the fixture, so it is cleared here or
        // the next test would start with it.
        DeviceLanguage::Force(std::nullopt);
    }

    /// An inactive element of the canvas, 400 x 100 at its centre.
    platform::SceneObject* Element(const std::string& name) {
        platform::SceneObject* object = CreateObject(name);
        object->SetParentObject(canvas);
        // Inactive from the start, so that a test can add components and fill in their fields
        // first. They begin their work with the finished values when the test calls
        // SetActive(true).
        object->SetActive(false);
        object->AddComponent<platform::RectTransform>()->sizeDelta = {400.0f, 100.0f};
        return object;
    }
    platform::Sprite* SpriteNamed(const std::string& name) {
        // A sprite refers to its texture by plain pointer, and the tests hand out plain sprite
        // pointers. The fixture keeps both alive, and growing the vectors moves only the owning
        // pointers, not the objects.
        textures.push_back(std::make_unique<platform::Texture>(std::make_shared<platform::Picture>(4, 4)));
        sprites.push_back(platform::Sprite::Create(textures.back().get()));
        sprites.back()->SetName(name);
        return sprites.back().get();
    }

    platform::headless::RecordingRenderBackend backend{{800, 600}};
    // Holds a reference to the backend, which is therefore declared before it and destroyed after
    // it.
    platform::WorldRenderer renderer{backend};
    platform::SceneObject* canvas = nullptr;
    std::vector<std::unique_ptr<platform::Texture>> textures;
    // Declared after the textures, so the sprites are destroyed first.
    std::vector<std::unique_ptr<platform::Sprite>> sprites;
};

TEST_F(TranslationInterfaceTest, InterfaceLabelsTakeTheTranslationAndTheReplacedValue) {
    DeviceLanguage::Force(Lang::Korean);
    platform::SceneObject* object = Element("Version");
    auto* label = object->AddComponent<platform::RichTextLabel>();
    label->text = "Version {0}";
    auto* translation = object->AddComponent<Translation>();
    translation->category = 5;
    translation->entry = 0;
    object->AddComponent<TextReplacer_Version>();
    object->SetActive(true);
    ASSERT_EQ(translation->textsMeshPro.size(), 1u);
    // Activation alone translates the label but leaves the placeholder standing. The replacer
    // fills in {0} during the next frame, which is why a frame is stepped before the second check.
    EXPECT_EQ(label->text, "버전 {0}");
    StepFrames(1);
    EXPECT_EQ(label->text, "버전 0.1.0");
}

TEST_F(TranslationInterfaceTest, ATapOnAReplacersOwnLinkFiresItsSelectors) {
    // The list of plays is shared by all tests that use this controller, so entries left by an
    // earlier one are removed.
    animation_tests::plays.clear();
    auto* bells = CreateObject("Bells")->AddComponent<animation_tests::TallyController>();
    bells->Add("ding");
    platform::SceneObject* object = Element("Rules");
    auto* label = object->AddComponent<platform::RichTextLabel>();
    label->fontSize = 40;
    label->alignment = platform::TextAnchor::MiddleCenter;
    label->text = "<link={0}>Read the rules</link>";
    auto* replacer = object->AddComponent<TextReplacer_Interaction>();
    Selector selector;
    selector.controller = bells;
    selector.selectedValues.push_back({"ding", SelectionPlayType::PlayType::Play});
    replacer->interactions.push_back(selector);
    object->SetActive(true);
    StepFrames(1);
    EXPECT_TRUE(replacer->isCanvasOverlay);
    // The replacement brings its own quotation marks: for an instance id of 42, <link={0}> becomes
    // <link="42">. The label then reports the link id without them, as 42.
    EXPECT_EQ(replacer->ReplaceBy(), "\"" + std::to_string(replacer->instanceId()) + "\"");
    ASSERT_EQ(label->linkCount(), 1);
    EXPECT_EQ(label->linkId(0), std::to_string(replacer->instanceId()));

    // The element is 400 x 100 around (400, 300), so it spans x 200 to 600 and y 250 to 350. The
    // point (50, 50) lies outside it.
    MouseDown(0, {50.0f, 50.0f});
    StepFrames(1);
    MouseUp(0, {50.0f, 50.0f});
    StepFrames(1);
    EXPECT_TRUE(animation_tests::plays.empty()) << "a tap beside the link";
    MouseDown(0, {400.0f, 300.0f});
    StepFrames(1);
    // The button is still held here: the selectors fire on the press and do not wait for the
    // release.
    EXPECT_EQ(animation_tests::plays, std::vector<std::string>{"ding"});
}

// The picture of the labels' language: the forced one, else the player's choice, else the device's.
TEST_F(TranslationInterfaceTest, APictureFollowsTheLabelsLanguageElseEnglishElseTheFirst) {
    platform::Sprite* french = SpriteNamed("fr");
    platform::Sprite* english = SpriteNamed("en");
    platform::Sprite* german = SpriteNamed("de");
    struct Case {
        Lang device;
        std::vector<ImgLang> pictures;
        std::string shown;
    };
    // Japanese has no picture in the first two cases, so English is taken, and without English the
    // first entry. Traditional Chinese does not count as a match for Chinese. An empty list leaves
    // the image's own sprite in place.
    const std::vector<Case> cases{
        {Lang::Japanese, {{french, Lang::French}, {english, Lang::English}, {german, Lang::German}}, "en"},
        {Lang::Japanese, {{french, Lang::French}, {german, Lang::German}}, "fr"},
        {Lang::German, {{french, Lang::French}, {english, Lang::English}, {german, Lang::German}}, "de"},
        {Lang::ChineseTraditional, {{french, Lang::Chinese}, {english, Lang::English}}, "en"},
        {Lang::French, {}, "as authored"},
    };
    for (const Case& c : cases) {
        DeviceLanguage::Force(c.device);
        // The table remembers the language it worked out. Setting it back to Unknown makes each
        // case decide anew instead of keeping the first case's Japanese.
        Translation::LoadPackagedTable()->CachedLang(Lang::Unknown);
        platform::SceneObject* object = Element("Picture");
        auto* image = object->AddComponent<platform::Image>();
        image->sprite = SpriteNamed("as authored");
        object->AddComponent<ImageSwap>()->Traduction = c.pictures;
        object->SetActive(true);
        const platform::Sprite* shown = image->sprite.get();
        EXPECT_EQ(shown != nullptr ? shown->name() : "(none)", c.shown) << static_cast<int>(c.device);
    }
}

TEST_F(TranslationInterfaceTest, APictureSwitchesWithThePlayersChoiceAndKeepsItForTheNextStart) {
    // Expects an inactive object: the pictures are assigned before the activation that picks one
    // of them.
    const auto picture = [this](platform::SceneObject* object) {
        auto* image = object->AddComponent<platform::Image>();
        object->AddComponent<ImageSwap>()->Traduction = {{SpriteNamed("en"), Lang::English},
                                                         {SpriteNamed("ar"), Lang::Arabic},
                                                         {SpriteNamed("hi"), Lang::Hindi}};
        object->SetActive(true);
        return image;
    };
    const auto shown = [](const platform::Image* image) {
        return image->sprite ? image->sprite->name() : std::string("(none)");
    };
    DeviceLanguage::Force(Lang::Arabic);
    platform::Image* shownNow = picture(Element("Shown"));
    platform::SceneObject* hidden = Element("Hidden");
    platform::Image* shownLater = picture(hidden);
    // This picture has already been shown once in Arabic. Being hidden during the choice, it has
    // to catch up when it is activated again.
    hidden->SetActive(false);
    EXPECT_EQ(shown(shownNow), "ar");

    LanguageChoice::Choose(Lang::Hindi);
    EXPECT_EQ(shown(shownNow), "hi") << "a shown picture switches at once";
    hidden->SetActive(true);
    EXPECT_EQ(shown(shownLater), "hi") << "a hidden one when shown again";

    // With nothing forced any more, only the stored choice can yield Hindi after the restart. The
    // fixture's canvas belongs to the engine before it, so the new object stands without a parent.
    DeviceLanguage::Force(std::nullopt);
    engine().SetDrawer(nullptr);
    RestartEngine();
    platform::SceneObject* again = CreateObject("After a restart");
    again->SetActive(false);
    EXPECT_EQ(shown(picture(again)), "hi");
}

TEST_F(TranslationInterfaceTest, ThePlayersStoredLanguageWinsOverTheDevicesUnlessOneIsForced) {
    // Whatever the device speaks here, the player chose another language of the table.
    DeviceLanguage::Force(std::nullopt);
    const Lang device = DeviceLanguage::Get();
    // Both picks avoid the device's language and come from separate pairs, so the three always
    // differ. With French on the device they are Spanish and German; with German they are French
    // and Italian.
    const Lang chosen = device == Lang::French ? Lang::Spanish : Lang::French;
    const Lang forced = device == Lang::German ? Lang::Italian : Lang::German;
    struct Case {
        std::string stored;
        std::optional<Lang> forced;
        Lang active;
    };
    const std::vector<Case> cases = {
        {std::string(DeviceLanguage::Tag(chosen)), std::nullopt, chosen},
        {"", std::nullopt, device},
        {"no such language", std::nullopt, device},
        {std::string(DeviceLanguage::Tag(chosen)), forced, forced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored \"" << c.stored << "\"");
        // Set in every case, also when empty, so that a language forced by one case does not reach
        // into the next.
        DeviceLanguage::Force(c.forced);
        platform::Preferences::Current().SetString(LanguageChoice::PreferenceKey, c.stored);
        // A new table each time, so no language remembered from the previous case is reused. All
        // three languages are in it, which leaves the choice to the order of precedence alone.
        TranslationAsset table;
        table.langs = {device, chosen, forced};
        EXPECT_EQ(table.GetActiveLang(), c.active);
    }
}

} // namespace
