/*
 * Keeps the handlers in an immutable list behind an atomic shared pointer. An edit copies the
 * list, changes the copy and publishes it, while a raise or a count loads the pointer once and
 * reads that snapshot. Subscribing hands out the id that later unsubscribes the handler.
 */
#include "ui/transition/TransitionStateEvent.h"

#include "platform/log/Log.h"
#include "ui/transition/Transition.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Tamboro::Tools {

template <class Change> void TransitionStateEvent::Update(Change&& change) {
    std::shared_ptr<const List> current = _handlers.load();
    std::shared_ptr<const List> next;
    do {
        // A failed exchange reloads `current`, so the change runs again on a fresh copy; it must
        // give the right result however often it is repeated.
        auto edited = std::make_shared<List>(*current);
        change(*edited);
        next = std::move(edited);
    } while (!_handlers.compare_exchange_weak(current, next));
}

TransitionStateEvent& TransitionStateEvent::operator=(const TransitionStateEvent& other) {
    if (this != &other) {
        // Assigning drops this event's own handlers and takes none from the other.
        _handlers.store(std::make_shared<const List>());
    }
    return *this;
}

int TransitionStateEvent::Subscribe(Handler handler) {
    // The counter is shared by all events, so an id from one does not match a handler of another.
    const int id = _nextId.fetch_add(1);
    auto shared = std::make_shared<const Handler>(std::move(handler));
    Update([&](List& list) { list.push_back(Entry{id, shared}); });
    return id;
}

bool TransitionStateEvent::Unsubscribe(int id) {
    bool removed = false;
    Update([&](List& list) {
        const auto before = list.size();
        std::erase_if(list, [id](const Entry& entry) { return entry.id == id; });
        // Assigned afresh on each attempt, so the answer belongs to the list that was published.
        removed = list.size() != before;
    });
    return removed;
}

int TransitionStateEvent::count() const {
    return static_cast<int>(_handlers.load()->size());
}

void TransitionStateEvent::Raise(Transition& sender, const TransitionEvent& event) const {
    // This reference keeps the list and its handlers alive even when one unsubscribes itself while
    // running.
    const std::shared_ptr<const List> handlers = _handlers.load();
    for (const Entry& entry : *handlers) {
        try {
            (*entry.handler)(sender, event);
        } catch (const std::exception& error) {
            platform::Log::Error(std::string("Transition: a handler of the state event failed: ") +
                                 error.what());
        } catch (...) {
            platform::Log::Error("Transition: a handler of the state event failed");
        }
    }
}

} // namespace Tamboro::Tools
