/*
 * Enciphers and deciphers byte strings with nettle's DES in CBC mode, adding and stripping the
 * PKCS7 padding itself because nettle's CBC calls take whole blocks only. The one-shot functions
 * check the key and IV sizes, then run a streaming object through one Update and one Final, so
 * both forms share one path. Each streaming object keeps its key schedule, a chain block and a
 * pending buffer: Update moves whole blocks from that buffer through the cipher, and Final settles
 * what remains.
 */
#include "platform/cipher.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include <algorithm>

namespace {
constexpr std::size_t kBlock = DES_BLOCK_SIZE;

// nettle reports weak keys but still schedules them; the data only needs to round-trip, so they are used too.
des_ctx Schedule(const DesBlock& key)
{
    des_ctx context{};
    des_set_key(&context, key.data());
    return context;
}

// nettle writes the last cipher block back into chain, so consecutive calls continue one CBC
// stream. The length must be a multiple of 8; zero leaves chain as it was.
void EncryptBlocks(const des_ctx& context, DesBlock& chain, const std::uint8_t* source, std::size_t length,
                   std::uint8_t* target)
{
    cbc_encrypt(&context, reinterpret_cast<nettle_cipher_func*>(des_encrypt), kBlock, chain.data(), length, target,
                source);
}

// Here chain ends up holding the last cipher text block read, which the next call needs to recover
// its first plain block.
void DecryptBlocks(const des_ctx& context, DesBlock& chain, const std::uint8_t* source, std::size_t length,
                   std::uint8_t* target)
{
    cbc_decrypt(&context, reinterpret_cast<nettle_cipher_func*>(des_decrypt), kBlock, chain.data(), length, target,
                source);
}

// PKCS7: the last byte n is 1..8 and the last n bytes all equal n.
std::optional<std::size_t> PaddingLength(ByteView lastBlock)
{
    const std::uint8_t count = lastBlock.back();
    if (count == 0 || count > kBlock) return std::nullopt;
    // A count of 3 checks indexes 5, 6 and 7; a count of 8 checks the whole block.
    for (std::size_t i = kBlock - count; i < kBlock; ++i)
        if (lastBlock[i] != count) return std::nullopt;
    return count;
}
}  // namespace

std::optional<DesBlock> ToDesBlock(ByteView bytes)
{
    if (bytes.size() != kBlock) return std::nullopt;
    DesBlock block{};
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}

struct DesCbcEncryptor::State {
    des_ctx context;
    DesBlock chain;
    Bytes pending;   // fewer than 8 bytes not yet enciphered
};

DesCbcEncryptor::DesCbcEncryptor(const DesBlock& key, const DesBlock& iv)
    : state(std::make_unique<State>(State{Schedule(key), iv, {}}))
{
}

DesCbcEncryptor::~DesCbcEncryptor() = default;

Bytes DesCbcEncryptor::Update(ByteView plain)
{
    Bytes& pending = state->pending;
    pending.insert(pending.end(), plain.begin(), plain.end());
    // Rounds down to whole blocks: 21 pending bytes give 16 to encipher now and leave 5 for later.
    const std::size_t whole = pending.size() / kBlock * kBlock;
    Bytes out(whole);
    EncryptBlocks(state->context, state->chain, pending.data(), whole, out.data());
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(whole));
    return out;
}

Bytes DesCbcEncryptor::Final()
{
    Bytes& pending = state->pending;
    // Update leaves 0 to 7 bytes, so this is 1 to 8. Five pending bytes gain three bytes of value
    // 3; an empty buffer gains a full block of eights, so there is padding to strip even when the
    // plain text fills its blocks exactly.
    const std::size_t padding = kBlock - pending.size();
    pending.insert(pending.end(), padding, static_cast<std::uint8_t>(padding));
    Bytes out(kBlock);
    EncryptBlocks(state->context, state->chain, pending.data(), kBlock, out.data());
    pending.clear();
    return out;
}

struct DesCbcDecryptor::State {
    des_ctx context;
    DesBlock chain;
    Bytes pending;   // cipher text not yet deciphered: a partial block, or the last whole block held back
};

DesCbcDecryptor::DesCbcDecryptor(const DesBlock& key, const DesBlock& iv)
    : state(std::make_unique<State>(State{Schedule(key), iv, {}}))
{
}

DesCbcDecryptor::~DesCbcDecryptor() = default;

Bytes DesCbcDecryptor::Update(ByteView cipherText)
{
    Bytes& pending = state->pending;
    pending.insert(pending.end(), cipherText.begin(), cipherText.end());
    if (pending.size() <= kBlock) return {};
    // With 16 bytes pending, 8 are deciphered and 8 held back; with 17, 16 are deciphered and 1 is
    // held back.
    const std::size_t whole = (pending.size() - 1) / kBlock * kBlock;   // keep at least one byte back
    Bytes out(whole);
    DecryptBlocks(state->context, state->chain, pending.data(), whole, out.data());
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(whole));
    return out;
}

CipherResult DesCbcDecryptor::Final()
{
    Bytes& pending = state->pending;
    // Update leaves 1 to 8 bytes once any input has come, and exactly 8 only if the total length
    // was a multiple of 8.
    if (pending.size() != kBlock) {
        return {std::nullopt, pending.empty() ? "the cipher text is empty"
                                              : "the cipher text is not a whole number of 8-byte blocks"};
    }
    Bytes out(kBlock);
    DecryptBlocks(state->context, state->chain, pending.data(), kBlock, out.data());
    pending.clear();
    const std::optional<std::size_t> padding = PaddingLength(out);
    if (!padding) return {std::nullopt, "the padding is invalid (wrong key or IV, or damaged data)"};
    out.resize(kBlock - *padding);
    return {std::move(out), {}};
}

namespace DesCbc {
CipherResult Encrypt(ByteView plain, ByteView key, ByteView iv)
{
    const std::optional<DesBlock> keyBlock = ToDesBlock(key);
    const std::optional<DesBlock> ivBlock = ToDesBlock(iv);
    if (!keyBlock || !ivBlock) return {std::nullopt, "a DES key and IV are 8 bytes each"};
    DesCbcEncryptor encryptor(*keyBlock, *ivBlock);
    Bytes out = encryptor.Update(plain);
    const Bytes last = encryptor.Final();
    out.insert(out.end(), last.begin(), last.end());
    return {std::move(out), {}};
}

CipherResult Decrypt(ByteView cipherText, ByteView key, ByteView iv)
{
    const std::optional<DesBlock> keyBlock = ToDesBlock(key);
    const std::optional<DesBlock> ivBlock = ToDesBlock(iv);
    if (!keyBlock || !ivBlock) return {std::nullopt, "a DES key and IV are 8 bytes each"};
    DesCbcDecryptor decryptor(*keyBlock, *ivBlock);
    Bytes out = decryptor.Update(cipherText);
    CipherResult last = decryptor.Final();
    // Blocks already deciphered into out are dropped here, so the caller gets the whole plain text
    // or an error, not a part.
    if (!last.value) return last;
    out.insert(out.end(), last.value->begin(), last.value->end());
    return {std::move(out), {}};
}
}  // namespace DesCbc
