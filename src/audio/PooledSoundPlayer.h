#pragma once

#include "audio/SourcePool.h"
#include "core/MonoSingleton.h"
#include "platform/object/Ref.h"

#include <map>
#include <memory>
#include <string>

namespace Tamboro::Tools {

/// What both pooled sound players keep alike: where their templates are, the pools of sources
/// taken from them, and the named speakers, each holding at most one sound of kind `Playing`.
template <class Derived, class Playing> class PooledSoundPlayer : public MonoSingleton<Derived> {
public:
    /// The default template, in the built-in resources.
    static constexpr const char* RESOURCE_PATH = "AudioPool";
    /// The folder of named templates.
    static constexpr const char* RESOURCE_PATH_FOLDER = "/AudioPools/";
    /// Each player's own copy of the default template.
    static inline platform::Ref<platform::SceneObject> defaultSource;

    using ReleaseCondition = SourcePool::ReleaseCondition;
    using StopCallback = SourcePool::StopCallback;

    const SourcePool::Stacks& pool() const { return _sources.pool(); }
    const std::map<std::string, std::shared_ptr<Playing>>& speakers() const { return _speakers; }

protected:
    SourcePool _sources;
    std::map<std::string, std::shared_ptr<Playing>> _speakers;
};

} // namespace Tamboro::Tools
