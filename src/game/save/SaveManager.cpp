#include "game/save/SaveManager.h"

#include "game/save/SaveFileFormat.h"
#include "platform/files/Paths.h"
#include "platform/files/WholeFile.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <vector>

namespace Tamboro::ZibboGloomfen {
namespace {

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

void Remove(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) {
        platform::Log::Error("SaveManager : cannot delete " + path.string() + ": " + error.message());
    }
}

/// Keeps an unreadable save beside it under the first free name (or the one already holding
/// the same bytes), so that no later write destroys it.
void KeepAside(const std::filesystem::path& path, const std::optional<std::string>& bytes) {
    for (int attempt = 1;; ++attempt) {
        std::filesystem::path kept = path.string() + ".unreadable";
        if (attempt > 1) {
            kept += "-" + std::to_string(attempt);
        }
        if (Exists(kept)) {
            if (bytes && platform::ReadFileWhole(kept) == bytes) {
                return;
            }
            continue;
        }
        bool keptOk = false;
        if (bytes) {
            keptOk = platform::WriteFileWhole(kept, *bytes);
        } else {
            std::error_code error;
            std::filesystem::rename(path, kept, error);
            keptOk = !error;
        }
        if (keptOk) {
            platform::Log::Message("SaveManager : the unreadable save is kept as " + kept.string());
        } else {
            platform::Log::Error("SaveManager : cannot keep the unreadable save as " + kept.string());
        }
        return;
    }
}

} // namespace

SaveFile SaveManager::saveData;

std::filesystem::path SaveManager::SavePath() {
    return platform::Paths::PersistentDataPath() / SaveFileName;
}

void SaveManager::Init() {
    platform::DontDestroyOnLoad(sceneObject());
    LoadOrCreateBaseFile();
}

void SaveManager::LoadOrCreateBaseFile() {
    const auto path = SavePath();
    if (!Exists(path)) {
        saveData = SaveFile();
        SaveMemory(saveData);
    } else {
        saveData = LoadSaveData(path);
    }
}

SaveFile SaveManager::LoadSaveData(const std::filesystem::path& path) {
    const auto bytes = platform::ReadFileWhole(path);
    std::string error = "the file cannot be read";
    if (bytes) {
        if (auto save = SaveFileFormat::Decode(*bytes, error)) {
            return std::move(*save);
        }
    }
    platform::Log::Error(UnreadableLog);
    platform::Log::Message("SaveManager : " + path.string() + ": " + error);
    KeepAside(path, bytes);
    return SaveFile();
}

bool SaveManager::SaveMemory(SaveFile& fileData) {
    fileData.RebuildDatas();
    if (platform::WriteFileWhole(SavePath(), SaveFileFormat::Encode(fileData))) {
        return true;
    }
    platform::Log::Error("SaveManager : the save file was not written; the previous one is left whole");
    return false;
}

bool SaveManager::SaveOnFile() {
    return SaveMemory(saveData);
}

void SaveManager::SetLevelStatus(const std::string& story, EActStatus status) {
    saveData.Set(story, status);
    SaveOnFile();
}

SaveManager::EActStatus SaveManager::GetLevelStatus(const std::string& story) const {
    return saveData.Get(story);
}

void SaveManager::CreateNewOrErase() {
    DeleteSaveFile();
    saveData = SaveFile();
    SaveMemory(saveData);
}

void SaveManager::DeleteSaveFile() {
    const auto path = SavePath();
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
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) {
            levels.push_back(entry.path());
        }
    }
    std::sort(levels.begin(), levels.end());
    for (const auto& level : levels) {
        saveData.Set(level.stem().string(), EActStatus::AVAILABLE);
    }
    SaveMemory(saveData);
}

void SaveManager::Delete() {
    if (Exists(SavePath())) {
        Remove(SavePath());
        LoadOrCreateBaseFile();
    }
}

namespace {

const auto registration =
    platform::RegisterClass<SaveManager, Tools::DeleteSave>("Tamboro.ZibboGloomfen.SaveManager");

} // namespace

} // namespace Tamboro::ZibboGloomfen
