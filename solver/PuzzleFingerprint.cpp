/*
 * Spells the container and the block sizes out as text, one line each in id order, and hashes that
 * text into a name of fixed length.
 */
#include "PuzzleFingerprint.h"

#include <cstdint>
#include <cstdio>

namespace {

// 64-bit FNV-1a: no cryptography is wanted, only that an accidental mix-up
// of puzzles cannot pass.
std::uint64_t fnv1a(const std::string& text)
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const unsigned char byte : text) {
        hash = (hash ^ byte) * 0x100000001b3u;
    }
    return hash;
}

std::string sizeText(const BlockSize& size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height) + "x" + std::to_string(size.depth);
}

} // namespace

std::string puzzleFingerprint(const Puzzle& puzzle)
{
    std::string canonical = "container " + sizeText(puzzle.container) + "\n";
    for (const BlockSize& block : puzzle.blocks) {
        canonical += "block " + sizeText(block) + "\n";
    }
    // Sixteen hexadecimal digits for the 64 bits, and the closing null; the zero padding keeps
    // small hashes at the same length.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a(canonical)));
    return std::string("fnv1a64:") + hex;
}
