/*
 * Clones the object trees found in the content folder and compares each copy with its original
 * through the registered fields. Scene files are read into trees owned by the test, while
 * templates come from Resources. Both sides are written to JSON, with object references turned
 * into positions in the tree, so that equal structure gives equal text although the pointers
 * differ. CompareTrees then walks original and copy side by side, and its counter proves that
 * enough components were visited.
 */
#include "platform/data/JsonFile.h"
#include "platform/data/ValueWriter.h"
#include "platform/files/Paths.h"
#include "platform/object/Component.h"
#include "platform/object/Instantiate.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneReader.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <map>
#include <typeindex>

using namespace platform;

namespace {

using CopyKeepsFieldsTest = testing_support::EngineFixture;

/// Writes references to the objects of a file's trees as their place in them (depth first, an
/// object before its components and its children), so an original and its copy write alike.
class TreePlaces : public WriteContext {
public:
    // The order of the roots decides the numbers, so two instances compare only when their roots
    // are listed in the same order.
    explicit TreePlaces(const std::vector<const SceneObject*>& roots) {
        for (const SceneObject* root : roots) {
            Number(*root);
        }
    }

    // An object outside the numbered trees has no place and gives nullopt.
    std::optional<long long> LocalIdOf(const Object& object) override {
        const auto found = _places.find(&object);
        return found != _places.end() ? std::optional<long long>(found->second) : std::nullopt;
    }

private:
    // The map's size before each insertion is the next free number. A root with two components and
    // one child gets 0, its components 1 and 2, and the child 3.
    void Number(const SceneObject& object) {
        _places.emplace(&object, static_cast<long long>(_places.size()));
        for (const auto& component : object.components()) {
            _places.emplace(component.get(), static_cast<long long>(_places.size()));
        }
        for (const auto& child : object.children()) {
            Number(*child);
        }
    }

    std::map<const Object*, long long> _places;
};

struct ShippedFile {
    std::string label;
    std::vector<const SceneObject*> roots;
};

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only the current call, so
// the caller goes on with the next sibling.
void CompareTrees(const SceneObject& original, const SceneObject& copy, TreePlaces& originalPlaces,
                  TreePlaces& copyPlaces, const std::string& where, int& compared) {
    const std::string path = where + "/" + original.name();
    // Equal counts must be settled first, since the loop below indexes both lists with the same i.
    ASSERT_EQ(original.components().size(), copy.components().size()) << path << ": a component was left out";
    for (std::size_t i = 0; i < original.components().size(); ++i) {
        const Component& source = *original.components()[i];
        const Component& made = *copy.components()[i];
        const ClassInfo* info = ClassRegistry::Get().Of(source);
        ASSERT_NE(info, nullptr) << path;
        // Both records are written by their runtime type, so the types must agree before the
        // fields can be compared.
        ASSERT_EQ(std::type_index(typeid(source)), std::type_index(typeid(made))) << path;
        Json expected;
        Json actual;
        WriteRecord(expected, typeid(source), &source, originalPlaces);
        WriteRecord(actual, typeid(made), &made, copyPlaces);
        // Goes through the original's fields, so one that only the copy writes is not noticed.
        for (const auto& [field, value] : expected.items()) {
            EXPECT_EQ(actual[field], value) << path << " " << info->fullName << "." << field;
        }
        ++compared;
    }
    ASSERT_EQ(original.children().size(), copy.children().size()) << path;
    for (std::size_t i = 0; i < original.children().size(); ++i) {
        CompareTrees(*original.children()[i], *copy.children()[i], originalPlaces, copyPlaces, path,
                     compared);
    }
}

// Every component of every scene and template the game ships, copied as Instantiate copies it:
// the copy writes every registered field as the original does. A field a copy drops fails here.
TEST_F(CopyKeepsFieldsTest, EveryShippedComponentCopiesEveryRegisteredField) {
    // Owns the scene trees until the comparison is over, because files holds plain pointers into
    // them.
    std::vector<std::unique_ptr<SceneObject>> sceneRoots;
    std::vector<ShippedFile> files;
    const std::filesystem::path content = Paths::ContentPath();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const std::string label = entry.path().lexically_relative(content).generic_string();
        ParsedJson parsed = ParseJsonFile(entry.path(), label);
        // Applies to every .json file met, including those that are skipped below for being
        // neither a scene nor a template.
        ASSERT_TRUE(parsed.value.has_value()) << parsed.error;
        const std::string* type = StringOf(FindMember(*parsed.value, "type"));
        ShippedFile file{label, {}};
        if (type != nullptr && *type == "Scene") {
            for (auto& root : ReadSceneObjects(*parsed.value, label)) {
                // The pointer is taken before the move; moving the unique_ptr does not move the
                // object, so it stays valid.
                file.roots.push_back(root.get());
                sceneRoots.push_back(std::move(root));
            }
        } else if (type != nullptr && *type == "Template") {
            const SceneObject* root = Resources::Load<SceneObject>(label);
            ASSERT_NE(root, nullptr) << label;
            file.roots.push_back(root);
        } else {
            continue;
        }
        files.push_back(std::move(file));
    }
    ASSERT_FALSE(files.empty());

    int compared = 0;
    for (const ShippedFile& file : files) {
        TreePlaces originalPlaces(file.roots);
        for (std::size_t i = 0; i < file.roots.size(); ++i) {
            const std::unique_ptr<SceneObject> copy = CloneTree(*file.roots[i]);
            // Only root i is swapped for its copy. With roots A, B, C and i = 1 the list is A,
            // copy of B, C, so a reference to A or C gets the same number on both sides. A
            // reference in the copy that still pointed into the old B would have no number and
            // show up as a difference.
            std::vector<const SceneObject*> copyRoots = file.roots;
            copyRoots[i] = copy.get();
            TreePlaces copyPlaces(copyRoots);
            CompareTrees(*file.roots[i], *copy, originalPlaces, copyPlaces, file.label, compared);
        }
    }
    EXPECT_GT(compared, 100) << "the walk reached the shipped content";
    for (const auto& line : log().lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

} // namespace
