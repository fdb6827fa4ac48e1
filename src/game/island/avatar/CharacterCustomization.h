#pragma once

#include "engine/animation/Curve.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "game/kit/Kit.h"
#include "game/services/Singleton.h"

#include <array>

namespace tov
{
// The wardrobe: while its object is active it dresses the player's animal, storing each change at once, and it takes
// back what was not applied when it is hidden. It also takes the avatar's picture, shown or not.
class CharacterCustomization : public Singleton<CharacterCustomization>
{
public:
    enum Kind
    {
        Hat,
        Collar,
        Belt,
        Skin,
        KindCount
    };

    // One tab and its row of items. The first item is "none", except among the skins.
    struct Shelf
    {
        Ref<Toggle> tab;
        Ref<ScrollView> list;
        std::vector<Ref<Toggle>> items;
    };

    struct ArrowsStruct
    {
        Ref<Button> leftBtn;
        Ref<Button> rightBtn;
    };

    void InitializeContent();
    void UpdateHat(int index) { Update(Hat, index); }
    void UpdateCollar(int index) { Update(Collar, index); }
    void UpdateBelt(int index) { Update(Belt, index); }
    void UpdateSkin(int index) { Update(Skin, index); }
    // Steps round the items of the open tab.
    void UpdateSelectedItem(int offset);
    void HandleRevertBtn();
    void HandleApplyBtn();
    // Turns the model to minus that yaw.
    void HandleRotation(float value);

    // Writes the avatar's picture, unless the file already shows this look.
    void TakePicture(bool resfreshContent);
    // To be started on an active object, since this one may be hidden.
    Routine TakePictureEndOfFrame();

    std::array<Shelf, KindCount> _shelves;
    Curve _rotationCurve{{0, 0}, {1, 1}};
    Ref<Button> _revertBtn;
    Ref<Button> _applyBtn;
    Ref<Control> _leftRotation;
    Ref<Control> _rightRotation;
    ArrowsStruct _universalArrows;
    // Shows the studio's texture.
    Ref<Image> _preview;

private:
    using Look = std::array<int, KindCount>;

    static Look Worn();

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void BindShelf(Kind kind);
    void BindRotation(Control& area, int sign);
    void Update(Kind kind, int index);
    void ShowTab(Kind kind);
    void PaintSkinItems();
    void ShowChoice(Kind kind);
    void RefreshRevertButton() { _revertBtn->SetInteractable(Worn() != _saved); }
    Routine TurnBackAndTakePicture();
    void RenderPortrait();

    // The last choice applied, or the one that it opened with.
    Look _saved{};
    Kind _openTab = Hat;
    Ref<Object> _characterTransform;
    bool _isRotating = false;
    int _rotationSign = 1;
};

// Fills `parent`, which should be at least 840 x 1150, with the wardrobe. A scene has one at most.
CharacterCustomization& BuildCustomization(kit::Box parent);
} // namespace tov
