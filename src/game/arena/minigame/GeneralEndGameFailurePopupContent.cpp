/*
 * Makes the lose popup's one-label body and fills it; Build has to come first, since it sets the
 * label that Initialize writes to.
 */
#include "game/arena/minigame/GeneralEndGameFailurePopupContent.h"

#include "engine/ui/Label.h"
#include "game/kit/Kit.h"

namespace tov
{
void GeneralEndGameFailurePopupContent::Build(Object& object)
{
    const kit::Box body = kit::Box(object).Height(Height);
    body.Add<GeneralEndGameFailurePopupContent>()._text = body.Label("Text", kit::Style::Body);
}

float GeneralEndGameFailurePopupContent::Initialize(const Value::Map& contentData)
{
    // Without a "text" entry the label is left as it is.
    if (const auto text = contentData.find("text"); text != contentData.end())
        _text->SetText(text->second.AsText());
    return Height;
}
} // namespace tov
