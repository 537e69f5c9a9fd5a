/*
 * Scales a decoded picture to RGBA with libswscale, into memory the caller owns. `Convert` has
 * `Prepare` fit the scaler context to the picture and the target size, then wraps the caller's
 * buffer in a temporary frame and scales into it. The context is kept between calls, so two
 * threads must not use one converter at once.
 */
#include "platform/video/ffmpeg/VideoConverter.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace platform {
namespace {

struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

// The buffer stays the caller's: the frame only borrows it.
void KeepBuffer(void* /*opaque*/, std::uint8_t* /*data*/) {}

} // namespace

VideoConverter::~VideoConverter() {
    sws_freeContext(_context);
}

// Rebuilds the context when a size or the pixel format differs. On failure the context is left
// null, so the next call tries again instead of matching old values.
bool VideoConverter::Prepare(const AVFrame& picture, int width, int height) {
    if (_context != nullptr && picture.width == _fromWidth && picture.height == _fromHeight &&
        picture.format == _fromFormat && width == _toWidth && height == _toHeight) {
        return true;
    }
    sws_freeContext(_context);
    _context = sws_alloc_context();
    if (_context == nullptr) {
        return false;
    }
    av_opt_set_int(_context, "srcw", picture.width, 0);
    av_opt_set_int(_context, "srch", picture.height, 0);
    av_opt_set_int(_context, "src_format", picture.format, 0);
    av_opt_set_int(_context, "dstw", width, 0);
    av_opt_set_int(_context, "dsth", height, 0);
    av_opt_set_int(_context, "dst_format", AV_PIX_FMT_RGBA, 0);
    av_opt_set_int(_context, "sws_flags", SWS_BILINEAR, 0);
    if (sws_init_context(_context, nullptr, nullptr) < 0) {
        sws_freeContext(_context);
        _context = nullptr;
        return false;
    }
    _fromWidth = picture.width;
    _fromHeight = picture.height;
    _fromFormat = picture.format;
    _toWidth = width;
    _toHeight = height;
    return true;
}

bool VideoConverter::Convert(const AVFrame& picture, int width, int height, std::uint8_t* rgba) {
    if (!Prepare(picture, width, height)) {
        return false;
    }
    const std::unique_ptr<AVFrame, FrameFreer> target(av_frame_alloc());
    if (target == nullptr) {
        return false;
    }
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // Without a buffer set, `sws_scale_frame` would allocate its own and the pixels would miss
    // `rgba`. Freeing `target` ends in `KeepBuffer`, which leaves the caller's memory alone.
    target->buf[0] = av_buffer_create(rgba, size, KeepBuffer, nullptr, 0);
    if (target->buf[0] == nullptr) {
        return false;
    }
    target->data[0] = rgba;
    target->linesize[0] = width * 4;
    target->width = width;
    target->height = height;
    target->format = AV_PIX_FMT_RGBA;
    return sws_scale_frame(_context, target.get(), &picture) >= 0;
}

} // namespace platform
