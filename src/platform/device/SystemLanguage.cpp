/*
 * Works out the language the program runs in and turns locale tags into languages and back. A
 * forced language wins; otherwise the environment is read once, its first usable entry goes
 * through FromLocale, and the answer is kept. FromLocale and Tag search the same code table from
 * opposite sides, so the table's order matters where several codes share a language. Chinese takes
 * a path of its own, since its written form hangs on what follows the language code. Parse also
 * accepts the enumeration's spellings, which it finds in the class registry once they are
 * registered there.
 */
#include "platform/device/SystemLanguage.h"

#include "platform/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace platform {
namespace {

using enum SystemLanguage;

// ISO 639 codes (with the old ones some systems still report) and the language they mean.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 49> Codes{{
    {"af", Afrikaans},     {"ar", Arabic},        {"eu", Basque},        {"be", Belarusian},
    {"bg", Bulgarian},     {"ca", Catalan},       {"zh", Chinese},       {"cs", Czech},
    {"da", Danish},        {"nl", Dutch},         {"en", English},       {"et", Estonian},
    {"fo", Faroese},       {"fi", Finnish},       {"fr", French},        {"de", German},
    {"el", Greek},         {"he", Hebrew},        {"iw", Hebrew},        {"hu", Hungarian},
    {"is", Icelandic},     {"id", Indonesian},    {"in", Indonesian},    {"it", Italian},
    {"ja", Japanese},      {"ko", Korean},        {"lv", Latvian},       {"lt", Lithuanian},
    {"no", Norwegian},     {"nb", Norwegian},     {"nn", Norwegian},     {"pl", Polish},
    {"pt", Portuguese},    {"ro", Romanian},      {"mo", Romanian},      {"ru", Russian},
    {"sh", SerboCroatian}, {"sr", SerboCroatian}, {"hr", SerboCroatian}, {"bs", SerboCroatian},
    {"sk", Slovak},        {"sl", Slovenian},     {"es", Spanish},       {"sv", Swedish},
    {"th", Thai},          {"hi", Hindi},         {"tr", Turkish},       {"uk", Ukrainian},
    {"vi", Vietnamese},
}};

} // namespace

// Parse looks these spellings up, so until this has run it understands only locale tags. A
// language added to the enumeration needs an entry here to be found by name, and one in the code
// table to be found by tag.
void RegisterSystemLanguageTypes() {
    RegisterEnum<SystemLanguage>("SystemLanguage", {{"Afrikaans", Afrikaans},
                                                    {"Arabic", Arabic},
                                                    {"Basque", Basque},
                                                    {"Belarusian", Belarusian},
                                                    {"Bulgarian", Bulgarian},
                                                    {"Catalan", Catalan},
                                                    {"Chinese", Chinese},
                                                    {"Czech", Czech},
                                                    {"Danish", Danish},
                                                    {"Dutch", Dutch},
                                                    {"English", English},
                                                    {"Estonian", Estonian},
                                                    {"Faroese", Faroese},
                                                    {"Finnish", Finnish},
                                                    {"French", French},
                                                    {"German", German},
                                                    {"Greek", Greek},
                                                    {"Hebrew", Hebrew},
                                                    {"Hungarian", Hungarian},
                                                    {"Icelandic", Icelandic},
                                                    {"Indonesian", Indonesian},
                                                    {"Italian", Italian},
                                                    {"Japanese", Japanese},
                                                    {"Korean", Korean},
                                                    {"Latvian", Latvian},
                                                    {"Lithuanian", Lithuanian},
                                                    {"Norwegian", Norwegian},
                                                    {"Polish", Polish},
                                                    {"Portuguese", Portuguese},
                                                    {"Romanian", Romanian},
                                                    {"Russian", Russian},
                                                    {"SerboCroatian", SerboCroatian},
                                                    {"Slovak", Slovak},
                                                    {"Slovenian", Slovenian},
                                                    {"Spanish", Spanish},
                                                    {"Swedish", Swedish},
                                                    {"Thai", Thai},
                                                    {"Turkish", Turkish},
                                                    {"Ukrainian", Ukrainian},
                                                    {"Vietnamese", Vietnamese},
                                                    {"ChineseSimplified", ChineseSimplified},
                                                    {"ChineseTraditional", ChineseTraditional},
                                                    {"Unknown", Unknown},
                                                    {"Hindi", Hindi}});
}

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char holding a non-ASCII byte can have.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Which written form of Chinese a tag's script or region asks for.
SystemLanguage ChineseOf(std::string_view rest) {
    const std::string lower = Lower(rest);
    // The text is searched rather than compared, so a script or region is found wherever it
    // stands: "Hant" and "TW" both lead here, in any case.
    for (std::string_view traditional : {"hant", "tw", "hk", "mo"}) {
        if (lower.find(traditional) != std::string::npos) {
            return ChineseTraditional;
        }
    }
    for (std::string_view simplified : {"hans", "cn", "sg", "my"}) {
        if (lower.find(simplified) != std::string::npos) {
            return ChineseSimplified;
        }
    }
    // A bare "zh", or a region in neither list, stays plain Chinese without choosing a written
    // form.
    return Chinese;
}

