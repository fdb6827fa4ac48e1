/*
 * Builds the floating objects and deals the order in which they appear. Each model becomes a
 * template under its colour's folder, and listing those folders gives the colour groups that
 * DealDeck takes. Registration therefore has to come before listing. Dealing works on its own copy
 * of the lists, so shuffling leaves the caller's untouched.
 */
#include "game/minigames/devov_ivavo/OceanDeck.h"

#include "core/Random.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/model/Models.h"
#include "engine/scene/Template.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoObject.h"
#include "game/minigames/devov_ivavo/OceanLayers.h"

namespace tov::ocean
{
namespace
{
constexpr float Radius = 0.85f;
// The diagonal that every model is scaled to, so that all look about as large.
constexpr float ModelDiagonal = 2.6f;

struct ColorFolder
{
    const char* name;
    std::array<const char*, 3> models;
};
constexpr ColorFolder Folders[] = {
    {"Blue", {"bottle", "barrel", "bucket"}},  {"Brown", {"boot", "parcel", "hat"}},
    {"Colorful", {"ball", "buoy", "parasol"}}, {"Green", {"watering_can", "jerrycan", "flipper"}},
    {"Pink", {"sandal", "comb", "teapot"}},    {"Purple", {"spray", "sock", "glasses"}},
    {"Red", {"can", "spade", "car"}},          {"White", {"cup", "bag", "carton"}},
    {"Yellow", {"duck", "bulb", "helmet"}},
};

// Shared by registering and listing, which must agree on the folder for the listing to find the
// templates.
std::string PathOf(const ColorFolder& folder)
{
    return fmt::format("MiniGames/DevovIvavo/OceanObjects/{}", folder.name);
}

void BuildOceanObject(Object& object, const std::string& modelName)
{
    object.SetLayer(layer::Objects);
    Object& model = LoadModel(object.AddChild("Swell"), modelName);
    if (const ModelPtr recipe = Models::Get().Find(modelName))
    {
        const Bounds bounds = recipe->GetBounds();
        // A model with a diagonal of 5.2 gets a scale of 0.5. One without a recipe keeps its own
        // size and place.
        const float scale = ModelDiagonal / glm::length(bounds.Size());
        // The offset brings the centre of the bounds onto the parent's origin, where the collider
        // and the sway are centred. It reads the rotation, so the rotation has to be set earlier
        // in the chain.
        model.SetScale(scale)
            .SetLocalEuler({0, 180, 0})
            .SetLocalPosition(model.LocalRotation() * bounds.Center() * -scale);
    }
    // The sway turns the parent node, leaving the model's own scale and offset alone. The random
    // length keeps objects from rocking in step.
    object.Add<Animator>().Add("Float", Clip::Looping(random::Range(2.f, 3.f)).Sway("Swell", {10, 14, 6}));
    object.Add<SphereCollider>(Radius)._friction = 0.02f;

    auto& body = object.Add<Body>();
    // Without gravity the objects float, and the drag brings them to rest after a push.
    body._gravityScale = 0;
    body._drag = 1.6f;
    body._angularDrag = 2;
    auto& floating = object.Add<MiniGame_DevovIvavoObject>();
    floating._inMatcherScale = 0.9f;
    floating._inBinScale = 0.75f;
}
} // namespace

void RegisterOceanObjects()
{
    // The builder captures the name by value, because it runs long after this loop has ended.
    for (const ColorFolder& folder : Folders)
        for (const std::string name : folder.models)
            Templates::Get().Register(PathOf(folder) + "/" + name,
                                      [name](Object& object) { BuildOceanObject(object, "ocean/" + name); });
}

std::vector<std::vector<std::string>> ListOceanObjects()
{
    std::vector<std::vector<std::string>> colors;
    for (const ColorFolder& folder : Folders)
        colors.push_back(Templates::Get().List(PathOf(folder)));
    return colors;
}

std::vector<std::string> DealDeck(std::vector<std::vector<std::string>> colors)
{
    size_t shortest = std::numeric_limits<size_t>::max();
    size_t longest = 0;
    for (std::vector<std::string>& color : colors)
    {
        random::Shuffle(color);
        shortest = std::min(shortest, color.size());
        longest = std::max(longest, color.size());
    }
    // The shuffled order of the colours stays the same in every pass, so full passes repeat one
    // colour sequence.
    random::Shuffle(colors);

    std::vector<std::string> deck;
    for (size_t pass = 0; pass < longest; ++pass)
    {
        // Lists of 3, 3 and 5 append nine entries in turns, then scatter the last two. The first
        // pass appends even if some list is empty, as an empty deck has no place to pick from.
        const bool takesTurns = pass == 0 || pass < shortest;
        for (const std::vector<std::string>& color : colors)
        {
            const int size = static_cast<int>(deck.size());
            // A scattered entry lands before the current last one, never after it.
            if (pass < color.size())
                deck.insert(deck.begin() + (takesTurns ? size : random::Range(0, size - 1)), color[pass]);
        }
    }
    return deck;
}
} // namespace tov::ocean
