/*
 * Wraps libsodium for random bytes, URL-safe Base64, digests, signatures with a shared key, and
 * password hashes. Functions that need the library ready call StartSodium first. Digest returns
 * text, while Sign and SecretBytes return raw bytes that may contain zeros.
 */
#include "backend/common/Crypto.h"

#include "backend/client/Error.h"

#include <sodium.h>

namespace tov::backend
{

namespace
{

constexpr int Base64Variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
// In bytes: 19 << 20 is 19,922,944, or 19 MiB for each hash.
constexpr size_t PasswordMemory = 19 << 20;
constexpr unsigned PasswordPasses = 2;

// Sign checks a key against SigningKeyBytes, but crypto_auth reads crypto_auth_KEYBYTES, so the
// two must agree.
static_assert(SigningKeyBytes == crypto_auth_KEYBYTES);

void StartSodium()
{
    // The static runs the start once, even with several threads. sodium_init returns 1 when
    // already started, so only a negative status is a failure.
    static const int status = sodium_init();
    if (status < 0)
        throw Error(ErrorCode::Unavailable, "The system gives no secure random numbers.");
}

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Buffer(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

} // namespace

std::string SecretBytes(size_t count)
{
    StartSodium();
    std::string bytes(count, '\0');
    randombytes_buf(bytes.data(), count);
    return bytes;
}

uint64_t SecretNumber()
{
    StartSodium();
    uint64_t number = 0;
    randombytes_buf(&number, sizeof number);
    return number;
}

std::string ToBase64(std::string_view bytes)
{
    std::string text(sodium_base64_encoded_len(bytes.size(), Base64Variant), '\0');
    sodium_bin2base64(text.data(), text.size(), Bytes(bytes), bytes.size(), Base64Variant);
    // The encoded length counts a terminating zero, which is dropped here. Three bytes take a
    // buffer of 5 and give 4 characters.
    text.pop_back();
    return text;
}

std::optional<std::string> FromBase64(std::string_view text)
{
    if (text.empty())
        return std::string();
    // Large enough for any input, since four characters decode to at most three bytes.
    std::string bytes(text.size(), '\0');
    size_t length = 0;
    // With no characters to ignore and no end pointer, the whole text must decode, so a stray
    // space or padding gives nullopt.
    if (sodium_base642bin(Buffer(bytes), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          Base64Variant) != 0)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

// An unkeyed hash of 32 bytes, which makes 43 characters of Base64.
std::string Digest(std::string_view bytes)
{
    StartSodium();
    std::string hash(crypto_generichash_BYTES, '\0');
    crypto_generichash(Buffer(hash), hash.size(), Bytes(bytes), bytes.size(), nullptr, 0);
    return ToBase64(hash);
}

std::string Sign(std::string_view message, std::string_view key)
{
    if (key.size() != SigningKeyBytes)
        throw Error(ErrorCode::Storage, "The signing key is damaged.");
    std::string signature(crypto_auth_BYTES, '\0');
    crypto_auth(Buffer(signature), Bytes(message), message.size(), Bytes(key));
    return signature;
}

bool IsSignedBy(std::string_view message, std::string_view signature, std::string_view key)
{
    const std::string expected = Sign(message, key);
    // The sizes are compared first because sodium_memcmp reads the full expected length from both.
    // It takes the same time wherever the bytes differ.
    return signature.size() == expected.size() &&
           sodium_memcmp(signature.data(), expected.data(), expected.size()) == 0;
}

std::string HashPassword(std::string_view password, bool cheap)
{
    StartSodium();
    char hash[crypto_pwhash_STRBYTES];
    // `cheap` takes the library's lowest cost. The hash text records its own salt and cost, so
    // MatchesPassword checks either kind without being told which.
    const unsigned passes = cheap ? crypto_pwhash_OPSLIMIT_MIN : PasswordPasses;
    const size_t memory = cheap ? crypto_pwhash_MEMLIMIT_MIN : PasswordMemory;
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), passes, memory, crypto_pwhash_ALG_ARGON2ID13) !=
        0)
        throw Error(ErrorCode::Unavailable, "There is not enough memory to check a password.");
    return hash;
}

bool MatchesPassword(std::string_view password, const std::string& hash)
{
    StartSodium();
    // A hash that cannot be parsed counts as no match, not as an error.
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

} // namespace tov::backend
