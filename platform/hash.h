// platform/hash.h: a 32-bit text hash that is the same on every machine, build and run, and SHA-256 over bytes
// (whole, or fed piece by piece as they arrive). Names and ids that are stored or sent are derived from the
// 32-bit hash, so its values must never change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/bytes.h"

// FNV-1a over the UTF-16 code units of the text (each unit folded in whole, not byte by byte). Invalid UTF-8
// counts as U+FFFD per bad byte sequence; code points above U+FFFF count as their two surrogates.
std::uint32_t StableHash32(std::string_view utf8);
std::uint32_t StableHash32(std::u16string_view utf16);

// SHA-256 of the bytes in lower-case hex.
std::string Sha256Hex(ByteView bytes);

// SHA-256 of bytes given in pieces: the same digest as Sha256Hex of all of them at once. One thread at a time.
class Sha256Stream {
public:
    Sha256Stream();
    ~Sha256Stream();
    Sha256Stream(const Sha256Stream&) = delete;
    Sha256Stream& operator=(const Sha256Stream&) = delete;

    void Update(ByteView bytes);
    void Update(std::string_view bytes) { Update(AsByteView(bytes)); }
    std::uint64_t byteCount() const { return count; }
    // The digest of everything so far in lower-case hex; the stream starts again empty.
    std::string FinishHex();

private:
    struct Context;
    std::unique_ptr<Context> context;
    std::uint64_t count = 0;
};
