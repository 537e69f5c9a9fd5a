/*
 * Plays each voice through one OpenAL source, fed either from a whole buffer in the device's cache
 * or from a file streamed in pieces. SetSamples picks the path. A streamed sound then needs
 * Advance every frame, which refills its queue and restarts a source that ran dry. A Stream owns
 * its buffers but borrows the voice's source, so it has to go before that source does.
 */
#include "platform/audio/openal/OpenAlAudioBackend.h"

#include "platform/audio/SoundFile.h"
#include "platform/audio/headless/HeadlessAudioBackend.h"
#include "platform/log/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <vector>

namespace platform {

// Owns the device, its context and the cached sample buffers. The weak pointers let an entry
// notice that its samples are gone without keeping them alive.
struct OpenAlDevice {
    struct CachedBuffer {
        std::weak_ptr<const AudioSamples> samples;
        ALuint buffer = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<CachedBuffer> buffers;

    ~OpenAlDevice() {
        // Buffers are deleted while the context is still current, the context is released before
        // it is destroyed, and the device closes last. The null checks cover an Open that failed
        // halfway.
        for (const auto& cached : buffers) {
            alDeleteBuffers(1, &cached.buffer);
        }
        alcMakeContextCurrent(nullptr);
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        if (device != nullptr) {
            alcCloseDevice(device);
        }
    }

