#pragma once
// A count that subtraction never takes below zero (overlapping triggers: up on enter, down on leave).
// Adding a negative number is not clamped, so the count can still end below zero that way.

#include <algorithm>

class Counter {
public:
    Counter() = default;
    int Value() const { return value_; }

    friend Counter operator+(Counter c, int n) { return Counter(c.value_ + n); }
    friend Counter operator-(Counter c, int n) { return Counter(std::max(c.value_ - n, 0)); }
    Counter& operator++() {
        ++value_;
        return *this;
    }
    Counter& operator--() {
        value_ = std::max(value_ - 1, 0);
        return *this;
    }
    // True while above zero; the falsity test is "exactly zero", so a negative count passes neither.
    explicit operator bool() const { return value_ > 0; }
    bool operator!() const { return value_ == 0; }

private:
    explicit Counter(int value) : value_(value) {}
    int value_ = 0;
};
