#pragma once

#include "core/Enum.h"
#include "core/Text.h"
#include "core/Value.h"

namespace tov::match3
{
// Throws a ValueError for anything but the name of one of its values.
template <class Enum>
Enum ReadEnum(const Value& name)
{
    if (const std::optional<Enum> value = ParseEnum<Enum>(name.Text()))
        return *value;
    throw ValueError(fmt::format("{} is not a known name", name.ToJson()));
}

// Reads an object of a level or configuration file. An absent key gives the default, and a wrong one a ValueError.
class Record
{
public:
    explicit Record(const Value& value);

    int Int(std::string_view key) const;
    bool Bool(std::string_view key) const;
    const Value::Array& List(std::string_view key) const;
    const Value& operator[](std::string_view key) const { return _value[key]; }
    // Its "$type", without the prefix that all types share.
    std::string Type() const;
    [[noreturn]] void RejectType() const;

    template <class Enum>
    Enum Named(std::string_view key) const
    {
        return _value.Has(key) ? ReadEnum<Enum>(_value[key]) : Enum{};
    }

    // Reads each entry of an object whose keys are the names of an enumeration into `map`.
    template <class Enum, class Item>
    void ReadMap(std::string_view key, Item (Record::*read)(std::string_view) const, std::map<Enum, Item>& map) const
    {
        if (!_value.Has(key))
            return;
        const Record entries(_value[key]);
        for (const auto& [name, item] : _value[key].Children())
            map[ReadEnum<Enum>(name)] = (entries.*read)(name);
    }

private:
    // Null when absent.
    const Value& Checked(std::string_view key, bool (Value::*isOfKind)() const, std::string_view kind) const;

    const Value& _value;
};
} // namespace tov::match3