    /// The buffer holding these samples, uploaded on first use; 0 for a layout OpenAL cannot take.
    ALuint BufferFor(const std::shared_ptr<const AudioSamples>& samples) {
        // Samples nobody holds any more are attached to no source: their buffers can go.
        std::erase_if(buffers, [](const CachedBuffer& cached) {
            if (!cached.samples.expired()) {
                return false;
            }
            alDeleteBuffers(1, &cached.buffer);
            return true;
        });
        for (const auto& cached : buffers) {
            // Matches the sample object itself, not its content: two objects with equal samples
            // get two buffers.
            if (cached.samples.lock() == samples) {
                return cached.buffer;
            }
        }
        if (samples->channels != 1 && samples->channels != 2) {
            Log::Error("cannot play a sound of " + std::to_string(samples->channels) +
                       " channels: only mono and stereo are played");
            return 0;
        }
        ALuint buffer = 0;
        // Clears any error left by an earlier call, so the check below sees only this upload's.
        alGetError();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, samples->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                     samples->interleaved.data(),
                     static_cast<ALsizei>(samples->interleaved.size() * sizeof(std::int16_t)),
                     samples->frequency);
        if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
            Log::Error("cannot upload a sound to the audio device: " +
                       std::string(alGetString(error) != nullptr ? alGetString(error) : "unknown error"));
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        // Only a successful upload is remembered; a failed one is tried again at the next request.
        buffers.push_back({samples, buffer});
        return buffer;
    }
};

namespace {

// OpenStream lets only one or two channels through, so anything but mono is stereo here.
ALenum FormatOf(int channels) {
    return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

/// A streamed sound's file, read a piece at a time into a few buffers queued on the source and
/// refilled each frame as the device plays them: 1.5 s ahead, so a slow frame does not starve it.
class Stream {
public:
    // At 44100 Hz a piece lasts about 0.37 s, and four of them about 1.49 s.
    static constexpr std::int64_t PieceFrames = 16384;
    static constexpr std::size_t Pieces = 4;

    Stream(ALuint source, std::unique_ptr<SoundFile> file) : _source(source), _file(std::move(file)) {
        alGenBuffers(static_cast<ALsizei>(Pieces), _buffers.data());
        _free.assign(_buffers.begin(), _buffers.end());
        // Room for one full piece of interleaved samples: 32768 shorts for stereo.
        _piece.resize(static_cast<std::size_t>(PieceFrames * _file->channels()));
    }
    ~Stream() {
        // OpenAL does not delete buffers still queued on a source, so the source is stopped and
        // emptied first. The source itself stays, as the voice owns it.
        alSourceStop(_source);
        alSourcei(_source, AL_BUFFER, 0);
        alDeleteBuffers(static_cast<ALsizei>(Pieces), _buffers.data());
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    /// Stops the source and queues the sound again from `frame`.
    void Restart(std::int64_t frame, bool loop) {
        alSourceStop(_source);
        // Back to the initial state, so a play that follows starts from the frame asked for.
        alSourceRewind(_source);
        // OpenAL refuses this on a playing or paused source, hence the stop above. It drops the
        // whole queue, so all the buffers count as free again.
        alSourcei(_source, AL_BUFFER, 0);
        _free.assign(_buffers.begin(), _buffers.end());
        _queued.clear();
        // Kept within the file: of 1000 frames, a request for 5000 starts at 999; an empty file
        // starts at 0.
        _next = std::clamp<std::int64_t>(frame, 0, std::max<std::int64_t>(_file->frames() - 1, 0));
        _file->Seek(_next);
        Fill(loop);
    }
    /// Takes back what the device played and queues what follows.
    void Fill(bool loop) {
        ALint processed = 0;
        alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0 && !_queued.empty(); --processed) {
            ALuint buffer = 0;
            // Buffers come back in the order they were queued, so dropping the front record keeps
            // _queued in step with the device's queue.
            alSourceUnqueueBuffers(_source, 1, &buffer);
            _free.push_back(buffer);
            _queued.pop_front();
        }
        // Allows one return to the start per call. A looping file of 5000 frames restarted at 0
        // queues 5000 frames twice and leaves two buffers free for later calls.
        bool wrapped = false;
        while (!_free.empty()) {
            if (_next >= _file->frames()) {
                // A file that reads nothing from its start is not looped for ever.
                if (!loop || wrapped || !_file->Seek(0)) {
                    return;
                }
                _next = 0;
                wrapped = true;
            }
            // A piece never crosses the file's end, so each record covers one unbroken run of
            // frames: a file of 20000 frames gives 16384 and then 3616.
            const std::int64_t read =
                _file->Read(_piece.data(), std::min(PieceFrames, _file->frames() - _next));
            if (read == 0) {
                // A file that ends before its header says counts as finished, and the check at the
                // top of the loop then decides between looping and returning.
                _next = _file->frames();
                continue;
            }
            const ALuint buffer = _free.back();
            _free.pop_back();
            alBufferData(buffer, FormatOf(_file->channels()), _piece.data(),
                         static_cast<ALsizei>(read * _file->channels() *
                                              static_cast<std::int64_t>(sizeof(std::int16_t))),
                         _file->frequency());
            alSourceQueueBuffers(_source, 1, &buffer);
            _queued.push_back({_next, read});
            _next += read;
        }
    }
    /// Queued and not yet played, or more to read.
    bool HasMore(bool loop) const {
        ALint processed = 0;
        alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
        return static_cast<std::size_t>(processed) < _queued.size() || _next < _file->frames() || loop;
    }
    /// The frame of the file the device is at.
    std::int64_t Position() const {
        // The offset counts from the head of the queue, played buffers included, so it is walked
        // through the records. For a looping file of 32768 frames with pieces starting at 16384
        // and 0, an offset of 20000 leaves 3616 in the second piece, which is frame 3616.
        ALint offset = 0;
        alGetSourcei(_source, AL_SAMPLE_OFFSET, &offset);
        std::int64_t left = offset;
        for (const Queued& piece : _queued) {
            if (left < piece.frames) {
                return piece.start + left;
            }
            left -= piece.frames;
        }
        // Reached with nothing queued or an offset past the queue. The end of the file reads as 0,
        // and the maximum avoids dividing by zero for an empty file.
        return _next % std::max<std::int64_t>(_file->frames(), 1);
    }

private:
    struct Queued {
        std::int64_t start = 0;
        std::int64_t frames = 0;
    };

    ALuint _source;
    std::unique_ptr<SoundFile> _file;
    std::array<ALuint, Pieces> _buffers{};
    std::vector<ALuint> _free;
    std::deque<Queued> _queued;
    std::vector<std::int16_t> _piece;
    std::int64_t _next = 0;
};

class OpenAlVoice final : public AudioVoice {
public:
    explicit OpenAlVoice(std::shared_ptr<OpenAlDevice> device) : _device(std::move(device)) {
        alGenSources(1, &_source);
        // Placed relative to the listener at no distance, the source sounds the same wherever the
        // listener is.
        alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    ~OpenAlVoice() override {
        // The stream's destructor still uses the source, so it has to run before the source is
        // deleted.
        _stream.reset();
        alSourceStop(_source);
        alSourcei(_source, AL_BUFFER, 0);
        alDeleteSources(1, &_source);
    }
    OpenAlVoice(const OpenAlVoice&) = delete;
    OpenAlVoice& operator=(const OpenAlVoice&) = delete;

    void SetSamples(std::shared_ptr<const AudioSamples> samples) override {
        _stream.reset();
        _wanted = false;
        alSourceStop(_source);
        // Detached before the old samples are let go: once they expire, BufferFor deletes their
        // buffer, which OpenAL refuses while a source holds it.
        alSourcei(_source, AL_BUFFER, 0);
        _samples = std::move(samples);
        _hasBuffer = false;
        if (_samples != nullptr && _samples->streamed()) {
            OpenStream();
        } else if (_samples != nullptr && _samples->frames() > 0) {
            if (const ALuint buffer = _device->BufferFor(_samples); buffer != 0) {
                alSourcei(_source, AL_BUFFER, static_cast<ALint>(buffer));
                _hasBuffer = true;
            }
        }
        alSourceRewind(_source);
    }
    void Play() override {
        if (_stream != nullptr) {
            // As a buffer does: a playing or finished sound starts again from its beginning.
            if (const ALint state = State(); state == AL_PLAYING || state == AL_STOPPED) {
                // An initial or paused source is not restarted, so a position set while stopped is
                // kept and a paused sound goes on from where it was.
                _stream->Restart(0, _loop);
            }
            // The device reports a starved source as stopped, just like a finished one; this flag
            // tells the two apart.
            _wanted = true;
            alSourcePlay(_source);
        } else if (_hasBuffer) {
            alSourcePlay(_source);
        }
    }
    void Pause() override {
        if (State() == AL_PLAYING) {
            alSourcePause(_source);
        }
    }
    void Resume() override {
        // Playing a source in another state would start it, or start it over, so only a paused one
        // is resumed.
        if (State() == AL_PAUSED) {
            alSourcePlay(_source);
        }
    }
    void Stop() override {
        _wanted = false;
        if (_stream != nullptr) {
            // Queues the beginning again at once, so the next Play has pieces ready.
            _stream->Restart(0, _loop);
            return;
        }
        alSourceStop(_source);
        alSourceRewind(_source);
    }
    // OpenAL takes only positive pitches.
    void SetPitch(float pitch) override { alSourcef(_source, AL_PITCH, std::max(pitch, 0.01f)); }
    void SetGain(float gain) override { alSourcef(_source, AL_GAIN, std::max(gain, 0.0f)); }
    // A streamed sound loops by reading its file again; looping the queue would repeat a piece.
    void SetLoop(bool loop) override {
        // AudioSource::Bind calls this every frame, so the requeueing below is tied to the change
        // from looping to not looping.
        const bool unlooped = _loop && !loop;
        _loop = loop;
        // The value depends on whether there is a stream, so SetLoop has to follow SetSamples, as
        // it does in AudioSource::Bind.
        alSourcei(_source, AL_LOOPING, loop && _stream == nullptr ? AL_TRUE : AL_FALSE);
        // What is queued past the file's end belongs to the next pass, which no longer comes.
        if (unlooped && _stream != nullptr && State() != AL_INITIAL) {
            // Requeues from the current frame. _loop is already false by now, so Fill stops at the
            // file's end, and SetPositionFrames brings back the playing or paused state.
            SetPositionFrames(_stream->Position());
        }
    }

    // A stream the device ran dry of between two frames still plays: the next frame refills it.
    bool playing() const override {
        const ALint state = State();
        return state == AL_PLAYING ||
               (_stream != nullptr && _wanted && state == AL_STOPPED && _stream->HasMore(_loop));
    }
    bool paused() const override { return State() == AL_PAUSED; }
    std::int64_t positionFrames() const override {
        if (_stream != nullptr) {
            return _stream->Position();
        }
        ALint offset = 0;
        alGetSourcei(_source, AL_SAMPLE_OFFSET, &offset);
        return offset;
    }
    void SetPositionFrames(std::int64_t frames) override {
        if (_stream != nullptr) {
            // Read before Restart, which leaves the source in its initial state.
            const ALint state = State();
            _stream->Restart(frames, _loop);
            if (state == AL_PLAYING || (_wanted && state == AL_STOPPED)) {
                alSourcePlay(_source);
            } else if (state == AL_PAUSED) {
                // Pausing has no effect on an initial source, so it is played first and paused at
                // once to hold the new position.
                alSourcePlay(_source);
                alSourcePause(_source);
            }
            return;
        }
        if (!_hasBuffer) {
            return;
        }
        // OpenAL rejects an offset past the end of the buffer, so the request is held to the last
        // frame: 999 for a sound of 1000.
        const std::int64_t last = std::max<std::int64_t>(_samples->frames() - 1, 0);
        alSourcei(_source, AL_SAMPLE_OFFSET, static_cast<ALint>(std::clamp<std::int64_t>(frames, 0, last)));
    }
    void Advance(float) override {
        if (_stream == nullptr || !_wanted) {
            return;
        }
        // Refilling comes before the state check: a source that ran dry then has new pieces to
        // play, and the played ones are already off the queue. The time step is not needed, as the
        // device keeps its own pace.
        _stream->Fill(_loop);
        if (State() != AL_STOPPED) {
            return;
        }
        if (_stream->HasMore(_loop)) {
            alSourcePlay(_source);
        } else {
            // Stopped with nothing left to queue is the real end, and from here playing() is
            // false.
            _wanted = false;
        }
    }

private:
    void OpenStream() {
        std::string error;
        auto file = SoundFile::Open(_samples->streamedFrom, error);
        if (file == nullptr) {
            Log::Error("cannot stream sound " + error);
            // Without a stream or a buffer the voice stays silent, and Play does nothing.
            return;
        }
        if (file->channels() != 1 && file->channels() != 2) {
            Log::Error("cannot play a sound of " + std::to_string(file->channels()) +
                       " channels: only mono and stereo are played");
            return;
        }
        _stream = std::make_unique<Stream>(_source, std::move(file));
        _stream->Restart(0, _loop);
    }

    ALint State() const {
        // If the query fails the value is left as it was, so the source reads as initial.
        ALint state = AL_INITIAL;
        alGetSourcei(_source, AL_SOURCE_STATE, &state);
        return state;
    }

    std::shared_ptr<OpenAlDevice> _device;
    std::shared_ptr<const AudioSamples> _samples;
    ALuint _source = 0;
    bool _hasBuffer = false;
    std::unique_ptr<Stream> _stream;
    bool _loop = false;
    /// A streamed sound asked to play and not yet at its end.
    bool _wanted = false;
};

} // namespace

OpenAlAudioBackend::OpenAlAudioBackend(std::shared_ptr<OpenAlDevice> device) : _device(std::move(device)) {}

OpenAlAudioBackend::~OpenAlAudioBackend() = default;

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(std::string& failure) {
    auto device = std::make_shared<OpenAlDevice>();
    device->device = alcOpenDevice(nullptr);
    if (device->device == nullptr) {
        failure = "no audio device opens";
        return nullptr;
    }
    device->context = alcCreateContext(device->device, nullptr);
    if (device->context == nullptr || alcMakeContextCurrent(device->context) == ALC_FALSE) {
        failure = "the audio device refuses a context";
        // Dropping the last pointer to `device` runs its destructor, which closes what was opened
        // so far.
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(device)));
}

std::unique_ptr<AudioBackend> OpenAlAudioBackend::OpenOrSilence() {
    std::string failure;
    if (auto device = Open(failure)) {
        return device;
    }
    Log::Warning("sound is off: " + failure);
    return std::make_unique<headless::HeadlessAudioBackend>();
}

std::unique_ptr<AudioVoice> OpenAlAudioBackend::CreateVoice() {
    return std::make_unique<OpenAlVoice>(_device);
}

} // namespace platform
