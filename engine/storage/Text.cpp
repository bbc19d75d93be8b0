/*
 * Converts between UTF-8 and UTF-16LE held as raw bytes in a string, and checks UTF-8. Whatever
 * reads UTF-8 goes through one decoder, which moves the caller's index on by at least one byte per
 * call; that is what ends the loops. Bad input is treated differently by direction: from UTF-8 it
 * is replaced and the conversion goes on, from UTF-16 it ends the conversion without a result.
 */
#include "engine/storage/Text.h"

#include <cstdint>

namespace Engine::Text {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Decodes one code point at `i`, advancing it; invalid sequences give U+FFFD and skip one byte.
char32_t DecodeUtf8(std::string_view s, std::size_t& i, bool& valid) {
    // char may be signed, so bytes become unsigned before they are masked and compared. The caller
    // must pass an i inside s: the lead byte is read unchecked.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t cp = 0;
    // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        valid = false;
        ++i;
        return Replacement;
    }
    // A sequence cut off by the end is replaced byte by byte: a final E2 82 gives two U+FFFD.
    if (i + static_cast<std::size_t>(length) > s.size()) {
        valid = false;
        ++i;
        return Replacement;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char c = byte(i + static_cast<std::size_t>(k));
        // Only the lead byte is skipped, so the characters after it survive: E2 41 42 gives
        // U+FFFD, A, B.
        if ((c & 0xC0) != 0x80) {
            valid = false;
            ++i;
            return Replacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        valid = false;
        ++i;
        return Replacement;
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

// Does not check cp; the caller must pass no surrogate and nothing past U+10FFFF.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Low byte first, whatever the machine's own byte order.
void AppendUnit(std::string& out, std::uint16_t unit) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
}

}  // namespace

std::string Utf8ToUtf16Le(std::string_view utf8) {
    std::string out;
    // Enough for all input, since no UTF-8 byte yields more than two bytes of UTF-16.
    out.reserve(utf8.size() * 2);
    for (std::size_t i = 0; i < utf8.size();) {
        bool valid = true;
        const char32_t cp = DecodeUtf8(utf8, i, valid);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
            const char32_t v = cp - 0x10000;
            AppendUnit(out, static_cast<std::uint16_t>(0xD800 + (v >> 10)));
            AppendUnit(out, static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            AppendUnit(out, static_cast<std::uint16_t>(cp));
        }
    }
    return out;
}

std::optional<std::string> Utf16LeToUtf8(std::string_view bytes) {
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    const auto unit = [&](std::size_t k) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                          (static_cast<unsigned char>(bytes[2 * k + 1]) << 8));
    };
    const std::size_t count = bytes.size() / 2;
    std::string out;
    out.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint16_t u = unit(k);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (k + 1 >= count)
                return std::nullopt;
            const std::uint16_t low = unit(k + 1);
            if (low < 0xDC00 || low > 0xDFFF)
                return std::nullopt;
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u - 0xD800) << 10) | (low - 0xDC00)));
            // The low half is used up; read again, it would count as unpaired and fail the
            // conversion.
            ++k;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return std::nullopt;
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // The flag is needed because U+FFFD can also stand in the text as a valid character.
        bool valid = true;
        DecodeUtf8(text, i, valid);
        if (!valid)
            return false;
    }
    return true;
}

}  // namespace Engine::Text
