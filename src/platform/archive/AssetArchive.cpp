/*
 * Opens zip archives held in memory, checking the entries up front and unpacking them one at a
 * time on request. OpenFile loads a file into one string and hands it to OpenBytes, which keeps it
 * as long as libzip reads from it. The lists _names, _indices and _sizes run in parallel, hold
 * file entries alone and do not change after opening. Lookups need just those lists, while the
 * libzip handle is shared state that Read uses under the mutex.
 */
#include "platform/archive/AssetArchive.h"

#include "platform/files/ContentFolder.h"

#include <algorithm>
#include <fstream>
#include <sys/stat.h>
#include <unordered_set>
#include <zip.h>

namespace platform {

struct AssetArchive::Zip {
    zip_t* archive = nullptr;
    // Discarding closes the archive without writing, and also frees the source the archive took
    // over when it opened.
    ~Zip() {
        if (archive != nullptr) {
            zip_discard(archive);
        }
    }
};

namespace {

std::string ZipError(zip_error_t& error) {
    std::string text = zip_error_strerror(&error);
    // The message belongs to the error object, so it is copied before this call releases it.
    zip_error_fini(&error);
    return text;
}

/// Why an entry may not be in an archive of content; empty when it may.
std::string Refusal(zip_t* archive, zip_uint64_t index, const std::string& name) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
        // Unix writers keep the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF, octal
        // 120777, which is a link.
        const mode_t mode = static_cast<mode_t>(attributes >> 16);
        if (S_ISLNK(mode)) {
            return "is a link";
        }
        // A mode without type bits passes, since a writer may store permissions alone.
        if ((mode & S_IFMT) != 0 && !S_ISREG(mode) && !S_ISDIR(mode)) {
            return "is not a regular file";
        }
    }
    // The colon test turns away drive names such as "C:/x".
    if (name.empty() || !ContentFolder::Normalise(name) || name.find(':') != std::string::npos) {
        return "leads out of the archive";
    }
    return {};
}

} // namespace

// Defined here because destroying _zip needs the complete Zip type. _zip is declared after _bytes
// and so is destroyed first, while the buffer it reads still exists.
AssetArchive::~AssetArchive() = default;

std::shared_ptr<AssetArchive> AssetArchive::OpenBytes(std::string bytes, std::string label,
                                                      std::string& error, const Limits& limits) {
    std::shared_ptr<AssetArchive> result(new AssetArchive());
    result->_label = std::move(label);
    result->_bytes = std::move(bytes);
    result->_entryLimit = limits.entryBytes;
    // The label parameter has been moved from, so messages take the name from the member.
    const std::string& named = result->_label;

    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 tells libzip not to free the buffer, which it reads in place without a copy. The
    // string must therefore stay unchanged while the archive is open.
    zip_source_t* source =
        zip_source_buffer_create(result->_bytes.data(), result->_bytes.size(), 0, &zipError);
    if (source == nullptr) {
        error = named + ": " + ZipError(zipError);
        return nullptr;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
    if (archive == nullptr) {
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it and it must not be freed here.
        zip_source_free(source);
        error = named + " is not a whole zip archive: " + ZipError(zipError);
        return nullptr;
    }
    zip_error_fini(&zipError);
    // Ownership is handed over before the entries are checked, so each refusal below closes the
    // archive simply by returning.
    result->_zip = std::make_unique<Zip>();
    result->_zip->archive = archive;

    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.entries) {
        error = named + " has more than " + std::to_string(limits.entries) + " entries";
        return nullptr;
    }
    std::unordered_set<std::string> seen;
    std::uint64_t total = 0;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0 ||
            (stat.valid & ZIP_STAT_SIZE) == 0) {
            error = named + ": entry " + std::to_string(index) + " cannot be read: " + zip_strerror(archive);
            return nullptr;
        }
        std::string name = stat.name;
        // Separators are unified before the checks, so "a\b" is tested as the path "a/b" and
        // counts as its duplicate.
        std::replace(name.begin(), name.end(), '\\', '/');
        const bool folder = !name.empty() && name.back() == '/';
        while (!name.empty() && name.back() == '/') {
            name.pop_back();
        }
        if (const std::string why = Refusal(archive, index, folder && name.empty() ? "." : name);
            !why.empty()) {
            error =
                named + ": the entry '" + std::string(stat.name) + "' " + why + "; the archive is refused";
            return nullptr;
        }
        // Folders pass the name and link checks but are not listed, so a repeated folder is
        // accepted. They still count towards the entry limit.
        if (folder) {
            continue;
        }
        if (!seen.insert(name).second) {
            error = named + ": the entry '" + name + "' is there twice; the archive is refused";
            return nullptr;
        }
        // The sizes are the declared ones, so nothing is unpacked to find out. With the default
        // limits, four entries of 64 MiB reach exactly 256 MiB and pass, and one more byte in a
        // fifth is refused.
        total += stat.size;
        if (stat.size > limits.entryBytes || total > limits.totalBytes) {
            error = named + ": the entry '" + name + "' unpacks past the size an archive may have (" +
                    std::to_string(limits.totalBytes >> 20) + " MiB, " +
                    std::to_string(limits.entryBytes >> 20) + " MiB an entry); the archive is refused";
            return nullptr;
        }
        result->_names.push_back(std::move(name));
        // The zip index is stored because skipped folders shift the positions: with "scenes/" at 0
        // and "scenes/Bonus1.json" at 1, the file is at position 0 here and its index is 1.
        result->_indices.push_back(index);
        result->_sizes.push_back(stat.size);
    }
    return result;
}

