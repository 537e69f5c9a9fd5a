/*
 * Decodes a video on two threads, with a third beside them for the sound. `Run` reads and decodes
 * into `_decoded`, `ConvertPictures` scales those pictures to RGBA into `_queue`, and `TakeDue`
 * empties `_queue` by time on the caller's thread. Both deques are bounded, so a reader that stops
 * taking pictures stalls the converter and then the decoder. One mutex and one condition variable
 * serve the shared state; `Publish` copies what is polled often into atomics and has to run after
 * changes to it.
 */
#include "platform/video/ffmpeg/FfmpegVideo.h"

#include "platform/video/ffmpeg/VideoConverter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <limits>

namespace platform {
namespace {

// Containers a promotion video comes in; anything else (playlists that name other files or
// addresses, raw devices) is refused.
constexpr const char* AllowedFormats = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,ogg,avi";

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecCloser {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecCloser>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;

// Opens the file for one kind of stream, with only local files and the allowed containers.
std::string Open(const std::string& path, AVMediaType type, Format& format, Codec& codec, int& stream) {
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", AllowedFormats, 0);
    AVFormatContext* context = avformat_alloc_context();
    context->format_whitelist = av_strdup(AllowedFormats);
    // On failure this frees the context itself, which is why `format` takes ownership only after
    // the check. Options left unused stay in the dictionary, so it is freed either way.
    int result = avformat_open_input(&context, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (result < 0) {
        return "cannot open the video " + path + ": " + ErrorText(result);
    }
    format.reset(context);
    result = avformat_find_stream_info(context, nullptr);
    if (result < 0) {
        return "cannot read the video " + path + ": " + ErrorText(result);
    }
    const AVCodec* decoder = nullptr;
    stream = av_find_best_stream(context, type, -1, -1, &decoder, 0);
    // A file without sound is no failure: the text is empty and `codec` stays null, so a caller
    // asking for audio has to check both.
    if (stream < 0) {
        return type == AVMEDIA_TYPE_VIDEO ? "the file " + path + " holds no video" : std::string();
    }
    codec.reset(avcodec_alloc_context3(decoder));
    avcodec_parameters_to_context(codec.get(), context->streams[stream]->codecpar);
    result = avcodec_open2(codec.get(), decoder, nullptr);
    if (result < 0) {
        codec.reset();
        return "cannot decode the video " + path + ": " + ErrorText(result);
    }
    return {};
}

// The whole sound track as 16-bit stereo at its own rate (mono stays mono), cut at `longest`.
std::shared_ptr<const AudioSamples> DecodeSound(const std::string& path, double longest,
                                                const std::atomic<bool>& quit) {
    Format format;
    Codec codec;
    int stream = -1;
    if (!Open(path, AVMEDIA_TYPE_AUDIO, format, codec, stream).empty() || codec == nullptr) {
        return nullptr;
    }
    auto samples = std::make_shared<AudioSamples>();
    samples->frequency = codec->sample_rate;
    samples->channels = codec->ch_layout.nb_channels >= 2 ? 2 : 1;
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, samples->channels);
    SwrContext* resampler = nullptr;
    if (swr_alloc_set_opts2(&resampler, &outLayout, AV_SAMPLE_FMT_S16, codec->sample_rate, &codec->ch_layout,
                            codec->sample_fmt, codec->sample_rate, 0, nullptr) < 0 ||
        swr_init(resampler) < 0) {
        swr_free(&resampler);
        return nullptr;
    }
    // Counted in single samples, not in pairs: 2 seconds of stereo at 48000 Hz give 96000 * 2 =
    // 192000. Truncating before multiplying by the channels keeps the cut from splitting left from
    // right.
    const auto limit = static_cast<std::size_t>(longest * samples->frequency) * samples->channels;
    Packet packet(av_packet_alloc());
    Frame frame(av_frame_alloc());
    const auto drain = [&] {
        while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
            // `room` is an upper bound per channel, so the vector grows by that much, then shrinks
            // to what was written; a failed conversion is negative and adds nothing.
            const int room = swr_get_out_samples(resampler, frame->nb_samples);
            const std::size_t start = samples->interleaved.size();
            samples->interleaved.resize(start + static_cast<std::size_t>(room) * samples->channels);
            auto* out = reinterpret_cast<std::uint8_t*>(samples->interleaved.data() + start);
            const int made =
                swr_convert(resampler, &out, room, const_cast<const std::uint8_t**>(frame->extended_data),
                            frame->nb_samples);
            samples->interleaved.resize(start +
                                        static_cast<std::size_t>(std::max(made, 0)) * samples->channels);
        }
    };
    while (!quit && samples->interleaved.size() < limit && av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == stream && avcodec_send_packet(codec.get(), packet.get()) >= 0) {
            drain();
        }
        av_packet_unref(packet.get());
    }
    // A null packet tells the decoder that no more input comes, which makes it give out the frames
    // it still holds.
    avcodec_send_packet(codec.get(), nullptr);
    drain();
    swr_free(&resampler);
    if (samples->interleaved.size() > limit) {
        samples->interleaved.resize(limit);
    }
    return samples->interleaved.empty() ? nullptr : samples;
}

} // namespace

