#pragma once

#include "engine/scene/Template.h"
#include "game/services/CloudDatabase.h"

namespace tov
{
class Label;
class TextField;

// Looks a player up, and keeps the flat list of their record's rows.
class DatabaseEditor_Loader : public Singleton<DatabaseEditor_Loader>
{
public:
    Task<> Initialize();
    void ClickOnPlayerSelectionValidation();
    Task<> SelectPlayerFromDatabase(std::string playerKey);
    // `path` is the row's, from the environment's root.
    Object& CreateNode(const Snapshot& snapshot, const std::string& path, int nodeSiblingIndex);

    // Goes back by one screen.
    void Back();
    void BackToLogin();
    void BackToPlayerSelection() { ResetToInitialState(); }
    void ResetToInitialState();
    void ResetNodeContent() { _nodeContentHolder->DestroyChildren(); }

    Ref<CloudDatabase> _database;
    Ref<Object> _databaseContentHolder;
    Ref<Object> _nodeContentHolder;
    Ref<Object> _backToPreviousScreen;
    Ref<Object> _playerSelectionHolder;
    Ref<TextField> _playerSelectionField;
    Ref<Label> _playerNotFoundText;
    Template _containerNodeTemplate;
    Template _dataNodeTemplate;

private:
    void ShowPlayerNotFound();
};

// The scene that `tovaria --editor` opens.
void BuildEditorScene(Object& scene);
} // namespace tov
