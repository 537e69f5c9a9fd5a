/*
 * Loads data assets, object templates and text from a test content folder and checks how the
 * resource store shares and reports them. A path is resolved to one cached instance, references
 * between assets lead to those same instances, and a failed load returns null and logs an error.
 * Several tests therefore end by counting logged errors. Extra file types join in through a
 * registered loader, and unloading empties the cache so that a later load reads the file again.
 */
#include "platform/resources/Resources.h"

#include "DataTestClasses.h"
#include "platform/files/Paths.h"
#include "platform/files/WholeFile.h"
#include "support/EngineFixture.h"

using namespace platform;
using data_tests::Recipe;
using data_tests::SpicyRecipe;

namespace {

class ResourcesTest : public testing_support::EngineFixture {
protected:
    ResourcesTest() { Paths::SetContentPath(GLOOMFEN_TEST_CONTENT_DIR); }
};

TEST_F(ResourcesTest, SamePathSameInstanceAndAssetsMeetEachOther) {
    auto* chili = Resources::Load<SpicyRecipe>("data/recipes/Chili");
    ASSERT_NE(chili, nullptr);
    // The extension and a leading slash make no difference to which asset is meant. Asking for the
    // base type returns the same derived object.
    EXPECT_EQ(Resources::Load<Recipe>("data/recipes/Chili.json"), chili);
    EXPECT_EQ(Resources::Load<Recipe>("/data/recipes/Chili"), chili);
    EXPECT_EQ(chili->name(), "Hot Chili");
    EXPECT_FLOAT_EQ(chili->heat, 0.9f);
    Recipe* soup = chili->next.get();
    ASSERT_NE(soup, nullptr);
    EXPECT_EQ(soup, Resources::Load<Recipe>("data/recipes/Soup"));
    EXPECT_EQ(soup->name(), "Soup");
    EXPECT_EQ(soup->items, (std::vector<std::string>{"leek", "potato"}));
    auto* pie = Resources::Load<Recipe>("data/recipes/desserts/Pie");
    ASSERT_NE(pie, nullptr);
    // This asset refers to itself, so resolving the reference must find the instance already being
    // loaded instead of loading the file again without end.
    EXPECT_EQ(pie->next.get(), pie);
    EXPECT_EQ(Resources::PathOf(*pie), "data/recipes/desserts/Pie.json");
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(ResourcesTest, MissingForeignOrOutsidePathsAreNullWithAnError) {
    EXPECT_EQ(Resources::Load<Recipe>("data/recipes/Nothing"), nullptr);
    EXPECT_TRUE(log().Contains("resource not found: 'data/recipes/Nothing'"));
    // Soup is a plain Recipe. A derived asset may be asked for as its base, but not the other way
    // round.
    EXPECT_EQ(Resources::Load<SpicyRecipe>("data/recipes/Soup"), nullptr);
    EXPECT_TRUE(
        log().Contains("resource 'data/recipes/Soup' is a Tests.Data.Recipe, not a Tests.Data.SpicyRecipe"));
    EXPECT_EQ(Resources::Load<Recipe>("../platform/Soup"), nullptr);
    EXPECT_TRUE(log().Contains("resource path refused"));
    EXPECT_EQ(log().Count(LogLevel::Error), 3);
}

TEST_F(ResourcesTest, LoadAllTakesSubclassesAndSubfoldersInPathOrder) {
    std::vector<std::string> names;
    for (Recipe* recipe : Resources::LoadAll<Recipe>("data/recipes")) {
        names.push_back(recipe->name());
    }
    // The order follows the paths, not the asset names: Chili, Soup, then desserts/Pie, as in a
    // byte-wise sort where capitals come before small letters.
    EXPECT_EQ(names, (std::vector<std::string>{"Hot Chili", "Soup", "Pie"}));
    EXPECT_EQ(Resources::LoadAll<SpicyRecipe>("data").size(), 1u);
    // Templates are found the same way, as detached trees.
    const std::vector<SceneObject*> templates = Resources::LoadAll<SceneObject>("templates");
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0]->name(), "Stove");
    EXPECT_EQ(templates[0]->scene(), nullptr);
    // A search by type skips assets of other kinds without an error, unlike a direct load of the
    // wrong type.
    EXPECT_TRUE(Resources::LoadAll<Recipe>("templates").empty());
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(ResourcesTest, TextResourcesWithOrWithoutAnExtension) {
    EXPECT_EQ(Resources::LoadText("version"), "1.2.3\n");
    EXPECT_EQ(Resources::LoadText("mailinfo"), "support@example.org\nGloomfen support\n");
    // A missing text is nullopt, which a caller can tell apart from an empty file.
    EXPECT_EQ(Resources::LoadText("nothing"), std::nullopt);
    EXPECT_TRUE(log().Contains("text resource not found: 'nothing'"));
}

class Note final : public DataAsset {
public:
    std::string text;
};

TEST_F(ResourcesTest, OtherKindsOfFileComeThroughTheirLoaders) {
    // The extension is registered in capitals and still serves Hello.note. The loader sets no
    // name, so the "Hello" checked below comes from the file name.
    Resources::AddLoader(".NOTE", [](const std::filesystem::path& file, const std::string& path) {
        auto note = std::make_unique<Note>();
        note->text = path + ": " + ReadFileWhole(file).value_or("");
        return note;
    });
    // Two files answer to the path; each asked type takes the one that is of it.
    auto* note = Resources::Load<Note>("data/misc/Hello");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, "data/misc/Hello.note: hello from a note\n");
    EXPECT_EQ(note->name(), "Hello");
    auto* recipe = Resources::Load<Recipe>("data/misc/Hello");
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->servings, 3);
    EXPECT_EQ(Resources::Load<Note>("data/misc/Hello.note"), note);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(ResourcesTest, UnloadingFreesAndTheNextLoadReadsAgain) {
    auto* soup = Resources::Load<Recipe>("data/recipes/Soup");
    ASSERT_NE(soup, nullptr);
    Ref<Recipe> held(soup);
    Resources::UnloadAll();
    // The Ref does not keep the asset alive; it turns null on unloading. The raw pointer soup gets
    // no such notice and must not be used from here on.
    EXPECT_EQ(held.get(), nullptr);
    // Comparing with the old address would prove nothing, since the new object may be placed there
    // again.
    EXPECT_NE(Resources::Load<Recipe>("data/recipes/Soup"), nullptr);
}

} // namespace
