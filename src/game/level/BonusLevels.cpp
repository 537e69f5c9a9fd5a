/*
 * Puts downloadable levels on the map by following one manifest to many bundles. Start subscribes
 * to the downloader and asks for the main manifest, OnMainManifest makes a Place for each listed
 * bundle and requests its download, Update turns progress into lit ring beads, and OnBundle either
 * removes the place or registers the level and lets ShowButton swap the ring for a button. The
 * address string ties these steps together: the same text starts a download, asks its progress and
 * finds its place when the answer comes. The places live in _run, while the server address is one
 * static shared by all instances and must be set before Start runs.
 */
#include "game/level/BonusLevels.h"

#include "game/TypeRegistrations.h"
#include "game/level/ButtonStoryStatus.h"
#include "game/level/LoadLevel.h"
#include "game/save/SaveManager.h"
#include "platform/drawing/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/drawing/TextLabel.h"
#include "platform/log/Log.h"
#include "platform/object/Instantiate.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "promo/bundles/AssetsDownloader.h"
#include "ui/translation/Translation.h"

#include <algorithm>
#include <cmath>

namespace Tamboro::ZibboGloomfen {
namespace {

// Sets both the spacing of the beads in MakePlace and the share of progress each one stands for in
// Update, so one bead is a twelfth of the download.
constexpr int RingDots = 12;
/// A bead of the ring not yet filled: the night's violet.
const platform::Color Unlit(0.36f, 0.29f, 0.59f, 1.0f);

// Held as a function-local static, so it is constructed on first use and can be set before a
// BonusLevels object exists.
std::string& Server() {
    static std::string server;
    return server;
}

} // namespace

void RegisterBonusLevelsTypes() {
    platform::RegisterClass<BonusLevels, platform::Behaviour>("Tamboro.ZibboGloomfen.BonusLevels")
        .Field("mainManifest", &BonusLevels::mainManifest)
        .Field("buttonTemplate", &BonusLevels::buttonTemplate)
        .Field("levelsToLoad", &BonusLevels::levelsToLoad)
        .Field("ringDot", &BonusLevels::ringDot)
        .Field("firstPlace", &BonusLevels::firstPlace)
        .Field("step", &BonusLevels::step)
        .Field("ringRadius", &BonusLevels::ringRadius);
}

namespace {

/// The bundle's level: its first scene.
std::string SceneOf(const platform::AssetArchive& archive) {
    // The order of archive.names() decides which scene wins when a bundle has several.
    // "scenes/night.json" gives "night"; no match gives an empty string, which OnBundle treats as
    // a bundle without a level.
    for (const std::string& name : archive.names()) {
        if (name.starts_with("scenes/") && name.ends_with(".json")) {
            return std::filesystem::path(name).stem().string();
        }
    }
    return {};
}

/// The bundle's first picture stands for its level on the map.
std::string IconOf(const platform::AssetArchive& archive) {
    for (const std::string& name : archive.names()) {
        if (name.starts_with("sprites/") && (name.ends_with(".svg") || name.ends_with(".png"))) {
            return name;
        }
    }
    return {};
}

// Joins server and manifest with exactly one slash: "base" and "base/" both give
// "base/bundles/main.manifest". Start compares incoming paths with this result, so the request and
// the comparison must build it the same way.
std::string MainAddress(const std::string& manifest) {
    const std::string& server = Server();
    return server + (server.ends_with("/") ? "" : "/") + manifest;
}

} // namespace

void BonusLevels::SetServerForRun(std::string address) {
    Server() = std::move(address);
}

const std::string& BonusLevels::ServerForRun() {
    return Server();
}

// Without a server address or a downloader it returns before subscribing, which leaves
// _run->completed at 0 and makes OnDestroy a no-op.
void BonusLevels::Start() {
    if (Server().empty()) {
        return;
    }
    Tools::AssetsDownloader* downloader = Tools::AssetsDownloader::Instance();
    if (downloader == nullptr) {
        return;
    }
    const std::string main = MainAddress(mainManifest);
    const platform::Ref<BonusLevels> self(this);
    // Builds one handler for each outcome, with done telling success from failure. The handler
    // holds a Ref and checks it on every call, because an answer may come after this object has
    // gone.
    const auto heard = [self, main](bool done) {
        return
            [self, main, done](const std::string& path, const std::shared_ptr<Tools::DownloadDatas>& datas) {
                BonusLevels* levels = self.get();
                if (levels == nullptr) {
                    return;
                }
                // The events carry the paths of all downloads, so the main manifest is told apart
                // by its address. It goes to OnMainManifest on either outcome; other paths go to
                // OnBundle, which ignores those it has no place for.
                if (path == main) {
                    levels->OnMainManifest(datas);
                } else {
                    levels->OnBundle(path, datas, done);
                }
            };
    };
    _run->completed = downloader->downloadPartCompleted.Subscribe(heard(true));
    _run->failed = downloader->downloadFailed.Subscribe(heard(false));
    // Requested only after both subscriptions, so an answer given during this very call is still
    // heard.
    downloader->DownloadListManifest(main, nullptr);
}

void BonusLevels::OnDestroy() {
    // Zero means Start never subscribed, so there is nothing to undo.
    if (_run->completed == 0) {
        return;
    }
    // Looks up an existing downloader rather than calling Instance(), so that teardown does not
    // ask for a new one.
    if (auto* downloader = dynamic_cast<Tools::AssetsDownloader*>(
            Tools::ManagedEnvironment::Instance().Get(typeid(Tools::AssetsDownloader)))) {
        downloader->downloadPartCompleted.Unsubscribe(_run->completed);
        downloader->downloadFailed.Unsubscribe(_run->failed);
    }
    _run->completed = 0;
}

void BonusLevels::OnMainManifest(const std::shared_ptr<Tools::DownloadDatas>& datas) {
    // Null data leaves the map as it is, and a repeated notice while places exist must not lay out
    // a second set of rings.
    if (datas == nullptr || !_run->places.empty()) {
        return;
    }
    const std::string folder = Tools::AssetsDownloader::ServerFolder(MainAddress(mainManifest));
    for (std::size_t i = 0; i < datas->datas.size(); ++i) {
        const std::string address = folder + datas->datas[i].name + ".manifest";
        // The place comes before the request, so OnBundle can find it however soon the answer
        // arrives.
        MakePlace(datas->datas[i], i, address);
        Tools::AssetsDownloader::Instance()->DownloadBundleManifest(address, datas);
    }
}

BonusLevels::Place& BonusLevels::MakePlace(const Tools::BundleDatas& bundle, std::size_t index,
                                           const std::string& address) {
    Place place;
    place.bundle = bundle.name;
    place.address = address;
    place.holder = platform::World::Current().CreateObject("Bonus " + bundle.name);
    place.holder->transform().SetParent(&sceneObject().transform(), false);
    // The position follows the bundle's index in the manifest, not the count of surviving places.
    // With the default step of 1.8 the third bundle (index 2) stands 3.6 to the right of
    // firstPlace, and it stays there if an earlier bundle is removed.
    place.holder->transform().SetLocalPosition(firstPlace + step * static_cast<float>(index));
    for (int i = 0; i < RingDots; ++i) {
        platform::SceneObject* dot = platform::World::Current().CreateObject("Ring " + std::to_string(i));
        dot->transform().SetParent(&place.holder->transform(), false);
        // Starts at a quarter turn and subtracts, so the beads run clockwise from the top: bead 0
        // is at 90 degrees, bead 3 at 0 degrees on the right, bead 6 at the bottom.
        const float angle = 1.5707964f - 6.2831855f * static_cast<float>(i) / RingDots;
        dot->transform().SetLocalPosition(glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * ringRadius);
        auto* renderer = dot->AddComponent<platform::SpriteRenderer>();
        renderer->sprite = ringDot;
        renderer->sortingLayerName = "Foreground";
        renderer->sortingOrder = 40;
        renderer->color = Unlit;
        place.ring.push_back(renderer);
    }
    _run->places.push_back(std::move(place));
    // The reference points into the vector, so it holds only until places next grows or loses an
    // element.
    return _run->places.back();
}

void BonusLevels::Update() {
    Tools::AssetsDownloader* downloader =
        _run->places.empty() ? nullptr : Tools::AssetsDownloader::Instance();
    for (Place& place : _run->places) {
        // An empty ring marks a place whose button has replaced its beads; there is no progress
        // left to show.
        if (place.ring.empty() || downloader == nullptr) {
            continue;
        }
        // A negative progress counts as nothing loaded.
        const float progress = std::max(0.0f, downloader->Progress(place.address));
        // The small addition keeps a value just under a whole bead, through float rounding, from
        // losing that bead. Progress 0.5 gives floor(6.001), so beads 0 to 5 are lit; 0.49 gives
        // floor(5.881), which lights five.
        const int lit = static_cast<int>(std::floor(progress * RingDots + 0.001f));
        int dot = 0;
        for (platform::SpriteRenderer* renderer : place.ring) {
            renderer->color = dot++ < lit ? platform::Color(1.0f, 1.0f, 1.0f, 1.0f) : Unlit;
        }
    }
}

void BonusLevels::OnBundle(const std::string& address, const std::shared_ptr<Tools::DownloadDatas>& datas,
                           bool done) {
    const auto place = std::find_if(_run->places.begin(), _run->places.end(),
                                    [&](const Place& candidate) { return candidate.address == address; });
    if (place == _run->places.end()) {
        return;
    }
    const auto bundle =
        std::find_if(datas->datas.begin(), datas->datas.end(),
                     [&](const Tools::BundleDatas& entry) { return entry.name == place->bundle; });
    // Stays empty unless the download succeeded, the manifest entry is found and its archive is
    // open, so the one test below covers all these failures.
    const std::string scene =
        done && bundle != datas->datas.end() && bundle->bundle ? SceneOf(*bundle->bundle) : "";
    if (scene.empty() || levelsToLoad.get() == nullptr || buttonTemplate.get() == nullptr) {
        if (done) {
            platform::Log::Error("BonusLevels: the bundle " + place->bundle + " holds no level scene");
        }
        // The holder is destroyed and the message written before the erase, since erasing
        // invalidates the place iterator.
        platform::Destroy(place->holder);
        _run->places.erase(place);
        return;
    }
    // Mounted before ShowButton, which loads the icon through Resources.
    platform::Resources::Mount(bundle->bundle);
    LevelData& list = *levelsToLoad.get();
    // The list may already hold this scene, for instance from an earlier visit to the map; a
    // second entry would give the level two numbers.
    if (list.IndexOfScene(scene) < 0) {
        list.levels.push_back({scene, {}});
    }
    // A bonus is a gift: open from its arrival.
    if (SaveManager* save = SaveManager::Instance();
        save != nullptr && save->GetLevelStatus(scene) == EActStatus::UNKNOW) {
        save->SetLevelStatus(scene, EActStatus::AVAILABLE);
    }
    ShowButton(*place, *bundle);
}

void BonusLevels::ShowButton(Place& place, const Tools::BundleDatas& bundle) {
    for (platform::SpriteRenderer* dot : place.ring) {
        platform::Destroy(&dot->sceneObject());
    }
    // Update walks this list every frame, so the pointers to the destroyed beads must leave it at
    // once.
    place.ring.clear();
    // Made under an inactive object, so the button wakes only once it names its level.
    platform::SceneObject* level = platform::World::Current().CreateObject("Level " + bundle.name);
    level->SetActive(false);
    level->transform().SetParent(&place.holder->transform(), false);
    platform::SceneObject* button = platform::Instantiate(*buttonTemplate.get(), &level->transform());
    if (button == nullptr) {
        return;
    }
    const std::string scene = SceneOf(*bundle.bundle);
    const int index = levelsToLoad->IndexOfScene(scene);
    if (auto* load = button->GetComponentInChildren<LoadLevel>(true)) {
        // loadFrom names the entry before the level, and ButtonStoryStatus::Awake adds the one
        // back. For index 5 it is 4, and the label below reads 6.
        load->loadFrom = index - 1;
    }
    if (auto* status = button->GetComponentInChildren<ButtonStoryStatus>(true)) {
        // Makes a press load this level alone; a free level's button would start the whole game.
        status->freeLevel = false;
    }
    for (auto* renderer : button->GetComponentsInChildren<platform::SpriteRenderer>(true)) {
        if (renderer->sceneObject().name() == "Picture") {
            renderer->sprite = platform::Resources::Load<platform::Sprite>(IconOf(*bundle.bundle));
            if (const platform::Sprite* icon = renderer->sprite.get()) {
                // Scales the longer side to 1.5 units and keeps the proportions: a 3 by 2 icon
                // gets 0.5 and becomes 1.5 by 1. The 0.01 floor prevents a division by zero for an
                // empty picture.
                const float fit = 1.5f / std::max({icon->size().x, icon->size().y, 0.01f});
                renderer->sceneObject().transform().SetLocalScale({fit, fit, 1.0f});
            }
        }
    }
    if (auto* digit = button->GetComponentInChildren<platform::TextLabel>(true)) {
        digit->text = std::to_string(index + 1);
    }
    if (auto* translation = button->GetComponentInChildren<Tools::Translation>(true)) {
        translation->SetEnabled(false);
    }
    platform::Log::Message("BonusLevels: " + scene + " is on the map");
    // Activation comes last because the button's Awake reads loadFrom and freeLevel.
    level->SetActive(true);
}

} // namespace Tamboro::ZibboGloomfen
