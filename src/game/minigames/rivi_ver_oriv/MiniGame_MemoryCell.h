#pragma once

#include "engine/scene/Component.h"
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryCellFill.h"

namespace tov
{
class Button;
class Image;
} // namespace tov

namespace tov::memory
{
class MiniGame_MemoryLoader;

// One card, which may hide a pet and can be tapped once.
class MiniGame_MemoryCell : public Component
{
public:
    // Pops in, face down.
    void Initialize(MiniGame_MemoryLoader& game);
    void HidePet(const MiniGame_MemoryCellFill& group);
    void ToggleCellDisplay(bool show, bool effect);
    void ToggleButtonInteraction(bool active);
    void ToggleApparition();

    bool Clicked() const { return _clicked; }

    // It carries a pet.
    bool Usable = false;
    // It belongs to the group being looked for, or to an earlier one.
    bool Selected = false;
    // A right and a wrong tap, with the card's place on the screen.
    Event<const std::vector<Vec3>&> OnClickUsable;
    Event<const std::vector<Vec3>&> OnClickNotUsable;

    Ref<Image> _image;
    Ref<Image> _animalImage;
    Ref<Button> _button;
    SpritePtr _idleSprite;
    SpritePtr _activeSprite;
    SpritePtr _uncorrectSprite;

private:
    void OnClickListener();

    Ref<MiniGame_MemoryLoader> _loader;
    Color _usableColor;
    bool _clicked = false;
};
} // namespace tov::memory
