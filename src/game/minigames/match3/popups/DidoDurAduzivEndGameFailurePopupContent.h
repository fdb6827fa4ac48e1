#pragma once

#include "game/hub/endgame/VezivuvEndGameFailurePopupContent.h"

namespace tov
{
class Label;
}

namespace tov::match3
{
// The body of the lose popup: the "textLevel" of its data, over its "goals", each ticked or crossed.
class DidoDurAduzivEndGameFailurePopupContent : public VezivuvEndGameFailurePopupContent
{
public:
    static constexpr float Height = 417;

    static void Build(Object& object);
    float Initialize(const Value::Map& contentData) override;

private:
    Ref<Label> _textLevel;
    Ref<Object> _goalGroup;
};
} // namespace tov::match3
