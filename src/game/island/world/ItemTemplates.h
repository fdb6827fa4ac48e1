#pragma once

#include <functional>
#include <string>

namespace tov
{
class Object;

// The looks of the catalogue's items: the template "collectables/<id>" and the picture "img/<id>" of each model in
// content/models/items. Ground has a picture but an empty template, since the tile under it draws the ground.
namespace item_templates
{
// Is given the root of a new item, which already shows its model, and the item's id.
using Extension = std::function<void(Object& item, const std::string& id)>;

void Register();

// A feature gives items their behaviour through these, from its module's registerResources.
void Extend(std::string id, Extension extension);
// For every item whose type id starts with `typePrefix`, such as "Impact_".
void ExtendType(std::string typePrefix, Extension extension);

// Whether an item stands on a tile. Items are also shown as loot, where they should get no behaviour.
bool IsOnIsland(const Object& item);
// The name of an item's model, to show it without any behaviour.
std::string ModelOf(const std::string& id);
} // namespace item_templates
} // namespace tov
