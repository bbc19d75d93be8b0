#pragma once
// Picking from and shuffling lists (vectors, arrays, spans). An empty list stands for an absent one.
// Random choices draw from the one shared generator; the number of draws per call is part of the
// contract, because it moves every later draw of the game.

#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "game/core/MathExtentions.h"

#include <cstddef>
#include <iterator>
#include <ranges>
#include <utility>

class ArrayExtensions {
public:
    template <class List>
    using Element = std::ranges::range_value_t<List>;

    // The element at round-half-to-even((count - 1) * value), value being a fraction in [0, 1].
    // An empty list logs an error and gives the default element.
    template <std::ranges::random_access_range List>
    static Element<List> GetFromPercent(const List& list, float value) {
        const auto count = static_cast<int>(std::ranges::size(list));
        if (count == 0) {
            Engine::Log::Error("List is null or empty");
            return Element<List>{};
        }
        int index = MathExtentions::RoundToInt(static_cast<float>(count - 1) * value);
        if (index < 0 || index >= count) {
            // A fraction outside [0, 1] is a caller error: take the nearer end rather than read outside.
            Engine::Log::Error("GetFromPercent: fraction {0} is outside 0..1", value);
            index = index < 0 ? 0 : count - 1;
        }
        return std::ranges::begin(list)[index];
    }

    // The element at the index; past the end the last one; the default for an empty list or a negative
    // index. Logs nothing.
    template <std::ranges::random_access_range List>
    static Element<List> GetSafe(const List& list, int index) {
        const auto count = static_cast<int>(std::ranges::size(list));
        if (count == 0 || index < 0)
            return Element<List>{};
        return std::ranges::begin(list)[index < count ? index : count - 1];
    }

    // One draw from [0, count). An empty list logs an error and gives the default element.
    template <std::ranges::random_access_range List>
    static Element<List> RandomChoice(const List& list) {
        const auto count = static_cast<int>(std::ranges::size(list));
        if (count == 0) {
            Engine::Log::Error("List is null or empty");
            return Element<List>{};
        }
        return std::ranges::begin(list)[Engine::Random::Range(0, count)];
    }

    // In place; draws count numbers (the last one always swaps an element with itself).
    template <std::ranges::random_access_range List>
    static void RandomShuffle(List& list) {
        Shuffle(list, static_cast<int>(std::ranges::size(list)));
    }

    // In place; draws count - 1 numbers (none for fewer than two elements).
    template <std::ranges::random_access_range List>
    static void MixList(List& list) {
        Shuffle(list, static_cast<int>(std::ranges::size(list)) - 1);
    }

private:
    template <class List>
    static void Shuffle(List& list, int positions) {
        const auto count = static_cast<int>(std::ranges::size(list));
        auto first = std::ranges::begin(list);
        for (int i = 0; i < positions; ++i) {
            const int j = Engine::Random::Range(i, count);
            using std::swap;
            swap(first[i], first[j]);
        }
    }
};
