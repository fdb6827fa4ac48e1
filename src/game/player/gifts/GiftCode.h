#pragma once

#include "core/Value.h"

namespace tov
{
// What a gift code pays.
struct GiftReward
{
    explicit GiftReward(const Value& record = {});

    // As the reward service takes it, without what is zero or blank.
    Value::Map Dico() const;

    int Seeds = 0;
    int Tickets = 0;
    int CommonOrb = 0;
    int RareOrb = 0;
    int Xp = 0;
    // Item ids, separated by commas.
    std::string Props;
};

// One record of the community's "GiftCodes".
struct GiftCode
{
    enum class Verdict
    {
        Valid,
        Invalid,
        Expired,
        Used
    };

    // Dates are UTC, as "2027-03-10" or "10/03/2027", with an optional "18:30:00". Throws a ValueError for an
    // unreadable date or amount.
    GiftCode(std::string id, const Value& record);

    Verdict Judge(const std::string& playerId, std::int64_t nowMillis) const;

    std::string Id;
    std::vector<std::string> RedeemedPlayers;
    // Empty for everybody.
    std::vector<std::string> AuthorizedPlayers;
    std::optional<std::int64_t> StartDate;
    std::optional<std::int64_t> EndDate;
    // The uses that are left, if they are limited.
    std::optional<int> Amount;
    GiftReward Reward;
};
} // namespace tov
