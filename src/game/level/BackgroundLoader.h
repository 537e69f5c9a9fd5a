#pragma once

#include "game/level/LevelData.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/services/EngineState.h"

#include <string>

namespace Tamboro::ZibboGloomfen {

/// Loads level scenes behind the scene transition and keeps the run through the levels. The
/// transition stays closed until the level's manager has been initialised and one more frame has
/// passed. A level that breaks the dealing rules is not played: the loader goes back to the map.
/// Its state lives as long as the engine: a run cut short with its engine (a level half loaded,
/// a game under way) is not the next one's.
class BackgroundLoader {
public:
    /// A run through the whole game, started from its first level, is in progress.
    static bool fullGame() { return _run->fullGame; }

    /// Starts the whole game from its first level.
    static void LoadGame(LevelData* data, float delay);
    /// Loads the level after `from` alone.
    static void LoadNextLevel(LevelData* data, int from, float delay);
    static void ReloadLevel(float delay);
    /// The transition's wait condition: starts the level's initialisation once, answers `done`.
    static bool WaitForLevel();
    static platform::Routine InitLevel();
    /// Ends the run through the whole game (the end scene calls it).
    static void EndGame();
    /// There is no level list, or the run has gone past its last level.
    static bool IsFinished();

private:
    static void RequestLoad(float delay);
    /// A level refused at load is left for its map as soon as the cover has opened on it.
    static platform::Routine BackToMap(std::string mapScene);

    struct Run {
        platform::Ref<LevelData> toLoad;
        int level = 0;
        bool running = false;
        bool done = true;
        std::string lastLevel;
        bool fullGame = false;
    };
    static inline platform::EngineState<Run> _run;
};

} // namespace Tamboro::ZibboGloomfen
