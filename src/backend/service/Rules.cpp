#include "backend/service/Rules.h"

#include "backend/service/Environment.h"
#include "backend/service/Names.h"
#include "backend/service/accounts/Account.h"
#include "backend/service/functions/Donations.h"
#include "core/Clock.h"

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

const Change* FindChange(const Attempt& attempt, const Path& path)
{
    const auto change = std::ranges::find(attempt.all, path, &Change::path);
    return change == attempt.all.end() ? nullptr : &*change;
}

bool IsNewNote(const Attempt& attempt, const Change& change, const Path& notes)
{
    return notes.Contains(change.path) && change.path.Depth() == notes.Depth() + 1 && !change.value.IsNull() &&
           attempt.world.Read(change.path).IsNull();
}

// A note of what the community is owed stands for seeds given: it is only made in the write that takes at least its
// seeds from the player's, and only a few wait at once. Notes may always be crossed out.
bool OwingWhatWasGiven(const Attempt& attempt)
{
    static const Path owed = Path::Parse(OwedToCommunity);
    static const std::string first(owed.Keys().front());
    // A write beside the notes, as most are, neither holds them nor lies among them.
    if (attempt.keys.size() > 2 && attempt.keys[2] != first)
        return true;
    const Path player = attempt.Upto(2);
    const Path notes = player / owed;
    if (attempt.path.Contains(notes))
    {
        const Value written = Find(attempt.value, notes.Below(attempt.path));
        return written.IsNull() || written == attempt.world.Read(notes);
    }
    if (!notes.Contains(attempt.path) || attempt.value.IsNull())
        return true;
    if (attempt.path.Depth() != notes.Depth() + 1 || !attempt.world.Read(attempt.path).IsNull())
        return false;
    const Value& seeds = attempt.value["seeds"];
    if (attempt.value.Size() != 2 || !attempt.value["cause"].IsText() || !seeds.IsInteger() || seeds.AsInt64() < 1)
        return false;

    size_t waiting = attempt.world.Read(notes).Size();
    int64_t noted = 0;
    for (const Change& change : attempt.all)
    {
        if (!IsNewNote(attempt, change, notes))
            continue;
        const Value& more = change.value["seeds"];
        if (++waiting > MostWaitingNotes || !more.IsInteger() || more.AsInt64() < 1)
            return false;
        noted += more.AsInt64();
    }
    const Path count = player / "seeds" / "count";
    const Change* charge = FindChange(attempt, count);
    const Value before = attempt.world.Read(count);
    return charge && charge->value.IsInteger() && before.IsInteger() &&
           before.AsInt64() - charge->value.AsInt64() >= noted;
}

bool KeepingWhatOthersRely(const Attempt& attempt)
{
    return KeepingDebugMark(attempt) && OwingWhatWasGiven(attempt);
}

bool NotFeedbacks(const Attempt& attempt)
{
    return attempt.keys[1] != "Feedbacks";
}

// Only what the game itself gives, so that no player can push a counter that everyone shares out of reach. A cause's
// seeds are added only by the function that pays what a gift noted.
bool Donating(const Attempt& attempt)
{
    const Environment environment(attempt.world, attempt.Upto(0));
    if (!attempt.added || *attempt.added <= 0 || !environment.Lists("Impacts", attempt.keys[2]))
        return false;
    return *attempt.added <= environment.PositiveSetting("Donations/MostRealImpact");
}

bool CreatingOwnFeedback(const Attempt& attempt)
{
    return attempt.value["userId"] == Value(attempt.caller.uid) && !attempt.world.HasChildren(attempt.path);
}

// Whether the game would let the caller use the code now: within its dates, and among its players if it names any.
// A date that the game cannot read makes it skip the code.
bool IsOpenToCaller(const Attempt& attempt, const Value& code)
{
    const auto moment = [&](std::string_view key) -> std::optional<int64_t> {
        const Value& date = code[key];
        if (date.IsNull())
            return std::nullopt;
        const std::optional<Date> parsed = date.IsText() ? Date::Parse(date.AsText()) : std::nullopt;
        return parsed ? parsed->AsUtc() : INT64_MIN;
    };
    const int64_t now = attempt.world.Now();
    const std::optional<int64_t> start = moment("StartDate");
    const std::optional<int64_t> end = moment("EndDate");
    if ((start && (*start == INT64_MIN || *start > now)) || (end && *end <= now))
        return false;
    const Value& authorized = code["AuthorizedPlayers"];
    return authorized.Children().empty() || authorized.Has(attempt.caller.uid);
}

