/*
 * Checks that a handle finds its object through an id and reads as none once the object is
 * destroyed, also when a new object has taken the same slot.
 */
#include "engine/scene/Object.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Engine;

namespace {
class Thing : public Object {};
class Derived : public Thing {};
}  // namespace

TEST(Object, HandleReadsNoneOnceItsObjectIsGoneAlsoWhenTheSlotIsReused) {
    auto thing = std::make_unique<Derived>();
    Handle<Derived> handle(thing.get());
    Handle<Thing> base = handle;
    Handle<Object> any = thing.get();
    EXPECT_EQ(handle.Get(), thing.get());
    EXPECT_TRUE(base);
    EXPECT_EQ(Object::Find(any.Id()), thing.get());

    // Copied out first, because the object can no longer be asked after the reset.
    const ObjectId oldId = thing->Id();
    thing.reset();
    EXPECT_FALSE(handle);
    EXPECT_EQ(base.Get(), nullptr);

    // New objects take freed slots sooner or later; none of them answers the old handle.
    std::vector<std::unique_ptr<Thing>> many;
    // The objects are kept alive together, so they occupy 64 different slots; temporaries could
    // hand the same one back and forth.
    for (int i = 0; i < 64; i++)
        many.push_back(std::make_unique<Thing>());
    bool reused = false;
    for (const auto& t : many)
        reused = reused || t->Id().slot == oldId.slot;
    // Without a reused slot the lookups below would prove nothing about reuse.
    EXPECT_TRUE(reused);
    EXPECT_EQ(Object::Find(oldId), nullptr);
    EXPECT_EQ(Handle<Thing>::FromId(oldId).Get(), nullptr);
    EXPECT_EQ(Handle<Thing>().Get(), nullptr);
    EXPECT_EQ(Object::Find(ObjectId{}), nullptr);
    // A slot number far beyond those in use must give null, not a read outside the table.
    EXPECT_EQ(Object::Find(ObjectId{1u << 30, 1}), nullptr);
}

TEST(Object, InterfaceHandleCastsAndGoesNone) {
    struct Steerable {
        virtual ~Steerable() = default;
        virtual int Steer() const = 0;
    };
    struct Car : Object, Steerable {
        int Steer() const override { return 3; }
    };
    auto car = std::make_unique<Car>();
    auto plain = std::make_unique<Thing>();
    InterfaceHandle<Steerable> steer(car.get());
    InterfaceHandle<Steerable> notSteerable(plain.get());
    ASSERT_TRUE(steer);
    EXPECT_EQ(steer->Steer(), 3);
    EXPECT_FALSE(notSteerable);
    // The cast failed, but the handle still knows which object it was given.
    EXPECT_EQ(notSteerable.GetObject(), plain.get());
    car.reset();
    EXPECT_FALSE(steer);
}
