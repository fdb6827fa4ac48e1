// The volunteers' panel as the island shows it: tabs, header, tasks, team and the level-up page.
#include "engine/animation/Animator.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/app/startup/IslandScene.h"
#include "game/kit/Kit.h"
#include "game/player/effects/ImageAnimations.h"
#include "game/player/effects/PanelAnimations.h"
#include "game/services/App_IdentifiedObject.h"
#include "game/services/TranslationManager.h"
#include "game/volunteers/panel/VolunteerItem2D.h"
#include "game/volunteers/panel/VolunteerLevelUpPannel.h"
#include "game/volunteers/panel/VolunteerLooks.h"
#include "game/volunteers/panel/VolunteerPopUp.h"
#include "game/volunteers/panel/VolunteersCenterDisplayManager.h"
#include "game/volunteers/panel/VolunteersCenterPanel.h"
#include "game/volunteers/panel/VolunteersTaskItem2D.h"

namespace tov
{
namespace
{
using kit::Style;
using kit::Tone;
using EcologicalType = EnumManager::EcologicalType;

// Files each cause's tab, lock and info button under its enum value, the index that OnCreate and
// UpdateTabs use. Both go through the arrays without a null test, so the loop must cover the whole
// of TypeCount.
void AddTabs(const kit::Box& body, VolunteersCenterPanel& panel)
{
    const kit::Box tabs = body.Row("Tabs", 14).Height(110).Id("volunteers_tabs");
    for (int index = 0; index < VolunteersCenterPanel::TypeCount; ++index)
    {
        const auto type = static_cast<EcologicalType>(index);
        const std::string name = EnumName(type);
        const kit::Box place = tabs.Area(name).Flexible();
        const auto tab = place.Tab("Tab", {}).Stretch().Id("volunteers_tab_" + name);
        tab.Icon("Icon", volunteer_looks::CauseIcon(type), 84).CenterOn(Align::Center, {}, {84, 84});
        panel._impactCentersToggles[index] = tab;
        // The lock and the info button are children of the place, not of the tab, so the info
        // button can still be tapped while UpdateTabs keeps the tab from being interactable.
        const auto lock = place.Icon("Lock", volunteer_looks::CausePicture("lock", type), 60)
                              .CenterOn(Align::BottomLeft, {32, 32}, {60, 60});
        panel._impactCenterLockIconImage[index] = lock.Root();
        const auto info =
            place.IconButton("Info", "ui/info", Tone::Blue).CenterOn(Align::TopRight, {-24, -24}, {70, 70});
        info.GetRect()._touchMargin = 20;
        panel._impactCentersInfoButton[index] = info;
    }
}

// The bee pictures are just what the header starts with, as UpdateView puts in those of the center
// shown. Level and gauge both begin at 176, past the badge, which ends at 22 + 128 = 150.
void AddHeader(const kit::Box& body, VolunteersCenterPanel& panel)
{
    const kit::Box header = body.Card("Header").Height(160);
    const auto badge = header.Picture("Badge", "volunteers/label_abeilles").Pin(Align::Left, {22, 0}, {128, 128});
    panel._labelImage = badge;
    panel._iconImage = badge.Picture("Icon", "ui/abeilles").Stretch({24, 24, 24, 24});
    const auto level = header.Label("Level", Style::Heading).Stretch({176, 14, 30, 84}).Aligned(Align::Left);
    level->SetFontSize(50).SetWrap(false);
    panel._levelText = level;
    const auto gauge = header.Gauge("Xp", palette::White).Dock(Edge::Bottom, 52, {176, 0, 36, 28});
    gauge->SetSprite(kit::SpriteNamed("volunteers/xp_abeilles"));
    auto& slider = gauge.Add<ImageSliderItem>();
    slider._sliderImage = gauge;
    panel._xpSliderItem = slider;
    panel._starsParticles =
        particles::Add(header.Root(), "Stars", particles::StarBurst({palette::White, palette::Gold}));
    panel._iconParticleSystem = particles::Add(header.Root(), "Icons", particles::Burst({palette::White}, 8));
    for (const Ref<ParticleEmitter>& emitter : {panel._starsParticles, panel._iconParticleSystem})
    {
        emitter->GetObject().SetLocalPosition({0, 0, 0});
        // Kept still until a claim, when UpdateFillAmountFromClaim sets their colors, sprite and
        // size and plays them.
        emitter->Pause();
    }
}

// The page fills the same area as the task list and starts hidden. ShowLevelUpOnceGainsLanded
// switches the tasks off before it fills the page in, so the two do not overlap.
void AddLevelUp(const kit::Box& page, VolunteersCenterPanel& panel)
{
    const auto view = page.Card("LevelUp").Stretch().Hidden();
    auto& levelUp = view.Add<VolunteerLevelUpPannel>();
    const kit::Box column = view.Column("Column", 12, {40, 20, 40, 20}).Stretch().Aligned(Align::Top);
    column.Label("Title", Style::Title, "p_volunteer_levelup_title").Height(70);
    const kit::Box stage = column.Row("Stage", 40).Height(180).Aligned(Align::Center);
    const kit::Box glow = stage.Area("Glow").Size(180, 180);
    glow.Picture("Rays", "ui/rays").Stretch()->_color = palette::Gold;
    const auto icon = glow.Picture("Icon", "ui/abeilles").Stretch({30, 30, 30, 30});
    icon.Add<Animator>().Add("Wiggle", Clip::Looping(1.4f).Sway("", {0, 0, 5}, 2).Breathe("", Vec3(0.05f)));
    levelUp._IconsImagesCenter = {icon};
    const kit::Box levels = stage.Row("Levels", 24).Fit().Aligned(Align::Center);
    levelUp._oldLevel = levels.Text("Old", Style::Huge, "1")->SetColor(palette::Stone);
    levels.Icon("Arrow", "ui/arrow_right", 84)->_color = palette::Orange;
    levelUp._newLevelTxt = levels.Text("New", Style::Huge, "2")->SetColor(palette::Green);
    column.Label("Text", Style::Body, "p_volunteer_levelup_text").Height(96)->SetFontSize(38);
    levelUp._levelUpAcceptButton =
        column.Button("Accept", "p_volunteer_levelup_accept").Size(400, 120).Id("volunteers_levelup_accept");
    // PutLevelUpAway uses this without a null test when the panel closes, so it must be set even
    // if no level-up ever comes.
    panel._levelUpPannel = levelUp;
}

void AddPage(const kit::Box& body, VolunteersCenterPanel& panel)
{
    const kit::Box page = body.Area("Page").Flexible();
    const kit::Box tasks = page.Column("TaskPage", 16).Stretch();
    // The container holds the title as well as the list, so one SetActive hides both while the
    // level-up page is shown.
    panel._taskContainer = tasks;
    tasks.Label("TasksTitle", Style::Heading, "p_volunteer_tasks").Height(48)->SetFontSize(42);
    const auto list = tasks.List("Tasks", 18).Flexible().Id("volunteers_task_list");
    panel._taskItems2DParentTransform = list.Content();
    // The builder serves as the template: SwitchPanelType instantiates it once for each task of
    // the center, under the list's content.
    panel._taskRowTemplate = BuildTaskRow;
    AddLevelUp(page, panel);
}

void AddTeam(const kit::Box& body, VolunteersCenterPanel& panel)
{
    body.Label("TeamTitle", Style::Heading, "p_volunteer_team").Height(48)->SetFontSize(42);
    const kit::Box team = body.Row("Team", 24).Height(320).Aligned(Align::Center).Id("volunteers_team");
    // Clear destroys the children of this object, so it must hold nothing but volunteer cards; the
    // team's title is added to the body instead.
    panel._volunteerItems2DParentTransform = team.Content();
    panel._volunteerCardTemplate = BuildVolunteerCard;
}

VolunteersCenterPanel& AddPanel(Object& scene)
{
    auto& panel = scene.AddChild("VolunteersPanel").Add<VolunteersCenterPanel>();
    const kit::PopupFrame body =
        kit::Popup(panel.GetObject(), panel, {}, {.tone = Tone::Green, .width = 1010, .height = 1500});
    panel._centerTitleText = body.title;
    auto& slide = body.Root().Add<PopSlideAnimation>();
    slide.popupTransform = body.Root();
    slide.slideDuration = 0.45f;
    // Starts 1900 below its place, further than the frame is high at 1500, so that the first slide
    // comes up from below.
    body.Root().SetLocalPosition({0, -1900, 0});
    panel._volunteerPanelHolder = slide;
    body.canvas.Id("volunteers_panel");
    panel._closeButton->GetObject().Add<App_IdentifiedObject>("volunteers_panel_close");
    // The parts are added in the order they show, from top to bottom. Tabs, header, team title and
    // team ask for 110 + 160 + 48 + 320 = 638 of the frame's 1500, and the page between them is
    // the flexible part.
    AddTabs(body, panel);
    AddHeader(body, panel);
    AddPage(body, panel);
    AddTeam(body, panel);
    panel._labelsSprites = volunteer_looks::CausePictures("label");
    panel._xpSlidersSprites = volunteer_looks::CausePictures("xp");
    // UpdateView and the claim's effects index these arrays with the enum value, so they must be
    // filled in that order.
    for (int index = 0; index < VolunteersCenterPanel::TypeCount; ++index)
    {
        const auto type = static_cast<EcologicalType>(index);
        panel._iconsSprites[index] = kit::SpriteNamed(volunteer_looks::CauseIcon(type));
        panel._starsSecondColorsByIcon[index] = volunteer_looks::CauseColor(type);
        panel._iconParticleSizeByIcon[index] = 0.5f;
    }
    return panel;
}
} // namespace

// Popup and panel are siblings under the display manager, and both references must be set here:
// ShowTabInformation finds the popup through the manager and shows nothing without it.
void AddVolunteersPanel(IslandScene& scene)
{
    auto& display = scene.root.AddChild("Volunteers").Add<VolunteersCenterDisplayManager>();
    display._volunteerCenterPanel = AddPanel(display.GetObject());
    display.volunteerPopUp = AddVolunteerPopUp(display.GetObject());
}
} // namespace tov
