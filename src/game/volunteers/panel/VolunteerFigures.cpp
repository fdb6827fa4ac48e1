// The volunteers' figures on their cards, whose pictures are taken from their models, so that the two never differ.
#include "core/PerRun.h"
#include "engine/assets/Assets.h"
#include "engine/render/Texture.h"
#include "engine/render/model/ModelPicture.h"
#include "engine/render/model/Models.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "game/kit/Kit.h"
#include "game/player/effects/ImageAnimations.h"
#include "game/volunteers/centers/VolunteersCenterController.h"
#include "game/volunteers/panel/VolunteerItem2D.h"

namespace tov
{
namespace
{
// One picture of a sequence: the figure turned by so many degrees, perhaps with its eyes shut.
struct Pose
{
    float turn;
    bool eyesShut = false;
};

using Sequence = std::vector<Pose>;

// In the order of Volunteer2DSpriteItem::SpriteType.
const std::array<Sequence, Volunteer2DSpriteItem::SequenceCount> Sequences = {{
    {{0}, {90}, {180}, {270}, {0}, {0, true}},        // Unlock: a twirl, and a wink
    {{15}, {45}, {80}, {110}},                        // GoToWork: turns to the task
    {{110}, {118}, {110}, {102}},                     // BusyIdle: at work
    {{110}, {80}, {45}, {15, true}},                  // GoToSleep: comes back, tired
    {{18}, {18}, {22}, {18}, {18, true}, {18}, {14}}, // FreeIdle: waits, and blinks
}};

PerRun<std::map<std::string, SpritePtr>> frames;

SpritePtr FrameOf(const std::string& model, Pose pose)
{
    const std::string key = fmt::format("{}@{}{}", model, pose.turn, pose.eyesShut ? "z" : "");
    SpritePtr& frame = (*frames)[key];
    if (!frame)
    {
        constexpr int side = 256;
        const auto draw = [model, pose] {
            const ModelPtr found = Models::Get().Find(model);
            Mesh::Weights weights{};
            weights[0] = pose.eyesShut ? 1.f : 0.f;
            return found ? DrawModel(*found, {.side = side, .angles = Vec2(pose.turn, 10), .weights = weights})
                         : Picture(side, side);
        };
        frame = Sprite::Of(std::make_shared<Texture>(side, side, draw, TextureOptions{.mipmaps = true}));
    }
    return frame;
}

void BuildFigure(Object& root, const std::string& id)
{
    auto& figure = root.Add<Volunteer2DSpriteItem>();
    const kit::Box box(root);
    box.Stretch();
    const std::string model = "volunteers/people/" + id;
    for (int index = 0; index < Volunteer2DSpriteItem::SequenceCount; ++index)
    {
        const auto picture = box.Picture(fmt::format("Sequence{}", index), {}).Stretch();
        auto& sequence = picture.Add<ImageSequenceAnimator>();
        sequence._myImage = picture;
        sequence._interval = 0;
        sequence._shouldStartWhenEnabled = false;
        for (const Pose pose : Sequences[index])
            sequence._spriteArray.push_back(FrameOf(model, pose));
        picture->SetSprite(sequence._spriteArray.front());
        figure._imageSequences[index] = sequence;
    }
}
} // namespace

void RegisterVolunteerFigures()
{
    for (const std::string& path : Assets::Get().List("models/volunteers/people"))
    {
        const std::string id = path.substr(path.rfind('/') + 1);
        Templates::Get().Register(fmt::format("{}/{}/sprite_{}", VolunteersCenterController::PATH_LUMO_VOLUNTEER_FOLDER,
                                              VolunteersCenterController::PATH_VOLUNTEER_SPRITE_CHARACTER, id),
                                  [id](Object& root) { BuildFigure(root, id); });
    }
}
} // namespace tov
