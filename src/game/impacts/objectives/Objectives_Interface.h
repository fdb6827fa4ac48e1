#pragma once

#include "game/impacts/buildings/Impact.h"
#include "game/services/Singleton.h"

namespace tov
{
class CauseTabs;
class Image;
class Label;
class Objectives_DisplayPopup;

// The objectives popup: the solo and the community ladder of one cause at a time.
class Objectives_Interface : public Singleton<Objectives_Interface>
{
public:
    void DisplayPopup();
    void UpdateDisplayPopup(Impact::ImpactTypeEnum type);
    void ClosePopup();

    Ref<Object> _holder;
    Ref<CauseTabs> _tabs;
    Ref<Image> _realImgVisuel;
    Ref<Label> _headerText;
    Ref<Objectives_DisplayPopup> _soloDisplay;
    Ref<Objectives_DisplayPopup> _commuDisplay;
};
} // namespace tov
