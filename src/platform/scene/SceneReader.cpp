/*
 * Builds trees of scene objects from parsed JSON, for scenes and for templates. A FileReader goes
 * over the file twice: Create makes objects, components and template copies and records their
 * local ids, then Fill reads component fields and applies overrides, which may refer to those ids.
 * A Built tree, shaped like the JSON, carries the results from the first pass to the second.
 * ReadTemplate also stores where each local id sits in its tree, in a table shared under a mutex,
 * so that later instances can find the matching object in their own copy. Most faults are reported
 * and reading goes on.
 */
#include "platform/scene/SceneReader.h"

#include "platform/data/JsonFile.h"
#include "platform/data/ReadContext.h"
#include "platform/data/ValueReader.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Instantiate.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/resources/Resources.h"

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace platform {
namespace {

/// Where a local id of a template file sits in its tree: the child indices from the root, and
/// the component's index on that object (-1 for the object itself).
struct Locator {
    // Positions are kept instead of pointers because they hold for the template and for its copies
    // alike. An empty list means the root.
    std::vector<std::size_t> children;
    int component = -1;
};
using LocalIds = std::unordered_map<long long, Locator>;

// Keyed by the address of the template's root. ReadTemplate fills it, IdsOfTemplate reads it and
// ForgetTemplates empties it, each under the mutex.
struct TemplateTable {
    std::mutex mutex;
    // Shared, so each override reads the table without copying it.
    std::unordered_map<const SceneObject*, std::shared_ptr<const LocalIds>> ids;
};

TemplateTable& Templates() {
    static TemplateTable table;
    return table;
}

/// Templates hold instances of templates; a template that holds itself would never end.
constexpr int MaximumTemplateDepth = 32;
// Counts the ReadTemplate calls under way on this thread; a scene file does not raise it. It is
// per thread, so templates read at the same time elsewhere do not use up this thread's limit.
thread_local int templateDepth = 0;

/// What pass one built for one object node of the file, parallel to its JSON.
struct Built {
    // Stays null when Create refuses the node. A refused component likewise leaves a null in the
    // list below, so that index i here and in the JSON mean the same node.
    SceneObject* object = nullptr;
    std::vector<Component*> components;
    std::vector<Built> children;
    // Set only for a template instance, and kept because the table of local ids is keyed by the
    // original and not by the copy.
    const SceneObject* templateRoot = nullptr;
};

// Serves one file: local ids are unique within it, and its maps hold plain pointers to objects
// owned by the trees being built, so those must outlive the reader's use of the maps.
class FileReader final : public ReadContext {
public:
    explicit FileReader(const std::string& label) : ReadContext(label) {}

    Object* FindLocal(long long id) override {
        const auto found = _ids.find(id);
        return found != _ids.end() ? found->second : nullptr;
    }
    Object* FindInInstance(long long instance, long long inner) override;

    /// Pass one: objects, components and template copies, so every local id exists before any
    /// field that refers to one is read.
    std::unique_ptr<SceneObject> Create(const Json& node, Built& built);
    /// Pass two: component fields and template overrides.
    void Fill(const Json& node, Built& built);

    LocalIds LocatorsOf(const SceneObject& root) const;

private:
    void Register(const Json& node, Object& object);
    void ReadObjectProperty(const std::string& name, const Json& value, SceneObject& object);
    Component* CreateComponent(const Json& node, SceneObject& object);
    void FillComponent(const Json& node, Component& component, bool isOverride = false);
    void ApplyOverride(const Json& node, const Built& built);

    std::unordered_map<long long, Object*> _ids;
    /// Template instances of this file by local id: the copy and the template it copies.
    std::unordered_map<long long, std::pair<SceneObject*, const SceneObject*>> _instances;
};

// The shared pointer lets callers go on reading after the lock is released, even if
// ForgetTemplates empties the map meanwhile. An unknown root gives an empty table, so lookups in
// it just miss.
std::shared_ptr<const LocalIds> IdsOfTemplate(const SceneObject* root) {
    static const auto none = std::make_shared<const LocalIds>();
    std::lock_guard lock(Templates().mutex);
    const auto found = Templates().ids.find(root);
    return found != Templates().ids.end() ? found->second : none;
}

/// The object or component a template's local id names inside a copy of the template.
Object* Locate(SceneObject& copy, const Locator& locator) {
    // With children {1, 0} and component 2, this goes to the copy's second child, then that
    // child's first child, and returns its third component. An index past the end at any step
    // gives null, as a copy may no longer match its template.
    SceneObject* object = &copy;
    for (const std::size_t index : locator.children) {
        if (index >= object->children().size()) {
            return nullptr;
        }
        object = object->children()[index].get();
    }
    if (locator.component < 0) {
        return object;
    }
    const auto index = static_cast<std::size_t>(locator.component);
    return index < object->components().size() ? object->components()[index].get() : nullptr;
}

// Goes from the instance's id in this file to the copy and its template, from the inner id to a
// position in the template, and from there to the object in the copy. A miss at any step gives
// null.
Object* FileReader::FindInInstance(long long instance, long long inner) {
    const auto found = _instances.find(instance);
    if (found == _instances.end()) {
        return nullptr;
    }
    const auto ids = IdsOfTemplate(found->second.second);
    const auto locator = ids->find(inner);
    return locator != ids->end() ? Locate(*found->second.first, locator->second) : nullptr;
}

// Must list the same names as the branches of ReadObjectProperty: a name missing here is reported
// as unknown, and one missing there is accepted without effect.
bool IsObjectProperty(const std::string& name) {
    return name == "name" || name == "active" || name == "layer" || name == "position" ||
           name == "rotation" || name == "scale";
}

void FileReader::Register(const Json& node, Object& object) {
    const Json* id = FindMember(node, "id");
    if (id == nullptr) {
        return;
    }
    ReadContext::Scope scope(*this, "id");
    long long value = 0;
    if (!ReadInteger(value, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), *id,
                     *this)) {
        return;
    }
    // On a duplicate, emplace keeps the first object, so references go on meaning that one; the
    // second object is still built.
    if (!_ids.emplace(value, &object).second) {
        Error("local id " + std::to_string(value) + " is used twice in this file");
    }
}

// Used for plain objects, template instances and overrides. A setter runs only after its value was
// read, so a malformed value leaves what was there: the default on a new object, the template's
// value on a copy.
void FileReader::ReadObjectProperty(const std::string& name, const Json& value, SceneObject& object) {
    ReadContext::Scope scope(*this, name);
    if (name == "name") {
        std::string text;
        if (ReadString(text, value, *this)) {
            object.SetName(std::move(text));
        }
    } else if (name == "active") {
        bool active = true;
        if (ReadBool(active, value, *this)) {
            object.SetActive(active);
        }
    } else if (name == "layer") {
        int layer = 0;
        if (ReadValue(layer, value, *this)) {
            object.SetLayer(layer);
        }
    } else if (name == "position") {
        glm::vec3 position{0.0f};
        if (ReadValue(position, value, *this)) {
            object.transform().SetLocalPosition(position);
        }
    } else if (name == "rotation") {
        // glm's constructor takes w first, so this is the identity rotation.
        glm::quat rotation{1, 0, 0, 0};
        if (ReadValue(rotation, value, *this)) {
            object.transform().SetLocalRotation(rotation);
        }
    } else if (name == "scale") {
        glm::vec3 scale{1.0f};
        if (ReadValue(scale, value, *this)) {
            object.transform().SetLocalScale(scale);
        }
    }
}

// Returns null, after reporting the fault, when the node itself cannot be made; the caller then
// leaves it out and goes on with its siblings. Faults in single members are reported without
// giving up the object.
std::unique_ptr<SceneObject> FileReader::Create(const Json& node, Built& built) {
    if (!node.is_object()) {
        Error("expected an object, got " + std::string(node.type_name()));
        return nullptr;
    }
    std::unique_ptr<SceneObject> object;
    if (const Json* member = FindMember(node, "template")) {
        ReadContext::Scope scope(*this, "template");
        const std::string* path = StringOf(member);
        if (path == nullptr) {
            Error("expected a template path (a string)");
            return nullptr;
        }
        // Checked before the load, which is what would go one level deeper. Once 32 template reads
        // are nested on this thread, the next one is refused, which ends a cycle.
        if (templateDepth >= MaximumTemplateDepth) {
            Error("templates nest too deeply (does a template hold an instance of itself?)");
            return nullptr;
        }
        const auto* original = Resources::Load<SceneObject>(*path);
        if (original == nullptr) {
            Error("dangling reference: template '" + *path + "' is not in the content folder");
            return nullptr;
        }
        // What follows changes only the clone; the loaded original stays as it is for further
        // instances.
        object = CloneTree(*original);
        built.templateRoot = original;
    } else {
        object = SceneObject::CreateDetached();
    }
    built.object = object.get();
    Register(node, *object);
    // An instance without an id still works, but nothing in the file can then refer to the objects
    // inside it through FindInInstance.
    if (const Json* id = FindMember(node, "id");
        id != nullptr && id->is_number_integer() && built.templateRoot) {
        _instances[id->get<long long>()] = {object.get(), built.templateRoot};
    }
    for (const auto& [name, value] : node.items()) {
        if (IsObjectProperty(name)) {
            // On an instance this runs after cloning, so a value given here replaces the one from
            // the template.
            ReadObjectProperty(name, value, *object);
        } else if (name == "components") {
            ReadContext::Scope scope(*this, name);
            if (!value.is_array()) {
                Error("expected an array of components, got " + std::string(value.type_name()));
                continue;
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                ReadContext::Scope element(*this, i);
                // A null result is stored too; skipping it would pair later components with the
                // wrong JSON in Fill.
                built.components.push_back(CreateComponent(value[i], *object));
            }
        } else if (name == "children") {
            ReadContext::Scope scope(*this, name);
            if (!value.is_array()) {
                Error("expected an array of objects, got " + std::string(value.type_name()));
                continue;
            }
            // Sized before the recursion, so the references handed to Create stay valid. A refused
            // child keeps its empty slot here but is not adopted by the object.
            built.children.resize(value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
                ReadContext::Scope element(*this, i);
                if (auto child = Create(value[i], built.children[i])) {
                    object->AdoptChild(std::move(child));
                }
            }
        } else if (name == "overrides" && built.templateRoot != nullptr) {
            // Left to Fill, because an override may hold references to ids that are not yet
            // registered in this pass.
            continue;
        } else if (name != "id" && name != "template") {
            ReadContext::Scope scope(*this, name);
            Error("unknown member '" + name +
                  "' of an object (id, name, active, layer, position, rotation, scale, " +
                  "components, children; template and overrides for a template instance)");
        }
    }
    return object;
}

Component* FileReader::CreateComponent(const Json& node, SceneObject& object) {
    if (!node.is_object()) {
        Error("expected a component (an object naming its \"type\"), got " + std::string(node.type_name()));
        return nullptr;
    }
    const std::string* type = StringOf(FindMember(node, "type"));
    if (type == nullptr) {
        Error("a component names its \"type\" as a string");
        return nullptr;
    }
    ReadContext::Scope scope(*this, "type");
    const std::string& typeName = *type;
    const ClassRegistry& registry = ClassRegistry::Get();
    const ClassInfo* info = registry.Find(typeName);
    if (info == nullptr) {
        Error("unknown type '" + typeName + "'");
        return nullptr;
    }
    // Find's result is dereferenced, so Component itself must be registered. A class without a
    // factory is turned away here.
    if (!info->IsA(*registry.Find(std::type_index(typeid(Component)))) || !info->factory) {
        Error("'" + typeName + "' is not a component that can be made");
        return nullptr;
    }
    if (info->type == std::type_index(typeid(Transform))) {
        Error("every object has its Transform: give its position, rotation and scale on the object");
        return nullptr;
    }
    std::unique_ptr<Object> made = info->factory();
    // Ownership passes from the Object pointer to a Component pointer; the cast is valid because
    // IsA was checked above. The object then owns the component, and the plain pointer serves ids
    // and the second pass.
    auto* component =
        object.AddComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
    Register(node, *component);
    return component;
}

// Serves both the second pass and overrides; the flag changes only which other member names are
// accepted. Members not given are left alone, so an override keeps the template's values for them.
void FileReader::FillComponent(const Json& node, Component& component, bool isOverride) {
    const ClassInfo* info = ClassRegistry::Get().Of(component);
    for (const auto& [name, value] : node.items()) {
        ReadContext::Scope scope(*this, name);
        if (name == "fields") {
            ReadRecord(info->type, static_cast<Object*>(&component), value, *this);
        } else if (name == "enabled") {
            bool enabled = true;
            if (!ReadBool(enabled, value, *this)) {
                continue;
            }
            if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
                behaviour->SetEnabled(enabled);
            } else {
                Error(info->fullName + " is not a behaviour and has no enabled flag");
            }
        } else if (isOverride && name != "target") {
            Error("unknown member '" + name + "' of a component override (target, enabled, fields)");
        } else if (!isOverride && name != "type" && name != "id") {
            Error("unknown member '" + name + "' of a component (id, type, enabled, fields)");
        }
    }
}

