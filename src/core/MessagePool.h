#pragma once

#include "core/Singleton.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Tamboro::Tools {

/// A board of named channels: senders post arguments, watchers of the channel are called with
/// them, and the last message of each channel is kept.
class MessagePool : public Singleton<MessagePool> {
public:
    using Watcher = std::function<void(const std::any& args)>;
    /// Names one registration, so it can be withdrawn.
    using WatcherId = std::uint64_t;

    void SendMessage(const std::string& canal, const std::any& args);
    WatcherId Register(const std::string& canal, Watcher watcher);
    /// False when the channel is unknown.
    bool UnRegister(const std::string& canal, WatcherId watcher);

    /// The channel's last arguments; empty when nothing was sent on it.
    std::any LastMessage(const std::string& canal) const;

private:
    std::map<std::string, std::vector<std::pair<WatcherId, Watcher>>> _watchers;
    std::map<std::string, std::any> _lastMessages;
    WatcherId _nextId = 1;
};

} // namespace Tamboro::Tools
