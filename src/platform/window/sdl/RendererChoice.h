#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace platform::sdl {

/// How the window draws: through the GPU's driver, or with SDL's software renderer on the
/// window's own pixels (which shows only what a frame changed).
enum class RendererKind { Accelerated, Software };

std::string_view RendererKindName(RendererKind kind);
std::optional<RendererKind> ParseRendererKind(std::string_view name);

/// Decides the renderer without loading a GL driver into the game's process: a GL driver that
/// rasterises on the CPU (Mesa's llvmpipe, as on a machine without a GPU or under Xvfb) stays
/// resident with its threads once loaded, even when it is not drawn with. So a short-lived probe
/// (the program itself, run with `probeArgument`) makes a GL renderer, says what it found and
/// exits; its answer is kept in the cache folder ("renderer") for the same display and driver
/// settings, for a week.
class RendererChoice {
public:
    /// What the probe process prints: the kind a GL renderer here should be drawn as.
    static RendererKind Probe();
    /// The kept answer for this environment, else the probe's through `program`; software when
    /// the probe cannot run or answer in time (logged).
    static RendererKind Choose(const std::filesystem::path& program, const std::string& probeArgument);

    /// The GL driver's name when this renderer is GL on a driver that rasterises on the CPU, else
    /// empty. Asked in the game's process only of a renderer made there anyway.
    static std::string CpuRasteriserOf(SDL_Renderer* renderer);

    /// What the kept answer depends on: the display and the variables that pick the GL driver.
    static std::string EnvironmentKey();
};

} // namespace platform::sdl