FfmpegVideo::FfmpegVideo(std::string path) : _path(std::move(path)) {
    _worker = std::thread([this] { Run(); });
    _converter = std::thread([this] { ConvertPictures(); });
}

// The flags are set under the lock so that a worker about to sleep cannot miss the wake-up.
// Joining `_worker` also waits for the sound's thread, which `_quit` stops between packets. With
// the threads gone, the waiting pictures are freed without the lock.
FfmpegVideo::~FfmpegVideo() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _quit = true;
    }
    _changed.notify_all();
    _worker.join();
    _converter.join();
    ForgetDecoded();
}

void FfmpegVideo::ForgetDecoded() {
    for (Decoded& waiting : _decoded) {
        av_frame_free(&waiting.picture);
    }
    _decoded.clear();
}

void FfmpegVideo::Publish() {
    _shown.opened = _opened;
    _shown.soundDecoded = _soundDecoded;
    _shown.failed = _error.has_value();
    // A picture being converted is in neither deque, so `_converting` has to speak for it. With an
    // empty queue the next time is infinity, which lets `TakeDue` return without locking.
    _shown.ended = (_decodedAll || _error) && _queue.empty() && _decoded.empty() && !_converting;
    _shown.nextTime = _queue.empty() ? std::numeric_limits<double>::infinity() : _queue.front().time;
}

bool FfmpegVideo::opened() const {
    return _shown.opened;
}

bool FfmpegVideo::soundDecoded() const {
    return _shown.soundDecoded;
}

std::optional<std::string> FfmpegVideo::error() const {
    if (!_shown.failed) {
        return std::nullopt;
    }
    std::lock_guard lock(_mutex);
    return _error;
}

std::optional<std::string> FfmpegVideo::unplayable() const {
    std::lock_guard lock(_mutex);
    // The error is held back while a picture is queued, waiting or being converted, since it may
    // still be shown.
    if (_error && _queue.empty() && _decoded.empty() && !_converting) {
        return _error;
    }
    return std::nullopt;
}

bool FfmpegVideo::ended() const {
    return _shown.ended;
}

int FfmpegVideo::width() const {
    std::lock_guard lock(_mutex);
    return _width;
}

int FfmpegVideo::height() const {
    std::lock_guard lock(_mutex);
    return _height;
}

std::shared_ptr<const AudioSamples> FfmpegVideo::sound() const {
    std::lock_guard lock(_mutex);
    return _sound;
}

void FfmpegVideo::SetOutputSize(int width, int height) {
    std::lock_guard lock(_mutex);
    // The lower bound of 1 keeps 0 free to mean that no size was set, which `Run` tests before
    // filling in the video's own. Pictures already queued keep their size.
    _outputWidth = std::clamp(width, 1, LargestSide);
    _outputHeight = std::clamp(height, 1, LargestSide);
}

