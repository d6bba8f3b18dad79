// The four character encodings of the algorithm variants, and the compile-time
// conversion of the UTF-8 text written in the sources (table strings, literals,
// group members) into each of them.
#ifndef VUVEREV_ENGINE_ENCODING_H
#define VUVEREV_ENGINE_ENCODING_H

#include <array>
#include <cstddef>

#include <vuverev/api.h>
#ifdef VUVEREV_COLLECT_STRINGS
#include "engine/collect.h"
#endif

namespace vk {

// Decodes the UTF-8 character at s[i] (well-formed source text, at most three
// bytes) and advances i.
constexpr char32_t next_code_point(const char *s, std::size_t &i) {
    auto b = [&](std::size_t k) { return char32_t(static_cast<unsigned char>(s[k])); };
    char32_t b0 = b(i);
    if (b0 < 0x80) {
        i += 1;
        return b0;
    }
    if (b0 < 0xC0) throw "stray UTF-8 continuation byte in source text";
    if (b0 < 0xE0) {
        i += 2;
        return (b0 & 0x1F) << 6 | (b(i - 1) & 0x3F);
    }
    if (b0 < 0xF0) {
        i += 3;
        return (b0 & 0x0F) << 12 | (b(i - 2) & 0x3F) << 6 | (b(i - 1) & 0x3F);
    }
    throw "characters beyond U+FFFF are not used in source text";
}

// A single-byte encoding maps the code points of its upper half through a
// table of 128 entries (bytes 0x80..0xFF); the lower half is ASCII.
template <const std::array<char16_t, 128> &Upper>
struct SingleByte {
    static constexpr bool utf8 = false;
    static constexpr int byte_of(char32_t cp) {
        if (cp < 0x80) return int(cp);
        for (int k = 0; k < 128; k++)
            if (Upper[std::size_t(k)] == cp) return 0x80 + k;
        throw "character not representable in this variant's encoding";
    }
};

constexpr std::array<char16_t, 128> latin1_upper = [] {
    std::array<char16_t, 128> t{};
    for (int k = 0; k < 128; k++) t[std::size_t(k)] = char16_t(0x80 + k);
    return t;
}();

// ISO-8859-2 bytes 0x80..0xFF as code points.
constexpr std::array<char16_t, 128> latin2_upper = [] {
    std::array<char16_t, 128> t{};
    for (int k = 0; k < 32; k++) t[std::size_t(k)] = char16_t(0x80 + k);
    constexpr char16_t high[96] = {
        0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7,  // A0
        0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B,  // A8
        0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,  // B0
        0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C,  // B8
        0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
        0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
        0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
        0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
        0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
        0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
        0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
        0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
    };
    for (int k = 0; k < 96; k++) t[std::size_t(32 + k)] = high[k];
    return t;
}();

// KOI8-R bytes 0x80..0xFF as code points.
constexpr std::array<char16_t, 128> koi8r_upper = {
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524,  // 80
    0x252C, 0x2534, 0x253C, 0x2580, 0x2584, 0x2588, 0x258C, 0x2590,  // 88
    0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248,  // 90
    0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7,  // 98
    0x2550, 0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556,  // A0
    0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E,  // A8
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565,  // B0
    0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9,  // B8
    0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433,  // C0
    0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E,  // C8
    0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432,  // D0
    0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A,  // D8
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413,  // E0
    0x0425, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E,  // E8
    0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412,  // F0
    0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A,  // F8
};

namespace encoding {
using ISO_8859_1 = SingleByte<latin1_upper>;
using ISO_8859_2 = SingleByte<latin2_upper>;
using KOI8_R = SingleByte<koi8r_upper>;
struct UTF_8 {
    static constexpr bool utf8 = true;
};
}  // namespace encoding

#ifdef VUVEREV_COLLECT_STRINGS
template <>
inline const char *collect::encoding_name<encoding::ISO_8859_1>() { return "ISO_8859_1"; }
template <>
inline const char *collect::encoding_name<encoding::ISO_8859_2>() { return "ISO_8859_2"; }
template <>
inline const char *collect::encoding_name<encoding::KOI8_R>() { return "KOI8_R"; }
template <>
inline const char *collect::encoding_name<encoding::UTF_8>() { return "UTF_8"; }
#endif

// Number of bytes the UTF-8 source text s (n bytes) takes in encoding E.
template <class E>
constexpr int encoded_size(const char *s, std::size_t n) {
    if constexpr (E::utf8) {
        return int(n);
    } else {
        int size = 0;
        for (std::size_t i = 0; i < n; size++) next_code_point(s, i);
        return size;
    }
}

// Writes the UTF-8 source text s (n bytes) in encoding E to out; returns the size.
template <class E>
constexpr int encode(const char *s, std::size_t n, symbol *out) {
    if constexpr (E::utf8) {
        for (std::size_t i = 0; i < n; i++) out[i] = static_cast<symbol>(s[i]);
        return int(n);
    } else {
        int size = 0;
        for (std::size_t i = 0; i < n;) out[size++] = symbol(E::byte_of(next_code_point(s, i)));
        return size;
    }
}

// The value a group test sees for code point cp in encoding E: the code point
// itself in UTF-8, the byte in a single-byte encoding.
template <class E>
constexpr int group_value(char32_t cp) {
    if constexpr (E::utf8) {
        return int(cp);
    } else {
        return E::byte_of(cp);
    }
}

// Text of N - 1 bytes, usable as a template argument.
template <std::size_t N>
struct FixedString {
    char chars[N]{};
    constexpr FixedString(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; i++) chars[i] = s[i];
    }
    static constexpr std::size_t size = N - 1;
};

// A literal of the algorithm source, converted to encoding E at compile time.
template <class E, FixedString S>
struct Encoded {
    static constexpr int size = encoded_size<E>(S.chars, S.size);
    static constexpr std::array<symbol, std::size_t(size) + 1> build() {
        std::array<symbol, std::size_t(size) + 1> out{};
        encode<E>(S.chars, S.size, out.data());
        return out;
    }
#ifdef VUVEREV_COLLECT_STRINGS
    static inline const std::array<symbol, std::size_t(size) + 1> bytes =
        collect::noted_literal<E>(build(), size);
#else
    static constexpr std::array<symbol, std::size_t(size) + 1> bytes = build();
#endif
};

// `"lös"_s` names the literal "lös"; a routine's literal operations encode it
// for their variant.
template <FixedString S>
struct Literal {};

namespace literals {
template <FixedString S>
constexpr Literal<S> operator""_s() {
    return {};
}
}  // namespace literals

}  // namespace vk

#endif
