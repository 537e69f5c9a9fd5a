#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/drawing/Texture.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/video/VideoStream.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace platform {

/// Plays a video file into a texture of its own, its sound through an audio source. Pictures are
/// shown at their time stamps against the sound's position (game time when it has none), so
/// picture and sound stay together when a frame is slow. A file that does not decode, or fails
/// part way, stops the player with the reason logged.
class VideoPlayer : public Behaviour {
public:
    /// A local file path, or a "file://" address.
    std::string url;
    bool playOnAwake = false;
    bool isLooping = false;
    /// Where the sound goes; without one the video plays silent.
    Ref<AudioSource> audioSource;

    VideoPlayer() = default;
    VideoPlayer(const VideoPlayer& other) = default;

    /// Opens the file and decodes up to its first picture, off the main thread; the sound follows
    /// a little later and joins the pictures where they are.
    void Prepare();
    /// The first picture is in the texture and the sound is ready.
    bool isPrepared() const { return _run->prepared; }
    /// Prepares first when needed; plays on from where it paused.
    void Play();
    void Pause();
    /// Stops and lets the file go; the next Play prepares again.
    void Stop();
    bool isPlaying() const { return _run->playing; }
    /// Shows the first picture again and plays on from there.
    void Rewind();

    /// Seconds into the video.
    double time() const { return _run->clock; }
    /// Pictures played since the start, those skipped as late included (0 after a rewind).
    std::int64_t frame() const { return _run->frame; }
    /// The texture the pictures go to; null until the video is open.
    Texture* texture() const { return _run->texture.get(); }
    /// Why the video stopped, when it failed.
    const std::string& error() const { return _run->error; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Run {
        std::unique_ptr<VideoStream> stream;
        std::unique_ptr<Texture> texture;
        std::unique_ptr<AudioClip> sound;
        VideoFrame shown;
        glm::ivec2 outputSize{0, 0};
        std::string error;
        double clock = 0.0;
        std::int64_t frame = 0;
        bool prepared = false;
        bool playing = false;
        bool playWhenPrepared = false;
        bool soundAttached = false;
    };

    std::string Path() const;
    void Show(VideoFrame& frame, int taken);
    /// The player's rectangle on screen in pixels, when it sits in a canvas; else 0 by 0.
    glm::ivec2 ShownSize() const;
    void Finish();
    /// Gives the decoded sound to the audio source; called once it is there.
    void AttachSound(const VideoStream& stream);

    RunState<Run> _run;
};

} // namespace platform
