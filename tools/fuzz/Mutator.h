#pragma once
// Mutations of input files: bit flips, byte changes, truncation, insertion, deletion and duplication of runs,
// splices of two inputs, and the values that break length and count fields (0, 0xFF, 0x7FFFFFFF...) written
// as bytes and, in text, as numbers. Each result is a few of these stacked on one input.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Fuzz {

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : random_(seed) {}

    // A mutant of `input`, at most `maxSize` bytes; `others` are the inputs a splice may take from.
    std::string Mutate(const std::string& input, const std::vector<std::string>& others, std::size_t maxSize);

    std::size_t Below(std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

private:
    void MutateOnce(std::string& data, const std::vector<std::string>& others, std::size_t maxSize);
    std::size_t RunLength(std::size_t limit);

    std::mt19937_64 random_;
};

}  // namespace Fuzz
