#pragma once

#include "game/level/LevelData.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

#include <string>

namespace Tamboro::ZibboGloomfen {

/// Loads level scenes behind the scene transition and keeps the run through the levels. The
/// transition stays closed until the level's manager has been initialised and one more frame has
/// passed. A level that breaks the dealing rules is not played: the loader goes back to the map.
/// All its state is static and lives until the engine ends.
class BackgroundLoader {
public:
    static inline platform::Ref<LevelData> toLoad;
    static inline int level = 0;
    static inline bool running = false;
    static inline bool done = true;
    static inline std::string lastLevel;

    /// A run through the whole game, started from its first level, is in progress.
    static bool fullGame() { return _fullGame; }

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

    static inline bool _fullGame = false;
};

} // namespace Tamboro::ZibboGloomfen