std::shared_ptr<AssetArchive> AssetArchive::OpenFile(const std::filesystem::path& file, std::string& error,
                                                     const Limits& limits) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(file, code)) {
        error = file.string() +
                (std::filesystem::exists(file, code) ? " is not a regular file" : " does not exist");
        return nullptr;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, code);
    // Tested before the buffer is allocated. The code is tested too, as a failed file_size reports
    // through it and does not throw.
    if (code || size > limits.totalBytes) {
        error = file.string() + " is larger than an archive may be";
        return nullptr;
    }
    std::ifstream stream(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    return OpenBytes(std::move(bytes), file.string(), error, limits);
}

bool AssetArchive::Contains(std::string_view name) const {
    // The match is exact and case-sensitive against the stored names, so a query must use '/' even
    // where the zip held backslashes.
    return std::find(_names.begin(), _names.end(), name) != _names.end();
}

std::optional<std::string> AssetArchive::Read(std::string_view name, std::string& error) const {
    const auto found = std::find(_names.begin(), _names.end(), name);
    if (found == _names.end()) {
        error = _label + " has no entry '" + std::string(name) + "'";
        return std::nullopt;
    }
    const auto place = static_cast<std::size_t>(found - _names.begin());
    // One libzip handle does not allow concurrent use, so opening, reading, closing and fetching
    // its error text all happen under this lock.
    std::lock_guard lock(_mutex);
    zip_file_t* entry = zip_fopen_index(_zip->archive, _indices[place], 0);
    if (entry == nullptr) {
        error = _label + ": cannot open '" + std::string(name) + "': " + zip_strerror(_zip->archive);
        return std::nullopt;
    }
    // One byte past the declared size shows an entry that unpacks to more than it says.
    std::string bytes(static_cast<std::size_t>(_sizes[place]) + 1, '\0');
    std::size_t done = 0;
    bool failed = false;
    // An entry declared as 10 bytes gets a buffer of 11: a sound one delivers 10 and then 0, while
    // 7 or 11 bytes fail the size test below. Asking past the last byte also makes libzip reach
    // the end of the data, where it compares the checksum.
    while (done < bytes.size()) {
        const zip_int64_t read = zip_fread(entry, bytes.data() + done, bytes.size() - done);
        if (read < 0) {
            failed = true;
            break;
        }
        if (read == 0) {
            break;
        }
        done += static_cast<std::size_t>(read);
    }
    // The text belongs to the entry, so it is copied before the entry is closed.
    const std::string why = failed ? zip_file_strerror(entry) : std::string();
    zip_fclose(entry);
    if (failed || done != _sizes[place]) {
        error = _label + ": the entry '" + std::string(name) + "' is damaged" +
                (failed ? ": " + why : std::string(" (it does not unpack to its declared size)"));
        return std::nullopt;
    }
    // Drops the extra byte, leaving exactly the declared size.
    bytes.resize(done);
    return bytes;
}

} // namespace platform
