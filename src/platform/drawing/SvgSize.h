#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace platform {

/// The size in pixels an SVG document declares on its root element, read without rasterising it:
/// its width and height (px, or pt, pc, mm, cm, in at 96 a inch), else its viewBox. None when it
/// declares neither, or a size that is not a positive number.
std::optional<glm::ivec2> ReadSvgSize(std::string_view document);

} // namespace platform
