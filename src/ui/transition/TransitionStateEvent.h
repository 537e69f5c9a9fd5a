#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace Tamboro::Tools {

class Transition;
struct TransitionEvent;

/// The transition's state event. Subscribing and unsubscribing swap in a new handler list with
/// a compare-and-swap, so they are safe from any thread; raises happen on the main thread and
/// walk the list as it was when the raise began, so a handler that unsubscribes (itself or
/// another) or throws harms no other handler of that raise. A copy starts with no handlers.
class TransitionStateEvent {
public:
    using Handler = std::function<void(Transition& sender, const TransitionEvent& event)>;

    TransitionStateEvent() = default;
    TransitionStateEvent(const TransitionStateEvent& /*other*/) {}
    TransitionStateEvent& operator=(const TransitionStateEvent& other);

    /// Returns the id that unsubscribes it.
    int Subscribe(Handler handler);
    /// False when no handler has that id.
    bool Unsubscribe(int id);
    int count() const;

    /// Calls every handler in subscription order; a throwing handler is logged.
    void Raise(Transition& sender, const TransitionEvent& event) const;

private:
    struct Entry {
        int id;
        std::shared_ptr<const Handler> handler;
    };
    using List = std::vector<Entry>;

    template <class Change> void Update(Change&& change);

    std::atomic<std::shared_ptr<const List>> _handlers{std::make_shared<const List>()};
    static inline std::atomic<int> _nextId{1};
};

} // namespace Tamboro::Tools
