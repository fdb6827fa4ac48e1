/*
 * Turns the action key of a step's data into a component on a scene object. A constant table ties
 * each key to an action type and to a function that adds the matching class, and AddByKey searches
 * it. A new kind of action needs its class, a value in ActionTypes and a row in this table.
 */
#include "game/tutorial/actions/FocusActions.h"
#include "game/tutorial/actions/GiftActions.h"
#include "game/tutorial/actions/IslandActions.h"
#include "game/tutorial/actions/PromptActions.h"
#include "game/tutorial/actions/RevealActions.h"

namespace tov
{
namespace
{
using Kind = Tutorial_Action::ActionTypes;

// One row of the table. The key is a view, so it must refer to text that outlives the table, as
// the string literals do.
struct ActionKind
{
    std::string_view key;
    Kind type;
    // A plain function pointer, which lets the whole table be a compile-time constant.
    Tutorial_Action& (*add)(Object&);
};

// Gives every action class the same signature, so that its instances fit the pointer in a row. T
// must derive from Tutorial_Action for the returned reference to convert.
template <class T>
Tutorial_Action& AddKind(Object& object)
{
    return object.Add<T>();
}

// The data keys, which are the kinds' names but for "swipe_ui", "racoon_theft" and "lock_canvas_group".
constexpr ActionKind Kinds[] = {
    {"animation", Kind::animation, AddKind<Tutorial_Action_Animation>},
    {"prompt_dark", Kind::prompt_dark, AddKind<Tutorial_Action_Prompt_Dark>},
    {"prompt_lite", Kind::prompt_lite, AddKind<Tutorial_Action_Prompt_Lite>},
    {"reveal_ui", Kind::reveal_ui, AddKind<Tutorial_Action_Reveal_Ui>},
    {"focus_ui", Kind::focus_ui, AddKind<Tutorial_Action_Focus_Ui>},
    {"focus_3d", Kind::focus_3d, AddKind<Tutorial_Action_Focus_3d>},
    {"reveal_3d", Kind::reveal_3d, AddKind<Tutorial_Action_Reveal_3d>},
    {"video", Kind::video, AddKind<Tutorial_Action_Video>},
    {"popup", Kind::popup, AddKind<Tutorial_Action_Popup_Opener>},
    {"swipe_ui", Kind::swipe, AddKind<Tutorial_Action_Swipe_Ui>},
    {"spawner", Kind::spawner, AddKind<Tutorial_Action_Spawner>},
    {"reveal_component", Kind::reveal_component, AddKind<Tutorial_Action_Reveal_Component>},
    {"reveal_ui_once", Kind::reveal_ui_once, AddKind<Tutorial_Action_Reveal_Ui_Once>},
    {"reveal_3d_once", Kind::reveal_3d_once, AddKind<Tutorial_Action_Reveal_3d_once>},
    {"reveal_3d_once_fox", Kind::reveal_3d_once_fox, AddKind<Tutorial_Action_Reveal_3d_Fox>},
    {"hide", Kind::hide, AddKind<Tutorial_Action_Hide>},
    {"focus_inventory", Kind::focus_inventory, AddKind<Tutorial_Action_Focus_Inventory>},
    {"give_seeds", Kind::give_seeds, AddKind<Tutorial_Action_Give_Seeds>},
    {"unlock_3d", Kind::unlock_3d, AddKind<Tutorial_Action_Unlock_3d>},
    {"prompt_racoon", Kind::prompt_racoon, AddKind<Tutorial_Action_Prompt_Racoon>},
    {"progress_bar_prompt", Kind::progress_bar_prompt, AddKind<Tutorial_Action_ProgressBar_Prompt>},
    {"racoon_theft", Kind::racoon_thief, AddKind<Tutorial_Racoon_Thief>},
    {"prompt_pattern", Kind::prompt_pattern, AddKind<Tutorial_Action_Prompt_Pattern>},
    {"destroy", Kind::destroy, AddKind<Tutorial_Action_Destroy>},
    {"add_resources", Kind::add_resources, AddKind<Tutorial_Action_Add_Resources>},
    {"tiles_from_map", Kind::tiles_from_map, AddKind<Tutorial_Action_Tiles_From_Map>},
    {"create_build_hand", Kind::create_build_hand, AddKind<Tutorial_Action_Create_Build_HandController>},
    {"focus_to_position", Kind::focus_to_position, AddKind<Tutorial_Action_Focus_To_Position>},
    {"hide_impact_progress_bar", Kind::hide_impact_progress_bar, AddKind<Tutorial_Action_Hide_FirstImpactBar>},
    {"lock_canvas_group", Kind::hide_impact_progress_bar, AddKind<Tutorial_Action_Lock_CanvasGroup>},
};
} // namespace

// The caller strips a numeric suffix beforehand: "hide" is found, "hide_2" is not.
Tutorial_Action* Tutorial_Action::AddByKey(Object& object, std::string_view key)
{
    // The match is exact and case-sensitive, and the first row with the key wins.
    const ActionKind* kind = std::ranges::find(Kinds, key, &ActionKind::key);
    // Leaves before anything is added, so an unknown key leaves the object unchanged.
    if (kind == std::end(Kinds))
        return nullptr;
    Tutorial_Action& action = kind->add(object);
    // A new action starts with the type animation, so the row's type must be set here;
    // Tutorial_Step reads it back and passes it to Init.
    action.ActionType = kind->type;
    return &action;
}
} // namespace tov