void FileReader::Fill(const Json& node, Built& built) {
    // The fault was reported in the first pass, and nothing below a refused node was kept to be
    // filled.
    if (built.object == nullptr) {
        return;
    }
    if (const Json* components = FindMember(node, "components");
        components != nullptr && components->is_array()) {
        ReadContext::Scope scope(*this, "components");
        // Uses the list from the first pass and not the object's own: on an instance the object
        // also holds the components copied from the template, so its indices need not match the
        // JSON.
        for (std::size_t i = 0; i < built.components.size(); ++i) {
            if (built.components[i] != nullptr) {
                ReadContext::Scope element(*this, i);
                FillComponent((*components)[i], *built.components[i]);
            }
        }
    }
    if (const Json* children = FindMember(node, "children"); children != nullptr && children->is_array()) {
        ReadContext::Scope scope(*this, "children");
        for (std::size_t i = 0; i < built.children.size(); ++i) {
            ReadContext::Scope element(*this, i);
            Fill((*children)[i], built.children[i]);
        }
    }
    if (const Json* overrides = FindMember(node, "overrides")) {
        ReadContext::Scope scope(*this, "overrides");
        if (built.templateRoot == nullptr) {
            Error("only a template instance has overrides");
        } else if (!overrides->is_array()) {
            Error("expected an array of overrides, got " + std::string(overrides->type_name()));
        } else {
            for (std::size_t i = 0; i < overrides->size(); ++i) {
                ReadContext::Scope element(*this, i);
                ApplyOverride((*overrides)[i], built);
            }
        }
    }
}

