/*
 * Holds known answers for two text conversions, and the helper that turns their hex into bytes.
 * Each cipher row leads from phrase and salt to a key, then from key, IV and text to the Base64
 * form. Each GUID row leads from a text through its MD5 digest to a GUID string. The rows are
 * constant views of string literals, so they need no set-up and own no memory.
 */
#pragma once
// Save cipher vectors made by an independent implementation of the same standards: fixed salt and IV, the
// key they derive, and the Base64 text a reader of the save format must accept.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Velmora::Test {

struct CipherVector {
    std::string_view name;
    // Three rows use the GUID that kGuidVectors gives for "test constant" and one uses that of
    // "abc", so those phrases can be traced back to a text.
    std::string_view passPhrase;
    std::string_view plainText;
    // Salt, IV and key are 64 lowercase hex digits each, which is 32 bytes.
    std::string_view saltHex;
    std::string_view ivHex;
    std::string_view keyHex;
    // The salt comes first: e5fc10 in the first row reads "5fwQ" here. Padding is present even
    // when the text fills its block: the empty text has 32 cipher bytes (128 characters decode to
    // 96), and the 32-byte text has 64.
    std::string_view cipherText;  // Base64 of salt, IV and cipher bytes
};

// clang-format off
inline constexpr std::array<CipherVector, 5> kCipherVectors = {{
    {"empty",
     "809da384-68c4-0cd9-895c-088e12552891",
     R"v()v",
     "e5fc10fa630777f84c7841b2e1071f8bef29fcac20df110b6f015a1e51777478",
     "68fad92c695226d3d678d010c4eee99863c3bd77074f65aff3261c7910e69ecd",
     "dbbbdb108d69a319cba26c994f290c32a84e67dfb66fc8733957f0260d4b3c46",
     "5fwQ+mMHd/hMeEGy4Qcfi+8p/Kwg3xELbwFaHlF3dHho+tksaVIm09Z40BDE7umYY8O9dwdPZa/zJhx5EOaezWsumEUfl58tSb8+x3mAHssxGoffD/ed2WSqHotc7XBW"},
    {"money",
     "98500190-d23c-b04f-d696-3f7d28e17f72",
     R"v(7500)v",
     "2f6251699ee8e1f9cdd1230c4324a7abc83b22b5ea725631fac06b16123a9672",
     "b25dafb0169d7f1e9856e0636fcca7391ab4f3e380ddab9f0acbdb41365978b2",
     "3aa339700e61f15147e9815861f6b08de2fd4bbf38f6e4944f915948873f0915",
     "L2JRaZ7o4fnN0SMMQySnq8g7IrXqclYx+sBrFhI6lnKyXa+wFp1/HphW4GNvzKc5GrTz44Ddq58Ky9tBNll4sh5ujNFpp42pnfOsEft9ZDyneO1EnKsawJP27nlYFJF7"},
    {"a whole pad block",
     "809da384-68c4-0cd9-895c-088e12552891",
     R"v(0123456789abcdefghijklmnopqrstuv)v",
     "5face3b67b708513ce067c4e9d18c120e2baf7e3b3d3f927707f217da0595af7",
     "8266befac53dad1359a9185a70cd200db2f11bcb4340a69241134242f3631ac4",
     "04e40a2d24fb04e5dc89ae02aefda8dfc2fd434725fb219332930f32276db0ee",
     "X6zjtntwhRPOBnxOnRjBIOK69+Oz0/kncH8hfaBZWveCZr76xT2tE1mpGFpwzSANsvEby0NAppJBE0JC82MaxKvVSsGfE17z80m1zVUjYSVKUQJBm8FuyrFAEnMG8JybrJPElsLdhlWY7yMP4Mo7WjJAUoOe6JA+Pr70jkVrC8U="},
    {"non-ASCII text and phrase",
     "пароль-é",
     R"v(Привет, трасса! Größe 車 🏁)v",
     "6fc4c8a6384c5982990d14fce23caa0ec26895b795dabdd9188f6a8f37e62112",
     "9bd627996e8587a16e87347b0be2fed1b5aa7fde85c2e78897daee05342fc0ea",
     "4857370d07e3f62791eef1771b691489edd9bf8ed3878bfdb64ea574cf06ef69",
     "b8TIpjhMWYKZDRT84jyqDsJolbeV2r3ZGI9qjzfmIRKb1ieZboWHoW6HNHsL4v7Rtap/3oXC54iX2u4FNC/A6qtj464hlZusNdVB9Qom+vd6CBIA/7f0/B0u0dFHDK6H3D2KmU3/+045eqTqVDFXZnD5mBfJlS1GzxLmwxoZ3Is="},
    {"several blocks",
     "809da384-68c4-0cd9-895c-088e12552891",
     R"v({"TracksRecords":[{"TrackID":"0_track","Places":[255,255,3,255,255],"Place":3,"Time":83.25,"Score":0.0}]})v",
     "94b799c364074caf4a667a6a1cd040b1f3e1863b1a01691901adb36eb1a759ed",
     "e5427112ed03d41ec7acf44bc3280cfa3cfcff5713dc660c7fe931b75c06f81f",
     "79bb016e13b1b62b8bcf430f460390db5c8bde946fff33a0d8a4b2fe76aa9bfc",
     "lLeZw2QHTK9KZnpqHNBAsfPhhjsaAWkZAa2zbrGnWe3lQnES7QPUHses9EvDKAz6PPz/VxPcZgx/6TG3XAb4H67QzZUOx69OChZwbH/pZxpzXNmRBO4zuryc7loFF5S4PUXZxMAril/6kSAh17I6wfrldGYBLzzrR/wtOsYF3v5Jtwu/uUpmcPaw5CZbU5AOJvyoaGDna5T7rzrXarIKbvTPmvzprww8MFO3doAkINaeU9wOn6Vvv5z/DuEO5JV8"},
}};
// clang-format on

struct GuidVector {
    std::string_view text;
    std::string_view md5Hex;
    // The digest with its first three groups byte-reversed: 90015098 becomes 98500190, 3cd2
    // becomes d23c, 4fb0 becomes b04f. The last eight bytes keep their order.
    std::string_view guid;
};

// The size must follow the rows: too few would leave entries of empty views at the end, too many
// do not compile.
inline constexpr std::array<GuidVector, 4> kGuidVectors = {{
    {"", "d41d8cd98f00b204e9800998ecf8427e", "d98c1dd4-008f-04b2-e980-0998ecf8427e"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72", "98500190-d23c-b04f-d696-3f7d28e17f72"},
    {"test constant", "84a39d80c468d90c895c088e12552891", "809da384-68c4-0cd9-895c-088e12552891"},
    {"Трасса 1", "6df6826907dd618a3e3914d97f81fc27", "6982f66d-dd07-8a61-3e39-14d97f81fc27"},
}};

// Takes lowercase digits only and does not check them; empty input gives an empty vector.
inline std::vector<std::uint8_t> FromHex(std::string_view hex) {
    auto nibble = [](char c) { return static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'a' + 10); };
    std::vector<std::uint8_t> bytes;
    // Comparing i + 1 keeps each pair inside the view and drops an odd last digit; size() - 1
    // would wrap round on empty input.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        // "e5" gives 14 << 4 = 224, and 5 in the low bits makes 229.
        bytes.push_back(static_cast<std::uint8_t>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
    }
    return bytes;
}

}  // namespace Velmora::Test
