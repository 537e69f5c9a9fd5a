#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Tamboro::Tools {

/// What a queued element answers: positive when it must come after `toCompare`.
template <class T> class IPrioritizable {
public:
    virtual ~IPrioritizable() = default;
    virtual int Prioritize(const T& toCompare) const = 0;
};

/// Elements are held by pointer (null is never queued); an element goes before the first queued
/// one that must come after it, so equal priorities keep their arrival order.
template <class T> class PriorityQueue {
public:
    using Element = std::shared_ptr<T>;

    PriorityQueue() = default;
    PriorityQueue(std::initializer_list<Element> elements) {
        for (const Element& element : elements) {
            Push(element);
        }
    }

    template <class... Elements> void Push(const Elements&... elements) { (PushOne(elements), ...); }
    /// The front, or null when empty.
    Element Pop() {
        if (list.empty()) {
            return nullptr;
        }
        Element front = list.front();
        list.erase(list.begin());
        return front;
    }
    Element Peek() const { return list.empty() ? nullptr : list.front(); }
    bool Remove(const Element& x) {
        const auto found = std::find(list.begin(), list.end(), x);
        if (found == list.end()) {
            return false;
        }
        list.erase(found);
        return true;
    }
    void Clear() { list.clear(); }
    std::size_t Count() const { return list.size(); }

    /// Front first.
    std::vector<Element> list;

private:
    void PushOne(const Element& element) {
        if (element == nullptr) {
            return;
        }
        const auto place = std::find_if(list.begin(), list.end(), [&](const Element& queued) {
            return queued->Prioritize(*element) > 0;
        });
        list.insert(place, element);
    }
};

} // namespace Tamboro::Tools
