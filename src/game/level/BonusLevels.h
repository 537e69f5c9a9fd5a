#pragma once

#include "game/level/LevelData.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "promo/bundles/DownloadDatas.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class SceneObject;
class Sprite;
class SpriteRenderer;
} // namespace platform

namespace Tamboro::ZibboGloomfen {

/// The levels that arrive in asset bundles, on the level map after the built-in ones. It asks the
/// bundle downloader for the server's main manifest (or, offline, the cached one); each bundle it
/// lists gets a place on the map with a ring that fills as it downloads, then a level button for
/// the bundle's level scene, which joins the level list. A bundle that fails to download or to
/// open leaves its place empty (the error is logged); without a server nothing changes.
class BonusLevels : public platform::Behaviour {
public:
    BonusLevels() = default;
    BonusLevels(const BonusLevels& other) = default;

    /// The main manifest's path on the server.
    std::string mainManifest = "bundles/main.manifest";
    platform::Ref<platform::SceneObject> buttonTemplate;
    platform::Ref<LevelData> levelsToLoad;
    platform::Ref<platform::Sprite> ringDot;
    /// Where the first bundle's button stands, and the step to the next one's.
    glm::vec3 firstPlace{0.0f};
    glm::vec3 step{1.8f, 0.0f, 0.0f};
    float ringRadius = 1.2f;

    /// The server's base address for this run (the program's option); empty keeps the map as it is.
    static void SetServerForRun(std::string address);
    static const std::string& ServerForRun();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Place {
        std::string bundle;
        std::string address;
        platform::SceneObject* holder = nullptr;
        std::vector<platform::SpriteRenderer*> ring;
    };
    struct Running {
        std::vector<Place> places;
        int completed = 0;
        int failed = 0;
    };

    void OnMainManifest(const std::shared_ptr<Tools::DownloadDatas>& datas);
    void OnBundle(const std::string& address, const std::shared_ptr<Tools::DownloadDatas>& datas, bool done);
    Place& MakePlace(const Tools::BundleDatas& bundle, std::size_t index, const std::string& address);
    void ShowButton(Place& place, const Tools::BundleDatas& bundle);

    platform::RunState<Running> _run;
};

} // namespace Tamboro::ZibboGloomfen
