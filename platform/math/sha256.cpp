/*
 * Computes SHA-256 digests with nettle and returns them as lowercase hex, from one buffer at once
 * or from data fed in pieces. Both routes end in the same digest step, and a stream can take its
 * next message after that.
 */
#include <array>
#include <cstdio>

#include <nettle/sha2.h>

#include "platform/hash.h"

struct Sha256Stream::Context {
    sha256_ctx state{};
};

namespace {
std::string Sha256DigestHex(sha256_ctx& state)
{
    std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
    sha256_digest(&state, digest.size(), digest.data());
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (std::uint8_t byte : digest) {
        // Room for two digits and the terminating zero; byte 10 becomes 0a.
        std::array<char, 3> pair{};
        std::snprintf(pair.data(), pair.size(), "%02x", byte);
        hex += pair.data();
    }
    return hex;
}
}  // namespace

std::string Sha256Hex(ByteView bytes)
{
    sha256_ctx state;
    sha256_init(&state);
    sha256_update(&state, bytes.size(), bytes.data());
    return Sha256DigestHex(state);
}

Sha256Stream::Sha256Stream() : context(std::make_unique<Context>())
{
    sha256_init(&context->state);
}

// Defined here because unique_ptr needs the complete Context to delete it.
Sha256Stream::~Sha256Stream() = default;

void Sha256Stream::Update(ByteView bytes)
{
    sha256_update(&context->state, bytes.size(), bytes.data());
    count += bytes.size();
}

std::string Sha256Stream::FinishHex()
{
    count = 0;
    return Sha256DigestHex(context->state);   // nettle starts the context again
}
