#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A read-only zip of content laid out as the content folder is ("scenes/Bonus1.json",
/// "sprites/bonus/star.svg"). Every entry is checked when the archive opens, and one hostile entry
/// refuses the whole archive: a name that climbs out ("..") or is absolute, a link, a duplicate,
/// more entries or more bytes than the limits allow (a zip bomb), or a damaged directory.
class AssetArchive {
public:
    struct Limits {
        std::size_t entries = 4096;
        std::uint64_t entryBytes = 64ull << 20;
        std::uint64_t totalBytes = 256ull << 20;
    };

    /// The archive in these bytes; null with `error` saying why (naming `label`).
    static std::shared_ptr<AssetArchive> OpenBytes(std::string bytes, std::string label, std::string& error,
                                                   const Limits& limits);
    static std::shared_ptr<AssetArchive> OpenBytes(std::string bytes, std::string label, std::string& error) {
        return OpenBytes(std::move(bytes), std::move(label), error, Limits{});
    }
    /// A regular file no larger than the limits' total.
    static std::shared_ptr<AssetArchive> OpenFile(const std::filesystem::path& file, std::string& error,
                                                  const Limits& limits);
    static std::shared_ptr<AssetArchive> OpenFile(const std::filesystem::path& file, std::string& error) {
        return OpenFile(file, error, Limits{});
    }

    ~AssetArchive();
    AssetArchive(const AssetArchive&) = delete;
    AssetArchive& operator=(const AssetArchive&) = delete;

    const std::string& label() const { return _label; }
    /// The file entries' names in archive order, with '/' separators (folders are left out).
    const std::vector<std::string>& names() const { return _names; }
    bool Contains(std::string_view name) const;
    /// The entry's bytes, checked against its declared size and checksum; empty with `error` set.
    /// Safe from any thread.
    std::optional<std::string> Read(std::string_view name, std::string& error) const;

private:
    struct Zip;
    AssetArchive() = default;

    std::string _label;
    std::string _bytes;
    std::unique_ptr<Zip> _zip;
    std::vector<std::string> _names;
    std::vector<std::uint64_t> _indices;
    std::vector<std::uint64_t> _sizes;
    std::uint64_t _entryLimit = 0;
    mutable std::mutex _mutex;
};

} // namespace platform
