/*
 * Derives a booster's text id, picture and stock key from its enum value, with the stock kept in
 * the platform's preferences.
 */
#include "game/minigames/match3/Boosters.h"

#include "core/Text.h"
#include "game/kit/Kit.h"
#include "platform/Platform.h"

namespace tov::match3::boosters
{
namespace
{
std::string NameOf(BoosterType booster)
{
    // Indexed by the enum's value, so the order here must follow BoosterType.
    constexpr const char* Names[] = {"mushroom", "seed_bomb", "switch", "clover_color_bomb"};
    return Names[static_cast<int>(booster)];
}

std::string StockKey(BoosterType booster)
{
    // The key holds the number, so renumbering the enum would hand saved stock to another booster.
    return fmt::format("num_boosters_{}", static_cast<int>(booster));
}
} // namespace

std::string TextId(BoosterType booster)
{
    return "dido_dur_aduziv_" + NameOf(booster);
}

SpritePtr Picture(BoosterType booster)
{
    return kit::SpriteNamed("match3/" + NameOf(booster));
}

int Stock(BoosterType booster)
{
    return platform::Prefs().GetInt(StockKey(booster));
}

void AddToStock(BoosterType booster, int amount)
{
    // A negative amount takes from the stock, with no floor at zero.
    platform::Prefs().SetInt(StockKey(booster), Stock(booster) + amount);
}
} // namespace tov::match3::boosters
