#pragma once

#include "game/save/DeleteSave.h"
#include "game/save/EActStatus.h"
#include "game/save/SaveFile.h"
#include "platform/files/FolderLock.h"
#include "platform/services/EngineState.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// Owns the level statuses: a map from a level's scene name to its status, written whole to
/// "Gloomfen-save.dat" in the persistent data folder after every change. The state is shared
/// by every copy of the manager and lasts as long as the engine: the next engine reads the file
/// again, as a new start of the game does.
///
/// A save that cannot be read is logged and play goes on with an empty save, but the file is first
/// moved aside by a rename, which needs no space ("Gloomfen-save.dat.unreadable", then
/// "...unreadable-2" and so on when that name is taken), so the next write cannot destroy a child's
/// progress; when even the rename fails, nothing is written over it. A write that fails (folder not
/// writable, disk full) is logged and leaves the previous file whole; the state in memory stays,
/// and the next change writes it again. Temporary files of writes cut short are removed on start.
///
/// One copy of the game writes a data folder: the first holds a lock on it for its run, and a
/// second copy started on the same folder says so and plays on without writing. Every write first
/// takes in what the file holds (a status never goes back, a level another writer added stays),
/// so even a writer without the lock cannot erase a win. A save is never written larger than a
/// save may be read.
///
/// A component singleton kept across scene loads; it is registered under its own class, and
/// answers `DeleteSave.Instance` too when it is found there unregistered or listed as an AutoLoad
/// template.
class SaveManager : public Tools::DeleteSave {
public:
    using EActStatus = ZibboGloomfen::EActStatus;
    using SaveFile = ZibboGloomfen::SaveFile;

    static constexpr const char* SaveFileName = "Gloomfen-save.dat";
    static constexpr const char* UnreadableLog =
        "SaveManager : Something went wrong while saving the file...";

    /// The save in use, shared by every copy of the manager.
    static SaveFile& saveData() { return _run->saveData; }

    /// Found, loaded or made on first use; its Init loads the save before this returns.
    static SaveManager* Instance() { return GetInstance<SaveManager>(); }

    /// The persistent data folder joined with `SaveFileName`.
    static std::filesystem::path SavePath();

    /// No file: a new empty save, written at once. Otherwise the file is read.
    void LoadOrCreateBaseFile();
    /// The decoded file with its map rebuilt from `datas`; an empty save when it cannot be read.
    SaveFile LoadSaveData(const std::filesystem::path& path);
    /// Rebuilds `datas` from the map and writes the whole file; false (logged) when it could not.
    static bool SaveMemory(SaveFile& fileData);
    static bool SaveOnFile();
    /// Sets the entry (added at the end when new) and writes the file.
    void SetLevelStatus(const std::string& story, EActStatus status);
    /// Sets every entry in order, then writes the file once: the changes land together or not at all.
    void SetLevelStatuses(const std::vector<std::pair<std::string, EActStatus>>& statuses);
    EActStatus GetLevelStatus(const std::string& story) const;
    /// Deletes the file, then writes a new empty save.
    static void CreateNewOrErase();
    /// Deletes the file; memory is not touched.
    static void DeleteSaveFile();
    static void ResetAll();
    /// An empty save, then every level scene file under the content's "Scenes/Levels" folder (or
    /// "scenes/levels" when there is none) set to `AVAILABLE` by its name without the last
    /// extension, in name order; written once.
    static void UnlockAll();

    /// Whether the last write of the save failed (or was held back): progress is not being kept.
    static bool lastWriteFailed() { return _run->lastWriteFailed; }
    /// Another copy of the game holds the data folder: this one does not write.
    static bool anotherCopyRuns() { return _run->anotherCopy; }

    bool CanDeleteSave() const override { return true; }
    /// With a file present: deletes it and starts again from an empty save. Otherwise nothing.
    void Delete() override;

protected:
    /// Keeps its object across scene loads, then loads the save (or writes an empty one).
    void Init() override;

private:
    /// Takes the data folder's lock for this run, unless it is already held here.
    static void LockFolder();
    /// Takes in the file's statuses before a write; false when the file must not be written over.
    static bool MergeFromFile(SaveFile& fileData);

    struct Run {
        SaveFile saveData;
        /// An unreadable save that could not be moved aside stays in place: no write may replace it.
        bool writesHeld = false;
        bool lastWriteFailed = false;
        bool anotherCopy = false;
        std::optional<platform::FolderLock> lock;
    };
    static inline platform::EngineState<Run> _run;
};

} // namespace Tamboro::ZibboGloomfen
