/*
 * Registers a template for each item model, and builds an item from it when asked: the model
 * first, then idle motion, then the extensions by type and those by id. Extensions are looked up
 * when an item is built, so they may be added after Register, but they do not reach items that
 * already exist.
 */
#include "game/island/world/ItemTemplates.h"

#include "core/PerRun.h"
#include "engine/assets/Assets.h"
#include "engine/render/model/Models.h"
#include "engine/scene/Template.h"
#include "game/island/build/tile/DynTile_Manager.h"
#include "game/island/world/IdleMotion.h"
#include "game/player/catalogue/InventoryManager.h"

namespace tov::item_templates
{
namespace
{
using Extensions = std::vector<std::pair<std::string, Extension>>;

PerRun<Extensions> extensionsById;
PerRun<Extensions> extensionsByType;

std::string TypeOf(const std::string& id)
{
    const auto catalogue = InventoryManager::Instance();
    const CollectablePtr item = catalogue ? catalogue->Find(id) : nullptr;
    // Without a catalogue or for an unknown id the type is empty: the item still gets its model
    // and the extensions for its id.
    return item ? item->CollectableType : std::string();
}

void BuildItem(Object& item, const std::string& id)
{
    const std::string type = TypeOf(id);
    if (type == "base_tile")
        return;

    AttachModel(item, ModelOf(id));
    // Comes before the extensions, so that it records the model's own parts at rest and not the
    // children that extensions add.
    IdleMotion::AddIfNeeded(item);
    // An item gets each extension whose prefix fits, in the order of their registration. An
    // extension must not register another one while it runs, since that could move the list under
    // this loop.
    for (const auto& [prefix, extend] : *extensionsByType)
        if (type.starts_with(prefix))
            extend(item, id);
    for (const auto& [itemId, extend] : *extensionsById)
        if (itemId == id)
            extend(item, id);
}
} // namespace

void Register()
{
    for (const std::string& path : Assets::Get().List("models/items"))
    {
        const std::string id = path.substr(path.rfind('/') + 1);
        Templates::Get().Register("collectables/" + id, [id](Object& item) { BuildItem(item, id); });
    }
    Assets::Get().ProvideSprites("img/", [](const std::string& id) { return Models::Get().FindSprite(ModelOf(id)); });
}

void Extend(std::string id, Extension extension)
{
    extensionsById->emplace_back(std::move(id), std::move(extension));
}

void ExtendType(std::string typePrefix, Extension extension)
{
    extensionsByType->emplace_back(std::move(typePrefix), std::move(extension));
}

bool IsOnIsland(const Object& item)
{
    return item.GetInParents<DynTile_Manager>() != nullptr;
}

std::string ModelOf(const std::string& id)
{
    return "items/" + id;
}
} // namespace tov::item_templates