// Takes the target through the template's table to a position, then to the same position in this
// copy. If target 7 was recorded as children {0}, component 1, the second component of the copy's
// first child is changed.
void FileReader::ApplyOverride(const Json& node, const Built& built) {
    const Json* target = FindMember(node, "target");
    if (target == nullptr || !target->is_number_integer()) {
        Error("an override is {\"target\": local id in the template, then what it sets}");
        return;
    }
    const auto ids = IdsOfTemplate(built.templateRoot);
    const auto locator = ids->find(target->get<long long>());
    if (locator == ids->end()) {
        ReadContext::Scope scope(*this, "target");
        Error("dangling reference: the template has no local id " + std::to_string(target->get<long long>()));
        return;
    }
    Object* located = Locate(*built.object, locator->second);
    if (located == nullptr) {
        Error("the template's local id " + std::to_string(target->get<long long>()) +
              " is gone from this copy");
        return;
    }
    // A locator leads either to an object or to a component, so whatever fails this cast can be
    // treated as a Component below.
    if (auto* object = dynamic_cast<SceneObject*>(located)) {
        for (const auto& [name, value] : node.items()) {
            if (IsObjectProperty(name)) {
                ReadObjectProperty(name, value, *object);
            } else if (name != "target") {
                ReadContext::Scope scope(*this, name);
                Error("unknown member '" + name + "' of an object override (name, active, layer, position, " +
                      "rotation, scale)");
            }
        }
        return;
    }
    FillComponent(node, static_cast<Component&>(*located), true);
}

