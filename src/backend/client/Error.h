#pragma once

#include <stdexcept>
#include <string>

namespace tov::backend
{

// Why the backend did not do what was asked. The values are the matching HTTP statuses.
enum class ErrorCode
{
    Unreachable = 0,
    Invalid = 400,
    Unauthenticated = 401,
    Denied = 403,
    NotFound = 404,
    Conflict = 409,
    // The world has been restored from an earlier copy since the client last saw it.
    Gone = 410,
    TooLarge = 413,
    TooManyRequests = 429,
    Storage = 500,
    Unavailable = 503,
};

// What a failed backend task throws at whoever awaits it.
class Error : public std::runtime_error
{
public:
    Error(ErrorCode code, const std::string& message) : std::runtime_error(message), _code(code) {}

    ErrorCode Code() const { return _code; }

private:
    ErrorCode _code;
};

// The two account errors that the game tells apart by their text.
inline constexpr const char* BadEmailMessage = "The email address is badly formatted.";
inline constexpr const char* EmailInUseMessage = "The email address is already in use by another account.";

} // namespace tov::backend
