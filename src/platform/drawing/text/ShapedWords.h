#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::text {

/// A glyph as the shaper gives it, its cluster counted from the start of what was shaped.
struct ShapedGlyph {
    int face = 0;
    std::uint32_t glyph = 0;
    float advance = 0.0f;
    glm::vec2 offset{0.0f};
    std::uint32_t cluster = 0;
};

/// Shaped words kept by what decides their shaping (face, size, direction, script, language, the
/// word and the context the shaper saw), so a label whose number changed reshapes only the
/// number. Bounded: the least recently used are dropped. Used under the font chain's lock.
template <typename Value> class RecentlyUsed {
public:
    explicit RecentlyUsed(std::size_t capacity) : _capacity(capacity) {}

    const Value* Find(const std::string& key) {
        const auto found = _index.find(key);
        if (found == _index.end()) {
            return nullptr;
        }
        _order.splice(_order.begin(), _order, found->second);
        return &found->second->second;
    }

    const Value& Store(const std::string& key, Value value) {
        if (_index.size() >= _capacity) {
            _index.erase(_order.back().first);
            _order.pop_back();
        }
        _order.emplace_front(key, std::move(value));
        _index.emplace(key, _order.begin());
        return _order.front().second;
    }

private:
    using Entries = std::list<std::pair<std::string, Value>>;
    std::size_t _capacity;
    Entries _order;
    std::unordered_map<std::string, typename Entries::iterator> _index;
};

} // namespace platform::text