// Turns the id map round to look up ids by object, then walks the tree depth first. Objects copied
// in from a nested template have no id in this file, apart from the instance's root if it was
// given one, so they get no locator.
LocalIds FileReader::LocatorsOf(const SceneObject& root) const {
    std::unordered_map<const Object*, long long> byObject;
    for (const auto& [id, object] : _ids) {
        byObject.emplace(object, id);
    }
    LocalIds result;
    std::vector<std::size_t> path;
    std::function<void(const SceneObject&)> walk = [&](const SceneObject& object) {
        if (const auto found = byObject.find(&object); found != byObject.end()) {
            // The path is copied, since the walk goes on changing it; at this point it holds the
            // child indices from the root to this object.
            result[found->second] = Locator{path, -1};
        }
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            if (const auto found = byObject.find(object.components()[i].get()); found != byObject.end()) {
                result[found->second] = Locator{path, static_cast<int>(i)};
            }
        }
        for (std::size_t i = 0; i < object.children().size(); ++i) {
            path.push_back(i);
            walk(*object.children()[i]);
            path.pop_back();
        }
    };
    walk(root);
    return result;
}

void CheckMembers(const Json& document, ReadContext& context, std::string_view allowed) {
    for (const auto& [name, value] : document.items()) {
        if (name != "type" && name != allowed) {
            ReadContext::Scope scope(context, name);
            context.Error("unknown member '" + name + "' (type, " + std::string(allowed) + ")");
        }
    }
}

