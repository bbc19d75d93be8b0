/*
 * Checks list helpers that pick elements by fraction, by index or at random, mainly at their
 * edges: empty lists, values out of range and exact halves. The random tests also count draws,
 * because the helpers take numbers from one shared generator and an extra draw would shift the
 * results of everything that draws after them. Each of those tests seeds the generator first.
 */
#include "game/core/ArrayExtensions.h"

#include "engine/math/Random.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::LogCapture;
using Engine::LogLevel;

TEST(ArrayExtensions, GetFromPercentRoundsHalfToEven) {
    const std::vector<int> five{10, 11, 12, 13, 14};
    // The index is the fraction times 4, the last index. 0.125 gives 0.5 and goes down to 0, while
    // 0.375 gives 1.5 and goes up to 2; rounding halves upward would give 1 for the first.
    const struct {
        float fraction;
        int element;
    } cases[] = {{0, 10}, {0.125f, 10}, {0.375f, 12}, {0.5f, 12}, {1, 14}};
    for (const auto& c : cases)
        EXPECT_EQ(ArrayExtensions::GetFromPercent(five, c.fraction), c.element) << c.fraction;

    const std::array<std::string, 1> one{"only"};
    for (float f : {0.0f, 0.3f, 1.0f})
        EXPECT_EQ(ArrayExtensions::GetFromPercent(one, f), "only");

    LogCapture log;
    // An empty list has no element to return, so the result is a default value, here a null
    // pointer, together with an error.
    EXPECT_EQ(ArrayExtensions::GetFromPercent(std::vector<std::shared_ptr<int>>{}, 0.5f), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "List is null or empty"), 1);
    // A fraction outside 0..1 is a caller error that still reads inside the list.
    EXPECT_EQ(ArrayExtensions::GetFromPercent(five, 3.0f), 14);
    EXPECT_EQ(ArrayExtensions::GetFromPercent(five, -1.0f), 10);
    // One error comes from the empty list and one from each fraction outside the range.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST(ArrayExtensions, GetSafeClampsQuietly) {
    LogCapture log;
    const std::vector<std::string> three{"a", "b", "c"};
    EXPECT_EQ(ArrayExtensions::GetSafe(three, 7), "c");
    EXPECT_EQ(ArrayExtensions::GetSafe(three, 1), "b");
    // Only the upper end is clamped: index 7 gave the last element, but a negative index gives a
    // default value and not the first element.
    EXPECT_EQ(ArrayExtensions::GetSafe(three, -1), "");
    EXPECT_EQ(ArrayExtensions::GetSafe(std::vector<std::string>{}, 0), "");
    EXPECT_TRUE(log.Messages().empty());
}

TEST(ArrayExtensions, RandomHelpersDrawAsManyNumbersAsPromised) {
    Engine::Random::InitState(7);
    std::vector<int> one{1};
    ArrayExtensions::RandomShuffle(one);
    // RandomShuffle draws once per element, even for a single one. MixList draws once less than
    // there are elements, and an empty list costs nothing in either, so the count stays at 1
    // below.
    EXPECT_EQ(Engine::Random::Draws(), 1u);
    ArrayExtensions::MixList(one);
    std::vector<int> none;
    ArrayExtensions::MixList(none);
    ArrayExtensions::RandomShuffle(none);
    EXPECT_EQ(Engine::Random::Draws(), 1u);

    std::vector<int> list(10);
    for (int i = 0; i < 10; ++i)
        list[static_cast<size_t>(i)] = i;
    ArrayExtensions::RandomShuffle(list);
    // Ten elements add 10 draws to the 1 before. MixList then adds 9, which makes 20.
    EXPECT_EQ(Engine::Random::Draws(), 11u);
    ArrayExtensions::MixList(list);
    EXPECT_EQ(Engine::Random::Draws(), 20u);
    // Sorting a copy shows that the shuffles moved the elements without losing or repeating one.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(sorted[static_cast<size_t>(i)], i);

    EXPECT_EQ(ArrayExtensions::RandomChoice(std::array<int, 1>{5}), 5);
    EXPECT_EQ(Engine::Random::Draws(), 21u);
    LogCapture log;
    // The empty list gives a default value and an error, and takes no number from the generator.
    EXPECT_EQ(ArrayExtensions::RandomChoice(none), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "List is null or empty"), 1);
    EXPECT_EQ(Engine::Random::Draws(), 21u);
}

TEST(ArrayExtensions, ShufflesReachEveryOrderEvenly) {
    Engine::Random::InitState(1);
    const int trials = 6000;
    int counts[2][6] = {};
    for (int t = 0; t < trials; ++t) {
        for (int variant = 0; variant < 2; ++variant) {
            std::vector<int> list{0, 1, 2};
            variant == 0 ? ArrayExtensions::RandomShuffle(list) : ArrayExtensions::MixList(list);
            int rank = 0;
            std::vector<int> perm{0, 1, 2};
            // The rank is the place of the shuffled list among the six orders in lexicographic
            // sequence, so 0, 2, 1 has rank 1. The search must start from the sorted order to pass
            // through all six.
            do {
                if (perm == list)
                    break;
                ++rank;
            } while (std::next_permutation(perm.begin(), perm.end()));
            ++counts[variant][rank];
        }
    }
    // An even shuffle puts about 1000 of the 6000 trials on each order. The margin of 200 is about
    // seven standard deviations, and the fixed seed makes the counts repeatable.
    for (auto& variant : counts) {
        for (int n : variant)
            EXPECT_NEAR(n, trials / 6, trials / 30);
    }
}

}  // namespace
