/*
 * Turns a database record into a gift code and decides whether a player may use it at a given
 * moment. The constructor reads the record once, so Judge works on that copy and changes nothing.
 * Dico gives the reward back as a map.
 */
#include "game/player/gifts/GiftCode.h"

#include "core/Clock.h"
#include "core/Text.h"

namespace tov
{
namespace
{
std::vector<std::string> KeysOf(const Value& record)
{
    std::vector<std::string> keys;
    for (const auto& [key, child] : record.Children())
        keys.push_back(key);
    return keys;
}

int CountOf(const Value& value)
{
    return value.Exists() ? value.ToInt() : 0;
}

std::optional<std::int64_t> MomentOf(const Value& value)
{
    // A null date leaves that side open, while an unreadable one throws, so a typing mistake does
    // not make a code without end.
    if (value.IsNull())
        return std::nullopt;
    const std::optional<Date> date = Date::Parse(value.Text());
    if (!date)
        throw ValueError("Not a date: " + value.Text());
    return date->AsUtc();
}

bool Holds(const std::vector<std::string>& ids, const std::string& id)
{
    return std::ranges::find(ids, id) != ids.end();
}
} // namespace

GiftReward::GiftReward(const Value& record)
    : Seeds(CountOf(record["seeds"])), Tickets(CountOf(record["tickets"])), CommonOrb(CountOf(record["orbCommune"])),
      RareOrb(CountOf(record["orbRare"])), Xp(CountOf(record["xp"])), Props(text::Join(KeysOf(record["props"]), ","))
{
}

Value::Map GiftReward::Dico() const
{
    Value::Map rewards{
        {"seeds", Seeds}, {"tickets", Tickets}, {"orbCommune", CommonOrb}, {"orbRare", RareOrb}, {"xp", Xp}};
    // 50 seeds and 0 tickets leave only the seeds. Props joins afterwards, as this filter reads
    // numbers.
    std::erase_if(rewards, [](const auto& reward) { return reward.second.AsInt() <= 0; });
    if (!text::Trim(Props).empty())
        rewards["props"] = Props;
    return rewards;
}

GiftCode::GiftCode(std::string id, const Value& record)
    : Id(std::move(id)), RedeemedPlayers(KeysOf(record["RedeemedPlayers"])),
      AuthorizedPlayers(KeysOf(record["AuthorizedPlayers"])), StartDate(MomentOf(record["StartDate"])),
      EndDate(MomentOf(record["EndDate"])), Reward(record["Rewards"])
{
    if (record.Has("Amount"))
        Amount = record["Amount"].ToInt();
}

GiftCode::Verdict GiftCode::Judge(const std::string& playerId, std::int64_t nowMillis) const
{
    // The first failing test gives the verdict, so a player who has used a code that is now over
    // hears Expired, not Used. At exactly EndDate the code is over; at exactly StartDate it is
    // open.
    if (EndDate && *EndDate <= nowMillis)
        return Verdict::Expired;
    if (StartDate && *StartDate > nowMillis)
        return Verdict::Invalid;
    if (!AuthorizedPlayers.empty() && !Holds(AuthorizedPlayers, playerId))
        return Verdict::Invalid;
    if (Holds(RedeemedPlayers, playerId))
        return Verdict::Used;
    return Amount && *Amount < 1 ? Verdict::Expired : Verdict::Valid;
}
} // namespace tov
