#pragma once
// A physics or render layer number as content stores it.

namespace Tarvik {

struct Layer {
    int value = 0;

    constexpr operator int() const { return value; }

    template <class F>
    void Fields(F& f) {
        f("value", value);
    }
};

}  // namespace Tarvik