// Ties the count to a scope, so that each way out of ReadTemplate, an early return or an exception
// included, takes its level off again.
struct DepthScope {
    DepthScope() { ++templateDepth; }
    ~DepthScope() { --templateDepth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
};

} // namespace

std::vector<std::unique_ptr<SceneObject>> ReadSceneObjects(const nlohmann::json& document,
                                                           const std::string& label) {
    FileReader reader(label);
    std::vector<std::unique_ptr<SceneObject>> roots;
    CheckMembers(document, reader, "objects");
    const Json* objects = FindMember(document, "objects");
    if (objects == nullptr) {
        return roots;
    }
    ReadContext::Scope scope(reader, "objects");
    if (!objects->is_array()) {
        reader.Error("expected an array of objects, got " + std::string(objects->type_name()));
        return roots;
    }
    // Has one slot per JSON node, while roots has fewer when a node is refused; the second loop
    // therefore goes by the JSON's indices.
    std::vector<Built> built(objects->size());
    for (std::size_t i = 0; i < objects->size(); ++i) {
        ReadContext::Scope element(reader, i);
        if (auto root = reader.Create((*objects)[i], built[i])) {
            roots.push_back(std::move(root));
        }
    }
    // Starts only after all root objects have been created, so a field in the first object can
    // refer to an id in the last.
    for (std::size_t i = 0; i < objects->size(); ++i) {
        ReadContext::Scope element(reader, i);
        reader.Fill((*objects)[i], built[i]);
    }
    return roots;
}

std::unique_ptr<SceneObject> ReadTemplate(const nlohmann::json& document, const std::string& label) {
    DepthScope depth;
    FileReader reader(label);
    CheckMembers(document, reader, "root");
    const Json* rootNode = FindMember(document, "root");
    if (rootNode == nullptr) {
        reader.Error("a template has one \"root\" object");
        return nullptr;
    }
    ReadContext::Scope scope(reader, "root");
    Built built;
    std::unique_ptr<SceneObject> root = reader.Create(*rootNode, built);
    if (root == nullptr) {
        return nullptr;
    }
    reader.Fill(*rootNode, built);
    // Made after both passes, from the finished tree. Positions recorded here fit later copies
    // only while the template keeps its children and components in this order.
    auto ids = std::make_shared<const LocalIds>(reader.LocatorsOf(*root));
    // Locked only now: reading the root may call IdsOfTemplate, which locks this same mutex, and a
    // std::mutex cannot be locked twice by one thread.
    std::lock_guard lock(Templates().mutex);
    // The key is the address of the returned object, so the caller must keep that very object as
    // the template that instances are cloned from.
    Templates().ids[root.get()] = std::move(ids);
    return root;
}

// Afterwards, overrides and references into instances find no ids for a template until
// ReadTemplate has read it again. Tables a caller already holds stay alive through their shared
// pointers.
void ForgetTemplates() {
    std::lock_guard lock(Templates().mutex);
    Templates().ids.clear();
}

} // namespace platform
