/*
 * Checks how locale strings and forced names become a system language. FromLocale answers Unknown
 * for what it cannot match, while Parse answers nullopt, so a caller can tell a bad setting from a
 * good one. Force overrides what Get returns until it is cleared with nullopt.
 */
#include "platform/device/SystemLanguage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::DeviceLanguage;
using Lang = platform::SystemLanguage;

TEST(DeviceLanguageTest, LocalesMapToTheTableCodes) {
    // Covers dropped encodings and modifiers, either separator, mixed case, two codes for Hebrew,
    // and script or region choosing the kind of Chinese.
    const std::vector<std::pair<std::string, Lang>> cases{
        {"fr_CA.UTF-8", Lang::French},
        {"de_DE@euro", Lang::German},
        {"C", Lang::English},
        {"POSIX", Lang::English},
        {"C.UTF-8", Lang::English},
        {"zh_CN.UTF-8", Lang::ChineseSimplified},
        {"zh_TW", Lang::ChineseTraditional},
        {"zh_HK.UTF-8", Lang::ChineseTraditional},
        {"zh-Hant-TW", Lang::ChineseTraditional},
        {"zh-Hans", Lang::ChineseSimplified},
        {"zh", Lang::Chinese},
        {"iw_IL", Lang::Hebrew},
        {"he_IL.UTF-8", Lang::Hebrew},
        {"nb_NO", Lang::Norwegian},
        {"sr_RS@latin", Lang::SerboCroatian},
        {"hi_IN", Lang::Hindi},
        {"PT_br", Lang::Portuguese},
        {"tlh", Lang::Unknown},
        {"", Lang::Unknown},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(DeviceLanguage::FromLocale(locale), language) << locale;
    }
}

TEST(DeviceLanguageTest, AForcedLanguageNamesACodeOrASpelling) {
    EXPECT_EQ(DeviceLanguage::Parse("ar"), Lang::Arabic);
    EXPECT_EQ(DeviceLanguage::Parse("Japanese"), Lang::Japanese);
    EXPECT_EQ(DeviceLanguage::Parse("zh_TW"), Lang::ChineseTraditional);
    EXPECT_EQ(DeviceLanguage::Parse("Klingon"), std::nullopt);

    DeviceLanguage::Force(Lang::Korean);
    EXPECT_EQ(DeviceLanguage::Get(), Lang::Korean);
    DeviceLanguage::Force(std::nullopt);
    // Holds only where the language found without forcing is not Korean itself.
    EXPECT_NE(DeviceLanguage::Get(), Lang::Korean);
}

} // namespace
