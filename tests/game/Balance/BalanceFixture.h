#pragma once
// A fresh balance for every test: the asset types registered, no cached assets, the settings not loaded,
// no progress. Content comes from the shipped folder unless a test writes its own.

#include "engine/assets/Assets.h"
#include "engine/storage/Files.h"
#include "game/Balance/B.h"
#include "game/Balance/BalanceTypes.h"
#include "game/progress/InstanceSDK.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace Testing {

class BalanceTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Tarvik::GameBalance::RegisterBalanceTypes();
        Engine::Assets::ClearCache();
        Engine::Assets::SetContentRoot(ContentDir());
        Tarvik::B::Reset();
        Tarvik::InstanceSDK::Progress = Tarvik::PlayerProgress();
    }
    void TearDown() override {
        Tarvik::B::Reset();
        Tarvik::InstanceSDK::Progress = Tarvik::PlayerProgress();
        Engine::Assets::ClearCache();
        Engine::Assets::SetContentRoot(ContentDir());
        RuntimeTest::TearDown();
    }

    // Content of the test's own, below a temporary folder.
    void UseOwnContent() { Engine::Assets::SetContentRoot(TempDir() / "content"); }
    void Put(const std::string& address, const std::string& text) {
        ASSERT_TRUE(Engine::Files::WriteAtomic(TempDir() / "content" / address, text));
    }

    // The shipped settings, loaded as start-up loads them.
    static void LoadShippedSettings() {
        std::string error;
        ASSERT_TRUE(Tarvik::B::TryLoad(error)) << error;
    }
    // A new player's progress, as the facade makes it on a first start.
    static void StartFreshProgress() {
        Tarvik::InstanceSDK::Progress = Tarvik::PlayerProgress(Tarvik::InstanceSDK::ID());
    }
    static bool IsBought(const std::string& key) {
        const auto& items = Tarvik::InstanceSDK::Progress.PurchasedItems;
        return items && std::find(items->List.begin(), items->List.end(), key) != items->List.end();
    }
};

}  // namespace Testing
