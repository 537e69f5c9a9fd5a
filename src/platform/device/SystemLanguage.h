#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

/// The device's languages, numbered as stored in translation tables and picture swaps: the
/// numbers are part of the data and never change. Languages added later come after Unknown.
enum class SystemLanguage : std::int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hindi = 43,
};

/// The language the device is set to: the first locale variable that is set (LANGUAGE, LC_ALL,
/// LC_MESSAGES, LANG), read once; or the one forced for a run.
class DeviceLanguage {
public:
    static SystemLanguage Get();
    /// Forces a language for the rest of the run (tests, --lang); nullopt goes back to the locale.
    static void Force(std::optional<SystemLanguage> language);
    /// The language forced for this run, if any.
    static std::optional<SystemLanguage> ForcedLanguage();

    /// A locale or language tag ("fr_CA.UTF-8", "zh-Hant", "pt_BR", "iw") as a language; "C" and
    /// "POSIX" are English; Unknown when the language has no code.
    static SystemLanguage FromLocale(std::string_view locale);
    /// A tag as FromLocale takes it, or a spelling of the enumeration ("Arabic"); nullopt when
    /// neither names a language.
    static std::optional<SystemLanguage> Parse(std::string_view text);
    /// The two-letter tag (with the script for the two written forms of Chinese: "zh-Hans").
    static std::string_view Tag(SystemLanguage language);
};

} // namespace platform
