/*
 * Holds one registry of named environments, each mapping a type to one object, with a root
 * environment made on first use. Lookups without a name, and all registrations, go to the current
 * environment. An object is told through OnClose when another replaces it, when its environment
 * closes or when the holder of the registry is destroyed. Since OnClose may call back into the
 * registry, the code looks environments up again by name after such calls instead of keeping
 * pointers.
 */
#include "core/ManagedEnvironment.h"

#include "core/ClassName.h"
#include "platform/log/Log.h"

#include <cstdio>

namespace Tamboro::Tools {

ManagedEnvironment::ManagedEnvironment() = default;

ManagedEnvironment& ManagedEnvironment::Instance() {
    std::lock_guard guard(_lock);
    Held& held = *_instance;
    if (!held.registry) {
        held.registry.reset(new ManagedEnvironment());
        // The root must exist before the switch, which refuses an unknown name.
        held.registry->CreateNewEnvironment(ROOT_NAME);
        held.registry->SwitchEnvironment(ROOT_NAME);
    }
    return *held.registry;
}

ManagedEnvironment::Held::~Held() {
    if (!registry) {
        return;
    }
    // The record has let go of this one: an object closing that looks up the registry finds a
    // fresh one, which goes with the record too.
    for (const auto& environment : registry->_environments) {
        // Closes in order of registration, the root's objects included; engine objects already
        // destroyed read as null and are skipped.
        for (const auto& [type, entry] : environment->entries) {
            if (IEnvironmentObject* object = entry.get()) {
                object->OnClose();
            }
        }
    }
}

// For an engine object the handle is tested first, because the raw pointer still holds its old
// address after the object is destroyed. Entries without a handle return the pointer as stored.
IEnvironmentObject* ManagedEnvironment::Entry::get() const {
    if (handle && handle->target == nullptr) {
        return nullptr;
    }
    return object;
}

ManagedEnvironment::Entry* ManagedEnvironment::Environment::Find(std::type_index type) {
    // The map holds indexes into the entry list, so they stay valid when the list reallocates; the
    // returned pointer does not.
    const auto found = positions.find(type);
    return found != positions.end() ? &entries[found->second].second : nullptr;
}

ManagedEnvironment::Environment* ManagedEnvironment::Find(const std::string& envName) const {
    for (const auto& environment : _environments) {
        if (environment->name == envName) {
            return environment.get();
        }
    }
    return nullptr;
}

IEnvironmentObject* ManagedEnvironment::Get(std::type_index type) const {
    return Get(type, _currentEnv);
}

// Null stands alike for an unknown environment, a type never registered and an object that is
// gone.
IEnvironmentObject* ManagedEnvironment::Get(std::type_index type, const std::string& envName) const {
    Environment* environment = Find(envName);
    if (environment == nullptr) {
        return nullptr;
    }
    const Entry* entry = environment->Find(type);
    return entry != nullptr ? entry->get() : nullptr;
}

// Takes no ownership: a plain object has no handle to tell that it is gone, so it must outlive its
// entry or be taken out with Forget. A null value still closes and replaces the entry before it.
void ManagedEnvironment::Set(std::type_index type, IEnvironmentObject* value) {
    Entry entry;
    entry.object = value;
    if (auto* object = dynamic_cast<platform::Object*>(value)) {
        entry.handle = object->handle();
    }
    Store(type, std::move(entry));
}

void ManagedEnvironment::Set(std::type_index type, std::shared_ptr<IEnvironmentObject> value) {
    Entry entry;
    // The raw pointer is read before the shared one is moved into the entry below.
    entry.object = value.get();
    if (auto* object = dynamic_cast<platform::Object*>(value.get())) {
        entry.handle = object->handle();
    }
    entry.owned = std::move(value);
    Store(type, std::move(entry));
}

void ManagedEnvironment::Store(std::type_index type, Entry entry) {
    Environment* environment = Find(_currentEnv);
    if (environment == nullptr) {
        return;
    }
    if (Entry* existing = environment->Find(type)) {
        // Kept alive while it closes; closing may register other objects, so look again after.
        const Entry previous = *existing;
        if (IEnvironmentObject* object = previous.get()) {
            object->OnClose();
        }
        environment = Find(_currentEnv);
        if (environment == nullptr) {
            return;
        }
        if (Entry* slot = environment->Find(type)) {
            *slot = std::move(entry);
            return;
        }
    }
    // The size before the append is the index of the new entry: with two entries held, the third
    // gets position 2.
    environment->positions.emplace(type, environment->entries.size());
    environment->entries.emplace_back(type, std::move(entry));
}

void ManagedEnvironment::Forget(std::type_index type, const IEnvironmentObject* value) {
    for (const auto& environment : _environments) {
        // Compares the stored pointer, not get(), so an engine object whose handle is already
        // cleared still matches. The entry is blanked without OnClose and keeps its place, as
        // erasing it would shift the positions of those after it.
        if (Entry* entry = environment->Find(type); entry != nullptr && entry->object == value) {
            *entry = Entry{};
        }
    }
}

std::string ManagedEnvironment::CreateNewEnvironment(const std::string& envName) {
    std::string name = envName;
    // Each try adds the suffix to the requested name: with "Level" and "Level_001" taken, the
    // result is "Level_002". Callers must use the returned name, and switch to it themselves.
    for (int counter = 1; Find(name) != nullptr; ++counter) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%03d", counter);
        name = envName + suffix;
    }
    auto environment = std::make_unique<Environment>();
    environment->name = name;
    _environments.push_back(std::move(environment));
    return name;
}

