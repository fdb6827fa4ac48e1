/*
 * Builds the guide's dialog and switches between its pages. Each tab belongs to the container at
 * the same index, and a click on a tab shows that page, hides the others and marks the tab as
 * chosen. AddBuildGuide creates both lists from one table, so a new page needs only a new row
 * there.
 */
#include "game/island/build/BuildMode_ImpactGlobal.h"

#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/kit/Kit.h"
#include "game/services/DB.h"

namespace tov
{
namespace
{
struct GuidePage
{
    const char* name;
    const char* titleId;
    // Each with the text of the page's id followed by its number.
    std::array<const char*, 3> icons;
};

constexpr GuidePage GuidePages[] = {
    {"Building", "p_build_guide_building", {"build/crate", "ui/hand", "build/ground"}},
    {"Impacts", "p_build_guide_impacts", {"ui/reforestation", "ui/seed", "ui/orb_common"}},
    {"Zones", "p_build_guide_zones", {"build/grid", "build/buoy", "ui/ticket"}},
};

kit::Box AddPage(const kit::Box& parent, const GuidePage& page)
{
    const kit::Box column = parent.Column(fmt::format("{}Page", page.name), 20);
    int number = 0;
    for (const char* icon : page.icons)
    {
        const auto card = column.Card("Tip").Height(220);
        card.Icon("Icon", icon, 140).Pin(Align::Left, {30, 4});
        // The number goes up before use, so the texts of the zones page run from
        // "p_build_guide_zones_1" to "p_build_guide_zones_3".
        card.Label("Text", kit::Style::Body, fmt::format("{}_{}", page.titleId, ++number))
            .Stretch({200, 14, 26, 22})
            .Aligned(Align::Left);
    }
    return column;
}
} // namespace

void BuildMode_ImpactGlobal::OnCreate()
{
    // Needs the tabs and the close button, which AddBuildGuide sets after adding the component.
    // Each handler holds its own copy of the reference.
    for (const Ref<Button>& tab : _navButtons)
        tab->Clicked.Add(*this, [this, tab] { HandleClicOnNav(*tab); });
    _closeButton->Clicked.Add(*this, &BuildMode_ImpactGlobal::HandleClickOnClose);
}

void BuildMode_ImpactGlobal::HandleClicOnNav(const Button& tab)
{
    DB::Log("CLIC", tab.GetObject().Name());
    Populate(tab);
    for (const Ref<Button>& other : _navButtons)
        kit::TabLook::Of(*other).SetChosen(other.Get() == &tab);
}

void BuildMode_ImpactGlobal::Populate(const Button& tab)
{
    const auto found = std::ranges::find(_navButtons, &tab, &Ref<Button>::Get);
    // The third tab has index 2 and shows the third container; a button that is not in the list
    // falls back to the first page.
    const std::size_t chosen = found == _navButtons.end() ? 0 : found - _navButtons.begin();
    for (std::size_t i = 0; i < _containers.size(); ++i)
        _containers[i]->SetActive(i == chosen);
}

BuildMode_ImpactGlobal& AddBuildGuide(Object& parent)
{
    const kit::PopupFrame frame = kit::Dialog(parent, "BuildGuide", "p_build_guide", {.tone = kit::Tone::Blue});
    auto& guide = frame.canvas.Add<BuildMode_ImpactGlobal>();
    guide._popupGO = frame.canvas;
    guide._closeButton = kit::AddCloseButton(frame);
    const kit::Box tabs = frame.Row("Tabs", 14);
    for (const GuidePage& page : GuidePages)
    {
        // Both lists grow in the same step, which keeps their indices matched.
        guide._navButtons.push_back(tabs.Tab(page.name, page.titleId));
        guide._containers.push_back(AddPage(frame, page));
    }
    return guide;
}
} // namespace tov
