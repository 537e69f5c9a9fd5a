#pragma once

#include "platform/object/SceneObject.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {

/// Builds the object trees of a scene or template file (already parsed), detached, in file order;
/// the caller attaches them. Errors are logged with the file's label and the JSON path, and what
/// is wrong is left out (an unknown component) or left at its default (a bad field value); the
/// rest of the file still builds. The format is in docs/data-format.md.
std::vector<std::unique_ptr<SceneObject>> ReadSceneObjects(const nlohmann::json& document,
                                                           const std::string& label);

/// A template file: one root object with its whole tree.
std::unique_ptr<SceneObject> ReadTemplate(const nlohmann::json& document, const std::string& label);

/// Drops what is remembered of loaded templates' local ids (the resource store calls it when it
/// frees the templates).
void ForgetTemplates();

} // namespace platform
