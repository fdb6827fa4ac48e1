/*
 * Colours and animates the markers that tell the player which group to find. The holder hides the
 * markers beyond the number of groups and passes each call on by index; the marker then tints its
 * fill and border and scales itself. The pulse of an active marker does not end by itself, so the
 * calls that leave that state stop the tweens first.
 */
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryCellFillProgressionDisplay.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"

namespace tov::memory
{
void MiniGame_MemoryCellFillProgressionDisplay::StopTweens()
{
    tween::Kill(*_borderImage);
    tween::Kill(GetObject());
}

void MiniGame_MemoryCellFillProgressionDisplay::Deactive(SpritePtr pet, bool lerp)
{
    StopTweens();
    tween::Kill(*_fillImage);
    GetObject().SetScale(1);
    _petImage->SetSprite(std::move(pet));
    if (lerp)
    {
        tween::Tint(*_fillImage, _unactiveFillColor, 0.2f);
        tween::Tint(*_borderImage, _unactiveBorderColor, 0.2f);
        return;
    }
    _fillImage->SetColor(_unactiveFillColor);
    _borderImage->SetColor(_unactiveBorderColor);
}

void MiniGame_MemoryCellFillProgressionDisplay::Active(Color color)
{
    tween::Tint(*_fillImage, color, 0.2f);
    // The pulse waits for the tint, as both write the border's colour. It swings between the alpha
    // of _activeBorderColor and 1, so that colour must be partly transparent for the pulse to
    // show.
    tween::Tint(*_borderImage, _activeBorderColor, 0.2f).OnComplete([&border = *_borderImage] {
        tween::Fade(border, 1, 0.5f).Forever(Loop::BackAndForth);
    });
    tween::Scale(GetObject(), 1.15f, 0.1f);
}

// The fill is left alone, so the marker keeps the colour of its group.
void MiniGame_MemoryCellFillProgressionDisplay::Completed()
{
    StopTweens();
    tween::Tint(*_borderImage, _unactiveBorderColor, 0.2f);
    tween::Scale(GetObject(), 1, 0.1f);
}

void MiniGame_MemoryCellFillProgressionDisplayHolder::OnCreate()
{
    for (const auto& marker : _cellFillDisplayList)
        marker->GetObject().SetActive(marker == _cellFillDisplayList.back());
}

void MiniGame_MemoryCellFillProgressionDisplayHolder::Initialize(const std::vector<MiniGame_MemoryCellFill>& groups)
{
    for (size_t index = 0; index < _cellFillDisplayList.size(); ++index)
    {
        _cellFillDisplayList[index]->GetObject().SetActive(index < groups.size());
        if (index < groups.size())
            _cellFillDisplayList[index]->Deactive(groups[index]._petSprite, false);
    }
}

void MiniGame_MemoryCellFillProgressionDisplayHolder::ActiveCellFillDisplay(size_t index, Color color)
{
    if (index < _cellFillDisplayList.size())
        _cellFillDisplayList[index]->Active(color);
}

void MiniGame_MemoryCellFillProgressionDisplayHolder::CompletedCellFillDisplay(size_t index)
{
    if (index < _cellFillDisplayList.size())
        _cellFillDisplayList[index]->Completed();
}
} // namespace tov::memory