bool ManagedEnvironment::SwitchEnvironment(const std::string& envName) {
    if (Find(envName) == nullptr) {
        return false;
    }
    // Logged before the change, so the listing still shows the old environment as active.
    platform::Log::Message("On Switch from : " + _currentEnv + " to " + envName + "\n" + ToString());
    _currentEnv = envName;
    return true;
}

bool ManagedEnvironment::CloseEnvironment(const std::string& envName, const std::string& toEnv) {
    if (envName == ROOT_NAME || Find(envName) == nullptr) {
        return false;
    }
    // Objects closing may register others here; those are closed too before it goes.
    for (Environment* environment = Find(envName); environment != nullptr && !environment->entries.empty();
         environment = Find(envName)) {
        // The entries are moved out first, so that while they close, lookups here no longer find
        // them and new registrations go into an emptied list, which the next round closes. The
        // loop ends once a round leaves nothing behind.
        auto entries = std::move(environment->entries);
        environment->entries.clear();
        environment->positions.clear();
        for (const auto& [type, entry] : entries) {
            if (IEnvironmentObject* object = entry.get()) {
                object->OnClose();
            }
        }
    }
    std::erase_if(_environments, [&](const std::unique_ptr<Environment>& environment) {
        return environment->name == envName;
    });
    // Runs after the erase, so naming the closed environment itself as the target fails and falls
    // back to the root, which is never closed. When another environment is current, the target is
    // ignored.
    if (_currentEnv == envName && !SwitchEnvironment(toEnv)) {
        SwitchEnvironment(ROOT_NAME);
    }
    platform::Log::Message("On Close : " + envName + "\n" + ToString());
    return true;
}

std::string ManagedEnvironment::Describe(const Entry& entry) {
    IEnvironmentObject* object = entry.get();
    if (object == nullptr) {
        return "null";
    }
    // Names the object's dynamic type, which can differ from the type it is registered under.
    std::string typeName = FullClassName(std::type_index(typeid(*object)));
    if (auto* engineObject = dynamic_cast<platform::Object*>(object)) {
        return engineObject->name() + " (" + typeName + ")";
    }
    return typeName;
}

std::string ManagedEnvironment::ToString() const {
    std::string text = "Active Environment : " + _currentEnv + "\n\n";
    for (const auto& environment : _environments) {
        text += "Environment : " + environment->name + ",";
        for (const auto& [type, entry] : environment->entries) {
            text += "\n\t- " + FullClassName(type) + " = " + Describe(entry);
        }
        text += "\n\n";
    }
    return text;
}

} // namespace Tamboro::Tools
