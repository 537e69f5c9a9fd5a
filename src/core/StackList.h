#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace Tamboro::Tools {

/// A stack that can also take an element out of its middle. Its end is the top; it is walked
/// from the bottom (oldest) to the top.
template <class T> class StackList {
public:
    void Push(const T& x) { _items.push_back(x); }
    /// The stack must not be empty.
    T Pop() {
        T top = Peek();
        _items.pop_back();
        return top;
    }
    const T& Peek() const {
        if (_items.empty()) {
            throw std::out_of_range("the stack is empty");
        }
        return _items.back();
    }
    bool Contains(const T& x) const { return std::find(_items.begin(), _items.end(), x) != _items.end(); }
    /// The first equal element, wherever it stands; false when there is none.
    bool Remove(const T& x) {
        const auto found = std::find(_items.begin(), _items.end(), x);
        if (found == _items.end()) {
            return false;
        }
        _items.erase(found);
        return true;
    }
    std::size_t Count() const { return _items.size(); }

    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    std::vector<T> _items;
};

} // namespace Tamboro::Tools
