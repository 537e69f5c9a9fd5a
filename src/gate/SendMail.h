#pragma once

#include "gate/IOpensAddress.h"
#include "platform/object/Behaviour.h"
#include "ui/translation/TranslationData.h"

#include <string>

namespace Tamboro::Tools {

/// A button that opens the mail composer with a support message: the subject, a line asking the
/// user to write above it, the build information of the "mailinfo" resource, the device's model
/// and system. Through the parental gate unless told not to. The body is fixed when the
/// component is created.
class SendMail : public platform::Behaviour, public IOpensAddress {
public:
    static constexpr const char* infoLocation = "mailinfo";
    static constexpr const char* separator =
        "\n--------------------------------------------------------------------------\n";

    std::string email = "hello@gloomfen.example";
    std::string subject = "Bug";
    bool useParentalControl = true;
    TranslationData writingInstructions;
    std::string writingMessage = "[Write your message above this line]";
    std::string infos;
    std::string platform = "Android";

    SendMail() = default;
    SendMail(const SendMail& other) = default;

    void Awake() override;
    void OnClick();
    /// The gate's answer: the composer opens only on a pass.
    void Control(bool pass);
    /// The address the composer is opened with.
    std::string MailAddress() const;

    void RequestOpen() override { OnClick(); }

    /// Appended at the end of the body.
    virtual std::string BodyComplement() const { return {}; }

    /// Percent-encoded with blanks as %20 (a "+" of the text itself is %2B).
    static std::string EscapeForMail(const std::string& text);
};

} // namespace Tamboro::Tools
