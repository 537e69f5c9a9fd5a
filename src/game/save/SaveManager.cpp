/*
 * Loads the level statuses into the shared `_run` and writes the whole file again when they
 * change. Writes go through `SaveMemory`, which merges the file's statuses into memory, rebuilds
 * `datas`, encodes and then replaces the file. Two flags hold writes back: `anotherCopy`, set by
 * `LockFolder`, and `writesHeld`, set when an unreadable file stays in place.
 * `LoadOrCreateBaseFile` must come before the first write, as it takes the lock and settles both
 * flags. `lastWriteFailed` carries the outcome to `SaveNotice`.
 */
#include "game/save/SaveManager.h"

#include "game/TypeRegistrations.h"
#include "game/save/SaveFileFormat.h"
#include "game/save/SaveNotice.h"
#include "platform/files/Paths.h"
#include "platform/files/ReadableFile.h"
#include "platform/files/WholeFile.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <vector>

namespace Tamboro::ZibboGloomfen {
namespace {

// The overload with an error code does not throw for a file system error; a path that cannot be
// examined counts as missing.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

void Remove(const std::filesystem::path& path) {
    std::error_code error;
    // A file that is already gone is not an error here, so nothing is logged for it.
    std::filesystem::remove(path, error);
    if (error) {
        platform::Log::Error("SaveManager : cannot delete " + path.string() + ": " + error.message());
    }
}

/// Moves an unreadable save aside under the first free name, by renaming, which needs no space
/// on a full disk. False when it could not be moved: the file must then not be written over.
bool KeepAside(const std::filesystem::path& path, const std::string& what) {
    // The names tried are "x.unreadable", "x.unreadable-2" and so on up to "x.unreadable-1000".
    // Only a taken name leads to the next one; a failed rename ends the search at once.
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        std::filesystem::path kept = path.string() + ".unreadable";
        if (attempt > 1) {
            kept += "-" + std::to_string(attempt);
        }
        std::error_code taken;
        // A rename may replace an existing file, so a taken name has to be ruled out first.
        // `Exists` follows links and misses one whose target is gone, hence the second test.
        if (Exists(kept) || std::filesystem::is_symlink(kept, taken)) {
            continue;
        }
        std::error_code error;
        std::filesystem::rename(path, kept, error);
        if (!error) {
            platform::Log::Notice("SaveManager : " + path.string() + " " + what + "; it is moved aside as " +
                                  kept.string());
            return true;
        }
        platform::Log::Error("SaveManager : " + path.string() + " " + what +
                             ", and it cannot be moved aside (" + error.message() +
                             "); it is not written over, so progress is not kept");
        return false;
    }
    platform::Log::Error("SaveManager : no free name to move " + path.string() +
                         " aside; it is not written over, so progress is not kept");
    return false;
}

} // namespace

void SaveManager::LockFolder() {
    const auto folder = platform::Paths::PersistentDataPath();
    if (_run->lock && _run->lock->folder() == folder) {
        return;
    }
    // Reached with a lock on another folder or with none. The old lock is let go before the new
    // one is asked for, and a copy that was refused earlier asks again here.
    _run->lock.reset();
    std::string why;
    bool held = false;
    _run->lock = platform::FolderLock::Take(folder, why, held);
    _run->anotherCopy = held;
    if (held) {
        platform::Log::Error("SaveManager : the game is already running on " + folder.string() +
                             "; this copy plays on without saving progress");
    } else if (!_run->lock) {
        // A folder that refuses the lock file refuses the save too; the write says why.
        platform::Log::Error("SaveManager : cannot lock the data folder: " + why);
    }
}

std::filesystem::path SaveManager::SavePath() {
    return platform::Paths::PersistentDataPath() / SaveFileName;
}

void SaveManager::Init() {
    platform::DontDestroyOnLoad(sceneObject());
    // The notice has to sit on the object that survives scene loads, and a second one must not be
    // added if the object already carries it.
    if (sceneObject().GetComponent<SaveNotice>() == nullptr) {
        sceneObject().AddComponent<SaveNotice>();
    }
    LoadOrCreateBaseFile();
}

void SaveManager::LoadOrCreateBaseFile() {
    const auto path = SavePath();
    // The file is judged afresh, so an earlier hold is dropped; `LoadSaveData` sets it again if
    // needed.
    _run->writesHeld = false;
    LockFolder();
    // Without the lock this copy only reads. It returns before the clean-up below, since a
    // temporary file found there may belong to a write the other copy has under way.
    if (_run->anotherCopy) {
        saveData() = LoadSaveData(path);
        return;
    }
    platform::RemoveStaleTemporaries(path);
    std::error_code error;
    // A link whose target is gone does not count as "no file": it goes to `LoadSaveData`, which
    // treats it as unreadable and moves it aside.
    if (!Exists(path) && !std::filesystem::is_symlink(path, error)) {
        saveData() = SaveFile();
        SaveMemory(saveData());
    } else {
        saveData() = LoadSaveData(path);
    }
}

SaveFile SaveManager::LoadSaveData(const std::filesystem::path& path) {
    platform::ReadableFile file = platform::ReadableFile::Open(path, platform::FileKind::Save);
    const auto bytes = file.ReadAll();
    std::string what;
    if (bytes) {
        std::string error;
        if (auto save = SaveFileFormat::Decode(*bytes, error)) {
            return std::move(*save);
        }
        what = "does not decode (" + error + ")";
    } else if (std::error_code error; std::filesystem::is_directory(path, error)) {
        what = "is a folder, not a save file";
    } else {
        what = "cannot be read (" + file.error() + ")";
    }
    // From here the result is an empty save. If the file was moved aside, its place is free and
    // later writes go ahead; if not, `writesHeld` stops them.
    platform::Log::Error(UnreadableLog);
    // The copy that runs the folder decides what becomes of it.
    _run->writesHeld = _run->anotherCopy || !KeepAside(path, what);
    return SaveFile();
}

