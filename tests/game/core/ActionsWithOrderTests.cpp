/*
 * Checks the order in which an event with phases calls its subscribers, and what adding, removing,
 * throwing and copying do to a raise. In the order tests each callback appends a letter to a
 * string, so the string after SafeInvoke shows the exact sequence of calls. The last test covers
 * the SafeInvoke helper for plain events.
 */
#include "game/core/ActionExtentions.h"
#include "game/core/ActionsWithOrder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using Tarvik::ActionsWithOrder;
using Tarvik::Order;

TEST(ActionsWithOrder, PhasesRunInOrderAndEachIsReadWhenItsTurnComes) {
    ActionsWithOrder actions;
    std::string log;
    actions.AddAction([&] { log += "L"; }, Order::Late);
    actions.AddAction(
        [&] {
            log += "V";
            // A later phase added during the raise runs in this raise.
            actions.AddAction([&] { log += "l"; }, Order::Late);
        },
        Order::VeryEarly);
    actions.AddAction(
        [&] {
            log += "N";
            // Its own phase: from the next raise on.
            actions.AddAction([&] { log += "n"; }, Order::Normal);
        },
        Order::Normal);
    actions.AddAction(
        [&] {
            log += "W";
            actions.AddAction([&] { log += "e"; }, Order::Early);
        },
        Order::VeryLate);
    actions.SafeInvoke();
    // V adds l to a phase still to come, so it runs after L. The n joins a phase already being run
    // and the e one already past, so both wait.
    EXPECT_EQ(log, "VNLlW");
    log.clear();
    actions.SafeInvoke();
    // Now e and n from the first raise run, and V has added a second l, so the late phase gives L,
    // l, l.
    EXPECT_EQ(log, "VeNnLllW");
}

TEST(ActionsWithOrder, AddingTwiceRunsTwiceAndRemovalTakesOneSubscription) {
    ActionsWithOrder actions;
    int runs = 0;
    const auto count = [&] { ++runs; };
    actions.AddAction(count, Order::Normal);
    // The same callable added twice gets a token for each subscription, so removing this one
    // leaves the first in place.
    const Engine::EventToken second = actions.AddAction(count, Order::Normal);
    actions.SafeInvoke();
    EXPECT_EQ(runs, 2);
    actions.RemoveAction(second);
    actions.SafeInvoke();
    EXPECT_EQ(runs, 3);

    // Orders outside the five phases add nothing.
    EXPECT_FALSE(actions.AddAction(count, static_cast<Order>(7)));
    EXPECT_FALSE(actions.AddAction(count, static_cast<Order>(-1)));
    actions.SafeInvoke();
    // One subscription is left, so the count goes from 3 to 4. An accepted order of 7 or -1 would
    // have raised it further.
    EXPECT_EQ(runs, 4);
}

TEST(ActionsWithOrder, AThrowingCallbackEndsTheRaise) {
    ActionsWithOrder actions;
    std::string log;
    actions.AddAction([&] { log += "a"; }, Order::Early);
    actions.AddAction([] { throw std::runtime_error("reset failed"); }, Order::Normal);
    actions.AddAction([&] { log += "b"; }, Order::Normal);
    actions.AddAction([&] { log += "c"; }, Order::Late);
    EXPECT_THROW(actions.SafeInvoke(), std::runtime_error);
    // The exception reaches the caller and skips both b, next in the same phase, and c in a later
    // one.
    EXPECT_EQ(log, "a");

    // A copy has no subscribers: callers add to the owner's record itself.
    log.clear();
    // The original still holds its subscribers, so a copy that took them along would log a and
    // throw here.
    const ActionsWithOrder copy = actions;
    copy.SafeInvoke();
    EXPECT_EQ(log, "");
}

TEST(ActionExtentions, SafeInvokePassesCopies) {
    Engine::Event<> none;
    Tarvik::ActionExtentions::SafeInvoke(none);

    Engine::Event<std::string, int> two;
    std::string seen;
    // The callback changes its own copy of the string, so the caller's argument still reads go
    // afterwards.
    two.Add([&](std::string s, int n) {
        s += "!";
        seen = s + std::to_string(n);
    });
    std::string argument = "go";
    Tarvik::ActionExtentions::SafeInvoke(two, argument, 3);
    EXPECT_EQ(seen, "go!3");
    EXPECT_EQ(argument, "go");
}

}  // namespace
