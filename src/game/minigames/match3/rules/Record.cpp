/*
 * Reads typed fields out of a JSON object and turns wrong input into a ValueError that quotes it.
 * Int, Bool and List go through Checked, which tests the kind of a field before it is converted.
 */
#include "game/minigames/match3/rules/Record.h"

namespace tov::match3
{
namespace
{
constexpr std::string_view TypePrefix = "Mixora.Game.Common.";
}

// Keeps a reference, so the Value must outlive the Record.
Record::Record(const Value& value) : _value(value)
{
    if (!value.IsMap())
        throw ValueError(fmt::format("Expected an object, not {}", value.ToJson()));
}

const Value& Record::Checked(std::string_view key, bool (Value::*isOfKind)() const, std::string_view kind) const
{
    const Value& field = _value[key];
    // Only a key that is present can be of the wrong kind; an absent one goes on to the caller's
    // default.
    if (_value.Has(key) && !(field.*isOfKind)())
        throw ValueError(fmt::format("\"{}\" must be {}, not {}", key, kind, field.ToJson()));
    return field;
}

int Record::Int(std::string_view key) const
{
    const Value& field = Checked(key, &Value::IsNumber, "a number");
    return field.Exists() ? field.ToInt() : 0;
}

bool Record::Bool(std::string_view key) const
{
    return Checked(key, &Value::IsBool, "true or false").AsBool();
}

const Value::Array& Record::List(std::string_view key) const
{
    return Checked(key, &Value::IsArray, "a list").Items();
}

std::string Record::Type() const
{
    const std::string type = _value["$type"].AsText();
    // RejectType does not return, so the prefix is certain to be there below.
    if (!type.starts_with(TypePrefix))
        RejectType();
    return type.substr(TypePrefix.size());
}

void Record::RejectType() const
{
    throw ValueError(fmt::format("{} is not a known \"$type\" here", _value["$type"].ToJson()));
}
} // namespace tov::match3
