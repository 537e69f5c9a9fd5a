/*
 * Keeps one shared list of navigation scopes, newest last, and moves the selection as they come
 * and go. Hold saves and clears the selection and adds an entry; Release finds that entry by id
 * and takes it out. Held and Reaches first drop entries whose root is gone, so a scope object may
 * outlive its entry.
 */
#include "platform/ui/NavigationScope.h"

#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct Entry {
    int id = 0;
    Ref<SceneObject> root;
    /// What was selected when the scope began, selected again when it ends.
    Ref<SceneObject> before;
};

std::vector<Entry>& Scopes() {
    static std::vector<Entry> scopes;
    return scopes;
}

void DropFreed() {
    std::erase_if(Scopes(), [](const Entry& entry) { return !entry.root; });
}

bool Under(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* current = &object; current != nullptr; current = current->parent()) {
        if (current == &root) {
            return true;
        }
    }
    return false;
}

} // namespace

NavigationScope::NavigationScope(NavigationScope&& other) noexcept : _id(std::exchange(other._id, 0)) {}

NavigationScope& NavigationScope::operator=(NavigationScope&& other) noexcept {
    if (this != &other) {
        Release();
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

NavigationScope::~NavigationScope() {
    Release();
}

NavigationScope NavigationScope::Hold(SceneObject& root) {
    static int next = 0;
    NavigationScope scope;
    // Ids start at 1, which leaves 0 to mean that a scope holds nothing.
    scope._id = ++next;
    Entry entry{scope._id, Ref<SceneObject>(&root), nullptr};
    if (EventSystem* events = EventSystem::current()) {
        entry.before = events->currentSelectedGameObject();
        events->SetSelectedGameObject(nullptr);
    }
    Scopes().push_back(std::move(entry));
    return scope;
}

bool NavigationScope::Held() {
    DropFreed();
    return !Scopes().empty();
}

bool NavigationScope::Reaches(const SceneObject& object) {
    DropFreed();
    return Scopes().empty() || Under(object, *Scopes().back().root);
}

void NavigationScope::Release() {
    if (_id == 0) {
        return;
    }
    auto& scopes = Scopes();
    const auto it =
        std::find_if(scopes.begin(), scopes.end(), [this](const Entry& e) { return e.id == _id; });
    // Cleared before the early returns, so a second Release, or the destructor after one, does
    // nothing.
    _id = 0;
    if (it == scopes.end()) {
        return;
    }
    // Copied out because the erase below destroys the entry.
    Ref<SceneObject> before = it->before;
    const bool top = std::next(it) == scopes.end();
    // Scopes may end out of order, and only the end of the newest one touches the selection.
    if (!top) {
        // The one above now gives back what was selected before both.
        std::next(it)->before = before;
        scopes.erase(it);
        return;
    }
    scopes.erase(it);
    EventSystem* events = EventSystem::current();
    if (events == nullptr) {
        return;
    }
    // Reaches runs after the erase, so it tests the old selection against the scope that is now
    // newest.
    SceneObject* back = before.get();
    events->SetSelectedGameObject(back != nullptr && back->activeInHierarchy() && Reaches(*back) ? back
                                                                                                 : nullptr);
}

} // namespace platform
