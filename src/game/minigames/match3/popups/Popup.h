#pragma once

#include "engine/scene/Template.h"
#include "game/kit/Kit.h"

namespace tov::match3
{
class BaseScene;
class GameScene;

// Base of the game's popups, which are made when they open and destroyed after they close. Each has the `Path` of its
// template, and that template as `Build`.
class Popup : public Component
{
public:
    static constexpr int Order = kit::order::Minigame + 20;

    // Closing twice is harmless.
    void Close();
    virtual bool PausesGame() const { return false; }

protected:
    kit::PopupFrame AddFrame(std::string titleId, kit::Tone tone = kit::Tone::Orange);
    // The click comes once the button has risen again, and a double tap counts as one.
    void OnClick(const kit::Node<Button>& button, std::function<void()> action);
    // The tickets that the player holds.
    static void AddWallet(kit::Box parent);
    // The price, on the corner of a button. Yields its label.
    static Label& AddPriceTag(kit::Box button);

    GameScene& Scene() const;
    void ShrinkAway();
    virtual void OnOpen() {}
    virtual void OnClose() {}

private:
    friend class BaseScene;

    Ref<BaseScene> _parentScene;
    Ref<Object> _canvas;
    Ref<Object> _panel;
};

// Holds the stack of open popups.
class BaseScene : public Component
{
public:
    template <class T>
    T& OpenPopup()
    {
        return static_cast<T&>(Open(T::Path));
    }
    void CloseCurrentPopup();
    bool HasPopup() const { return !_currentPopups.empty(); }
    bool HasPausingPopup() const;

private:
    friend class Popup;

    Popup& Open(std::string_view path);

    std::vector<Ref<Popup>> _currentPopups;
};
} // namespace tov::match3