SystemLanguage FromEnvironment() {
    // The order is the precedence: LANGUAGE goes before the LC_ variables, and LANG comes last. A
    // variable set to an empty text counts as not set.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        std::string_view locale(value);
        // LANGUAGE is a list of preferences; the first is the device's.
        locale = locale.substr(0, locale.find(':'));
        // "de_AT:en" is cut to "de_AT". A list that starts with a colon leaves nothing, and the
        // next variable is tried. A first entry that is not empty settles the matter even when its
        // language has no code: the result is then Unknown, and later variables are not read.
        if (!locale.empty()) {
            return DeviceLanguage::FromLocale(locale);
        }
    }
    return English;
}

// Holds the forced language in a local static, built on first use, so it can be set before other
// globals of the program are ready. Callers get a reference, through which Force writes and Get
// reads the same value.
std::optional<SystemLanguage>& Forced() {
    static std::optional<SystemLanguage> forced;
    return forced;
}

} // namespace

SystemLanguage DeviceLanguage::FromLocale(std::string_view locale) {
    // Cuts the encoding and the modifier: "fr_CA.UTF-8" becomes "fr_CA", then language "fr" and
    // rest "CA", which gives French. This has to come before the test for "C", so that "C.UTF-8"
    // is English too.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") {
        return English;
    }
    const std::size_t end = locale.find_first_of("_-");
    const std::string language = Lower(locale.substr(0, end));
    // Without a separator, end is npos and end + 1 would wrap to 0, making the whole tag its own
    // rest; hence the separate case.
    const std::string_view rest = end == std::string_view::npos ? std::string_view() : locale.substr(end + 1);
    if (language == "zh") {
        return ChineseOf(rest);
    }
    const auto* found =
        std::find_if(Codes.begin(), Codes.end(), [&](const auto& code) { return code.first == language; });
    // The whole language part must equal a code, so an empty text or a three-letter code gives
    // Unknown.
    return found == Codes.end() ? Unknown : found->second;
}

std::optional<SystemLanguage> DeviceLanguage::Parse(std::string_view text) {
    // Spellings are tried before tags because FromLocale would lower "Arabic" to "arabic", which
    // is no code, and answer Unknown.
    if (const EnumInfo* info = ClassRegistry::Get().FindEnum(std::type_index(typeid(SystemLanguage)))) {
        if (const auto* named = info->FindName(text)) {
            return static_cast<SystemLanguage>(named->second);
        }
    }
    const SystemLanguage language = FromLocale(text);
    if (language == Unknown) {
        return std::nullopt;
    }
    return language;
}

std::string_view DeviceLanguage::Tag(SystemLanguage language) {
    // The two written forms are missing from the code table and need their own tags. FromLocale
    // reads both back to the same value.
    if (language == ChineseSimplified) {
        return "zh-Hans";
    }
    if (language == ChineseTraditional) {
        return "zh-Hant";
    }
    // The first entry with the language wins, so Hebrew gives "he" and not "iw", and Norwegian
    // gives "no". Moving entries in the table can change the tags given out. Unknown has no entry
    // and yields an empty view; the others point at string literals, which live as long as the
    // program.
    const auto* found =
        std::find_if(Codes.begin(), Codes.end(), [&](const auto& code) { return code.second == language; });
    return found == Codes.end() ? std::string_view() : found->first;
}

SystemLanguage DeviceLanguage::Get() {
    if (Forced()) {
        return *Forced();
    }
    // Set at the first call that finds no forced language; later changes to the environment have
    // no effect. The forced value is tested before this on each call, so Force works at any time,
    // and clearing it brings this answer back.
    static const SystemLanguage fromEnvironment = FromEnvironment();
    return fromEnvironment;
}

void DeviceLanguage::Force(std::optional<SystemLanguage> language) {
    Forced() = language;
}

std::optional<SystemLanguage> DeviceLanguage::ForcedLanguage() {
    return Forced();
}

} // namespace platform
