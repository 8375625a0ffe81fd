/*
 * Turns each key and value into base64 of DES-CBC cipher text and keeps the pairs as plain strings
 * in a Prefs store. A setter seals the key to find the entry and seals the value together with its
 * type and key; a getter seals the key again, fetches the string and opens it. Sealing must
 * therefore give the same output for the same input, or no entry would be found again. Whatever
 * fails to open or parse reads as the caller's default.
 */
#include <charconv>
#include <cmath>

#include "platform/encoding.h"
#include "platform/prefs.h"

namespace {
// Accepts a number only if it fills the whole text: "12x", "+5" and the empty text are refused,
// and so is "3000000000" for a 32-bit integer. from_chars ignores the locale, so the decimal sign
// is the same on every machine.
template <class T>
std::optional<T> ParseNumber(std::string_view text)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

bool IsBoolText(const std::optional<std::string>& text)
{
    return text && (*text == "0" || *text == "1");
}

std::string FloatText(float value)
{
    // to_chars writes the shortest text that reads back as the same float, such as "0.1" for 0.1f.
    // That fits easily in 32 characters; no NUL is added, so the length comes from written.ptr.
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    return std::string(text, written.ptr);
}
}  // namespace

std::string PrefsCipher::EncipherKey(std::string_view plainKey) const
{
    // The letter 'k' is used by no value form, so an enciphered key can never be opened as a
    // value.
    return Seal('k', plainKey, {});
}

// Plain form: type letter, key, NUL, value text. The key inside binds the value to it.
std::string PrefsCipher::Seal(char type, std::string_view plainKey, std::string_view text) const
{
    // For the key "hp" and the int 5 the plain form is the letter i, then hp, a NUL and 5: five
    // bytes in all.
    std::string plain(1, type);
    plain += plainKey;
    plain += '\0';
    plain += text;
    // A new encryptor starts from the same IV on each call, which keeps the result repeatable.
    // Final gives the closing bytes, which must follow those from Update.
    DesCbcEncryptor encryptor(cipherKey, cipherIv);
    Bytes sealed = encryptor.Update(AsByteView(plain));
    const Bytes last = encryptor.Final();
    sealed.insert(sealed.end(), last.begin(), last.end());
    return Encoding::Base64Encode(sealed);
}

PrefsCipher::Opened PrefsCipher::Open(char type, std::string_view plainKey, std::string_view stored) const
{
    const Encoding::BytesDecode decoded = Encoding::Base64Decode(stored);
    if (!decoded.value) return {std::nullopt, "is not base64"};
    const CipherResult opened = DesCbc::Decrypt(*decoded.value, cipherKey, cipherIv);
    if (!opened.value) return {std::nullopt, "does not decipher"};
    const std::string_view plain = AsText(*opened.value);
    // The length test comes first because the later ones index into the text. For the key "hp" at
    // least 4 bytes are needed: the type letter at 0, the key at 1 and 2, the NUL at 3; the value
    // starts at 4 and may be empty.
    if (plain.size() < plainKey.size() + 2 || plain[0] != type || plain.substr(1, plainKey.size()) != plainKey ||
        plain[plainKey.size() + 1] != '\0')
        return {std::nullopt, "belongs to another key or is of another type"};
    return {std::string(plain.substr(plainKey.size() + 2)), {}};
}

std::string PrefsCipher::EncipherInt(std::string_view plainKey, std::int32_t value) const
{
    return Seal('i', plainKey, std::to_string(value));
}

std::string PrefsCipher::EncipherLong(std::string_view plainKey, std::int64_t value) const
{
    return Seal('l', plainKey, std::to_string(value));
}

std::string PrefsCipher::EncipherFloat(std::string_view plainKey, float value) const
{
    return Seal('f', plainKey, FloatText(value));
}

std::string PrefsCipher::EncipherBool(std::string_view plainKey, bool value) const
{
    return Seal('b', plainKey, value ? "1" : "0");
}

std::string PrefsCipher::EncipherString(std::string_view plainKey, std::string_view value) const
{
    return Seal('s', plainKey, value);
}

std::int32_t PrefsCipher::DecipherInt(std::string_view plainKey, std::string_view stored,
                                      std::int32_t defaultValue) const
{
    const std::optional<std::string> text = Open('i', plainKey, stored).text;
    // Two failures end in the default: the form does not open, or its text is no valid 32-bit
    // number.
    return text ? ParseNumber<std::int32_t>(*text).value_or(defaultValue) : defaultValue;
}