int FfmpegVideo::TakeDue(double time, VideoFrame& frame) {
    if (_shown.nextTime > time) {
        return 0;
    }
    int took = 0;
    {
        std::lock_guard lock(_mutex);
        while (!_queue.empty() && _queue.front().time <= time) {
            // The swap puts the pixels `frame` held into the queue's front slot, from where they
            // go to `_spare`, or are freed with the slot when two spares are kept.
            std::swap(frame, _queue.front());
            if (std::vector<std::uint8_t>& old = _queue.front().rgba;
                _spare.size() < 2 && old.capacity() > 0) {
                _spare.push_back(std::move(old));
            }
            _queue.pop_front();
            ++took;
        }
        Publish();
    }
    if (took > 0) {
        _changed.notify_all();
    }
    return took;
}

void FfmpegVideo::Rewind() {
    {
        std::lock_guard lock(_mutex);
        // Only a request: `Run` does the seek, as the video's FFmpeg contexts are used on its
        // thread alone. Until it clears `_rewind`, its `hand` step drops pictures from the old
        // position, and the new generation drops the one being converted.
        _rewind = true;
        ++_generation;
        _queue.clear();
        ForgetDecoded();
        _decodedAll = false;
        Publish();
    }
    _changed.notify_all();
}

// Marks the stream opened at once when no picture is on its way, so a caller waiting on `opened`
// gets to see the error.
void FfmpegVideo::Fail(std::string reason) {
    {
        std::lock_guard lock(_mutex);
        _error = std::move(reason);
        // Pictures decoded before the fault still play.
        _opened = _opened || (_decoded.empty() && !_converting);
        Publish();
    }
    _changed.notify_all();
}

void FfmpegVideo::ConvertPictures() {
    VideoConverter converter;
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [&] { return _stopping || !_decoded.empty(); });
        if (_stopping) {
            return;
        }
        // Once popped, the picture belongs to this thread, out of reach of `ForgetDecoded`, and is
        // freed after its conversion. `_converting` stands for it meanwhile, so the stream does
        // not count as ended.
        const Decoded next = _decoded.front();
        _decoded.pop_front();
        const std::uint64_t generation = _generation;
        _converting = true;
        VideoFrame frame;
        frame.width = _outputWidth;
        frame.height = _outputHeight;
        frame.time = next.time;
        if (!_spare.empty()) {
            frame.rgba = std::move(_spare.back());
            _spare.pop_back();
        }
        lock.unlock();
        _changed.notify_all();
        frame.rgba.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4);
        AVFrame* picture = next.picture;
        const bool converted = converter.Convert(*picture, frame.width, frame.height, frame.rgba.data());
        av_frame_free(&picture);
        lock.lock();
        // A picture of before a rewind is not shown; one that would not convert is left out.
        if (converted && generation == _generation) {
            // A full queue holds the finished picture here until one is taken. The generation is
            // part of the condition, and tested again afterwards, because a rewind can come during
            // the wait.
            _changed.wait(
                lock, [&] { return _stopping || generation != _generation || _queue.size() < QueuedFrames; });
            if (_stopping) {
                return;
            }
            if (generation == _generation) {
                _queue.push_back(std::move(frame));
                _opened = true;
            }
        }
        _converting = false;
        // When the last picture fails to convert, nothing was queued for it, yet `opened` must
        // still turn true.
        if (_decodedAll && _decoded.empty()) {
            _opened = true;
        }
        Publish();
        _changed.notify_all();
    }
}

