// platform/cipher.h: DES in CBC mode with PKCS7 padding, for the save files and the protected preference
// store. This is obfuscation of the player's data on the player's own device, not protection against anyone:
// the key and the IV come from settings and never from source, tests or logs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/bytes.h"

using DesBlock = std::array<std::uint8_t, 8>;   // a DES key or IV

// Exactly 8 bytes make a block; anything else is refused.
std::optional<DesBlock> ToDesBlock(ByteView bytes);

struct CipherResult {
    std::optional<Bytes> value;
    std::string error;
};

namespace DesCbc {
// A key or IV that is not 8 bytes long is an error; Decrypt also reports a length that is not a whole number of
// blocks and padding that does not check out (the usual sign of a wrong key or IV).
CipherResult Encrypt(ByteView plain, ByteView key, ByteView iv);
CipherResult Decrypt(ByteView cipherText, ByteView key, ByteView iv);
}  // namespace DesCbc

// Streaming forms: Update as often as the data arrives, then Final once. The concatenation of what they return
// equals the one-shot result.
class DesCbcEncryptor {
public:
    DesCbcEncryptor(const DesBlock& key, const DesBlock& iv);
    ~DesCbcEncryptor();
    DesCbcEncryptor(const DesCbcEncryptor&) = delete;
    DesCbcEncryptor& operator=(const DesCbcEncryptor&) = delete;

    Bytes Update(ByteView plain);
    Bytes Final();   // the padded last block; the encryptor is spent afterwards

private:
    struct State;
    std::unique_ptr<State> state;
};

class DesCbcDecryptor {
public:
    DesCbcDecryptor(const DesBlock& key, const DesBlock& iv);
    ~DesCbcDecryptor();
    DesCbcDecryptor(const DesCbcDecryptor&) = delete;
    DesCbcDecryptor& operator=(const DesCbcDecryptor&) = delete;

    // Holds back the last whole block until Final, since only then is it known to carry the padding.
    Bytes Update(ByteView cipherText);
    CipherResult Final();   // the rest without its padding, or why the cipher text is not valid

private:
    struct State;
    std::unique_ptr<State> state;
};