std::int64_t PrefsCipher::DecipherLong(std::string_view plainKey, std::string_view stored,
                                       std::int64_t defaultValue) const
{
    const std::optional<std::string> text = Open('l', plainKey, stored).text;
    return text ? ParseNumber<std::int64_t>(*text).value_or(defaultValue) : defaultValue;
}

float PrefsCipher::DecipherFloat(std::string_view plainKey, std::string_view stored, float defaultValue) const
{
    const std::optional<std::string> text = Open('f', plainKey, stored).text;
    return text ? ParseNumber<float>(*text).value_or(defaultValue) : defaultValue;
}

bool PrefsCipher::DecipherBool(std::string_view plainKey, std::string_view stored, bool defaultValue) const
{
    const Opened opened = Open('b', plainKey, stored);
    // Text other than "0" or "1" gives the default instead of counting as false.
    if (!IsBoolText(opened.text)) return defaultValue;
    return *opened.text == "1";
}

std::string PrefsCipher::BoolProblem(std::string_view plainKey, std::string_view stored) const
{
    // Follows the same steps as DecipherBool, so it is empty exactly when that method reads a
    // value; keep the two in step.
    const Opened opened = Open('b', plainKey, stored);
    if (!opened.text) return opened.problem;
    if (!IsBoolText(opened.text)) return "holds neither true nor false";
    return {};
}

std::string PrefsCipher::DecipherString(std::string_view plainKey, std::string_view stored,
                                        std::string_view defaultValue) const
{
    // A stored empty string opens as an empty text and is returned as such; the default is used
    // only when opening fails.
    return Open('s', plainKey, stored).text.value_or(std::string(defaultValue));
}

// The store reads its file during construction, but needs no cipher for that: it sees only
// enciphered strings, so its log messages name keys in that form.
ProtectedPrefs::ProtectedPrefs(std::string filePath, const DesBlock& key, const DesBlock& iv, Logger& log)
    : forms(key, iv), store(std::move(filePath), log)
{
}

// A missing key gives an empty string here, the same as an entry that is not a string; callers
// that must tell a missing key apart ask HasKey.
std::string ProtectedPrefs::Stored(std::string_view key) const { return store.GetString(forms.EncipherKey(key)); }

std::int32_t ProtectedPrefs::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    return forms.DecipherInt(key, Stored(key), defaultValue);
}

std::int64_t ProtectedPrefs::GetLong(std::string_view key, std::int64_t defaultValue) const
{
    return forms.DecipherLong(key, Stored(key), defaultValue);
}

float ProtectedPrefs::GetFloat(std::string_view key, float defaultValue) const
{
    return forms.DecipherFloat(key, Stored(key), defaultValue);
}

bool ProtectedPrefs::GetBool(std::string_view key, bool defaultValue) const
{
    return forms.DecipherBool(key, Stored(key), defaultValue);
}

std::string ProtectedPrefs::GetString(std::string_view key, std::string_view defaultValue) const
{
    return forms.DecipherString(key, Stored(key), defaultValue);
}

void ProtectedPrefs::SetInt(std::string_view key, std::int32_t value)
{
    // The key's form does not depend on the value's type, so setting a float under the same key
    // later replaces this int, and GetInt then gives its default. Setting an equal value again
    // yields the same string, which the store does not count as a change.
    store.SetString(forms.EncipherKey(key), forms.EncipherInt(key, value));
}

void ProtectedPrefs::SetLong(std::string_view key, std::int64_t value)
{
    store.SetString(forms.EncipherKey(key), forms.EncipherLong(key, value));
}

void ProtectedPrefs::SetFloat(std::string_view key, float value)
{
    store.SetString(forms.EncipherKey(key), forms.EncipherFloat(key, value));
}

void ProtectedPrefs::SetBool(std::string_view key, bool value)
{
    store.SetString(forms.EncipherKey(key), forms.EncipherBool(key, value));
}

void ProtectedPrefs::SetString(std::string_view key, std::string_view value)
{
    store.SetString(forms.EncipherKey(key), forms.EncipherString(key, value));
}

bool ProtectedPrefs::HasKey(std::string_view key) const { return store.HasKey(forms.EncipherKey(key)); }

std::string ProtectedPrefs::BoolProblem(std::string_view key) const
{
    // Without this check a missing key would be reported as a damaged value.
    if (!HasKey(key)) return {};
    return forms.BoolProblem(key, Stored(key));
}

void ProtectedPrefs::DeleteKey(std::string_view key) { store.DeleteKey(forms.EncipherKey(key)); }
