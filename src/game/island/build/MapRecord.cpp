#include "game/island/build/MapRecord.h"

#include "core/Log.h"
#include "core/Text.h"

namespace tov
{
namespace
{
constexpr float GreatestHeight = 4;
// Far beyond any zone, and near enough for a position to hold every cell exactly.
constexpr int FarthestCell = 100'000;

// Devices with a decimal comma have stored cells as "12,0".
std::optional<int> ParseCell(std::string_view field)
{
    const auto cell = text::ParseInt(field.substr(0, field.find(',')));
    return cell && *cell >= -FarthestCell && *cell <= FarthestCell ? cell : std::nullopt;
}

float ParseHeight(const std::string& field)
{
    const auto height = text::ParseDouble(text::Replace(field, ",", ""));
    if (height && !std::isnan(*height))
        return static_cast<float>(std::clamp<double>(*height, 0, GreatestHeight));
    log::Error("TileSpawner : float can't parse : {}", field);
    return 0;
}
} // namespace

std::optional<Placement> Placement::Parse(std::string_view text)
{
    const std::vector<std::string> fields = text::Split(text, '$');
    if (fields.size() < 5)
        return std::nullopt;
    const auto x = ParseCell(fields[0]);
    const auto z = ParseCell(fields[1]);
    const auto turns = text::ParseInt(fields[3]);
    if (!x || !z || !turns)
        return std::nullopt;
    return Placement{{*x, *z}, ParseHeight(fields[2]), Wrap(*turns, 4), fields[4]};
}

std::string Placement::ToText() const
{
    return fmt::format("{}${}${}${}${}", cell.x, cell.y, height, quarterTurns, decorations);
}
} // namespace tov