// A player takes one use of a code, once, in the one write that also names the player among those who redeemed it,
// and only while uses are left. A code without "Amount" has no limit. The name is written as the game writes it,
// empty, since every player reads the whole list.
bool RedeemingOnce(const Attempt& attempt)
{
    const Path code = attempt.Upto(3);
    const Path redeemed = code / "RedeemedPlayers" / attempt.caller.uid;
    const Change* naming = FindChange(attempt, redeemed);
    if (attempt.added || !naming || naming->value != Value("") || !attempt.world.Read(redeemed).IsNull())
        return false;
    Value record = attempt.world.Read(code);
    record.Erase("RedeemedPlayers");
    if (record.IsNull() || !IsOpenToCaller(attempt, record))
        return false;
    const Value& left = record["Amount"];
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

// What the game writes in a place that others read: each leaf below it by its path there, and a check of the leaf.
struct Leaf
{
    std::string_view pattern;
    bool (*fits)(const Attempt&, const Value&);
};

bool IsNumber(const Attempt&, const Value& value)
{
    return value.IsNumber();
}

bool IsTrue(const Attempt&, const Value& value)
{
    return value == Value(true);
}

// A player's state in a duel ("ready", "quitted"), or a user id.
bool IsAWord(const Attempt&, const Value& value)
{
    constexpr size_t MostBytes = 64;
    return value.IsText() && value.AsText().size() <= MostBytes;
}

bool IsAName(const Attempt& attempt, const Value& value)
{
    return Naming(attempt, value);
}

// A checkpoint of a journey, by its number.
bool IsACheckPoint(std::string_view key)
{
    constexpr size_t MostDigits = 4;
    return !key.empty() && key.size() <= MostDigits &&
           std::ranges::all_of(key, [](char c) { return c >= '0' && c <= '9'; });
}

bool LeafMatches(std::string_view pattern, std::string_view at)
{
    while (!pattern.empty() || !at.empty())
    {
        const std::string_view part = pattern.substr(0, pattern.find('/'));
        const std::string_view key = at.substr(0, at.find('/'));
        if (part.empty() || key.empty() || (part == "<number>" ? !IsACheckPoint(key) : part != key))
            return false;
        pattern.remove_prefix(std::min(pattern.size(), part.size() + 1));
        at.remove_prefix(std::min(at.size(), key.size() + 1));
    }
    return true;
}

// Whether every leaf that the write puts below the first `depth` keys is one that the game writes there. Removing any
// of it is fine.
bool FitsShape(const Attempt& attempt, size_t depth, std::span<const Leaf> leaves)
{
    constexpr size_t MostLevels = 4;
    std::string at;
    for (const std::string_view key : attempt.keys.subspan(depth))
        at += (at.empty() ? "" : "/") + std::string(key);
    const auto fits = [&](const auto& self, const std::string& below, const Value& value, size_t level) -> bool {
        if (value.IsNull())
            return true;
        if (value.IsMap())
        {
            return level < MostLevels &&
                   std::ranges::all_of(
                       value.Children(),
                       [&](const auto& child) {
                           return self(self, (below.empty() ? "" : below + "/") + child.first, child.second, level + 1);
                       });
        }
        const auto leaf =
            std::ranges::find_if(leaves, [&](const Leaf& known) { return LeafMatches(known.pattern, below); });
        return leaf != leaves.end() && leaf->fits(attempt, value);
    };
    return fits(fits, at, attempt.value, 0);
}

constexpr Leaf SeatLeaves[] = {
    {"name", IsAName},
    {"characterIndex", IsNumber},
    {"character/hat", IsNumber},
    {"character/collar", IsNumber},
    {"character/belt", IsNumber},
    {"character/skin", IsNumber},
    {"state", IsAWord},
    {"score", IsNumber},
};

// A duel seat, written whole or by its members, which the other side shows.
bool SeatingWithAName(const Attempt& attempt)
{
    constexpr size_t SeatKeys = 6;
    return FitsShape(attempt, SeatKeys, SeatLeaves);
}

constexpr Leaf MalusLeaves[] = {{"creator", IsAWord}, {"slot", IsNumber}, {"timeStamp", IsNumber}};

// The last malus sent in a duel.
bool SendingAMalus(const Attempt& attempt)
{
    constexpr size_t MalusKeys = 5;
    return FitsShape(attempt, MalusKeys, MalusLeaves);
}

constexpr Leaf CheckPointLeaves[] = {{"<number>", IsTrue}};

// The checkpoints that a journey member has used, which all of the journey read.
bool UsingCheckPoints(const Attempt& attempt)
{
    constexpr size_t CheckPointsKeys = 7;
    return FitsShape(attempt, CheckPointsKeys, CheckPointLeaves);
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

bool TappingForABotOfTheRoom(const Attempt& attempt)
{
    return WritingANumber(attempt) && ForABotOfTheRoom(attempt);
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
    {SignedIn,      Write, "Players/<uid>/**",                                             KeepingWhatOthersRely},
    {Editor,        Both,  "Players/**",                                                   Always},

    {Anyone,        Read,  "Data/**",                                                      Always},
    {SignedIn,      Read,  "Certificats/**",                                               Always},

    {Anyone,        Read,  "UDID/<device>/**",                                             Always},
    {SignedIn,      Write, "UDID/<device>/**",                                             Deleting},
    {SignedIn,      Write, "UDID/<device>/uid",                                            WritingOwnUid},
    {SignedIn,      Write, "UDID/<device>",                                                WritingOwnDeviceRecord},

    {SignedIn,      Read,  "Communaute/**",                                                Always},
    {SignedIn,      Read,  "Communauté/*/**",                                              NotFeedbacks},
    {SignedIn,      Write, "Communauté/real_donations/*",                                  Donating},
    {SignedIn,      Write, "Communauté/PlayersName/<uid>",                                 WritingAName},
    {SignedIn,      Write, "Communauté/PlayersName/<uid>",                                 Deleting},
    {SignedIn,      Write, "Communauté/Feedbacks/*",                                       CreatingOwnFeedback},
    {SignedIn,      Write, "Communauté/GiftCodes/*/Amount",                                RedeemingOnce},
    {SignedIn,      Write, "Communauté/GiftCodes/*/RedeemedPlayers/<uid>",                 RedeemingOnce},

    {SignedIn,      Read,  "Challenges/**",                                                Always},
    {JourneyMember, Write, "Challenges/entries/*/*/participants/<uid>/flags",              WritingANumber},
    {JourneyMember, Write, "Challenges/entries/*/*/participants/<uid>/currentStep",        WritingANumber},
    {JourneyMember, Write, "Challenges/entries/*/*/participants/<uid>/usedCheckPoints/**", UsingCheckPoints},

    {SignedIn,      Read,  "MatchMaker/*/pending/users/<uid>",                             Always},
    {SignedIn,      Write, "MatchMaker/*/pending/users/<uid>",                             Deleting},
    {RoomMember,    Read,  "MatchMaker/*/games/*/**",                                      Always},
    {RoomMember,    Write, "MatchMaker/*/games/*",                                         Deleting},
    {RoomMember,    Write, "MatchMaker/*/games/*/users/<uid>/**",                          SeatingWithAName},
    {RoomMember,    Write, "MatchMaker/*/games/*/users/*/**",                              SeatingABotOfTheRoom},
    {RoomMember,    Write, "MatchMaker/*/games/*/energy",                                  WritingANumber},
    {RoomMember,    Write, "MatchMaker/*/games/*/gameEnded",                               WritingANumber},
    {RoomMember,    Write, "MatchMaker/*/games/*/malus/**",                                SendingAMalus},
    {RoomMember,    Write, "MatchMaker/*/games/*/duel",                                    Deleting},
    {RoomMember,    Write, "MatchMaker/*/games/*/duel/<uid>",                              WritingANumber},
    {RoomMember,    Write, "MatchMaker/*/games/*/duel/verdict",                            GivingTheFirstVerdict},
    {RoomMember,    Write, "MatchMaker/*/games/*/duel/*",                                  TappingForABotOfTheRoom},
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
