/*
 * Works out what the groups on an object and its ancestors add up to, walking up the parents at
 * each question and caching nothing. Opacities multiply, while a single enabled group is enough to
 * turn interaction or ray blocking off.
 */
#include "engine/ui/Group.h"

namespace tov
{
namespace
{
template <class Visit>
void ForGroupsAbove(const Object& object, Visit visit)
{
    for (const Object* above = &object; above; above = above->Parent())
    {
        const Group* group = above->Get<Group>();
        if (group && group->IsEnabled())
            visit(*group);
    }
}
} // namespace

Group& Group::Of(Object& object)
{
    return object.GetOrAdd<Group>();
}

float Group::OpacityOf(const Object& object)
{
    // Two nested groups at 0.5 give 0.25; with no enabled group it stays 1.
    float opacity = 1;
    ForGroupsAbove(object, [&](const Group& group) { opacity *= group._opacity; });
    return opacity;
}

bool Group::AllowsInteraction(const Object& object)
{
    bool allows = true;
    ForGroupsAbove(object, [&](const Group& group) { allows &= group._interactable; });
    return allows;
}

bool Group::BlocksRays(const Object& object)
{
    bool blocks = true;
    ForGroupsAbove(object, [&](const Group& group) { blocks &= group._blocksRays; });
    return blocks;
}
} // namespace tov
