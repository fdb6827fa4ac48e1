#pragma once

#include "game/services/CloudDatabase.h"

namespace tov
{
class Image;
class Label;
class Rect;
class TextField;

inline constexpr const char* EmptyInputError = "The input field is empty, fill it!";

// One row of a player's record.
class DatabaseEditor_Node : public Component
{
public:
    virtual void Initialize(const std::string& dataName, const Snapshot& snapshot, std::string databasePath);

    Ref<Label> _dataName;
    // As wide as the row is deep in the record.
    Ref<Rect> _indent;

protected:
    Snapshot _databaseNodeValue;
    // From the environment's root.
    std::string _databasePath;
};

// A row with children, which it reads afresh each time it is expanded.
class DatabaseEditor_ContainerNode : public DatabaseEditor_Node
{
public:
    void ToggleScrollToChild();
    Task<> CreateChildren();

    Ref<Image> _scrollButtonImage;

private:
    void RemoveChildren();

    std::vector<Ref<Object>> _nodeChildObjetList;
    bool _isExpanded = false;
    // A read counts only if the row has not been toggled since.
    int _toggleCount = 0;
};

// A row with a value, which accepts another of the same kind.
class DatabaseEditor_DataNode : public DatabaseEditor_Node
{
public:
    void Initialize(const std::string& dataName, const Snapshot& snapshot, std::string databasePath) override;
    void ClickOnValidation();
    Task<> UpdateDataWithNewValue(Value value);

    Ref<Label> _dataValue;
    Ref<TextField> _newValueInputField;

private:
    void Show(const Value& value);

    std::string_view _dataType;
};
} // namespace tov
