#pragma once

#include "game/hub/endgame/VezivuvEndGameFailurePopupContent.h"

namespace tov
{
class Label;

// The plain body of the lose popup: the "text" of its data.
class GeneralEndGameFailurePopupContent : public VezivuvEndGameFailurePopupContent
{
public:
    static constexpr float Height = 128;

    // Its template.
    static void Build(Object& object);
    float Initialize(const Value::Map& contentData) override;

    Ref<Label> _text;
};
} // namespace tov
