#pragma once

#include "game/level/BackgroundLoader.h"
#include "game/level/LevelManager.h"
#include "platform/drawing/FrameDrawer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "support/EngineFixture.h"
#include "ui/transition/Transition.h"

#include <gtest/gtest.h>

namespace Tamboro::ZibboGloomfen {

/// As the map enters the first level of the project's content: behind the transition, which
/// opens once the level is initialised. Nothing is drawn while it is covered (the software
/// rasteriser would take most of a test's time); `drawer` draws from then on.
inline void BootFirstLevel(testing_support::EngineFixture& test, LevelManager*& manager,
                           platform::FrameDrawer* drawer = nullptr) {
    BackgroundLoader::LoadGame(platform::Resources::Load<LevelData>("data/LevelData"), 0.0f);
    const Tools::Transition* transition = Tools::Transition::Instance();
    ASSERT_NE(transition, nullptr);
    test.engine().SetDrawer(nullptr);
    for (int frame = 0; frame < 900 && transition->loading(); ++frame) {
        test.StepFrames(1);
    }
    test.engine().SetDrawer(drawer);
    manager = platform::FindObjectOfType<LevelManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->initialised());
}

} // namespace Tamboro::ZibboGloomfen
