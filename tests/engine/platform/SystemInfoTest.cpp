/*
 * Checks how a language code is cut from a locale name, and how SystemInfo's process-wide facts
 * change through Reset, SetMobile and Override.
 */
#include "engine/platform/SystemInfo.h"

#include <gtest/gtest.h>

using Engine::SystemInfo;

TEST(SystemInfo, TheLanguageIsTakenFromTheLocaleName) {
    // The code ends at the first "_", "." or "@" and is lower-cased: "EN_us" gives "en". "C" and
    // "POSIX" name no language.
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de"}, {"ru_RU", "ru"}, {"EN_us", "en"}, {"fr", "fr"}, {"sr@latin", "sr"}, {"C", ""},
        {"C.UTF-8", ""},       {"POSIX", ""},   {"", ""},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(SystemInfo::LanguageOfLocale(locale), language) << locale;
}

TEST(SystemInfo, FactsAreMeasuredOverriddenAndForcedToAPhone) {
    SystemInfo::Reset();
    EXPECT_GT(SystemInfo::SystemMemorySize(), 0);
    EXPECT_GT(SystemInfo::ProcessorCount(), 0);
    EXPECT_FALSE(SystemInfo::IsMobile());
    SystemInfo::SetMobile(true);
    EXPECT_TRUE(SystemInfo::IsMobile());

    SystemInfo::Override({false, "de", 3072, 6, 2000});
    EXPECT_TRUE(SystemInfo::IsMobile());  // still forced
    EXPECT_EQ(SystemInfo::SystemLanguage(), "de");
    EXPECT_EQ(SystemInfo::SystemMemorySize(), 3072);
    EXPECT_EQ(SystemInfo::ProcessorFrequency(), 2000);
    // Reset drops both the override and the forced phone, which would otherwise leak into later
    // tests.
    SystemInfo::Reset();
    EXPECT_FALSE(SystemInfo::IsMobile());
    EXPECT_NE(SystemInfo::SystemMemorySize(), 3072);
}
