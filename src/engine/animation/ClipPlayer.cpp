/*
 * Gathers a clip's tracks into channels, one for each part and property, and writes their combined
 * values to the scene. Start must come before Show, since it finds the parts and stores pointers
 * to the clip's tracks; adding tracks to that clip afterwards would leave those pointers dangling.
 * Channels carry over from one clip to the next, which is how a part that the new clip leaves
 * alone can blend back to rest.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/animation/RestPose.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Group.h"

namespace tov
{
namespace
{

using Property = Clip::Property;

Object* FindPart(Object& root, const std::string& name)
{
    if (name.empty())
        return &root;
    Object* part = root.Find(name);
    return part ? part : root.FindBelow(name);
}

} // namespace

void ClipPlayer::Start(Object& root, const Clip& clip)
{
    for (Channel& channel : _channels)
    {
        channel.tracks.clear();
        // Blending starts from what was last shown, so a clip may be interrupted halfway through
        // its own blend without a jump.
        channel.blendFrom = channel.shown;
        // A part that was spinning does not unwind its turns.
        for (int axis = 0; axis < 3 && channel.property == Property::Rotation; ++axis)
            channel.blendFrom[axis] = AngleBetween(0, channel.shown[axis]);
    }
    for (const Clip::Track& track : clip.Tracks())
    {
        Object* part = FindPart(root, track.part);
        if (!part)
            continue;
        auto channel = std::ranges::find_if(_channels, [&](const Channel& known) {
            return known.part.Get() == part && known.property == track.property;
        });
        // Connecting reads the state of rest, so a channel that is already known must be reused:
        // the part may be displaced by now.
        if (channel == _channels.end())
            channel = _channels.insert(channel, Connect(*part, track.property));
        channel->tracks.push_back(&track);
    }
}

void ClipPlayer::Show(float time, float blend)
{
    // A copy, since the code run by a switch may change the channels or destroy a part.
    std::vector<std::pair<Ref<Object>, bool>> switches;
    for (Channel& channel : _channels)
    {
        channel.shown = glm::mix(channel.blendFrom, Sample(channel, time), blend);
        // A switch takes the sampled value and not the blended one, so it happens at once even at
        // a blend of 0.
        if (channel.property == Property::Shown)
            switches.emplace_back(channel.part, Sample(channel, time).x != 0);
        else
            Write(channel);
    }
    // Channels without tracks have just been written at rest, and can be dropped. Earlier they are
    // still on their way there.
    if (blend >= 1)
        std::erase_if(_channels, [](const Channel& channel) { return channel.tracks.empty(); });

    // Last, because showing or hiding a part runs game code, which may start another clip.
    for (const auto& [part, isShown] : switches)
    {
        if (part)
            part->SetActive(isShown);
    }
}

// Goes depth first with the object's own colours in front, so Connect takes the rest from the part
// itself if it has a colour.
void ClipPlayer::CollectColors(const Object& object, bool withChildren, std::vector<ColorField>& colors)
{
    if (auto* graphic = object.Get<Graphic>())
        colors.push_back({graphic, &graphic->_color});
    if (auto* sprite = object.Get<SpriteRenderer>())
        colors.push_back({sprite, &sprite->_color});
    if (auto* mesh = object.Get<MeshRenderer>())
        colors.push_back({mesh, &mesh->_color});
    for (int i = 0; withChildren && i < object.ChildCount(); ++i)
        CollectColors(object.Child(i), true, colors);
}

ClipPlayer::Channel ClipPlayer::Connect(Object& part, Property property)
{
    Channel channel{part, property};
    if (property == Property::Shown)
    {
        channel.rest = Vec4(part.IsActive());
    }
    else if (property == Property::Opacity && part.Get<Rect>())
    {
        // Under a Rect, one group opacity stands for the whole subtree. Without a Rect, the alpha
        // of each colour found below the part is set instead.
        channel.group = Group::Of(part);
        channel.rest = Vec4(channel.group->_opacity);
    }
    else if (property == Property::Opacity || property == Property::Tint)
    {
        CollectColors(part, property == Property::Opacity, channel.colors);
        const Color color = channel.colors.empty() ? Color{} : *channel.colors.front().color;
        channel.rest = property == Property::Tint ? Vec4(color.r, color.g, color.b, color.a) : Vec4(color.a);
    }
    else
    {
        channel.pose = part.GetOrAdd<RestPose>();
        // RestPose remembers the real place of rest, so the channel rests at no displacement: 0,
        // or a factor of 1.
        channel.rest = Vec4(property == Property::Scale ? 1 : 0);
    }
    channel.blendFrom = channel.rest;
    channel.shown = channel.rest;
    return channel;
}

// Two moves of 1 and 2 give 3, and two scales of 2 and 1.5 give 3. For the other properties the
// last track wins. Without tracks the result is the rest.
Vec4 ClipPlayer::Sample(const Channel& channel, float time)
{
    Vec4 value = channel.rest;
    for (const Clip::Track* track : channel.tracks)
    {
        switch (channel.property)
        {
        case Property::Position:
        case Property::Rotation: value += track->sample(time); break;
        case Property::Scale: value *= track->sample(time); break;
        default: value = track->sample(time); break;
        }
    }
    return value;
}

void ClipPlayer::Write(const Channel& channel)
{
    const Vec4 value = channel.shown;
    if (channel.pose && channel.property == Property::Position)
        channel.pose->Move(Vec3(value));
    else if (channel.pose && channel.property == Property::Rotation)
        channel.pose->Turn(Vec3(value));
    else if (channel.pose)
        channel.pose->Scale(Vec3(value));
    else if (channel.group)
        channel.group->_opacity = Clamp01(value.x);

    for (const auto& [owner, color] : channel.colors)
    {
        // The colour is a bare pointer into its owner, so the owner must be checked before it is
        // written.
        if (owner && channel.property == Property::Tint)
            *color = {value.r, value.g, value.b, value.a};
        else if (owner)
            color->a = Clamp01(value.x);
    }
}

} // namespace tov
