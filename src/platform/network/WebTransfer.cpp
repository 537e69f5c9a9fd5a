#include "platform/network/WebTransfer.h"

#include "platform/drawing/Picture.h"

namespace platform {

void WebTransfer::Conclude() {
    if (!error.empty()) {
        body.clear();
        return;
    }
    if (kind == WebResultKind::Picture) {
        // The checked decoder of content pictures: it refuses what is not a picture and caps sizes.
        picture = Picture::Decode(body, url);
        if (picture == nullptr) {
            error = "the picture at " + url + " does not decode";
            body.clear();
        }
    }
}

} // namespace platform