// Runs until the stream is destroyed or fails; at the end of the file it waits, as a rewind may
// ask for the pictures again. Returning waits for the sound's thread, since a `jthread` joins when
// it goes out of scope.
void FfmpegVideo::Run() {
    // The sound decodes beside the pictures, so the first is shown without waiting for it.
    const std::jthread sound([this] {
        auto samples = DecodeSound(_path, LongestSound, _quit);
        {
            std::lock_guard lock(_mutex);
            _sound = std::move(samples);
            _soundDecoded = true;
            Publish();
        }
        _changed.notify_all();
    });
    Format format;
    Codec codec;
    int stream = -1;
    if (std::string failure = Open(_path, AVMEDIA_TYPE_VIDEO, format, codec, stream); !failure.empty()) {
        Fail(std::move(failure));
        return;
    }
    if (codec->width <= 0 || codec->height <= 0 || codec->width > LargestSide ||
        codec->height > LargestSide) {
        Fail("the video " + _path + " is " + std::to_string(codec->width) + "x" +
             std::to_string(codec->height) + " pixels; at most " + std::to_string(LargestSide) +
             " a side are played");
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _width = codec->width;
        _height = codec->height;
        if (_outputWidth == 0) {
            _outputWidth = _width;
            _outputHeight = _height;
        }
    }
    const AVRational timeBase = format->streams[stream]->time_base;
    Packet packet(av_packet_alloc());
    Frame decoded(av_frame_alloc());
    int pictures = 0;
    int damaged = 0;
    bool endOfFile = false;
    // Hands one decoded picture to the conversion, waiting while it is behind; false when the
    // stream goes.
    const auto hand = [&](AVFrame* picture, double time) {
        // Takes over `picture`, which is either queued or freed. A pending rewind frees it yet
        // returns true, so control gets back to the main loop, where the seek is done.
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _stopping || _rewind || _decoded.size() < DecodedAhead; });
        if (_stopping || _rewind) {
            av_frame_free(&picture);
            return !_stopping;
        }
        _decoded.push_back({picture, time});
        lock.unlock();
        _changed.notify_all();
        return true;
    };
    const auto receive = [&] {
        while (avcodec_receive_frame(codec.get(), decoded.get()) == 0) {
            if (decoded->width != codec->width || decoded->height != codec->height) {
                ++damaged;
                continue;
            }
            // Stamps count in units of the stream's time base: 45000 at 1/90000 is 0.5 seconds. A
            // picture without a stamp gets 0.
            const std::int64_t stamp = decoded->best_effort_timestamp;
            const double time = stamp == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(stamp) * av_q2d(timeBase);
            AVFrame* picture = av_frame_alloc();
            av_frame_move_ref(picture, decoded.get());
            ++pictures;
            if (!hand(picture, time)) {
                return false;
            }
        }
        return true;
    };
    for (;;) {
        {
            std::unique_lock lock(_mutex);
            if (endOfFile) {
                _decodedAll = true;
                _opened = _opened || (_decoded.empty() && !_converting);
                Publish();
                _changed.notify_all();
                _changed.wait(lock, [&] { return _stopping || _rewind; });
            }
            if (_stopping) {
                break;
            }
            if (_rewind) {
                _rewind = false;
                // The seek may read the file, so the lock is let go first. The flush drops what
                // the decoder still holds from the old position, which would otherwise come out
                // after the jump.
                lock.unlock();
                av_seek_frame(format.get(), stream, 0, AVSEEK_FLAG_BACKWARD);
                avcodec_flush_buffers(codec.get());
                endOfFile = false;
                continue;
            }
        }
        const int read = av_read_frame(format.get(), packet.get());
        if (read < 0) {
            // The decoder may still hold pictures back; the null packet brings them out. After
            // that it takes no packets until flushed, which decoding again after a rewind depends
            // on.
            avcodec_send_packet(codec.get(), nullptr);
            if (!receive()) {
                break;
            }
            avcodec_flush_buffers(codec.get());
            // What was queued before a damaged or missing part still plays.
            if (read != AVERROR_EOF) {
                Fail("cannot read the video " + _path + ": " + ErrorText(read));
                break;
            }
            if (pictures == 0) {
                Fail("the video " + _path + " holds no picture that decodes");
                break;
            }
            endOfFile = true;
            continue;
        }
        if (packet->stream_index == stream) {
            if (avcodec_send_packet(codec.get(), packet.get()) < 0) {
                ++damaged;
            }
            av_packet_unref(packet.get());
            if (!receive()) {
                break;
            }
            // A refused packet or a picture of another size is skipped, not fatal. The file is
            // given up at the 51st such fault without a picture; after one good picture the count
            // no longer matters.
            if (pictures == 0 && damaged > 50) {
                Fail("the video " + _path + " holds no picture that decodes");
                break;
            }
        } else {
            av_packet_unref(packet.get());
        }
    }
}

} // namespace platform
