#pragma once

#include "game/save/SaveFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Tamboro::ZibboGloomfen::SaveFileFormat {

/// The game's library, as the file's library record names it.
inline constexpr std::string_view LibraryName =
    "Gloomfen, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

/// The whole object graph of the save: the root `SaveManager+SaveFile` with `datas` (an array of
/// `SaveManager+SaveFile+LevelData`, each a name and an `SaveManager+EActStatus` value) and `_data`
/// (the map in the standard library's form of its generic dictionary: "Version" (the number of
/// entries), "Comparer" (the default string comparer), "HashSize" (the bucket count that
/// dictionary would have grown to) and "KeyValuePairs", always present, empty for an empty map).
/// `datas` is written as the file holds it; call `RebuildDatas` first to write the map.
std::string Encode(const SaveFile& save);

/// The largest save that is read, and so the largest that may be written: one number for both.
std::size_t MaximumSize();

/// The bytes to write, never more than `MaximumSize`: the whole graph when it fits; else the same
/// graph with the dictionary's pairs left out (the reader never uses them), with the reason in
/// `note`; else nothing, with the reason in `note`.
std::optional<std::string> EncodeToWrite(const SaveFile& save, std::string& note);

/// Reads `datas` back and rebuilds the map from it; `_data` is not used and nothing after the
/// message end is read. Nothing, with the reason in `error`, when the bytes are not such a graph.
std::optional<SaveFile> Decode(std::string_view bytes, std::string& error);

} // namespace Tamboro::ZibboGloomfen::SaveFileFormat
