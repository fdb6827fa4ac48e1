/*
 * Moves the editor between its screens and turns a player's record into rows. A valid player id is
 * read from the database under "Players/", and each direct child of the record becomes one row.
 * Deeper rows come through CreateNode too, called by a container row when it is expanded, and land
 * in the same flat list.
 */
#include "game/devtools/editor/DatabaseEditor_Loader.h"

#include "backend/common/Path.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/TextField.h"
#include "game/devtools/editor/DatabaseEditor_Auth.h"
#include "game/devtools/editor/DatabaseEditor_Node.h"
#include "game/kit/Kit.h"

namespace tov
{
Task<> DatabaseEditor_Loader::Initialize()
{
    ResetToInitialState();
    co_await _database->Initialize();
}

// Also destroys the rows, so a record opened later starts from an empty list.
void DatabaseEditor_Loader::ResetToInitialState()
{
    _databaseContentHolder->SetActive(false);
    _playerSelectionHolder->SetActive(true);
    _playerNotFoundText->GetObject().SetActive(false);
    _backToPreviousScreen->SetActive(true);
    ResetNodeContent();
}

// The record screen being active decides the step: from it Back leads to the selection, otherwise
// to the sign-in form.
void DatabaseEditor_Loader::Back()
{
    if (_databaseContentHolder->IsActive())
        BackToPlayerSelection();
    else
        BackToLogin();
}

void DatabaseEditor_Loader::BackToLogin()
{
    _playerSelectionHolder->SetActive(false);
    _backToPreviousScreen->SetActive(false);
    DatabaseEditor_Auth::Instance()->SignInHolder().SetActive(true);
}

void DatabaseEditor_Loader::ClickOnPlayerSelectionValidation()
{
    if (_playerSelectionField->Text().empty())
        log::Error(EmptyInputError);
    else
        SelectPlayerFromDatabase(_playerSelectionField->Text());
}

// The key is taken by value because the coroutine goes on after the read, when the text field may
// hold something else.
Task<> DatabaseEditor_Loader::SelectPlayerFromDatabase(std::string playerKey)
{
    // Checked before the path is built, so an invalid key is reported as not found without a read.
    if (!backend::Path::IsValidKey(playerKey))
        co_return ShowPlayerNotFound();
    const std::string path = "Players/" + playerKey;
    const Snapshot record = co_await CloudDatabase::GetValueAsync(DatabaseNode::Environment, path);
    // The editor has gone back meanwhile, or an earlier lookup has been answered.
    if (!_playerSelectionHolder->IsActive())
        co_return;
    if (!record.Exists())
        co_return ShowPlayerNotFound();

    log::Info("Player found!");
    _playerSelectionHolder->SetActive(false);
    _databaseContentHolder->SetActive(true);
    // For player "abc", a child "name" gets the path "Players/abc/name"; rows are numbered from 0
    // in the record's order.
    for (int position = 0; const Snapshot& child : record.Children())
        CreateNode(child, path + "/" + child.Key(), position++);
}

void DatabaseEditor_Loader::ShowPlayerNotFound()
{
    log::Info("Player not found...");
    _playerNotFoundText->GetObject().SetActive(true);
}

Object& DatabaseEditor_Loader::CreateNode(const Snapshot& snapshot, const std::string& path, int nodeSiblingIndex)
{
    // The row's kind is settled by the children at the time of reading: at least one makes it
    // expandable, none makes it a value row.
    const Template& build = snapshot.ChildCount() > 0 ? _containerNodeTemplate : _dataNodeTemplate;
    auto& row = Instantiate<DatabaseEditor_Node>(build, *_nodeContentHolder, snapshot.Key());
    row.Initialize(snapshot.Key(), snapshot, path);
    return row.GetObject().SetSiblingIndex(nodeSiblingIndex);
}
} // namespace tov
