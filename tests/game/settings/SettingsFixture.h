#pragma once
// A fresh preference store and data folder in the test's folder, the shipped localization and services
// settings, a fresh input system, a desktop with 8 GB and an English system, and no settings read yet.

#include "engine/assets/Assets.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SystemInfo.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "game/localization/LC.h"
#include "game/progress/ServicesSettings.h"
#include "game/settings/SettingsProfile.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace Testing {

class SettingsTest : public RuntimeTest {
protected:
    static Engine::SystemInfo::Facts Desktop() { return {false, "en", 8192, 8, 3000}; }
    static Engine::SystemInfo::Facts Phone() { return {true, "en", 8192, 8, 3000}; }

    void SetUp() override {
        RuntimeTest::SetUp();
        Tarvik::SettingsProfile::Reset();
        Engine::InputSystem::Reset();
        Engine::SystemInfo::Override(Desktop());
        Engine::Assets::ClearCache();
        Engine::Assets::SetContentRoot(ContentDir());
        Engine::Files::SetDataFolder(TempDir());
        Tarvik::ServicesSettings::Reset();
        Tarvik::LC::Reset();
        ASSERT_TRUE(Tarvik::LC::Init());
        Engine::Preferences::Reset();
        store_ = TempDir() / "preferences.json";
        Engine::Preferences::Open(store_);
    }
    void TearDown() override {
        Tarvik::SettingsProfile::Reset();
        Engine::InputSystem::Reset();
        Engine::Preferences::Reset();
        Tarvik::LC::Reset();
        Tarvik::ServicesSettings::Reset();
        Engine::Files::SetDataFolder({});
        Engine::Assets::ClearCache();
        Engine::SystemInfo::Reset();
        RuntimeTest::TearDown();
    }

    // Saves the store and reads it again from its file, as the next start does.
    void Restart() {
        Engine::Preferences::Save();
        Tarvik::SettingsProfile::Reset();
        Engine::Preferences::Reset();
        Engine::Preferences::Open(store_);
    }
    // Replaces the store's file, as a damaged or hand-edited store would be found at start-up.
    void WriteStore(const std::string& json) {
        Engine::Preferences::Reset();
        Engine::Files::WriteAtomic(store_, json);
        Engine::Preferences::Open(store_);
    }

    std::filesystem::path store_;
};

}  // namespace Testing
