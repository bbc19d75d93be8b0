// The finish show: entries fire one by one on scaled time, once per race by default, and wait in pause.

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/race/Fireworks.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Builds a show whose shells the tests can watch from outside. A shell counts as fired once it
// holds live particles, so the count climbs by one with each entry that goes off.
class FireworksTest : public Testing::RuntimeTest {
protected:
    Tarvik::Fireworks& MakeShow(int entries) {
        Engine::GameObject& root = Engine::GameObject::Create("Fireworks");
        // The root stays inactive until the entries are listed, because they must be in place when
        // the show starts. The order test reads the list as soon as this helper returns.
        root.SetActive(false);
        auto& show = root.AddComponent<Tarvik::Fireworks>();
        for (int i = 0; i < entries; ++i) {
            Engine::GameObject& shell = Engine::GameObject::Create("Shell");
            shell.GetTransform().SetParent(&root.GetTransform(), false);
            auto& p = shell.AddComponent<Engine::ParticleSystem>();
            p.Burst = 10;
            p.Looping = false;
            // Ten seconds outlasts the scaled time of the test, so no particles die meanwhile: a
            // count of 10 means one burst, and 20 would mean a second.
            p.StartLifetimeMin = p.StartLifetimeMax = 10;
            shells.push_back(&p);
            show.FireworksParticles.push_back({&p, {}});
        }
        root.SetActive(true);
        RunFrames(1);
        return show;
    }
    int Fired() const {
        int n = 0;
        for (auto* s : shells)
            n += s->ParticleCount() > 0 ? 1 : 0;
        return n;
    }
    std::vector<Engine::ParticleSystem*> shells;
};

TEST_F(FireworksTest, EntriesFireHalfASecondApartOnceAndWaitInPause) {
    Tarvik::Fireworks& show = MakeShow(3);
    show.PlayFireworks();
    EXPECT_EQ(Fired(), 1) << "the first at once";
    RunFrames(24);  // 0.48 s
    EXPECT_EQ(Fired(), 1);
    RunFrames(2);
    EXPECT_EQ(Fired(), 2);
    Engine::Time::SetTimeScale(0);
    // At normal scale these 100 frames would last 2 s, enough for the third entry to fire.
    RunFrames(100);
    EXPECT_EQ(Fired(), 2) << "paused: the show waits";
    Engine::Time::SetTimeScale(1);
    RunFrames(30);
    EXPECT_EQ(Fired(), 3);
    RunFrames(30);  // the pause after the last one
    for (auto* s : shells)
        EXPECT_EQ(s->ParticleCount(), 10) << "each once";
    EXPECT_FALSE(show.IsFiring());

    show.PlayFireworks();  // one show per race
    EXPECT_FALSE(show.IsFiring());
    show.Oneshot = false;
    show.PlayFireworks();
    EXPECT_TRUE(show.IsFiring()) << "without Oneshot every qualifying arrival restarts it";
}

TEST_F(FireworksTest, TheOrderIsShuffledPerRace) {
    std::set<std::vector<long>> orders;
    for (int race = 0; race < 8; ++race) {
        // The indices below are positions in this list, so shells of the destroyed show must not
        // remain in it.
        shells.clear();
        Tarvik::Fireworks& show = MakeShow(4);
        std::vector<long> order;
        for (const auto& entry : show.FireworksParticles)
            order.push_back(std::find(shells.begin(), shells.end(), entry.Particle.Get()) - shells.begin());
        orders.insert(order);
        Engine::DestroyImmediate(&show.GetGameObject());
    }
    // One differing order among the eight is enough, so an occasional repeat does no harm.
    EXPECT_GT(orders.size(), 1u);
}

}  // namespace
