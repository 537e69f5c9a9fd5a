#pragma once

#include "promo/bundles/DownloadDatas.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tamboro::Tools {

/// The downloader's events: one manifest or bundle handled (or failed), with its address and the
/// main manifest's data. A copy starts with no handlers.
class DownloadEvent {
public:
    using Handler = std::function<void(const std::string& path, const std::shared_ptr<DownloadDatas>& datas)>;

    DownloadEvent() = default;
    DownloadEvent(const DownloadEvent& /*other*/) {}
    DownloadEvent& operator=(const DownloadEvent& /*other*/) { return *this; }

    int Subscribe(Handler handler) {
        _handlers.emplace_back(_nextId, std::make_shared<Handler>(std::move(handler)));
        return _nextId++;
    }
    void Unsubscribe(int id) {
        std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    /// Every handler as subscribed when the raise began, so one that unsubscribes harms none.
    void Raise(const std::string& path, const std::shared_ptr<DownloadDatas>& datas) const {
        const auto handlers = _handlers;
        for (const auto& [id, handler] : handlers) {
            (*handler)(path, datas);
        }
    }

private:
    std::vector<std::pair<int, std::shared_ptr<Handler>>> _handlers;
    int _nextId = 1;
};

} // namespace Tamboro::Tools
