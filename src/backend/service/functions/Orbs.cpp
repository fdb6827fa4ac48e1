/*
 * Draws the contents of an orb. The orb's kind gives the slots, each with weighted outcomes, and
 * the bounds for seeds and stars; the catalogue, narrowed to one biotope, gives the pool of items.
 * For each slot PickOutcome chooses an outcome and DrawItem takes an item out of the pool, so no
 * id comes up twice in one orb. The world is only read: the reply tells what was drawn, and
 * nothing is credited here.
 */
#include "backend/service/functions/Orbs.h"

#include <algorithm>
#include <fmt/format.h>

namespace tov::backend
{

namespace
{

// A catalogue item that an orb can hold.
struct Item
{
    std::string id;
    std::string type;
    std::string rarity;
};

// The client reads the reply by plain text search, which these would mislead.
bool IsSafeInReply(const std::string& id)
{
    return id.find_first_of(",:{}\"\\ ") == std::string::npos && id.find("seeds") == std::string::npos &&
           id.find("stars") == std::string::npos;
}

bool StartsWithAny(const std::string& text, const std::vector<std::string>& prefixes)
{
    return std::ranges::any_of(prefixes, [&](const std::string& prefix) { return text.starts_with(prefix); });
}

// The two "never" settings hold prefixes, so an entry "hat" also bars "hat_red". An item without
// an id of its own goes by its key in the catalogue.
std::vector<Item> LootableItems(const Environment& environment, const Value& catalogue, const std::string& biotope)
{
    const std::vector<std::string> neverTypes = environment.List("Orbs/NeverTypes");
    const std::vector<std::string> neverItems = environment.List("Orbs/NeverItems");
    std::vector<Item> items;
    for (const auto& [key, record] : catalogue.Children())
    {
        Item item{record["Id_collectable"].AsText(), record["Id_type"].AsText(), record["Id_rarity"].AsText()};
        if (item.id.empty())
            item.id = key;
        if (record["Id_biotope"].AsText() == biotope && IsSafeInReply(item.id) &&
            !StartsWithAny(item.type, neverTypes) && !StartsWithAny(item.id, neverItems))
            items.push_back(std::move(item));
    }
    return items;
}

// Rolls from 1 to the sum of the weights, then subtracts each weight in turn until nothing is
// left. With weights 5, 3 and 2, a roll of 6 leaves 1 after the first and -2 after the second,
// which is chosen. The result refers into the slot and must not outlive it.
const Value& PickOutcome(const Value& slot, Chance& chance)
{
    int64_t total = 0;
    for (const auto& [index, outcome] : slot.Children())
        total += outcome["Weight"].AsInt64();
    int64_t roll = chance.Between(1, total);
    for (const auto& [index, outcome] : slot.Children())
    {
        roll -= outcome["Weight"].AsInt64();
        if (roll <= 0)
            return outcome;
    }
    return slot;
}

// The type need only start with the outcome's, while the rarity must be equal. An outcome without
// a rarity takes them all.
bool Fits(const Item& item, const Value& outcome)
{
    return item.type.starts_with(outcome["Type"].AsText()) &&
           (outcome["Rarity"].IsNull() || item.rarity == outcome["Rarity"].AsText());
}

// Takes an item out of `pool` that fits the outcome or, when the biotope has no such item left, any.
std::string DrawItem(std::vector<Item>& pool, const Value& outcome, Chance& chance)
{
    // Moves the fitting items to the front and yields the range of the others. With 10 items and 7
    // misfits, 3 fit, and the draw is among indexes 0 to 2. The pool must not be empty.
    const auto misfits = std::ranges::stable_partition(pool, [&](const Item& item) { return Fits(item, outcome); });
    const int64_t fitting = std::ssize(pool) - std::ssize(misfits);
    const int64_t choices = fitting > 0 ? fitting : std::ssize(pool);
    const std::string id = pool[static_cast<size_t>(chance.Between(0, choices - 1))].id;
    // Removes by id, not by position, since several catalogue records may share an id and the
    // reply uses it as a member name.
    std::erase_if(pool, [&](const Item& item) { return item.id == id; });
    return id;
}

int64_t DrawAmount(const Value& bounds, Chance& chance)
{
    return chance.Between(bounds["Min"].AsInt64(), bounds["Max"].AsInt64());
}

} // namespace

std::string OpenOrb(const Call& call)
{
    // Called for its check alone.
    call.OwnId();
    const Environment environment = call.GetEnvironment();
    const Value orb = call.world.Read(environment.Settings() / "Orbs" / "Kinds" / call.Key("orbeId"));
    if (!orb["Slots"].IsMap())
        throw Error(ErrorCode::Invalid, "\"orbeId\" is unknown.");
    const Path data = environment.Root() / "Data" / call.Key("dataVersion") / "Prod";
    std::vector<Item> pool =
        LootableItems(environment, call.world.Read(data / "Inventory" / "Collectables"), call.Key("biotopeId"));
    if (pool.empty())
        throw Error(ErrorCode::Invalid, "The catalogue has nothing for an orb of this biotope.");

    std::vector<std::string> members;
    for (const auto& [index, slot] : orb["Slots"].Children())
    {
        // A small pool can run out before the slots do; the orb then holds fewer items.
        if (!pool.empty())
            members.push_back('"' + DrawItem(pool, PickOutcome(slot, call.chance), call.chance) + "\":1");
    }
    const int64_t seeds = DrawAmount(orb["Seeds"], call.chance);
    const int64_t stars = DrawAmount(orb["Stars"], call.chance);
    // Doubled braces stand for single ones in the text, so the members end up inside an inner
    // object.
    return fmt::format(R"({{"collectables":{{{}}},"seeds":{},"stars":{}}})", fmt::join(members, ","), seeds, stars);
}

} // namespace tov::backend
