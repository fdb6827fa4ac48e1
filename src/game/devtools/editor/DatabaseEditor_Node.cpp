/*
 * Implements the rows of the record editor. A container row reads its children when expanded and
 * has the loader insert them right below itself; collapsing removes them with everything opened
 * beneath them. A value row parses the typed text, compares its kind with that of the value it was
 * built with, and writes it to the database only if they match.
 */
#include "game/devtools/editor/DatabaseEditor_Node.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/TextField.h"
#include "game/devtools/editor/DatabaseEditor_Loader.h"
#include "game/kit/Kit.h"

namespace tov
{
namespace
{
constexpr float IndentWidth = 36;

// Returns views of string literals, so a row can keep the result in _dataType without owning the
// text.
std::string_view KindOf(const Value& value)
{
    if (value.IsNumber())
        return value.IsInteger() ? "integer" : "double";
    return value.IsBool() ? "boolean" : "string";
}

// Null for digits that do not fit 32 bits.
Value Interpret(const std::string& input)
{
    // The unsigned char parameter matters: isdigit is undefined for negative values, which bytes
    // outside ASCII can give as plain char.
    if (std::ranges::all_of(input, [](unsigned char c) { return std::isdigit(c); }))
    {
        const std::optional<std::int64_t> number = text::ParseInt64(input);
        // 2147483647 is accepted and 2147483648 becomes null, which ClickOnValidation reports as
        // too large.
        return number && *number <= INT32_MAX ? Value(*number) : Value();
    }
    const std::string lower = text::ToLower(input);
    return lower == "true" || lower == "false" ? Value(lower == "true") : Value(input);
}
} // namespace

void DatabaseEditor_Node::Initialize(const std::string& dataName, const Snapshot& snapshot, std::string databasePath)
{
    _dataName->SetText(dataName);
    _databaseNodeValue = snapshot;
    _databasePath = std::move(databasePath);
    // Direct children of the record are not indented: "Players/abc/name" has two slashes, giving
    // depth 0. "Players/abc/bag/key" has three, giving depth 1 and a width of 36.
    const auto depth = std::ranges::count(_databasePath, '/') - 2;
    _indent->SetWidth(IndentWidth * static_cast<float>(depth));
}

void DatabaseEditor_ContainerNode::ToggleScrollToChild()
{
    // Counted on collapse as well as on expansion, so a read still under way is outdated by
    // either. After a quick expand, collapse and expand, the first read finds 3 instead of 1 and
    // adds nothing.
    ++_toggleCount;
    _isExpanded = !_isExpanded;
    _scrollButtonImage->SetSprite(kit::SpriteNamed(_isExpanded ? "ui/arrow_down" : "ui/arrow_right"));
    if (_isExpanded)
        CreateChildren();
    else
        RemoveChildren();
}

Task<> DatabaseEditor_ContainerNode::CreateChildren()
{
    const int toggleCount = _toggleCount;
    const Snapshot node = co_await CloudDatabase::GetValueAsync(DatabaseNode::Environment, _databasePath);
    if (toggleCount != _toggleCount)
        co_return;
    const Ref<DatabaseEditor_Loader> loader = DatabaseEditor_Loader::Instance();
    // The row's index is taken after the read, since rows above may have come or gone meanwhile. A
    // row at index 4 puts its children at 5, 6 and so on.
    for (int position = GetObject().SiblingIndex(); const Snapshot& child : node.Children())
        _nodeChildObjetList.emplace_back(loader->CreateNode(child, _databasePath + "/" + child.Key(), ++position));
}

// Opened rows are siblings in one flat list, so destroying a row does not take its children along;
// the recursion removes them first. The exchange leaves the list empty for the next expansion.
void DatabaseEditor_ContainerNode::RemoveChildren()
{
    for (const Ref<Object>& row : std::exchange(_nodeChildObjetList, {}))
    {
        if (auto* container = row->Get<DatabaseEditor_ContainerNode>())
            container->RemoveChildren();
        row->DestroyNow();
    }
}

void DatabaseEditor_DataNode::Initialize(const std::string& dataName, const Snapshot& snapshot,
                                         std::string databasePath)
{
    DatabaseEditor_Node::Initialize(dataName, snapshot, std::move(databasePath));
    // Fixed when the row is built; later input is measured against this kind.
    _dataType = KindOf(snapshot.GetValue());
    Show(snapshot.GetValue());
}

void DatabaseEditor_DataNode::ClickOnValidation()
{
    const std::string& input = _newValueInputField->Text();
    if (input.empty())
        return log::Error(EmptyInputError);
    const Value value = Interpret(input);
    if (value.IsNull())
        log::Error("The number {} does not fit 32 bits", input);
    else if (KindOf(value) != _dataType)
        log::Error("The input field value type '{}' is not the same as the original one '{}'", KindOf(value),
                   _dataType);
    else
        UpdateDataWithNewValue(value);
}

Task<> DatabaseEditor_DataNode::UpdateDataWithNewValue(Value value)
{
    // The row shows the new value only after the write has finished, so until then it displays the
    // old one.
    co_await CloudDatabase::SetValueAsync(DatabaseNode::Environment, _databasePath, value);
    Show(value);
}

void DatabaseEditor_DataNode::Show(const Value& value)
{
    // Text is shown bare, without the quotes that JSON would add.
    _dataValue->SetText(value.IsText() ? value.AsText() : value.ToJson());
}
} // namespace tov
