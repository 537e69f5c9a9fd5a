#pragma once

#include <cstddef>
#include <limits>
#include <vector>

namespace platform {

/// The enabled members of one kind (renderers, cameras, colliders) in the order they were enabled.
/// Joining and leaving cost O(1): a member keeps its place in a `Slot`, leaving leaves a hole, and
/// the next read closes the holes up in one pass, order kept. Unloading n members is O(n), where
/// erasing each from a vector was O(n²).
template <class T> class EnabledList {
public:
    /// A member's place in the list; a copy of the member starts with none, and a member freed
    /// while in the list leaves it.
    class Slot {
    public:
        Slot() = default;
        Slot(const Slot&) {}
        // A slot stays where it is whatever is assigned to it, itself included.
        Slot& operator=(const Slot&) { return *this; } // NOLINT(bugprone-unhandled-self-assignment)
        ~Slot() {
            if (_list != nullptr) {
                _list->Leave(*this);
            }
        }

    private:
        friend class EnabledList;
        EnabledList* _list = nullptr;
        std::size_t _index = None;
    };

    EnabledList() = default;
    EnabledList(const EnabledList&) = delete;
    EnabledList& operator=(const EnabledList&) = delete;

    void Add(T* member, Slot& slot) {
        if (slot._list != nullptr) {
            return;
        }
        slot._list = this;
        slot._index = _entries.size();
        _entries.push_back({member, &slot});
        if (!_holes) {
            _members.push_back(member);
        }
    }

    void Remove(Slot& slot) {
        if (slot._list == this) {
            Leave(slot);
        }
    }

    /// In the order enabled; good until the next Add or Remove.
    const std::vector<T*>& members() {
        if (_holes) {
            CloseHoles();
        }
        return _members;
    }

private:
    static constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

    struct Entry {
        T* member = nullptr;
        Slot* slot = nullptr;
    };

    void Leave(Slot& slot) {
        _entries[slot._index] = {};
        _holes = true;
        slot._list = nullptr;
        slot._index = None;
    }

    void CloseHoles() {
        std::size_t kept = 0;
        _members.clear();
        for (const Entry& entry : _entries) {
            if (entry.member != nullptr) {
                entry.slot->_index = kept;
                _entries[kept++] = entry;
                _members.push_back(entry.member);
            }
        }
        _entries.resize(kept);
        _holes = false;
    }

    std::vector<Entry> _entries;
    std::vector<T*> _members;
    bool _holes = false;
};

} // namespace platform
