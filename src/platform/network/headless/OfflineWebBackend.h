#pragma once

#include "platform/network/WebBackend.h"

namespace platform::headless {

/// A device without network: local "file://" addresses are read, every other transfer fails at the
/// next poll, and nothing is reachable.
class OfflineWebBackend : public WebBackend {
public:
    void Start(std::shared_ptr<WebTransfer> transfer) override;
    bool HasNetwork() override { return false; }
    bool CanConnect(std::string_view, int) override { return false; }
};

} // namespace platform::headless
