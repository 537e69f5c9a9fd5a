/*
 * Keeps ids and names as two parallel lists copied from the stored entries, so one position in
 * both stands for the same entry. The getters and the name lookup refresh them first; the search
 * for the default entry reads the stored entries directly.
 */
#include "core/GUIDs.h"

#include "core/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void GUIDs::Init() {
    _ids.clear();
    _names.clear();
    _ids.reserve(_data.size());
    _names.reserve(_data.size());
    for (const GUID& entry : _data) {
        _ids.push_back(entry.id);
        _names.push_back(entry.name);
    }
}

void GUIDs::EnsureCaches() {
    // Only the lengths are compared, so after an entry is changed in place Init must be called for
    // the lists to follow.
    if (_ids.size() != _data.size() || _names.size() != _data.size()) {
        Init();
    }
}

const std::vector<std::string>& GUIDs::GetIds() {
    EnsureCaches();
    return _ids;
}

const std::vector<std::string>& GUIDs::GetNames() {
    EnsureCaches();
    return _names;
}

std::string GUIDs::NameFromId(const std::string& id) {
    EnsureCaches();
    for (std::size_t i = 0; i < _ids.size(); ++i) {
        if (_ids[i] == id) {
            return _names[i];
        }
    }
    return "";
}

const GUID* GUIDs::DefaultValue() const {
    for (const GUID& entry : _data) {
        if (entry.id == _defaultValue) {
            return &entry;
        }
    }
    return nullptr;
}

void RegisterGUIDsTypes() {
    platform::RegisterRecord<GUIDs>("Tamboro.Tools.GUIDs")
        .Field("_data", &GUIDs::_data)
        .Field("_defaultValue", &GUIDs::_defaultValue);
}

} // namespace Tamboro::Tools
