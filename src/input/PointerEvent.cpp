/*
 * Holds pointer handlers in a plain list and calls them from a copy, so the list may change during
 * a call. Remove and Contains match by handler equality; Invoke uses Remove to drop a handler that
 * throws, then sweeps out those whose owner is gone.
 */
#include "input/PointerEvent.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Tamboro::Tools {

PointerCallback PointerCallback::From(std::function<void(const PointerDataPtr&)> callable) {
    PointerCallback callback;
    if (!callable) {
        return callback;
    }
    // Held by shared_ptr, so copies of the handler point to the same callable and compare equal.
    callback._callable = std::make_shared<std::function<void(const PointerDataPtr&)>>(std::move(callable));
    // The shared callable's address is this handler's identity.
    callback._owner = callback._callable.get();
    callback._call = [](const PointerCallback& self, const PointerDataPtr& data) { (*self._callable)(data); };
    return callback;
}

void PointerEvent::Add(const PointerCallback& callback) {
    if (callback) {
        _callbacks.push_back(callback);
    }
}

bool PointerEvent::Remove(const PointerCallback& callback) {
    const auto found = std::find(_callbacks.rbegin(), _callbacks.rend(), callback);
    if (found == _callbacks.rend()) {
        return false;
    }
    // A reverse iterator's base() is one past its element, hence the next(). In [A, B, A],
    // removing A finds index 2 and erases it, leaving [A, B].
    _callbacks.erase(std::next(found).base());
    return true;
}

bool PointerEvent::Contains(const PointerCallback& callback) const {
    return std::find(_callbacks.begin(), _callbacks.end(), callback) != _callbacks.end();
}

void PointerEvent::Invoke(const PointerDataPtr& data) {
    const std::vector<PointerCallback> snapshot = _callbacks;
    for (const PointerCallback& callback : snapshot) {
        // Asked just before each call, since an earlier handler may have freed this owner.
        if (callback.ownerGone()) {
            continue;
        }
        try {
            callback(data);
        } catch (const std::exception& error) {
            platform::Log::Error(error.what());
            Remove(callback);
        } catch (...) {
            platform::Log::Error("a pointer handler threw an unknown exception");
            Remove(callback);
        }
    }
    std::erase_if(_callbacks, [](const PointerCallback& callback) { return callback.ownerGone(); });
}

} // namespace Tamboro::Tools
