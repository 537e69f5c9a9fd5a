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
    /// Keeps the choice, makes it the packaged table's language and refills every label now.
    static void Choose(platform::SystemLanguage language);
};

} // namespace Tamboro::Tools
