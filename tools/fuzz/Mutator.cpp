/*
 * Turns one input into a mutant by stacking a few small random edits on a copy of it. Mutate draws
 * how many rounds to run, MutateOnce makes one edit in each, and RunLength sizes the runs that are
 * inserted, deleted or copied. The random choices come from one generator that moves on with each
 * draw, so a mutant depends on the calls made before it as well as on the seed.
 */
#include "tools/fuzz/Mutator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string_view>

namespace Fuzz {

namespace {

// Edges of 8-, 16- and 32-bit fields. A 16-bit write keeps only the low half: 0xFFFFFFFF goes in
// as 0xFFFF, and 0x80000000 and 0x10000 go in as 0.
constexpr std::array<std::uint32_t, 12> InterestingWords = {
    0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x10000};

// Numbers that readers of text get wrong: limits of the integer types, floats out of range, NaN.
constexpr std::array<std::string_view, 16> InterestingNumbers = {
    "0",           "-1",           "2147483647",
    "-2147483648", "4294967296",   "9223372036854775807",
    "1e309",       "-1e309",       "NaN",
    "nan",         "inf",          "-0",
    "1e-45",       "3.4028236e38", "99999999999999999999999",
    "0x7fffffff"};

// Bytes that start or end the structures of JSON, CSV and the text table.
constexpr std::string_view Tokens[] = {
    "{",    "}",    "[", "]",    "\"",           ",",    ":", "\t", "\n", "\\", "\\u0000", "\\ud800",
    "null", "true", "#", "\r\n", "\xef\xbf\xbf", "\xc3", "\0"};

}  // namespace

// The result lies in 1..limit, or is 0 for a limit of 0, so callers use it as a count unchecked.
// With a limit of 100, three draws in four give 1 to 16 and the fourth gives 1 to 100.
std::size_t Mutator::RunLength(std::size_t limit) {
    if (limit == 0)
        return 0;
    // Mostly short runs, sometimes long ones.
    const std::size_t cap = Below(4) == 0 ? limit : std::min<std::size_t>(limit, 16);
    return 1 + Below(cap);
}

// A place to overwrite is drawn with Below(size) and needs size > 0. A place to insert is drawn
// with Below(size + 1), so the end counts too and an empty input can grow.
void Mutator::MutateOnce(std::string& data, const std::vector<std::string>& others, std::size_t maxSize) {
    const std::size_t size = data.size();
    switch (Below(14)) {
        case 0:  // flip a bit
            if (size > 0)
                data[Below(size)] ^= static_cast<char>(1u << Below(8));
            break;
        case 1:  // any byte
            if (size > 0)
                data[Below(size)] = static_cast<char>(Below(256));
            break;
        case 2: {  // an interesting byte
            constexpr unsigned char bytes[] = {0, 0xFF, 0x7F, 0x80, 0x01, 0xFE};
            if (size > 0)
                data[Below(size)] = static_cast<char>(bytes[Below(sizeof bytes)]);
            break;
        }
        case 3: {  // an interesting 16- or 32-bit value, either byte order
            if (size < 2)
                break;
            const std::uint32_t value = InterestingWords[Below(InterestingWords.size())];
            const std::size_t width = size >= 4 && Below(2) == 0 ? 4 : 2;
            // The last start that fits is size - width: with 3 bytes the width is 2 and `at` is 0
            // or 1. Big-endian 0x7FFF is then written as 7F FF, little-endian as FF 7F.
            const std::size_t at = Below(size - width + 1);
            const bool big = Below(2) == 0;
            for (std::size_t i = 0; i < width; ++i) {
                const std::size_t shift = 8 * (big ? width - 1 - i : i);
                data[at + i] = static_cast<char>((value >> shift) & 0xFF);
            }
            break;
        }
        case 4:  // truncate
            if (size > 0)
                data.resize(Below(size));
            break;
        case 5: {  // insert random bytes
            const std::size_t n = RunLength(64);
            std::string run(n, '\0');
            for (char& c : run)
                c = static_cast<char>(Below(256));
            data.insert(Below(size + 1), run);
            break;
        }
        case 6: {  // insert a run of one byte
            const std::size_t n = RunLength(Below(8) == 0 ? 4096 : 64);
            data.insert(Below(size + 1), n, static_cast<char>(Below(2) == 0 ? Below(256) : 0));
            break;
        }
        case 7:  // delete a run
            if (size > 0) {
                const std::size_t at = Below(size);
                data.erase(at, RunLength(size - at));
            }
            break;
        case 8:  // duplicate a run elsewhere
            if (size > 0) {
                const std::size_t at = Below(size);
                const std::string run = data.substr(at, RunLength(size - at));
                data.insert(Below(size + 1), run);
            }
            break;
        case 9: {  // splice: the head of this input and the tail of another
            if (others.empty())
                break;
            const std::string& other = others[Below(others.size())];
            // Both cuts may fall at either end, so the result can be one whole input, both joined,
            // or empty.
            const std::size_t cut = Below(size + 1);
            const std::size_t from = Below(other.size() + 1);
            data = data.substr(0, cut) + other.substr(from);
            break;
        }
        case 10:
        case 11: {  // a number in the text replaced by one that readers get wrong
            std::vector<std::pair<std::size_t, std::size_t>> numbers;
            // Collects start and length of each number-like run. "x=-12.5e3" gives (2, 7), while
            // "1e-5" gives two runs, "1e" and "-5", because a sign ends a run. A lone '-' before
            // other text counts as well.
            for (std::size_t i = 0; i < size && numbers.size() < 4096;) {
                if (std::isdigit(static_cast<unsigned char>(data[i])) != 0 ||
                    (data[i] == '-' && i + 1 < size)) {
                    std::size_t end = i + 1;
                    while (end < size && (std::isdigit(static_cast<unsigned char>(data[end])) != 0 ||
                                          data[end] == '.' || data[end] == 'e' || data[end] == 'E'))
                        ++end;
                    numbers.emplace_back(i, end - i);
                    i = end;
                } else {
                    ++i;
                }
            }
            const std::string_view number = InterestingNumbers[Below(InterestingNumbers.size())];
            if (numbers.empty()) {
                data.insert(Below(size + 1), number);
            } else {
                const auto [at, length] = numbers[Below(numbers.size())];
                data.replace(at, length, number);
            }
            break;
        }
        case 12: {  // a structural token
            const std::string_view token = Tokens[Below(std::size(Tokens))];
            // A string_view made from "\0" stops at the NUL and is empty, as is that entry of the
            // table. The comparison finds it and puts one real zero byte in its place, so bytes[0]
            // below exists for each token.
            const std::string bytes =
                token == std::string_view("\0") ? std::string(1, '\0') : std::string(token);
            if (size > 0 && Below(2) == 0)
                data[Below(size)] = bytes[0];
            else
                data.insert(Below(size + 1), bytes);
            break;
        }
        default: {  // copy a run over another place
            if (size < 2)
                break;
            const std::size_t from = Below(size);
            const std::size_t n = RunLength(size - from);
            // Keeps to + n within the data, so the size stays the same. The two runs may overlap,
            // hence memmove.
            const std::size_t to = Below(size - n + 1);
            std::memmove(data.data() + to, data.data() + from, n);
            break;
        }
    }
    // Cut after each edit, so stacked insertions cannot build up beyond the limit.
    if (data.size() > maxSize)
        data.resize(maxSize);
}

std::string Mutator::Mutate(const std::string& input, const std::vector<std::string>& others,
                            std::size_t maxSize) {
    std::string data = input;
    // At least one round, which also brings an input longer than maxSize down to it. Usually 1 to
    // 4 rounds, one time in four 1 to 16.
    const std::size_t rounds = 1 + Below(Below(4) == 0 ? 16 : 4);
    for (std::size_t i = 0; i < rounds; ++i)
        MutateOnce(data, others, maxSize);
    return data;
}

}  // namespace Fuzz
