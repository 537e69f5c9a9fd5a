#pragma once

#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/headless/RecordingRenderBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace interface_testing {

using Lines = std::vector<std::string>;

/// An 800 x 600 screen drawn through the recording backend, an event system, and helpers that
/// build interface trees in canvas units (an overlay canvas of scale 1: a unit is a pixel).
class InterfaceScene : public testing_support::EngineFixture {
protected:
    InterfaceScene();
    ~InterfaceScene() override;

public:
    platform::Canvas* AddCanvas(const std::string& name, int sortingOrder = 0);
    /// An element centred at `center` (from the parent's centre) of the given size.
    platform::RectTransform* Element(platform::SceneObject& parent, const std::string& name, glm::vec2 center,
                                     glm::vec2 size);
    platform::Image* Box(platform::SceneObject& parent, const std::string& name, glm::vec2 center,
                         glm::vec2 size, const platform::Color& color = platform::Color::white());
    /// A button whose clicks are written into lines as "name clicked".
    platform::Button* AddButton(platform::SceneObject& parent, const std::string& name, glm::vec2 center,
                                glm::vec2 size = {100.0f, 50.0f});
    /// The screen point of a canvas point of an 800 x 600 overlay (origin at the centre).
    static glm::vec2 Screen(glm::vec2 canvasPoint) { return canvasPoint + glm::vec2(400.0f, 300.0f); }
    /// Name of the top hit at a canvas point, or "" when none.
    std::string TopHit(glm::vec2 canvasPoint) const;
    void Press(glm::vec2 canvasPoint);
    void MoveTo(glm::vec2 canvasPoint);
    void Release(glm::vec2 canvasPoint);
    void Tap(glm::vec2 canvasPoint);
    void PressKey(platform::Key key);
    Lines Take();

    platform::headless::RecordingRenderBackend backend{{800, 600}};
    platform::WorldRenderer renderer{backend};
    platform::EventSystem* events = nullptr;
    Lines lines;
};

} // namespace interface_testing
