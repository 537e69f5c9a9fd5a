/*
 * Plays a video onto a texture, with its sound on an optional audio source. Prepare opens the
 * stream and returns at once; Update then polls it each frame, marks the player prepared when the
 * first picture or an error is in, and starts playback if Play was asked for earlier. While
 * playing, Update advances the clock, takes the pictures due and passes them to Show. Finish
 * handles the end by looping, halting or reporting an error, and Stop releases the stream and
 * sound.
 */
#include "platform/video/VideoPlayer.h"

#include "platform/TypeRegistrations.h"
#include "platform/log/Log.h"
#include "platform/network/FileTransfer.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <cstring>

namespace platform {

// A file address becomes a plain path; anything else is used as it stands.
std::string VideoPlayer::Path() const {
    if (const auto path = FileAddressPath(url)) {
        return *path;
    }
    return url;
}

void VideoPlayer::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void VideoPlayer::Prepare() {
    // An open stream is left alone, so repeated calls do not start over; Stop must come first to
    // load another url.
    if (_run->stream != nullptr) {
        return;
    }
    _run->error.clear();
    _run->prepared = false;
    _run->clock = 0.0;
    _run->frame = 0;
    if (url.empty()) {
        _run->error = "the video player " + sceneObject().name() + " has no video to play";
        Log::Error(_run->error);
        return;
    }
    _run->stream = std::make_unique<VideoStream>(Path());
    // Asked for before decoding gets going, so early pictures can come at the drawn size. Without
    // a canvas the size is zero and nothing is asked.
    if (const glm::ivec2 shown = ShownSize(); shown.x > 0 && shown.y > 0) {
        _run->outputSize = shown;
        _run->stream->SetOutputSize(shown.x, shown.y);
    }
}

void VideoPlayer::Play() {
    if (!_run->prepared) {
        // Remembered until Update finds the stream opened, which then calls Play again.
        _run->playWhenPrepared = true;
        Prepare();
        return;
    }
    if (_run->playing) {
        return;
    }
    _run->playing = true;
    if (audioSource && _run->sound != nullptr) {
        if (audioSource->isPaused()) {
            audioSource->UnPause();
        } else {
            // The sound may start later than the pictures, so it is placed at their clock first.
            audioSource->SetTime(static_cast<float>(_run->clock));
            audioSource->Play();
        }
    }
}

void VideoPlayer::Pause() {
    // Also cancels a Play that is still waiting for the stream to open.
    _run->playWhenPrepared = false;
    if (!_run->playing) {
        return;
    }
    _run->playing = false;
    if (audioSource && _run->sound != nullptr) {
        audioSource->Pause();
    }
}

// The texture and the error text are kept, so the last picture stays available and Finish can
// record a failure before calling this.
void VideoPlayer::Stop() {
    _run->playWhenPrepared = false;
    _run->playing = false;
    _run->prepared = false;
    _run->stream.reset();
    _run->outputSize = {0, 0};
    _run->clock = 0.0;
    _run->frame = 0;
    if (AudioSource* source = audioSource.get(); source != nullptr && _run->sound != nullptr) {
        source->Stop();
        // The source lets go of the clip before the clip is destroyed below.
        source->clip = nullptr;
    }
    _run->sound.reset();
}

void VideoPlayer::Rewind() {
    if (_run->stream == nullptr) {
        return;
    }
    // The stream stays open and the playing state is untouched, which lets a loop go on without
    // preparing again.
    _run->stream->Rewind();
    _run->clock = 0.0;
    _run->frame = 0;
    if (audioSource && _run->sound != nullptr) {
        audioSource->SetTime(0.0f);
    }
}

void VideoPlayer::Show(VideoFrame& frame, int taken) {
    // Counts skipped pictures too: three taken at once move the number by 3 while one is shown.
    _run->frame += taken;
    // A width of zero marks a frame without new pixels.
    if (frame.width == 0) {
        return;
    }
    // The texture stays the same object when the shown size changes, so surfaces keep it.
    if (_run->texture == nullptr) {
        _run->texture = std::make_unique<Texture>(std::make_shared<Picture>(frame.width, frame.height));
        _run->texture->SetName(sceneObject().name() + " video");
    } else if (_run->texture->width() != frame.width || _run->texture->height() != frame.height) {
        _run->texture->SetPicture(std::make_shared<Picture>(frame.width, frame.height));
    }
    Picture& picture = *_run->texture->picture();
    picture.SetOpaque(true);
    // The converted pixels become the picture's; its old ones go back to the stream.
    if (picture.pixels().size() == frame.rgba.size()) {
        std::swap(picture.pixels(), frame.rgba);
    } else {
        std::memcpy(picture.pixels().data(), frame.rgba.data(),
                    std::min(picture.pixels().size(), frame.rgba.size()));
    }
    // Marks the pixels as used up, since after the swap the frame holds the old picture's.
    frame.width = 0;
    frame.height = 0;
    picture.MarkChanged();
}

glm::ivec2 VideoPlayer::ShownSize() const {
    const RectTransform* rect = RectTransform::Of(*this);
    const Canvas* canvas = rect != nullptr ? sceneObject().GetComponentInParent<Canvas>() : nullptr;
    if (canvas == nullptr) {
        return {0, 0};
    }
    const auto corners = rect->GetWorldCorners();
    const glm::vec2 lowerLeft = canvas->WorldToScreen(corners[0]);
    const glm::vec2 upperRight = canvas->WorldToScreen(corners[2]);
    // Opposite corners give the size; the absolute value makes it independent of the direction of
    // the screen's axes.
    return {static_cast<int>(std::lround(std::abs(upperRight.x - lowerLeft.x))),
            static_cast<int>(std::lround(std::abs(upperRight.y - lowerLeft.y)))};
}

void VideoPlayer::AttachSound(const VideoStream& stream) {
    // Set before the checks, so a video without sound or a player without a source is not tried
    // again each frame.
    _run->soundAttached = true;
    AudioSource* source = audioSource.get();
    const auto samples = stream.sound();
    if (samples == nullptr || source == nullptr) {
        return;
    }
    _run->sound = AudioClip::Create(sceneObject().name() + " video sound", samples->channels,
                                    samples->frequency, samples->interleaved);
    source->Stop();
    source->clip = _run->sound.get();
    // Looping is left to Finish, which rewinds pictures and sound together.
    source->loop = false;
    // Pictures that started first: the sound joins them where they are.
    if (_run->playing) {
        source->SetTime(static_cast<float>(_run->clock));
        source->Play();
    }
}

// Needs an open stream. An error takes precedence over looping, so a broken video is not restarted
// endlessly.
void VideoPlayer::Finish() {
    if (const auto failure = _run->stream->error()) {
        _run->error = *failure;
        Log::Error("The video " + url + " stopped: " + *failure);
        Stop();
        return;
    }
    if (isLooping) {
        Rewind();
        return;
    }
    // The stream stays open and prepared, unlike after Stop.
    _run->playing = false;
    if (audioSource && _run->sound != nullptr) {
        audioSource->Stop();
    }
}

void VideoPlayer::Update() {
    VideoStream* stream = _run->stream.get();
    if (stream == nullptr) {
        return;
    }
    if (!_run->prepared) {
        if (!stream->opened()) {
            return;
        }
        // An error counts here only if no picture was decoded; otherwise the player is prepared
        // and shows what there is.
        if (stream->error() && stream->TakeDue(0.0, _run->shown) == 0) {
            Finish();
            return;
        }
        _run->soundAttached = false;
        // The check above may already have taken the first picture, so a zero count with a filled
        // frame still has to be shown.
        if (const int taken = stream->TakeDue(0.0, _run->shown); taken > 0 || _run->shown.width > 0) {
            Show(_run->shown, taken);
        }
        _run->prepared = true;
        if (_run->playWhenPrepared) {
            _run->playWhenPrepared = false;
            Play();
        }
        // The clock starts moving in the next Update, so the first picture gets its own frame.
        return;
    }
    if (!_run->soundAttached && stream->soundDecoded()) {
        AttachSound(*stream);
    }
    if (!_run->playing) {
        return;
    }
    // Pictures are converted at the size they are drawn, so drawing them is a plain copy.
    if (const glm::ivec2 shown = ShownSize(); shown.x > 0 && shown.y > 0 && shown != _run->outputSize) {
        _run->outputSize = shown;
        stream->SetOutputSize(shown.x, shown.y);
    }
    // The sound's position is the clock while it plays; it cannot be held back by a slow frame.
    if (audioSource && _run->sound != nullptr && audioSource->isPlaying()) {
        _run->clock = audioSource->time();
    } else {
        // Without playing sound, such as before it is decoded or after it has run out, frame time
        // carries the clock on.
        _run->clock += Time::deltaTime();
    }
    if (const int taken = stream->TakeDue(_run->clock, _run->shown); taken > 0) {
        Show(_run->shown, taken);
    }
    if (stream->ended()) {
        // Comes last because Finish may destroy the stream that the local pointer refers to.
        Finish();
    }
}

// Disabling releases everything, so a later Play prepares the video again from its beginning.
void VideoPlayer::OnDisable() {
    Stop();
}

void RegisterVideoPlayerTypes() {
    RegisterClass<VideoPlayer, Behaviour>("VideoPlayer")
        .Field("url", &VideoPlayer::url)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Field("audioSource", &VideoPlayer::audioSource)
        .Operation("Prepare", &VideoPlayer::Prepare)
        .Operation("Play", &VideoPlayer::Play)
        .Operation("Pause", &VideoPlayer::Pause)
        .Operation("Stop", &VideoPlayer::Stop);
}

} // namespace platform
