/*
 * Gives fruits and targets their pictures, and lets a target track the fruits bound for it. The
 * outline follows that list: it appears with the first fruit and goes with the last.
 */
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorTarget.h"

#include "engine/ui/Image.h"

namespace tov::fruits
{
void MiniGame_ZirovUvodorFruitAbstract::Dress(FruitType type, SpritePtr sprite, const FruitSprites& look)
{
    _type = type;
    _image->SetSprite(std::move(sprite));
    _outlineImage->SetSprite(look._outlineSprite).SetColor(look._mainColor);
    _outlineImage->GetObject().SetActive(false);
}

void MiniGame_ZirovUvodorTarget::Initialize(FruitType type, const FruitSprites& look)
{
    Dress(type, look._targetSprite, look);
    // A target shown anew starts unassigned, in step with the outline that Dress has just hidden.
    _fruitList.clear();
}

void MiniGame_ZirovUvodorTarget::AddFruit(Component& fruit)
{
    _fruitList.push_back(fruit);
    _outlineImage->GetObject().SetActive(true);
}

void MiniGame_ZirovUvodorTarget::RemoveFruit(Component& fruit)
{
    std::erase(_fruitList, Ref(fruit));
    _outlineImage->GetObject().SetActive(IsAssigned());
}
} // namespace tov::fruits
