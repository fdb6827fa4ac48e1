/*
 * Wraps libsodium's random, hashing and Base64 calls so that callers handle only strings. Digests
 * and decoded data are raw bytes in a std::string: they may contain zeros, so go by size() and not
 * by a closing zero.
 */
#include "platform/Secrets.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace tov::platform
{
namespace
{

constexpr int UrlSafe = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* WritableBytes(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

} // namespace

std::string RandomHex(size_t byteCount)
{
    // A repeated call returns 1, so only a negative value is an error.
    if (sodium_init() < 0)
        throw std::runtime_error("the system has no source of random numbers");
    std::vector<unsigned char> bytes(byteCount);
    randombytes_buf(bytes.data(), bytes.size());
    // Two digits a byte and the closing zero: 32 bytes need 65 characters.
    std::vector<char> digits(2 * byteCount + 1);
    return sodium_bin2hex(digits.data(), digits.size(), bytes.data(), bytes.size());
}

std::string Sha256(std::string_view bytes)
{
    std::string digest(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(WritableBytes(digest), Bytes(bytes), bytes.size());
    return digest;
}

std::string ToBase64Url(std::string_view bytes)
{
    std::vector<char> text(sodium_base64_encoded_len(bytes.size(), UrlSafe));
    return sodium_bin2base64(text.data(), text.size(), Bytes(bytes), bytes.size(), UrlSafe);
}

std::optional<std::string> FromBase64Url(std::string_view text)
{
    // Four characters decode to three bytes, so the text's own length is always room enough.
    std::string bytes(text.size(), '\0');
    size_t size = 0;
    // With nothing to ignore and no end pointer, one character outside the alphabet, even padding,
    // fails the whole text.
    if (sodium_base642bin(WritableBytes(bytes), bytes.size(), text.data(), text.size(), nullptr, &size, nullptr,
                          UrlSafe) != 0)
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

} // namespace tov::platform
