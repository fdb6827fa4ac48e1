/*
 * Builds a row of tabs and keeps one coloured as current; a click marks its tab before it raises
 * Chosen, so listeners that read Current() get the new id.
 */
#include "game/impacts/counts/CauseTabs.h"

#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "game/impacts/buildings/Impacts_Manager.h"

namespace tov
{
void CauseTabs::Mark(const std::string& id)
{
    _current = id;
    for (const auto& [other, disc] : _discs)
        disc->_color = other == id ? palette::Blue : palette::Parchment;
}

CauseTabs& AddCauseTabs(kit::Box parent, std::string idForAll)
{
    const kit::Box row = parent.Row("Causes", 22).Height(120);
    auto& tabs = row.Add<CauseTabs>();
    const auto add = [&](const std::string& id, std::string_view icon) {
        // The id is copied into the handler, because the reference may be to a temporary from
        // EnumName.
        const auto button = row.Hotspot(id).Size(120, 120).OnClick(tabs, [&tabs, id] {
            tabs.Mark(id);
            tabs.Chosen.Raise(id);
        });
        tabs._discs[id] = button.Shape("Disc", {}, Image::FullyRound);
        button.Picture("Icon", icon).Stretch(18);
    };
    if (!idForAll.empty())
        add(idForAll, "ui/globe");
    for (const auto type : EnumValues<Impact::ImpactTypeEnum>())
        add(EnumName(type), Impacts_Manager::DataOf(type).Visuel);
    // Nothing is raised here, so a listener has to apply the starting choice itself.
    tabs.Mark(row.Root().Child(0).Name());
    return tabs;
}
} // namespace tov
