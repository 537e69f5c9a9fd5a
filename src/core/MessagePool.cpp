/*
 * Delivers each message synchronously to the channel's watchers, in order of registration, after
 * storing it as the channel's last message.
 */
#include "core/MessagePool.h"

#include <algorithm>

namespace Tamboro::Tools {

void MessagePool::SendMessage(const std::string& canal, const std::any& args) {
    _lastMessages[canal] = args;
    const auto found = _watchers.find(canal);
    if (found == _watchers.end()) {
        return;
    }
    // A snapshot: watchers may register or leave while they are called.
    const auto watchers = found->second;
    // A watcher withdrawn during this loop is still called for this message; one added waits for
    // the next.
    for (const auto& [id, watcher] : watchers) {
        watcher(args);
    }
}

MessagePool::WatcherId MessagePool::Register(const std::string& canal, Watcher watcher) {
    const WatcherId id = _nextId++;
    _watchers[canal].emplace_back(id, std::move(watcher));
    return id;
}

// True even when the id is not found: the channel stays known after its last watcher leaves.
bool MessagePool::UnRegister(const std::string& canal, WatcherId watcher) {
    const auto found = _watchers.find(canal);
    if (found == _watchers.end()) {
        return false;
    }
    std::erase_if(found->second, [&](const auto& entry) { return entry.first == watcher; });
    return true;
}

std::any MessagePool::LastMessage(const std::string& canal) const {
    const auto found = _lastMessages.find(canal);
    return found == _lastMessages.end() ? std::any{} : found->second;
}

} // namespace Tamboro::Tools
