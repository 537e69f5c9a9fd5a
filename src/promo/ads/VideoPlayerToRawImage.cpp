/*
 * Prepares, shows, toggles and hides a video on a raw image. Initialise gathers the components
 * once into _run, and the methods that act on the video call it first. Prepare hides everything
 * and starts WatchPrepared, which waits for the player, shows the picture and sets ready; Play
 * acts only from then on. Live holds the surfaces whose Awake has run, so that one starting to
 * play can hide the others.
 */
#include "promo/ads/VideoPlayerToRawImage.h"

#include "core/GameActions.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "promo/TypeRegistrations.h"
#include "promo/ads/PlayPauseButton.h"

#include <algorithm>

namespace Tamboro::Ads {
namespace {

std::vector<VideoPlayerToRawImage*>& Live() {
    static std::vector<VideoPlayerToRawImage*> live;
    return live;
}

} // namespace

const std::vector<VideoPlayerToRawImage*>& VideoPlayerToRawImage::instances() {
    return Live();
}

void VideoPlayerToRawImage::Awake() {
    platform::Log::Message("Loaded with version 1");
    Live().push_back(this);
}

// The list holds plain pointers, so a surface must leave it before its memory goes. For one whose
// Awake never ran, this removes nothing.
VideoPlayerToRawImage::~VideoPlayerToRawImage() {
    std::erase(Live(), this);
}

void VideoPlayerToRawImage::Initialise() {
    // The lookups happen once per object; components or children added later are not picked up.
    if (_run->init) {
        return;
    }
    _run->init = true;
    _run->ri = GetComponent<platform::RawImage>();
    if (platform::RawImage* surface = _run->ri.get()) {
        surface->raycastTarget = false;
    }
    _run->vp = GetComponent<platform::VideoPlayer>();
    if (platform::VideoPlayer* player = _run->vp.get()) {
        auto* source = GetComponent<platform::AudioSource>();
        // The player needs a source for its sound, so one is added when the object has none.
        if (source == nullptr) {
            source = sceneObject().AddComponent<platform::AudioSource>();
        }
        source->volume = 0.5f;
        player->audioSource = source;
    }
    for (platform::Transform* item :
         Tools::GameActions::GetComponentsHierarchy<platform::Transform>(&sceneObject())) {
        _run->items.emplace_back(&item->sceneObject());
    }
    _run->slider = Tools::GameActions::GetComponentHierarchy<platform::Slider>(&sceneObject());
    _run->button = Tools::GameActions::GetComponentHierarchy<PlayPauseButton>(&sceneObject());
    if (platform::Slider* slider = _run->slider.get()) {
        slider->minValue = 0.0f;
        slider->maxValue = 1.0f;
    }
}

void VideoPlayerToRawImage::SetItemsActive(bool active) {
    for (const auto& item : _run->items) {
        if (platform::SceneObject* object = item.get()) {
            object->SetActive(active);
        }
    }
}

void VideoPlayerToRawImage::Prepare() {
    Initialise();
    SetItemsActive(false);
    // This comes after the items are switched off, so the object itself ends up active whether or
    // not it is among them.
    sceneObject().SetActive(true);
    if (platform::RawImage* surface = _run->ri.get()) {
        // The object is active while the video prepares, so zero alpha is what keeps the surface
        // unseen; WatchPrepared sets it back to 1.
        surface->color.a = 0.0f;
    }
    _run->ready = false;
    if (platform::VideoPlayer* player = _run->vp.get()) {
        player->Prepare();
        StartRoutine(WatchPrepared());
    }
}

platform::Routine VideoPlayerToRawImage::WatchPrepared() {
    const platform::Ref<platform::VideoPlayer> player = _run->vp;
    // A player that disappears also ends the wait, and the check below then leaves the surface
    // hidden.
    const auto prepared = [&player] { return !player || player->isPrepared(); };
    co_await platform::WaitUntil(prepared);
    platform::VideoPlayer* shown = player.get();
    if (shown == nullptr) {
        co_return;
    }
    platform::Texture* pictures = shown->texture();
    SetItemsActive(true);
    if (platform::RawImage* surface = _run->ri.get()) {
        surface->color.a = 1.0f;
        surface->texture = pictures;
        surface->raycastTarget = true;
    }
    _run->ready = true;
    // With ready set, this call gets past the early return in Play and clears the remembered
    // request.
    if (_run->play) {
        Play();
    }
}

void VideoPlayerToRawImage::Play() {
    Initialise();
    if (!_run->ready) {
        _run->play = true;
        return;
    }
    _run->play = false;
    platform::VideoPlayer* player = _run->vp.get();
    if (player == nullptr) {
        return;
    }
    // On a ready surface Play is a toggle: a second call pauses and leaves the other surfaces
    // alone.
    if (player->isPlaying()) {
        if (PlayPauseButton* toggle = _run->button.get()) {
            toggle->OnPause();
        }
        player->Pause();
        return;
    }
    if (PlayPauseButton* toggle = _run->button.get()) {
        toggle->OnPlay();
    }
    if (shutOtherInstancesOnPlay) {
        // A copy: hiding another surface disables it, which may touch the list.
        const std::vector<VideoPlayerToRawImage*> others = Live();
        for (VideoPlayerToRawImage* other : others) {
            if (other != this) {
                other->Hide();
            }
        }
    }
    player->Play();
}

void VideoPlayerToRawImage::ShowAndPlay() {
    Prepare();
    // Prepare has cleared ready, so this call normally just records the request, which
    // WatchPrepared carries out.
    Play();
}

void VideoPlayerToRawImage::Hide() {
    Initialise();
    SetItemsActive(false);
    if (platform::VideoPlayer* player = _run->vp.get()) {
        player->Stop();
    }
    if (platform::RawImage* surface = _run->ri.get()) {
        surface->raycastTarget = false;
    }
    // After hiding, Play only records a request until Prepare has run again and its wait has
    // finished.
    _run->ready = false;
}

void VideoPlayerToRawImage::OnDisable() {
    // Hide would run Initialise itself, so without this test a surface that was never used would
    // be set up just as it is switched off.
    if (_run->init) {
        Hide();
    }
}

void RegisterVideoPlayerToRawImageTypes() {
    platform::RegisterClass<VideoPlayerToRawImage, platform::Behaviour>("Tamboro.Ads.VideoPlayerToRawImage")
        .Field("shutOtherInstancesOnPlay", &VideoPlayerToRawImage::shutOtherInstancesOnPlay)
        .Operation("ShowAndPlay", &VideoPlayerToRawImage::ShowAndPlay)
        .Operation("Prepare", &VideoPlayerToRawImage::Prepare)
        .Operation("Play", &VideoPlayerToRawImage::Play)
        .Operation("Hide", &VideoPlayerToRawImage::Hide);
}

} // namespace Tamboro::Ads
