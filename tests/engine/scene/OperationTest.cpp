#include "engine/scene/Operation.h"

#include "engine/scene/Runtime.h"
#include "tests/support/Fixtures.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

class Owner : public Object {};

class OperationTest : public Testing::RuntimeTest {};

}  // namespace

TEST_F(OperationTest, CompletionRunsAtTheNextDispatchNeverInsideSucceed) {
    auto op = Operation<int>::Create();
    std::vector<std::string> order;
    op.OnCompletedAlways(
        [&](const Operation<int>& o) { order.push_back("first " + std::to_string(o.Result())); });
    op.OnCompletedAlways([&](const Operation<int>&) { order.push_back("second"); });
    op.Succeed(7);
    EXPECT_TRUE(order.empty());
    op.Fail("too late");  // a finished operation stays as it finished
    EXPECT_TRUE(op.Succeeded());
    Runtime::DispatchMainThread();
    EXPECT_EQ(order, (std::vector<std::string>{"first 7", "second"}));

    // Added after completion: still a later dispatch, not at once.
    bool late = false;
    op.OnCompletedAlways([&](const Operation<int>&) { late = true; });
    EXPECT_FALSE(late);
    Runtime::DispatchMainThread();
    EXPECT_TRUE(late);
}

TEST_F(OperationTest, FailureCarriesItsMessageAndInvalidOperationsAreHarmless) {
    auto op = Operation<std::string>::FromError("file.json: key: bad");
    EXPECT_TRUE(op.IsDone());
    EXPECT_FALSE(op.Succeeded());
    EXPECT_EQ(op.Status(), OperationStatus::Failed);
    EXPECT_EQ(op.Error(), "file.json: key: bad");
    EXPECT_EQ(op.Result(), "");  // read before success: a default, not a crash

    Operation<int> invalid;
    EXPECT_FALSE(invalid.IsValid());
    EXPECT_FALSE(invalid.IsDone());
    EXPECT_EQ(invalid.Error(), "");
    bool called = false;
    invalid.OnCompletedAlways([&](const Operation<int>&) { called = true; });
    invalid.AddResumer([&] { called = true; });  // an awaiter of an invalid operation is not left hanging
    invalid.Succeed(1);
    Runtime::DispatchMainThread();
    EXPECT_TRUE(called);
}

TEST_F(OperationTest, OwnedCompletionEndsWithItsOwnerEvenFromInsideItsOwnCallback) {
    auto op = Operation<int>::Create();
    auto owner = std::make_unique<Owner>();
    auto doomed = std::make_unique<Owner>();
    int ran = 0;
    // The first callback destroys the owner of the second: the second must not run.
    op.OnCompleted(*owner, [&](const Operation<int>&) {
        ran++;
        doomed.reset();
    });
    op.OnCompleted(*doomed, [&](const Operation<int>&) { ran += 100; });
    // A callback that destroys its own owner is fine: it already runs.
    op.OnCompleted(*owner, [&](const Operation<int>&) {
        ran += 10;
        owner.reset();
    });
    op.OnCompleted(*owner, [&](const Operation<int>&) { ran += 1000; });
    op.Succeed(1);
    Runtime::DispatchMainThread();
    EXPECT_EQ(ran, 11);
}

TEST_F(OperationTest, WorkPostedDuringADispatchWaitsForTheNext) {
    int depth = 0;
    std::function<void()> chain = [&] {
        depth++;
        Detail::PostToMainThread(chain);
    };
    Detail::PostToMainThread(chain);
    Runtime::DispatchMainThread();
    EXPECT_EQ(depth, 1);
    Runtime::DispatchMainThread();
    EXPECT_EQ(depth, 2);
    Runtime::Reset();  // drops the queue
    Runtime::DispatchMainThread();
    EXPECT_EQ(depth, 2);
}
