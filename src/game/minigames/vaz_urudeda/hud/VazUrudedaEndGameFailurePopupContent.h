#pragma once

#include "engine/ui/Label.h"
#include "game/hub/endgame/VezivuvEndGameFailurePopupContent.h"

namespace tov::flyer
{
// The body of the lose popup: the level, and which of its two objectives were met.
class VazUrudedaEndGameFailurePopupContent : public VezivuvEndGameFailurePopupContent
{
public:
    static constexpr float Height = 417;

    static void Build(Object& object);
    float Initialize(const Value::Map& contentData) override;

    Ref<Label> _textLevel;
    Ref<Label> objMaxBuzzNb;
    Ref<Object> objMaxBuzzYes;
    Ref<Object> objMaxBuzzNo;
    Ref<Label> objTotalBuzzNb;
    Ref<Object> objTotalBuzzYes;
    Ref<Object> objTotalBuzzNo;
};
} // namespace tov::flyer
