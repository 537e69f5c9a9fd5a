// Every way out of the game goes through the parental gate: every shipped scene and template is
// loaded, every button in it is pressed and every component that can open an address is asked
// to; no address opens until the gate is answered right.
#include "gate/IOpensAddress.h"
#include "gate/ParentalCheckManager.h"
#include "platform/device/LocalClock.h"
#include "platform/files/Paths.h"
#include "platform/object/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using namespace platform;
using namespace Tamboro::Tools;

struct Shipped {
    std::string path;
    bool scene;
};

std::vector<Shipped> ShippedContent() {
    const std::filesystem::path content = GLOOMFEN_SOURCE_DIR "/content";
    std::vector<Shipped> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        const auto json = nlohmann::json::parse(in, nullptr, false);
        const std::string type = json.is_object() ? json.value("type", "") : "";
        if (type == "Scene" || type == "Template") {
            std::string relative =
                std::filesystem::relative(entry.path(), content).replace_extension().string();
            found.push_back({relative, type == "Scene"});
        }
    }
    std::sort(found.begin(), found.end(), [](const Shipped& a, const Shipped& b) { return a.path < b.path; });
    return found;
}

class EveryWayOutTest : public testing_support::EngineFixture {
protected:
    EveryWayOutTest() { LocalClock::SetTestTime(LocalDateTime::Of(2025, 5, 20)); }
    ~EveryWayOutTest() override { LocalClock::SetTestTime(std::nullopt); }

    void Load(const Shipped& shipped) {
        RestartEngine();
        if (shipped.scene) {
            const std::string name = std::filesystem::path(shipped.path).filename().string();
            ASSERT_NE(engine().sceneManager().LoadSceneAsync(name), nullptr) << name;
        } else {
            auto* tree = dynamic_cast<SceneObject*>(Resources::LoadObject(shipped.path));
            ASSERT_NE(tree, nullptr) << shipped.path;
            Instantiate(*tree);
        }
        StepFrames(2);
    }

    template <class T> std::vector<Ref<T>> Live() {
        std::vector<Ref<T>> live;
        world().ForEachObject([&](SceneObject& object) {
            for (T* component : object.GetComponents<T>()) {
                live.emplace_back(component);
            }
        });
        return live;
    }

    /// Closes the gate without an answer when it is open.
    void Dismiss() {
        StepFrames(1);
        auto* gate = dynamic_cast<ParentalCheckManager*>(
            ManagedEnvironment::Instance().Get(typeid(ParentalCheckManager)));
        if (gate != nullptr && gate->type() != ParentalCheckManager::TypeCheck::None) {
            gate->ManualHide();
            StepSeconds(0.6f);
        }
    }

    int Opened() { return log().Count(LogLevel::Message, "not opened:"); }
    /// What reached the opener: opened, or refused (a template's link is empty until data fills it).
    int Reached() { return Opened() + log().Count(LogLevel::Error, "Refused to open the address"); }
};

TEST_F(EveryWayOutTest, NoShippedComponentOpensAnAddressWithoutARightAnswer) {
    int openers = 0;
    for (const Shipped& shipped : ShippedContent()) {
        SCOPED_TRACE(shipped.path);
        Load(shipped);
        const int before = Opened();
        const int reachedBefore = Reached();
        for (const Ref<Button>& button : Live<Button>()) {
            if (button && button->isActiveAndEnabled()) {
                button->Press();
                Dismiss();
            }
        }
        for (const Ref<Object>& held : Live<Object>()) {
            if (auto* opener = dynamic_cast<IOpensAddress*>(held.get())) {
                ++openers;
                opener->RequestOpen();
                Dismiss();
            }
        }
        EXPECT_EQ(Opened(), before);

        // The same ways with a right answer do lead out.
        int asked = 0;
        for (const Ref<Object>& held : Live<Object>()) {
            if (auto* opener = dynamic_cast<IOpensAddress*>(held.get())) {
                ++asked;
                opener->RequestOpen();
                StepFrames(1);
                if (ParentalCheckManager* gate = ParentalCheckManager::Instance()) {
                    for (const int digit : {1, 9, 8, 4}) {
                        gate->AddAnswer(digit);
                    }
                }
                StepSeconds(0.8f);
            }
        }
        EXPECT_EQ(Reached() - reachedBefore, asked);
    }
    // The information panel's links and mail, the rating pop-up and its contact mail.
    EXPECT_GE(openers, 4);
}

} // namespace
