#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace tov
{
class Image;
}

namespace tov::fruits
{
// Also the index of a kind's button, sprites and count.
enum class FruitType
{
    Fruit01,
    Fruit02,
    Fruit03,
    Fruit04,
    Unassigned
};
inline constexpr size_t KindCount = 4;

constexpr size_t GetFruitIndex(FruitType type)
{
    return static_cast<size_t>(type) % KindCount;
}

// The look of one kind.
struct FruitSprites
{
    SpritePtr _fruitSprite;
    SpritePtr _targetSprite;
    SpritePtr _outlineSprite;
    Color _mainColor{0, 0, 0, 1};
};

// What fruits and targets share: a kind, a picture, and an outline that starts hidden.
class MiniGame_ZirovUvodorFruitAbstract : public Component
{
public:
    FruitType Type() const { return _type; }

    Ref<Image> _image;
    Ref<Image> _outlineImage;

protected:
    void Dress(FruitType type, SpritePtr sprite, const FruitSprites& look);

private:
    FruitType _type = FruitType::Unassigned;
};

// A place on the tree where fruits of one kind belong. It is outlined while one is on its way.
class MiniGame_ZirovUvodorTarget : public MiniGame_ZirovUvodorFruitAbstract
{
public:
    void Initialize(FruitType type, const FruitSprites& look);
    void AddFruit(Component& fruit);
    void RemoveFruit(Component& fruit);
    bool IsAssigned() const { return !_fruitList.empty(); }

private:
    std::vector<Ref<Component>> _fruitList;
};
} // namespace tov::fruits
