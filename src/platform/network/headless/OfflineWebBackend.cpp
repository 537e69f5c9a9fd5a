/*
 * Completes each transfer inside Start, on the caller's thread: file addresses are read, others
 * get an error, and `finished` is set last, once the results are in place.
 */
#include "platform/network/headless/OfflineWebBackend.h"

#include "platform/network/FileTransfer.h"
#include "platform/network/WebTransfer.h"

namespace platform::headless {

void OfflineWebBackend::Start(std::shared_ptr<WebTransfer> transfer) {
    if (FileAddressPath(transfer->url)) {
        RunFileTransfer(*transfer);
    } else {
        transfer->error = "no network: " + transfer->url + " was not fetched";
    }
    transfer->Conclude();
    transfer->finished.store(true, std::memory_order_release);
}

} // namespace platform::headless
