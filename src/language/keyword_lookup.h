// The keyword look-up itself, inline for the tokenizer's inner loop: a word in, the index of
// the keyword it spells (ignoring ASCII case) in the current dialect's table out, 0 when it
// is none. The hash index it reads is built by BuildKeyWordsForDialect.
#pragma once

#include "language/analysis_state.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace sprucer::bab {

// Entries are unique (the file is strictly ascending), so an exact-match hash look-up finds
// the same index the binary search over the sorted table would.

// Bytes of p as one number; the caller keeps [p, p + sizeof(T)) inside its text.
template <typename T> T Load(const char* p) {
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
}

// Mixes the length with the first two and the last two characters (one character for a
// word of one), bit 5 cleared so that a word hashes as its upper case does: a look-up needs
// no upper-cased copy and no pass over the whole word, and the keyword comparison settles
// what the sampled characters do not.
inline constexpr std::uint64_t kHashPrime = 0x9E3779B97F4A7C15U;
inline constexpr unsigned kCaseFold = 0xDFU;
inline constexpr std::uint64_t kCaseFold4 = 0xDFDFDFDFU;

inline std::uint32_t HashWord(std::string_view w) {
    const std::size_t n = w.size();
    const std::uint64_t ends =
        n >= 2 ? (Load<std::uint16_t>(w.data()) |
                  std::uint64_t{Load<std::uint16_t>(w.data() + n - 2)} << 16U) &
                     kCaseFold4
               : static_cast<unsigned char>(w[0]) & kCaseFold;
    const std::uint64_t sample = ends << 32U | (n & 0xFFFFFFFFU);
    return static_cast<std::uint32_t>((sample * kHashPrime) >> 32U);
}

// The first slot of a hash: its top bits, which the multiplication mixes best.
inline std::size_t FirstSlot(std::uint32_t hash, unsigned shift) {
    return static_cast<std::size_t>(static_cast<std::uint64_t>(hash) >> shift);
}

template <typename T> bool SameFolded(const char* word, const char* text, const char* fold) {
    return (Load<T>(word) & Load<T>(fold)) == Load<T>(text);
}

// Whether word equals the n-byte keyword text ignoring ASCII case (as bab::EqualsUpper), n
// the size of word. Reads stay within the word: the last piece of a word longer than one
// step overlaps the one before it.
inline bool SameKeyWord(const char* word, const char* text, const char* fold, std::size_t n) {
    if (n >= 8) {
        std::size_t i = 0;
        for (; i + 8 < n; i += 8) {
            if (!SameFolded<std::uint64_t>(word + i, text + i, fold + i)) {
                return false;
            }
        }
        return SameFolded<std::uint64_t>(word + n - 8, text + n - 8, fold + n - 8);
    }
    if (n >= 4) {
        return SameFolded<std::uint32_t>(word, text, fold) &&
               SameFolded<std::uint32_t>(word + n - 4, text + n - 4, fold + n - 4);
    }
    if (n >= 2) {
        return SameFolded<std::uint16_t>(word, text, fold) &&
               SameFolded<std::uint16_t>(word + n - 2, text + n - 2, fold + n - 2);
    }
    return SameFolded<std::uint8_t>(word, text, fold);
}

// The bytes a keyword or its mask takes in keyWordText: its size rounded up to whole steps of
// eight, the padding 0 in both, so that a word can be compared eight bytes at a time.
inline std::size_t PaddedSize(std::size_t n) {
    return (n + 7) & ~std::size_t{7};
}

// SameKeyWord for a word that may be read up to PaddedSize(n) bytes from its start: the
// mask's padding clears the bytes past the word, so every step is one whole comparison.
inline bool SameKeyWordPadded(const char* word, const char* text, const char* fold,
                              std::size_t n) {
    for (std::size_t i = 0;; i += 8) {
        if (!SameFolded<std::uint64_t>(word + i, text + i, fold + i)) {
            return false;
        }
        if (i + 8 >= n) {
            return true;
        }
    }
}

// The index of word in the current dialect's table, 0 when it is not a keyword. With
// padded, word may be read up to PaddedSize(word.size()) bytes from its start (a word in
// BabText(), which keeps bytes readable past every text's end).
template <bool Padded = false>
inline std::int16_t FindKeyWord(const State& s, std::string_view word) {
    // No keyword is longer than the longest entry, so longer words need no look-up; the
    // longest is 0 while there are no slots, and an empty word wraps round to the largest
    // size.
    if (word.size() - 1 >= s.keyWordMaxLength) {
        return 0;
    }
    const std::uint32_t hash = HashWord(word);
    for (const State::KeyWordSlot* slot = s.keyWordSlots.data() + FirstSlot(hash, s.keyWordSlotShift);
         slot->index != 0; ++slot) {
        // Only an equal hash makes the keyword itself worth reading.
        if (slot->hash == hash && slot->size == word.size()) {
            const char* const text = s.keyWordText.data() + slot->text;
            const char* const fold = text + PaddedSize(word.size());
            if (Padded ? SameKeyWordPadded(word.data(), text, fold, word.size())
                       : SameKeyWord(word.data(), text, fold, word.size())) {
                return slot->index;
            }
        }
    }
    return 0;
}

} // namespace sprucer::bab
