/*
 * Keeps a list of timed debug lines and draws each as a thin quad facing the screen. AddLine
 * stamps a line with its end time, and both lines() and Emit skip those past it. Expired lines are
 * erased only by the next AddLine, since drawing is const.
 */
#include "input/RayGizmo.h"

#include "input/TypeRegistrations.h"
#include "platform/drawing/CameraView.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <limits>

namespace Tamboro::Tools {
namespace {

constexpr float HalfWidthPixels = 1.0f;

// The end time itself still counts, so a line added for 0 seconds shows while the clock reads the
// same time.
bool Shown(const RayGizmo::Line& line) {
    return line.until >= platform::Time::time();
}

} // namespace

RayGizmo::RayGizmo() {
    sortingOrder = std::numeric_limits<short>::max();
}

void RayGizmo::AddLine(const glm::vec3& from, const glm::vec3& to, const platform::Color& color,
                       float seconds) {
    std::erase_if(_lines, [](const Line& line) { return !Shown(line); });
    _lines.push_back({from, to, color, platform::Time::time() + seconds});
}

std::vector<RayGizmo::Line> RayGizmo::lines() const {
    std::vector<Line> shown;
    std::copy_if(_lines.begin(), _lines.end(), std::back_inserter(shown), Shown);
    return shown;
}

void RayGizmo::Emit(platform::DrawBatch& batch, const platform::CameraView& view) const {
    for (const Line& line : _lines) {
        if (!Shown(line)) {
            continue;
        }
        // Widened on the screen, so the line keeps its width at any distance; a line seen end on
        // is a small square.
        const glm::vec3 a = view.WorldToScreenPoint(line.from);
        const glm::vec3 b = view.WorldToScreenPoint(line.to);
        // A line with either end not in front of the camera is left out whole, not clipped.
        if (a.z <= 0.0f || b.z <= 0.0f) {
            continue;
        }
        // For a at (100, 50) and b at (200, 50), side is (0, 1) and end is zero, so the quad spans
        // y 49 to 51. If both are at (100, 50), along falls back to (1, 0), which avoids
        // normalizing a zero vector, and end widens x to 99 to 101.
        glm::vec2 along = glm::vec2(b - a);
        along = glm::length(along) > 1e-3f ? glm::normalize(along) : glm::vec2(1.0f, 0.0f);
        const glm::vec2 side = glm::vec2(-along.y, along.x) * HalfWidthPixels;
        const glm::vec2 end =
            glm::length(glm::vec2(b - a)) > 1e-3f ? glm::vec2(0.0f) : along * HalfWidthPixels;
        auto corner = [&](const glm::vec3& screen, const glm::vec2& offset) {
            const glm::vec3 point(glm::vec2(screen) + offset, screen.z);
            return platform::WorldVertex{view.ScreenToWorldPoint(point), line.color, {0.0f, 0.0f}};
        };
        batch.AddQuad(corner(a, -side - end), corner(b, -side + end), corner(b, side + end),
                      corner(a, side - end));
    }
}

void RegisterRayGizmoTypes() {
    platform::RegisterClass<RayGizmo, platform::Renderer>("Tamboro.Tools.RayGizmo");
}

} // namespace Tamboro::Tools
