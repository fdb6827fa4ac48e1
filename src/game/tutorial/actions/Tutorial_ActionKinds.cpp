#include "game/tutorial/actions/GiftActions.h"
#include "game/tutorial/actions/RevealActions.h"

namespace tov
{
namespace
{
using Kind = Tutorial_Action::ActionTypes;

struct ActionKind
{
    std::string_view key;
    Kind type;
    Tutorial_Action& (*add)(Object&);
};

template <class T>
Tutorial_Action& AddKind(Object& object)
{
    return object.Add<T>();
}

// The data keys, which are the kinds' names but for "swipe_ui", "racoon_theft" and "lock_canvas_group".
constexpr ActionKind Kinds[] = {
    {"animation", Kind::animation, AddKind<Tutorial_Action_Animation>},
    {"reveal_ui", Kind::reveal_ui, AddKind<Tutorial_Action_Reveal_Ui>},
    {"reveal_3d", Kind::reveal_3d, AddKind<Tutorial_Action_Reveal_3d>},
    {"popup", Kind::popup, AddKind<Tutorial_Action_Popup_Opener>},
    {"reveal_component", Kind::reveal_component, AddKind<Tutorial_Action_Reveal_Component>},
    {"reveal_ui_once", Kind::reveal_ui_once, AddKind<Tutorial_Action_Reveal_Ui_Once>},
    {"reveal_3d_once", Kind::reveal_3d_once, AddKind<Tutorial_Action_Reveal_3d_once>},
    {"reveal_3d_once_fox", Kind::reveal_3d_once_fox, AddKind<Tutorial_Action_Reveal_3d_Fox>},
    {"hide", Kind::hide, AddKind<Tutorial_Action_Hide>},
    {"give_seeds", Kind::give_seeds, AddKind<Tutorial_Action_Give_Seeds>},
    {"unlock_3d", Kind::unlock_3d, AddKind<Tutorial_Action_Unlock_3d>},
    {"progress_bar_prompt", Kind::progress_bar_prompt, AddKind<Tutorial_Action_ProgressBar_Prompt>},
    {"destroy", Kind::destroy, AddKind<Tutorial_Action_Destroy>},
    {"add_resources", Kind::add_resources, AddKind<Tutorial_Action_Add_Resources>},
    {"hide_impact_progress_bar", Kind::hide_impact_progress_bar, AddKind<Tutorial_Action_Hide_FirstImpactBar>},
    {"lock_canvas_group", Kind::hide_impact_progress_bar, AddKind<Tutorial_Action_Lock_CanvasGroup>},
};
} // namespace

Tutorial_Action* Tutorial_Action::AddByKey(Object& object, std::string_view key)
{
    const ActionKind* kind = std::ranges::find(Kinds, key, &ActionKind::key);
    if (kind == std::end(Kinds))
        return nullptr;
    Tutorial_Action& action = kind->add(object);
    action.ActionType = kind->type;
    return &action;
}
} // namespace tov
