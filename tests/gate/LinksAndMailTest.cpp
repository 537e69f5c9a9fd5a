/*
 * Checks that links and mails leave the game only after the gate's right answer, unless a link
 * opts out. Components are made inactive, given their fields, then activated and clicked through
 * their button. Launching is observed through the "not opened:" log line, and the mail test also
 * checks the composed body and its encoded address.
 */
#include "GateScene.h"
#include "gate/LaunchLink.h"
#include "gate/SendMail.h"
#include "platform/device/DeviceInfo.h"
#include "platform/files/Paths.h"

namespace {

using gate_testing::GateScene;
using namespace Tamboro::Tools;

class LinksAndMailTest : public GateScene {
protected:
    template <class T> T* Make(const std::string& name) {
        platform::SceneObject* object = CreateObject(name);
        // Kept inactive so that the component's start-up waits until the caller has set its fields
        // and activated the object. The button goes on first because the component looks for one
        // at start-up.
        object->SetActive(false);
        object->AddComponent<platform::Button>();
        T* made = object->AddComponent<T>();
        return made;
    }
    static void Click(platform::Component& component) { component.GetComponent<platform::Button>()->Press(); }
};

TEST_F(LinksAndMailTest, ALinkOpensOnlyOnARightAnswerUnlessItSkipsTheGate) {
    auto* free = Make<LaunchLink>("Free");
    free->link = "https://example.org/free";
    free->useParentalControl = false;
    free->sceneObject().SetActive(true);
    auto* guarded = Make<LaunchLink>("Guarded");
    guarded->link = "https://example.org/guarded";
    guarded->sceneObject().SetActive(true);

    Click(*free);
    // No frame is stepped: an unguarded link opens within the click itself.
    EXPECT_TRUE(log().Contains("not opened: https://example.org/free"));
    Click(*guarded);
    EXPECT_TRUE(PanelShown());
    PressBack();
    StepSeconds(0.6f);
    EXPECT_FALSE(log().Contains("https://example.org/guarded"));

    Click(*guarded);
    Type("1980");
    // 1980 makes an age of 44 in 2024, which is right, yet nothing opens until the gate has
    // hidden.
    EXPECT_FALSE(log().Contains("https://example.org/guarded"));
    StepSeconds(0.6f);
    EXPECT_TRUE(log().Contains("not opened: https://example.org/guarded"));
}

TEST_F(LinksAndMailTest, ButtonlessComponentsSayWhatIsMissing) {
    // These objects are active from the start, so the missing button is logged while the component
    // is being added.
    CreateObject("Lonely")->AddComponent<LaunchLink>();
    CreateObject("Silent")->AddComponent<SendMail>();
    EXPECT_TRUE(log().Contains("No Button Component to launch."));
    EXPECT_TRUE(log().Contains("No Button Component to send."));
}

TEST_F(LinksAndMailTest, TheMailIsComposedByteForByte) {
    // Set before activation, because `infos` is expected to be complete as soon as the object is
    // active.
    platform::Paths::SetContentPath(GLOOMFEN_TEST_CONTENT_DIR);
    auto* mail = Make<SendMail>("Mail");
    mail->email = "help@example.org";
    mail->sceneObject().SetActive(true);
    const std::string info = "support@example.org\nGloomfen support\n";
    EXPECT_EQ(mail->infos, "[Write your message above this line]\n" + std::string(74, '-') + "\n" + info +
                               "Device = " + platform::DeviceInfo::Model() +
                               "\nOS = " + platform::DeviceInfo::OperatingSystem() + "\n");

    // Space becomes %20, plus %2B and newline %0A, while the unreserved - _ . and ~ stay as they
    // are.
    mail->infos = "Hi + bye\nA-b_c.d~e";
    EXPECT_EQ(mail->MailAddress(),
              "mailto:help@example.org?subject=Bug%20Android&body=Hi%20%2B%20bye%0AA-b_c.d~e");

    Click(*mail);
    PressBack();
    StepSeconds(0.6f);
    EXPECT_EQ(Opened(), 0);
    Click(*mail);
    Type("1980");
    StepSeconds(0.6f);
    EXPECT_TRUE(
        log().Contains("not opened: mailto:help@example.org?subject=Bug%20Android&body=Hi%20%2B%20bye"));
}

} // namespace
