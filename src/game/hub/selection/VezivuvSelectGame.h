#pragma once

#include "engine/scene/Component.h"
#include "game/hub/VezivuvGameInfos.h"

namespace tov
{
class GameLogo;
class Group;
class Image;
class Label;
class UIButtonWithTicketCost;
class VezivuvSelectGamePopUp;

// One minigame's card in the hub: its artwork, its help and its three modes, or the lock that hides them.
class VezivuvSelectGame : public Component
{
public:
    // Its template.
    static void Build(Object& object);

    // These two yield whether they started the unlock animation, which a card's first set-up never does.
    Task<bool> Initialize(VezivuvGameInfos gameInfos, Ref<VezivuvSelectGamePopUp> selectGamePopUp,
                          bool allowedToUnlock);
    Task<bool> RefreshContent(bool allowedToUnlock);
    void UpdateButtons();
    Task<> StartUnlockAnimation();
    Task<> Play(VezivuvGameMode mode);
    void TutoClicked();

    Ref<Image> _miniature;
    Ref<GameLogo> _logo;
    Ref<Object> _buttonsContainer;
    Ref<UIButtonWithTicketCost> _solo;
    Ref<UIButtonWithTicketCost> _challenge;
    Ref<UIButtonWithTicketCost> _multi;
    Ref<Object> _soloHardAdditionalContent;
    Ref<Object> _soloVeryHardAdditionalContent;
    Ref<Group> _lockOverlay;
    Ref<Object> _lockImage;
    Ref<Label> _lockText;
    Ref<Object> _wipOverlay;

private:
    enum class Face
    {
        Open,
        Locked,
        WorkInProgress
    };

    void ShowFace(Face face);
    Task<bool> RefreshOpenCard(bool allowedToUnlock);
    void SetUpButton(UIButtonWithTicketCost& button, VezivuvGameMode mode, std::string text);
    bool IsUnlockForcedByTutorial() const;
    bool IsHeldForTutorial() const;

    VezivuvGameInfos _gameInfos;
    Ref<VezivuvSelectGamePopUp> _selectGamePopUp;
    bool _initializedOnce = false;
    bool _isUnlocking = false;
};
} // namespace tov
