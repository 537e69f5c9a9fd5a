/*
 * Tracks where reading stands as a stack of keys and indexes, pushed and popped by nested scopes,
 * and puts that path into each logged error. The base class resolves resource paths but finds no
 * local ids.
 */
#include "platform/data/ReadContext.h"

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace platform {

ReadContext::ReadContext(std::string file) : _file(std::move(file)) {}

std::string ReadContext::Path() const {
    if (_path.empty()) {
        return "/";
    }
    std::string path;
    // Key "objects", index 2 and key "name" give "/objects/2/name".
    for (const Segment& segment : _path) {
        path += '/';
        if (segment.isIndex) {
            path += std::to_string(segment.index);
        } else {
            path += segment.key;
        }
    }
    return path;
}

bool ReadContext::Error(std::string_view message) {
    ++_errors;
    Log::Error(_file + " at " + Path() + ": " + std::string(message));
    return false;
}

Object* ReadContext::FindLocal(long long) {
    return nullptr;
}

Object* ReadContext::FindInInstance(long long, long long) {
    return nullptr;
}

Object* ReadContext::LoadResource(std::string_view path) {
    return Resources::LoadObject(path);
}

ReadContext::Scope::Scope(ReadContext& context, std::string_view key) : _context(context) {
    // Only a view is stored, so the key's text must outlive the scope.
    _context._path.push_back(Segment{key, 0, false});
}

ReadContext::Scope::Scope(ReadContext& context, std::size_t index) : _context(context) {
    _context._path.push_back(Segment{{}, index, true});
}

ReadContext::Scope::~Scope() {
    // This removes the last segment, so scopes must end in reverse order.
    _context._path.pop_back();
}

} // namespace platform
