#pragma once

#include "platform/device/SystemLanguage.h"

#include <optional>
#include <string_view>

namespace Tamboro::Tools {

/// The language the player chose in the settings, kept in the preferences so the next start
/// uses it (a language forced on the command line still wins).
class LanguageChoice {
public:
    static constexpr std::string_view PreferenceKey = "Language";

    /// The stored choice; nullopt when none was made or the stored text names no language.
    static std::optional<platform::SystemLanguage> Stored();
    /// The language the labels show: the packaged table's (the forced one, else the choice, else
    /// the device's, as far as the table has it); without a table the forced one, else the
    /// choice, else the device's.
    static platform::SystemLanguage Current();
    /// Keeps the choice, makes it the packaged table's language and refills every label and
    /// language picture now.
    static void Choose(platform::SystemLanguage language);
};

} // namespace Tamboro::Tools
