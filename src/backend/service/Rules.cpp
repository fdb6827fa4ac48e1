#include "backend/service/Rules.h"

#include "backend/service/Environment.h"
#include "backend/service/Names.h"
#include "backend/service/accounts/Account.h"

#include <algorithm>
#include <span>

namespace tov::backend
{

namespace
{

// What the conditions of a rule can look at.
struct Attempt
{
    Transaction& world;
    const Caller& caller;
    const Path& path;
    // Without the environment's.
    std::span<const std::string_view> keys;
    // What would be written.
    const Value& value;
    std::optional<int> added;
    // The whole write that this change is part of, which commits all of it or nothing.
    const Changes& all;

    // The node named by the first `count` of `keys`.
    Path Upto(size_t count) const { return path.Prefix(count + 1); }
};

using Condition = bool (*)(const Attempt&);

bool Anyone(const Attempt&)
{
    return true;
}

bool SignedIn(const Attempt& attempt)
{
    return !attempt.caller.uid.empty();
}

bool Editor(const Attempt& attempt)
{
    const auto account = SignedIn(attempt) ? Account::Find(attempt.world, attempt.caller.uid) : std::nullopt;
    return account && account->user.editor;
}

bool JourneyMember(const Attempt& attempt)
{
    return SignedIn(attempt) && attempt.world.HasChildren(attempt.Upto(6));
}

bool RoomMember(const Attempt& attempt)
{
    return SignedIn(attempt) && attempt.world.HasChildren(attempt.Upto(4) / "users" / attempt.caller.uid);
}

bool Always(const Attempt&)
{
    return true;
}

bool Deleting(const Attempt& attempt)
{
    return attempt.value.IsNull();
}

bool WritingANumber(const Attempt& attempt)
{
    return attempt.value.IsNumber();
}

bool WritingText(const Attempt& attempt)
{
    return attempt.value.IsText();
}

bool WritingOwnUid(const Attempt& attempt)
{
    return attempt.value == Value(attempt.caller.uid);
}

bool WritingOwnDeviceRecord(const Attempt& attempt)
{
    return attempt.value == Value(Value::Map{{"uid", attempt.caller.uid}});
}

// Replacing a node above the mark is fine as long as the mark comes out the same.
bool KeepingDebugMark(const Attempt& attempt)
{
    if (attempt.keys.size() > 2 && attempt.keys[2] != "mini_games")
        return true;
    const Path mark = attempt.Upto(2) / "mini_games" / "debug";
    if (mark.Contains(attempt.path))
        return false;
    return !attempt.path.Contains(mark) || Find(attempt.value, mark.Below(attempt.path)) == attempt.world.Read(mark);
}

bool NotFeedbacks(const Attempt& attempt)
{
    return attempt.keys[1] != "Feedbacks";
}

// Only what the game itself gives, so that no player can push a counter that everyone shares out of reach.
template <size_t ImpactKey>
bool Donating(const Attempt& attempt)
{
    const Environment environment(attempt.world, attempt.Upto(0));
    if (!attempt.added || *attempt.added <= 0 || !environment.Lists("Impacts", attempt.keys[ImpactKey]))
        return false;
    return *attempt.added <=
           environment.PositiveSetting(ImpactKey == 1 ? "Donations/MostSeeds" : "Donations/MostRealImpact");
}

bool CreatingOwnFeedback(const Attempt& attempt)
{
    return attempt.value["userId"] == Value(attempt.caller.uid) && !attempt.world.HasChildren(attempt.path);
}

const Change* FindChange(const Attempt& attempt, const Path& path)
{
    const auto change = std::ranges::find(attempt.all, path, &Change::path);
    return change == attempt.all.end() ? nullptr : &*change;
}

// A player takes one use of a code, once, in the one write that also names the player among those who redeemed it,
// and only while uses are left. A code without "Amount" has no limit.
bool RedeemingOnce(const Attempt& attempt)
{
    const Path code = attempt.Upto(3);
    const Path redeemed = code / "RedeemedPlayers" / attempt.caller.uid;
    const Change* naming = FindChange(attempt, redeemed);
    if (attempt.added || !naming || !naming->value.IsText() || !attempt.world.HasChildren(code) ||
        !attempt.world.Read(redeemed).IsNull())
        return false;
    const Value left = attempt.world.Read(code / "Amount");
    const Change* taking = FindChange(attempt, code / "Amount");
    if (left.IsNull())
        return !taking;
    return left.IsInteger() && left.AsInt64() >= 1 && taking && taking->value == Value(left.AsInt64() - 1);
}

// A name that others read follows the rule of names, and its refusal says why.
bool Naming(const Attempt& attempt, const Value& name)
{
    if (name.IsNull())
        return true;
    if (!name.IsText())
        return false;
    CheckName(Environment(attempt.world, attempt.Upto(0)), name.AsText());
    return true;
}

bool WritingAName(const Attempt& attempt)
{
    return !attempt.value.IsNull() && Naming(attempt, attempt.value);
}

// A duel seat, written whole or by its members, whose "name" the other side shows.
bool SeatingWithAName(const Attempt& attempt)
{
    constexpr size_t SeatKeys = 6;
    if (attempt.keys.size() == SeatKeys)
        return Naming(attempt, attempt.value["name"]);
    return attempt.keys.size() > SeatKeys + 1 || attempt.keys[SeatKeys] != "name" || Naming(attempt, attempt.value);
}

bool RoomIsGone(const Attempt& attempt)
{
    return !attempt.world.HasChildren(attempt.Upto(4));
}

bool DeletingWhatIsGone(const Attempt& attempt)
{
    return Deleting(attempt) && RoomIsGone(attempt);
}

bool ForABotOfTheRoom(const Attempt& attempt)
{
    const std::string_view user = attempt.keys[5];
    return user.starts_with(BotPrefix) && attempt.world.HasChildren(attempt.Upto(4) / "users" / user);
}

bool SeatingABotOfTheRoom(const Attempt& attempt)
{
    return ForABotOfTheRoom(attempt) && SeatingWithAName(attempt);
}

// The side that ends a duel first names its winner, a user of the room, or "draw". The first verdict stands, and the
// other side, ending at the same time, may only agree with it.
bool GivingTheFirstVerdict(const Attempt& attempt)
{
    const std::string winner = attempt.value.AsText();
    const Value given = attempt.world.Read(attempt.path);
    return WritingText(attempt) && (given.IsNull() || given == attempt.value) &&
           (winner == "draw" ||
            (Path::IsValidKey(winner) && attempt.world.HasChildren(attempt.Upto(4) / "users" / winner)));
}

enum Access
{
    Read = 1,
    Write = 2,
    Both = Read | Write
};

// In a pattern "*" is any one key, a last "**" is the node and all below it, and "<uid>" and "<device>" are the
// caller's.
struct Rule
{
    Condition who;
    Access access;
    std::string_view pattern;
    Condition when;
};

// Below an environment's root. What no rule allows is refused.
// clang-format off
constexpr Rule Rules[] = {
    {SignedIn,      Read,  "Players/<uid>/**",                                             Always},
    {SignedIn,      Write, "Players/<uid>/**",                                             KeepingDebugMark},
    {Editor,        Both,  "Players/**",                                                   Always},

    {Anyone,        Read,  "Data/**",                                                      Always},
    {SignedIn,      Read,  "Certificats/**",                                               Always},

    {Anyone,        Read,  "UDID/<device>/**",                                             Always},
    {SignedIn,      Write, "UDID/<device>/**",                                             Deleting},
    {SignedIn,      Write, "UDID/<device>/uid",                                            WritingOwnUid},
    {SignedIn,      Write, "UDID/<device>",                                                WritingOwnDeviceRecord},

    {SignedIn,      Read,  "Communaute/**",                                                Always},
    {SignedIn,      Read,  "Communauté/*/**",                                              NotFeedbacks},
    {SignedIn,      Write, "Communauté/*/seeds",                                           Donating<1>},
    {SignedIn,      Write, "Communauté/real_donations/*",                                  Donating<2>},
    {SignedIn,      Write, "Communauté/PlayersName/<uid>",                                 WritingAName},
    {SignedIn,      Write, "Communauté/PlayersName/<uid>",                                 Deleting},
    {SignedIn,      Write, "Communauté/Feedbacks/*",                                       CreatingOwnFeedback},
    {SignedIn,      Write, "Communauté/GiftCodes/*/Amount",                                RedeemingOnce},
    {SignedIn,      Write, "Communauté/GiftCodes/*/RedeemedPlayers/<uid>",                 RedeemingOnce},

    {SignedIn,      Read,  "Challenges/**",                                                Always},
    {JourneyMember, Write, "Challenges/entries/*/*/participants/<uid>/flags",              WritingANumber},
    {JourneyMember, Write, "Challenges/entries/*/*/participants/<uid>/currentStep",        WritingANumber},
    {JourneyMember, Write, "Challenges/entries/*/*/participants/<uid>/usedCheckPoints/**", Always},

    {SignedIn,      Read,  "MatchMaker/*/pending/users/<uid>",                             Always},
    {SignedIn,      Write, "MatchMaker/*/pending/users/<uid>",                             Deleting},
    {RoomMember,    Read,  "MatchMaker/*/games/*/**",                                      Always},
    {RoomMember,    Write, "MatchMaker/*/games/*",                                         Deleting},
    {RoomMember,    Write, "MatchMaker/*/games/*/users/<uid>/**",                          SeatingWithAName},
    {RoomMember,    Write, "MatchMaker/*/games/*/users/*/**",                              SeatingABotOfTheRoom},
    {RoomMember,    Write, "MatchMaker/*/games/*/energy",                                  Always},
    {RoomMember,    Write, "MatchMaker/*/games/*/gameEnded",                               Always},
    {RoomMember,    Write, "MatchMaker/*/games/*/malus/**",                                Always},
    {RoomMember,    Write, "MatchMaker/*/games/*/duel",                                    Deleting},
    {RoomMember,    Write, "MatchMaker/*/games/*/duel/<uid>",                              Always},
    {RoomMember,    Write, "MatchMaker/*/games/*/duel/verdict",                            GivingTheFirstVerdict},
    {RoomMember,    Write, "MatchMaker/*/games/*/duel/*",                                  ForABotOfTheRoom},
    {SignedIn,      Read,  "MatchMaker/*/games/*/**",                                      RoomIsGone},
    {SignedIn,      Write, "MatchMaker/*/games/*/**",                                      DeletingWhatIsGone},
};
// clang-format on

bool Matches(std::string_view pattern, const Attempt& attempt)
{
    for (const std::string_view key : attempt.keys)
    {
        const std::string_view part = pattern.substr(0, pattern.find('/'));
        pattern.remove_prefix(std::min(pattern.size(), part.size() + 1));
        if (part == "**")
            return true;
        const std::string_view wanted = part == "<uid>"      ? attempt.caller.uid
                                        : part == "<device>" ? attempt.caller.device
                                                             : part;
        if (part != "*" && key != wanted)
            return false;
    }
    return pattern.empty() || pattern == "**";
}

bool Allows(Access access, Transaction& world, const Caller& caller, const Path& path, const Value& value,
            std::optional<int> added, const Changes& all)
{
    const std::vector<std::string_view> keys = path.Keys();
    const Attempt attempt{world, caller, path, std::span(keys).subspan(1), value, added, all};
    return std::ranges::any_of(Rules, [&](const Rule& rule) {
        return (rule.access & access) && Matches(rule.pattern, attempt) && rule.who(attempt) && rule.when(attempt);
    });
}

} // namespace

bool IsSharedCounter(const Path& path)
{
    const std::vector<std::string_view> keys = path.Keys();
    return keys.size() > 1 && keys[1] == "Communauté";
}

bool MayRead(Transaction& world, const Caller& caller, const Path& path)
{
    return Allows(Read, world, caller, path, Value(), std::nullopt, {});
}

bool MayWrite(Transaction& world, const Caller& caller, const Change& change, std::optional<int> added,
              const Changes& all)
{
    return Allows(Write, world, caller, change.path, change.value, added, all);
}

} // namespace tov::backend
