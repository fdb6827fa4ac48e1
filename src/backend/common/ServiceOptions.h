#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tov::backend
{

// Whose ID tokens count as a Google sign-in.
struct GoogleOptions
{
    // The audience that a token must name. Empty turns Google sign-in off.
    std::string clientId;
    std::string issuer = "https://accounts.google.com";
    std::string keysUrl = "https://www.googleapis.com/oauth2/v3/certs";
    // Asked, with the access token, for the name and address when an ID token lacks them.
    std::string userInfoUrl = "https://openidconnect.googleapis.com/v1/userinfo";
};

// How password-reset mail leaves.
struct MailOptions
{
    // "smtps://host" or "smtp://host:587". Empty writes each mail to the outbox folder instead.
    std::string smtpUrl;
    std::string user;
    std::string password;
    std::string from = "tovaria@localhost";
};

// What the backend is made from, embedded or served.
struct ServiceOptions
{
    // Holds the database, "world.db", and the folder "outbox". Created when missing.
    std::filesystem::path folder;
    // A PostgreSQL address ("postgresql://host/name"), to keep the world there in place of "world.db".
    std::string database = {};
    // The baked data.json, installed under each environment whenever it differs from the last one installed.
    std::filesystem::path gameData;
    // The folder of stored files.
    std::filesystem::path files;
    std::vector<std::string> environments = {"QVY_prod"};
    GoogleOptions google;
    MailOptions mail;

    // The limits that keep one player from spoiling the shared world. See docs/hosting.md.
    // A refresh token that has not been used for this long no longer signs in.
    int64_t refreshIdleMilliseconds = int64_t{180} * 24 * 3'600'000;
    // New accounts from one network address in a minute; 0 for no limit.
    int64_t signUpsPerMinute = 30;
    // New accounts from one network address in a day; 0 for no limit. Well above a school's whole intake on one day
    // behind one address, and it holds what one address can add to the disk to about 2 GiB a day.
    int64_t signUpsPerDay = 500;
    // The most that one player's record may hold, in bytes as the store weighs it.
    int64_t recordBytes = int64_t{4} << 20;
    // The most that one feedback may hold, weighed the same way, and how many one player may send in a day.
    int64_t feedbackBytes = int64_t{8} << 10;
    int64_t feedbacksPerDay = 20;
    // How many feedbacks of one player are kept at all; 0 for no limit.
    int64_t feedbacksPerAccount = 100;
    // The sign-ins that one account keeps at once: a new one ends the one used least recently.
    int64_t signInsPerAccount = 20;
    // The database connections that one account keeps open at once: a further one ends the oldest.
    int64_t sessionsPerAccount = 10;
    // The write receipts that one account keeps, one for each run of the game that wrote: the first write of a further
    // one ends the receipt written least recently.
    int64_t receiptsPerAccount = 64;
    // The devices whose record may name one account; 0 for no limit.
    int64_t devicesPerAccount = 8;
    // The match rooms that one player keeps: opening a further one ends the oldest.
    int64_t roomsPerAccount = 8;
    // How long the writes under way wait for PostgreSQL, away or unable to make them durable (as while its synchronous
    // standby is down), before they fail.
    int64_t databaseSeconds = 60;

    // For tests: repeatable user ids and loot, passwords hashed cheaply, commits that do not wait for the disk.
    std::optional<uint64_t> seed;
    bool cheapPasswords = false;
    bool durable = true;
};

} // namespace tov::backend
