#pragma once

#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/resources/DataAsset.h"

#include <vector>

namespace Tamboro::Tools {

/// Source templates: objects that carry an audio source on their own object.
class SourceBank : public platform::DataAsset {
public:
    std::vector<platform::Ref<platform::SceneObject>> audioSources;
};

/// The same, for the pooled audio manager.
class AudioSourceBank : public platform::DataAsset {
public:
    std::vector<platform::Ref<platform::SceneObject>> audioSources;
};

} // namespace Tamboro::Tools
