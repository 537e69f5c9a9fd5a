#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Object;

using Json = nlohmann::json;

/// Where a value is being read from, for errors and references: the file, the JSON path inside
/// it, and how local ids and resource paths turn into objects. Every error is one logged line,
/// "<file> at <path>: <what>"; the reader then goes on with the rest of the file.
class ReadContext {
public:
    explicit ReadContext(std::string file);
    virtual ~ReadContext() = default;
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;

    const std::string& file() const { return _file; }
    /// The current JSON path, "/objects/2/components/0/fields/speed" ("/" at the top).
    std::string Path() const;
    /// Logs the error at the current path; always false, so readers can return it.
    bool Error(std::string_view message);
    int errorCount() const { return _errors; }
    /// Members a record has no field for are passed over instead of reported (texts from outside).
    bool ignoresUnknownFields() const { return _ignoreUnknownFields; }
    void SetIgnoreUnknownFields(bool ignore) { _ignoreUnknownFields = ignore; }

    /// An object or component of this file by its local id; null when there is none.
    virtual Object* FindLocal(long long id);
    /// An object or component inside a template instance of this file: the instance's local id,
    /// then the local id in the template's own file. Null when there is none.
    virtual Object* FindInInstance(long long instance, long long inner);
    /// A resource by its path under the content folder (through the resource store).
    virtual Object* LoadResource(std::string_view path);

    /// Steps into a member or an element for as long as it lives.
    class Scope {
    public:
        Scope(ReadContext& context, std::string_view key);
        Scope(ReadContext& context, std::size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& _context;
    };

private:
    struct Segment {
        std::string_view key;
        std::size_t index = 0;
        bool isIndex = false;
    };

    std::string _file;
    std::vector<Segment> _path;
    int _errors = 0;
    bool _ignoreUnknownFields = false;
};

} // namespace platform