bool SaveManager::MergeFromFile(SaveFile& fileData) {
    const auto path = SavePath();
    std::error_code link;
    if (!Exists(path) && !std::filesystem::is_symlink(path, link)) {
        // Nothing to take in, and nothing that a write could destroy.
        return true;
    }
    platform::ReadableFile file = platform::ReadableFile::Open(path, platform::FileKind::Save);
    const auto bytes = file.ReadAll();
    std::string error = file.error();
    if (bytes) {
        if (auto onDisk = SaveFileFormat::Decode(*bytes, error)) {
            // This changes the caller's save, not a copy, so what the file knew better also shows
            // up in memory.
            fileData.Merge(*onDisk);
            return true;
        }
    }
    platform::Log::Error(UnreadableLog);
    // The file may have gone bad since it was loaded. Once it is moved aside the write may go on
    // with what memory holds.
    _run->writesHeld = !KeepAside(path, "no longer reads (" + error + ")");
    return !_run->writesHeld;
}

bool SaveManager::SaveMemory(SaveFile& fileData) {
    if (_run->anotherCopy) {
        platform::Log::Error("SaveManager : the save file was not written: another copy of the game runs "
                             "on this data folder");
        _run->lastWriteFailed = true;
        return false;
    }
    // The merge must come before `RebuildDatas`, or `datas` would lack what the file added. With
    // `writesHeld` already set the file is not even opened.
    if (_run->writesHeld || !MergeFromFile(fileData)) {
        fileData.RebuildDatas();
        platform::Log::Error(
            "SaveManager : the save file was not written: the unreadable one in its place is "
            "kept whole");
        _run->lastWriteFailed = true;
        return false;
    }
    fileData.RebuildDatas();
    std::string note;
    const std::optional<std::string> bytes = SaveFileFormat::EncodeToWrite(fileData, note);
    // A note can come with bytes that are still written, so it is logged apart from the failure
    // below.
    if (!note.empty()) {
        platform::Log::Error("SaveManager : " + note);
    }
    // A save too large in both forms gives no bytes; the write is then not tried and counts as
    // failed.
    if (bytes && platform::WriteFileWhole(SavePath(), *bytes)) {
        _run->lastWriteFailed = false;
        return true;
    }
    platform::Log::Error("SaveManager : the save file was not written; the previous one is left whole");
    _run->lastWriteFailed = true;
    return false;
}

bool SaveManager::SaveOnFile() {
    return SaveMemory(saveData());
}

// A lower status does not last: with WIN in the file, setting AVAILABLE changes memory, but the
// merge in `SaveOnFile` finds 3 > 2 and puts WIN back.
void SaveManager::SetLevelStatus(const std::string& story, EActStatus status) {
    saveData().Set(story, status);
    SaveOnFile();
}

void SaveManager::SetLevelStatuses(const std::vector<std::pair<std::string, EActStatus>>& statuses) {
    for (const auto& [story, status] : statuses) {
        saveData().Set(story, status);
    }
    SaveOnFile();
}

SaveManager::EActStatus SaveManager::GetLevelStatus(const std::string& story) const {
    return saveData().Get(story);
}

void SaveManager::CreateNewOrErase() {
    if (_run->anotherCopy) {
        platform::Log::Error("SaveManager : the save is not deleted: another copy of the game runs on this "
                             "data folder");
        return;
    }
    if (_run->writesHeld) {
        platform::Log::Error("SaveManager : the unreadable save in place is not deleted");
        return;
    }
    // The file must go before the empty save is written, because `SaveMemory` would otherwise
    // merge all the old statuses back in.
    DeleteSaveFile();
    saveData() = SaveFile();
    SaveMemory(saveData());
}

void SaveManager::DeleteSaveFile() {
    const auto path = SavePath();
    // Checked here as well because this method is public and can be called without
    // `CreateNewOrErase`.
    if (_run->anotherCopy) {
        platform::Log::Error("SaveManager : " + path.string() +
                             " is not deleted: another copy of the game "
                             "runs on this data folder");
        return;
    }
    if (Exists(path)) {
        Remove(path);
    }
}

void SaveManager::ResetAll() {
    CreateNewOrErase();
}

void SaveManager::UnlockAll() {
    CreateNewOrErase();
    // "Scenes/Levels" as the levels were laid out, or this project's lower-case scene folder.
    auto folder = platform::Paths::ContentPath() / "Scenes" / "Levels";
    if (!Exists(folder)) {
        folder = platform::Paths::ContentPath() / "scenes" / "levels";
    }
    std::vector<std::filesystem::path> levels;
    std::error_code error;
    // If the folder cannot be opened, the error code keeps the constructor from throwing and the
    // loop has nothing to visit, so no level is added.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) {
            levels.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting gives the save the same entry order each time.
    std::sort(levels.begin(), levels.end());
    for (const auto& level : levels) {
        // Only the last extension is cut: "A.scene.json" becomes "A.scene".
        saveData().Set(level.stem().string(), EActStatus::AVAILABLE);
    }
    SaveMemory(saveData());
}

void SaveManager::Delete() {
    if (Exists(SavePath()) && !_run->writesHeld && !_run->anotherCopy) {
        Remove(SavePath());
        // With the file gone, this makes an empty save and writes it. If the removal failed, the
        // old file is read again, so memory still matches the disk.
        LoadOrCreateBaseFile();
    }
}

void RegisterSaveManagerTypes() {
    platform::RegisterClass<SaveManager, Tools::DeleteSave>("Tamboro.ZibboGloomfen.SaveManager");
}

} // namespace Tamboro::ZibboGloomfen
