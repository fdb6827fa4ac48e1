#pragma once

#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Names of the values of an enumeration that is declared with BOOST_DEFINE_ENUM_CLASS, or followed by
// BOOST_DESCRIBE_ENUM (BOOST_DESCRIBE_NESTED_ENUM inside a class).
namespace tov
{
template <class Enum>
std::vector<Enum> EnumValues()
{
    std::vector<Enum> values;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>(
        [&](auto entry) { values.push_back(entry.value); });
    return values;
}

// The number, for a value without a name.
template <class Enum>
std::string EnumName(Enum value)
{
    const char* name = nullptr;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>([&](auto entry) {
        if (entry.value == value)
            name = entry.name;
    });
    return name ? name : std::to_string(static_cast<long long>(value));
}

template <class Enum>
std::optional<Enum> ParseEnum(std::string_view name)
{
    std::optional<Enum> value;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>([&](auto entry) {
        if (entry.name == name)
            value = entry.value;
    });
    return value;
}
} // namespace tov
