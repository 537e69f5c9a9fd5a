// The promotion video, 640x360, decoded and shown by the engine beside the limits it is held to:
// decoding the same file with FFmpeg alone into its own frames (nothing converted or uploaded),
// and the menu with the panel open and its video playing beside the same video drawn straight
// with SDL (decoded, converted, uploaded and copied to the same kind of surface).
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/engine/Engine.h"
#include "platform/files/Paths.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/VideoPlayer.h"
#include "promo/ads/AdsDownloader.h"
#include "promo/ads/AdsStamp.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using namespace platform;

const std::string VideoFile = GLOOMFEN_PROMO_DIR "/videos/video_mothlantern.mp4";
constexpr int Width = 1280;
constexpr int Height = 720;
constexpr float VideoStep = 1.0f / 30.0f;

// Decodes every picture of the file into FFmpeg's own frames; calls `shown` with each, and
// returns how many there were.
template <class Shown> int DecodeWithFfmpeg(const std::string& path, Shown&& shown) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
        return 0;
    }
    avformat_find_stream_info(format, nullptr);
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    AVCodecContext* codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
    avcodec_open2(codec, decoder, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int frames = 0;
    const auto receive = [&] {
        while (avcodec_receive_frame(codec, frame) == 0) {
            shown(*frame);
            ++frames;
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == stream) {
            avcodec_send_packet(codec, packet);
            receive();
        }
        av_packet_unref(packet);
    }
    avcodec_send_packet(codec, nullptr);
    receive();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return frames;
}

void FfmpegDecodeAlone(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        frames += DecodeWithFfmpeg(VideoFile,
                                   [](const AVFrame& frame) { benchmark::DoNotOptimize(frame.data[0]); });
    }
    state.SetItemsProcessed(frames);
}

// The engine's player on a raw image of a canvas, a frame of the video each engine frame, drawn.
void EngineDecodeAndShow(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    EngineOptions options;
    options.fixedTimeStep = VideoStep;
    Engine engine(options);
    sdl::OffscreenSurface surface(640, 360);
    WorldRenderer renderer(surface.backend());
    engine.SetDrawer(&renderer);
    SceneObject* canvas = engine.world().CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    SceneObject* screen = engine.world().CreateObject("Screen");
    screen->SetParentObject(canvas);
    screen->AddComponent<RectTransform>()->StretchToParent();
    auto* image = screen->AddComponent<RawImage>();
    auto* player = screen->AddComponent<VideoPlayer>();
    player->url = VideoFile;
    int frames = 0;
    for (auto _ : state) {
        player->Play();
        while (!player->isPlaying() || player->time() == 0.0) {
            engine.Tick();
            image->texture = player->texture();
        }
        while (player->isPlaying()) {
            engine.Tick();
        }
        frames += static_cast<int>(player->frame());
        player->Stop();
    }
    engine.SetDrawer(nullptr);
    state.SetItemsProcessed(frames);
}

// The menu with the panel open over it and its video playing, frame after frame.
void MenuWithPanelAndVideo(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const auto data = std::filesystem::temp_directory_path() / "gloomfen-video-bench";
    std::filesystem::remove_all(data);
    Paths::SetPersistentDataPath(data);
    Tamboro::Ads::AdsDownloader::SetLinkForRun("file://" + std::string(GLOOMFEN_PROMO_DIR));
    {
        EngineOptions options;
        options.fixedTimeStep = VideoStep;
        Engine engine(options);
        sdl::OffscreenSurface surface(Width, Height);
        WorldRenderer renderer(surface.backend());
        engine.SetDrawer(&renderer);
        engine.sceneManager().LoadSceneAsync("Menu");
        auto* downloader = Tamboro::Ads::AdsDownloader::Instance();
        for (int i = 0; i < 3000 && !downloader->isReady(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            engine.Tick();
        }
        if (!downloader->isReady()) {
            state.SkipWithError("the panel did not become ready");
        } else {
            downloader->Display();
            VideoPlayer* player = downloader->adsVideoPlayer.get();
            for (int i = 0; i < 600 && (player == nullptr || !player->isPlaying()); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                engine.Tick();
            }
            if (player != nullptr) {
                player->isLooping = true;
            }
            for (auto _ : state) {
                engine.Tick();
            }
            state.SetItemsProcessed(state.iterations());
        }
        engine.SetDrawer(nullptr);
    }
    Tamboro::Ads::AdsDownloader::SetLinkForRun(std::nullopt);
    Paths::SetPersistentDataPath({});
    std::filesystem::remove_all(data);
}

// The limit: the same video decoded, converted to RGBA, uploaded and copied over a window's
// surface with SDL alone, one picture a frame, from the start again at its end.
void VideoStraightWithSdl(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture =
        SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, 640, 360);
    std::vector<std::vector<std::uint8_t>> pictures;
    SwsContext* scaler = nullptr;
    // Decoding and converting are measured inside each frame, as the video plays.
    const SDL_Rect where{400, 180, 480, 270};
    auto run = [&](const AVFrame& frame) {
        scaler = sws_getCachedContext(scaler, frame.width, frame.height,
                                      static_cast<AVPixelFormat>(frame.format), frame.width, frame.height,
                                      AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        void* pixels = nullptr;
        int pitch = 0;
        SDL_LockTexture(texture, nullptr, &pixels, &pitch);
        std::uint8_t* planes[1] = {static_cast<std::uint8_t*>(pixels)};
        const int strides[1] = {pitch};
        sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
        SDL_UnlockTexture(texture);
        SDL_SetRenderDrawColor(sdlRenderer, 20, 22, 60, 255);
        SDL_RenderClear(sdlRenderer);
        SDL_RenderCopy(sdlRenderer, texture, nullptr, &where);
        SDL_RenderFlush(sdlRenderer);
    };
    int frames = 0;
    for (auto _ : state) {
        frames += DecodeWithFfmpeg(VideoFile, run);
    }
    sws_freeContext(scaler);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdlRenderer);
    SDL_FreeSurface(target);
    state.SetItemsProcessed(frames);
}

} // namespace

BENCHMARK(FfmpegDecodeAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineDecodeAndShow)->Unit(benchmark::kMillisecond);
BENCHMARK(MenuWithPanelAndVideo)->Unit(benchmark::kMillisecond);
BENCHMARK(VideoStraightWithSdl)->Unit(benchmark::kMillisecond);
