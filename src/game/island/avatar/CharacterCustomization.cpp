/*
 * Choosing an item or pressing an arrow goes through Update, which stores an index with
 * PlayerManager, redresses the avatar on the island and brings the shelf and the revert button
 * into line. Worn reads the look back from PlayerManager, while _saved holds the look to return
 * to; the difference between them is what Revert and closing undo. The studio's character has to
 * be selected before InitializeContent runs, since that takes its model from there. Pictures are
 * drawn from the same model and keyed by _saved and the animal.
 */
#include "game/island/avatar/CharacterCustomization.h"

#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "game/app/widgets/SceneWidgets.h"
#include "game/impacts/dashboard/Dashboard_Manager.h"
#include "game/island/avatar/CharacterManager.h"
#include "game/island/avatar/CharacterModel.h"
#include "game/island/avatar/CharacterTileManager.h"
#include "game/island/avatar/TextureUtils.h"
#include "game/player/PlayerManager.h"
#include "game/services/Analytics.h"
#include "platform/Platform.h"

namespace tov
{
namespace
{
constexpr const char* LastPictureKey = "_lastPictureEquipment";
constexpr float DegreesPerSecond = 360;

struct KindTraits
{
    const char* name;
    void (PlayerManager::*store)(int);
    // The index that the first item stands for.
    int firstIndex;
};

// Rows are looked up by Kind, so they must keep that enum's order. With -1 as the first index,
// item 0 stores -1 and item 1 stores 0, the first model; for a skin, item and index are equal.
constexpr std::array<KindTraits, CharacterCustomization::KindCount> Traits{{
    {"hat", &PlayerManager::SetHatIndex, -1},
    {"collar", &PlayerManager::SetCollarIndex, -1},
    {"belt", &PlayerManager::SetBeltIndex, -1},
    {"skin", &PlayerManager::SetSkinIndex, 0},
}};

PlayerManager& Player()
{
    return *PlayerManager::Instance();
}

CharacterManager& Studio()
{
    return *CharacterManager::Instance();
}

void ShowStudio(bool shown)
{
    Studio().SelectedCharacter()->GetObject().SetActive(shown);
    Studio().CameraRig().SetActive(shown);
}

// The tile or its avatar can be absent, in build mode for instance. Nothing is lost then, because
// SpawnCharacter dresses the avatar that it makes.
void DressIslandAvatar()
{
    if (!CharacterTileManager::Exists())
        return;
    if (const Ref<Object> avatar = CharacterTileManager::Instance()->SpawnedCharacter())
        avatar->Require<Character>().DisplayAllAccessories(true);
}
} // namespace

CharacterCustomization::Look CharacterCustomization::Worn()
{
    // The values must stand in the order of Kind, by which a Look is read.
    const PlayerManager::CharacterStruct& worn = Player().Character;
    return {worn.HatIndex, worn.CollarIndex, worn.BeltIndex, worn.SkinIndex};
}

void CharacterCustomization::OnStart()
{
    _revertBtn->Clicked.Add(*this, &CharacterCustomization::HandleRevertBtn);
    _applyBtn->Clicked.Add(*this, &CharacterCustomization::HandleApplyBtn);
    _universalArrows.leftBtn->Clicked.Add(*this, [this] { UpdateSelectedItem(-1); });
    _universalArrows.rightBtn->Clicked.Add(*this, [this] { UpdateSelectedItem(1); });
    BindRotation(*_leftRotation, 1);
    BindRotation(*_rightRotation, -1);
    for (const Kind kind : {Hat, Collar, Belt, Skin})
        BindShelf(kind);
}

void CharacterCustomization::BindRotation(Control& area, int sign)
{
    // Press and release both arrive here, so the model turns for as long as the control is held;
    // OnUpdate does the turning.
    area.PressedChanged.Add(*this, [this, sign](bool pressed) {
        _isRotating = pressed;
        _rotationSign = sign;
    });
}

void CharacterCustomization::BindShelf(Kind kind)
{
    _shelves[kind].tab->Changed.Add(*this, [this, kind](bool on) {
        if (on)
            ShowTab(kind);
    });
    int index = Traits[kind].firstIndex;
    // Each item captures its own index before the count moves on: among the hats they get -1, 0, 1
    // and so on. Only switching on counts, so the item that loses the choice stores nothing.
    for (const Ref<Toggle>& item : _shelves[kind].items)
        item->Changed.Add(*this, [this, kind, index = index++](bool on) {
            if (on)
                Update(kind, index);
        });
}

void CharacterCustomization::OnEnable()
{
    // Selecting comes first, because ShowStudio and InitializeContent both work on the selected
    // model.
    Studio().SelectCharacter(Player().CharacterIndex);
    ShowStudio(true);
    _preview->SetTexture(Studio().Portrait());
    InitializeContent();
}

void CharacterCustomization::OnDisable()
{
    // The scene or the player may be on their way out.
    if (!CharacterManager::Exists() || !PlayerManager::Exists() || !_characterTransform)
        return;
    // Reverting before the dashboard is asked for a picture keeps a look that was merely tried on
    // out of it.
    HandleRevertBtn();
    ShowStudio(false);
    HandleRotation(0);
    if (Dashboard_Manager::Instance())
        Dashboard_Manager::Instance()->HandleEndOfFramePicture();
}

void CharacterCustomization::OnUpdate()
{
    // Scaled by the frame's time: a frame of 0.02 s turns the model by 7.2 degrees, and a full
    // turn takes one second at any frame rate.
    if (_isRotating)
        _characterTransform->RotateBy({0, Time::Delta() * DegreesPerSecond * static_cast<float>(_rotationSign), 0});
}

void CharacterCustomization::InitializeContent()
{
    // What is worn now becomes the look to return to, so calling this while something is being
    // tried on makes it count as applied.
    _saved = Worn();
    RefreshRevertButton();
    // Set silently and followed by a direct ShowTab, so the shelves are refreshed even if this tab
    // was on already.
    _shelves[Hat].tab->SetOn(true, Notify::No);
    ShowTab(Hat);

    Character& model = *Studio().SelectedCharacter();
    model.DisplayAllAccessories(true);
    _characterTransform = model.GetObject();
    _isRotating = false;
    HandleRotation(0);
}

void CharacterCustomization::ShowTab(Kind kind)
{
    _openTab = kind;
    // The items were made with the first animal's colours, so they are painted for the player's
    // animal when their tab opens.
    if (kind == Skin)
        PaintSkinItems();
    for (const Kind other : {Hat, Collar, Belt, Skin})
    {
        _shelves[other].list->GetObject().SetActive(other == kind);
        ShowChoice(other);
    }
}

void CharacterCustomization::PaintSkinItems()
{
    const std::vector<Color> colors = characters::FurColors(Player().CharacterIndex);
    const std::vector<Ref<Toggle>>& items = _shelves[Skin].items;
    if (colors.size() < items.size())
        log::Warning("Character {} has only {} skin colours", Player().CharacterIndex, colors.size());
    // The shorter list sets the limit: surplus items keep their colour and surplus colours are
    // left out. The icon is found by the name that StockSkins gave it.
    for (std::size_t i = 0; i < std::min(colors.size(), items.size()); ++i)
        items[i]->GetObject().FindBelow("main")->Require<Image>().SetColor(colors[i]);
}

void CharacterCustomization::ShowChoice(Kind kind)
{
    const Shelf& shelf = _shelves[kind];
    const int count = static_cast<int>(shelf.items.size());
    // Turns a stored index into an item. With five hat items, -1 gives item 0 and 3 gives item 4;
    // an index of 4, one step past the last, becomes 4 + 1 = 5 and wraps to item 0.
    const int item = Wrap(Wrap(Worn()[kind], count) - Traits[kind].firstIndex, count);
    // With a notification, the item's listener would call Update, which calls this method again.
    shelf.items[item]->SetOn(true, Notify::No);
    shelf.list->ContentRect().LayOutNow();
    // The position is a share of the way along: item 1 of five gives 1 / 4 = 0.25. The layout is
    // brought up to date first so that the scroll applies to the real width.
    shelf.list->SetNormalizedX(InverseLerp(0, static_cast<float>(count - 1), static_cast<float>(item)));
}

void CharacterCustomization::Update(Kind kind, int index)
{
    (Player().*Traits[kind].store)(index);
    DressIslandAvatar();
    ShowChoice(kind);
    RefreshRevertButton();
}

void CharacterCustomization::UpdateSelectedItem(int offset)
{
    // The sum is not wrapped here, so a step may pass either end of the shelf; ShowChoice finds
    // the item for it.
    Update(_openTab, Worn()[_openTab] + offset);
    LogAnalytics("PlayerChangeAvatar", {{AnalyticsParameters::Type, Traits[_openTab].name}});
}

void CharacterCustomization::HandleRevertBtn()
{
    for (const Kind kind : {Hat, Collar, Belt, Skin})
        if (Worn()[kind] != _saved[kind])
            Update(kind, _saved[kind]);
}

void CharacterCustomization::HandleApplyBtn()
{
    // The look is already stored, so applying it just moves the point that Revert returns to.
    _saved = Worn();
    RefreshRevertButton();
    _characterTransform->Require<AnimatorController>().PlayAnim("Cheer");
    // A second press during the turn drops the earlier routine, so that two of them don't both set
    // the yaw.
    StopRoutines();
    Start(TurnBackAndTakePicture());
}

Routine CharacterCustomization::TurnBackAndTakePicture()
{
    const float from = AngleBetween(_characterTransform->LocalEuler().y, 0);
    for (float elapsed = 0; elapsed < 1; elapsed += Time::Delta())
    {
        // As the curve rises from 0 to 1 the remaining angle shrinks to nothing: at a curve value
        // of 0.75 a quarter of it is left.
        HandleRotation(from * (1 - _rotationCurve.Evaluate(elapsed)));
        co_await NextFrame();
    }
    // The last frame of the loop can fall short of the curve's end, so the model is squared up
    // before its picture.
    HandleRotation(0);
    // Something tried on meanwhile must not be taken for the saved look; closing takes the picture then.
    if (Worn() == _saved)
        TakePicture(false);
}

void CharacterCustomization::HandleRotation(float value)
{
    _characterTransform->SetLocalEuler({0, -value, 0});
}

void CharacterCustomization::TakePicture(bool resfreshContent)
{
    if (resfreshContent)
        InitializeContent();

    // Hat 2, no collar, no belt and skin 0 on animal 3 give "2--1--1-0-3".
    const std::string key =
        fmt::format("{}-{}-{}-{}-{}", _saved[Hat], _saved[Collar], _saved[Belt], _saved[Skin], Player().CharacterIndex);
    const std::string file = TextureUtils::AvatarPictureName(Player().Name);
    if (platform::Prefs().GetText(LastPictureKey) == key && TextureUtils::FileExists(file))
    {
        log::Info("CharaterCustomization : skipping picture (same stuff as last picture)");
        return;
    }
    try
    {
        RenderPortrait();
        TextureUtils::SaveRenderTexture(*Studio().Portrait(), file);
        // Stored last, so that a failed render or save leaves the old key and a later call tries
        // again.
        platform::Prefs().SetText(LastPictureKey, key);
    }
    catch (const std::exception& error)
    {
        log::Error("The avatar's picture could not be saved: {}", error.what());
    }
}

void CharacterCustomization::RenderPortrait()
{
    // The camera is told to render directly, so its rig can stay off, but the model has to be
    // active to be drawn. Its former state is put back afterwards.
    Object& model = Studio().SelectedCharacter()->GetObject();
    const bool wasShown = model.IsActive();
    model.SetActive(true);
    Studio()._camera->Render();
    model.SetActive(wasShown);
}

Routine CharacterCustomization::TakePictureEndOfFrame()
{
    Studio().SelectCharacter(Player().CharacterIndex);
    InitializeContent();
    co_await EndOfFrame();
    TakePicture(true);
    // SelectCharacter has switched the model on, so it is hidden again here unless IsLive holds.
    ShowStudio(IsLive());
}
} // namespace tov
