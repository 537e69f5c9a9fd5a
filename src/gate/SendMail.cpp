/*
 * Builds a support mail and hands it to the device as a mailto address. Awake ties the button to
 * OnClick and composes the body in infos, so it has to run before MailAddress is of use. A press
 * goes through the parental gate or straight to Control, which opens the address on a pass.
 */
#include "gate/SendMail.h"

#include "gate/ParentalCheckManager.h"
#include "gate/TypeRegistrations.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/UrlEscape.h"
#include "platform/device/UrlOpener.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"

namespace Tamboro::Tools {

void SendMail::Awake() {
    if (auto* button = GetComponent<::platform::Button>()) {
        // The listener holds a Ref and tests it at each press, since the button may outlive this
        // component.
        const ::platform::Ref<SendMail> self(this);
        button->onClick.AddListener([self] {
            if (self) {
                self->OnClick();
            }
        });
    } else {
        ::platform::Log::Error("No Button Component to send.");
    }
    // With category -1, or when ToString yields nothing, the writingMessage already set stays.
    if (writingInstructions.category != -1) {
        if (std::optional<std::string> line = writingInstructions.ToString()) {
            writingMessage = *line;
        }
    }
    const std::string information = ::platform::Resources::LoadText(infoLocation).value_or("");
    infos = writingMessage + separator + information;
    infos += "Device = " + ::platform::DeviceInfo::Model() +
             "\nOS = " + ::platform::DeviceInfo::OperatingSystem() + "\n" + BodyComplement();
}

void SendMail::OnClick() {
    if (!useParentalControl) {
        Control(true);
        return;
    }
    // With no gate in place a press does nothing: the check is not skipped.
    if (ParentalCheckManager* gate = ParentalCheckManager::Instance()) {
        const ::platform::Ref<SendMail> self(this);
        gate->NewControl([self](bool pass) {
            if (self) {
                self->Control(pass);
            }
        });
    }
}

// EscapeURL writes a blank as "+". So "a b+c" comes from it as "a+b%2Bc" and leaves here as
// "a%20b%2Bc".
std::string SendMail::EscapeForMail(const std::string& text) {
    std::string escaped = ::platform::EscapeURL(text);
    std::string result;
    result.reserve(escaped.size());
    for (const char c : escaped) {
        if (c == '+') {
            result += "%20";
        } else {
            result.push_back(c);
        }
    }
    return result;
}

std::string SendMail::MailAddress() const {
    // Subject and body are escaped so that a "&" inside them cannot end a field early; email goes
    // in as it stands.
    return "mailto:" + email + "?subject=" + EscapeForMail(subject + " " + platform) +
           "&body=" + EscapeForMail(infos);
}

void SendMail::Control(bool pass) {
    if (pass) {
        ::platform::UrlOpener::OpenURL(MailAddress());
    }
}

void RegisterSendMailTypes() {
    ::platform::RegisterClass<SendMail, ::platform::Behaviour>("Tamboro.Tools.SendMail")
        .Field("email", &SendMail::email)
        .Field("subject", &SendMail::subject)
        .Field("useParentalControl", &SendMail::useParentalControl)
        .Field("writingInstructions", &SendMail::writingInstructions)
        .Field("writingMessage", &SendMail::writingMessage)
        .Field("infos", &SendMail::infos)
        .Field("platform", &SendMail::platform)
        .Operation("OnClick", &SendMail::OnClick);
}

} // namespace Tamboro::Tools
