#include "promo/bundles/VideoPlayerResources.h"

#include "core/GameActions.h"
#include "platform/files/AccessTime.h"
#include "platform/reflection/ClassRegistry.h"
#include "promo/TypeRegistrations.h"

#include <filesystem>

namespace Tamboro::Tools {

void RegisterVideoPlayerResourcesTypes() {
    platform::RegisterClass<VideoPlayerResources, AssetsResources>("Tamboro.Tools.VideoPlayerResources");
}

void VideoPlayerResources::Load() {
    if (!init) {
        vp = GameActions::GetComponentHierarchy<platform::VideoPlayer>(&sceneObject());
        init = true;
    }
    for (const std::string& name : files) {
        const std::string cached = CachedPath(name);
        std::error_code error;
        if (name.find(".mp4") == std::string::npos || cached.empty() ||
            !std::filesystem::is_regular_file(cached, error)) {
            continue;
        }
        if (platform::VideoPlayer* player = vp.get()) {
            player->url = cached;
        }
        platform::MarkRead(cached);
        AssetsResources::Load();
        return;
    }
    Redownload();
    AssetsResources::Load();
}

} // namespace Tamboro::Tools
