#include "game/services/ClickSound.h"

#include "core/Random.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/controls/Toggle.h"
#include "game/services/Audio_Manager.h"

namespace tov
{
void ClickSound::PlayClickSound()
{
    PlaySound(_clickSoundId);
}

void ClickSound::PlayRandomSound()
{
    if (!_randomSoundId.empty())
        PlaySound(random::Pick(_randomSoundId));
}

void ClickSound::OnWidgetUsed()
{
    // Not IsLive: an earlier listener of the same click may just have hidden the widget.
    if (IsEnabled() && _randomSoundId.empty())
        PlayClickSound();
}

void ButtonClickSound::OnCreate()
{
    if (auto* button = GetObject().Get<Button>())
        button->Clicked.Add(*this, &ButtonClickSound::Sound);
}

void DropDownClickSound::OnCreate()
{
    // Its options sound of their own when one is chosen.
    GetObject().Require<Dropdown>().Opened.Add(*this, [this] { OnWidgetUsed(); });
}

void InputFieldClickSound::OnCreate()
{
    GetObject().Require<TextField>().FocusChanged.Add(*this, [this](bool focused) {
        if (focused)
            OnWidgetUsed();
    });
}

void ToggleClickSound::OnCreate()
{
    Toggle& toggle = GetObject().Require<Toggle>();
    toggle.Changed.Add(*this, [this, &toggle](bool on) {
        // A tab that its group switches off as another comes on: that one sounds for both.
        const ToggleGroup* group = toggle.Group();
        if (on || !group || !group->Chosen())
            OnWidgetUsed();
    });
}
} // namespace tov
