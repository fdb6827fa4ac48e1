/*
 * Implements a tree value that holds a scalar, a text, an array or a map in one variant. The Try
 * readers convert between kinds where nothing is lost and give nothing otherwise; the To readers
 * wrap them and throw through Require. Reading by key, index or path never changes the tree and
 * ends in a shared null when something is missing. The Edit methods do the opposite: they turn the
 * value into the container they need and add the missing children.
 */
#include "core/Value.h"

#include "core/Text.h"

#include <cmath>
#include <ostream>
#include <utility>

namespace tov
{
namespace
{
const Value Null;

// Digits with an optional minus and no leading zero, so that two different keys never have the same value.
std::optional<std::int64_t> WholeNumber(std::string_view key)
{
    const std::string_view digits = key.starts_with('-') ? key.substr(1) : key;
    // Eighteen digits always fit 64 bits, so the sum below cannot overflow. "0" passes, while "-0"
    // and "07" stay text.
    if (digits.empty() || digits.size() > 18 || (digits[0] == '0' && key.size() > 1))
        return std::nullopt;
    std::int64_t number = 0;
    for (const char digit : digits)
    {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        number = number * 10 + (digit - '0');
    }
    return digits.size() == key.size() ? number : -number;
}

template <class T>
T Require(std::optional<T> reading, const Value& value, const char* kind)
{
    if (!reading)
        throw ValueError(fmt::format("Expected {} but found {:.60}", kind, value.ToJson()));
    // Copies T out of the optional, so Text passes a pointer to get a reference to the stored
    // string rather than to a copy.
    return *reading;
}
} // namespace

bool KeyOrder::operator()(std::string_view left, std::string_view right) const
{
    const auto leftNumber = WholeNumber(left);
    const auto rightNumber = WholeNumber(right);
    if (leftNumber && rightNumber)
        return *leftNumber < *rightNumber;
    // Whole numbers come before other keys, which keeps the order consistent when both are mixed:
    // "2", "10", "a".
    return leftNumber || rightNumber ? leftNumber.has_value() : left < right;
}

Value::Value(Array items) : _data(std::move(items)) {}

Value::Value(Map children) : _data(std::move(children)) {}

Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value::~Value() = default;

// Taking the argument by value lets a value be assigned one of its own children: the copy is
// complete before the old tree, child included, is released.
Value& Value::operator=(Value other) noexcept
{
    _data = std::move(other._data);
    return *this;
}

std::optional<bool> Value::TryBool() const
{
    if (const auto* flag = std::get_if<bool>(&_data))
        return *flag;
    return IsText() ? text::ParseBool(Text()) : std::nullopt;
}

std::optional<int> Value::TryInt() const
{
    const auto wide = TryInt64();
    // A number outside the range of int gives nothing instead of wrapping, as with 3000000000.
    return wide && std::in_range<int>(*wide) ? std::optional(static_cast<int>(*wide)) : std::nullopt;
}

std::optional<std::int64_t> Value::TryInt64() const
{
    if (const auto* integer = std::get_if<std::int64_t>(&_data))
        return *integer;
    // 2.0 reads as 2 and 2.5 as nothing. The bound keeps the cast defined and shuts out infinity;
    // NaN already fails the comparison with itself.
    if (const auto* real = std::get_if<double>(&_data); real && std::trunc(*real) == *real && std::abs(*real) < 0x1p63)
        return static_cast<std::int64_t>(*real);
    return IsText() ? text::ParseInt64(Text()) : std::nullopt;
}

std::optional<double> Value::TryDouble() const
{
    if (const auto* integer = std::get_if<std::int64_t>(&_data))
        return static_cast<double>(*integer);
    if (const auto* real = std::get_if<double>(&_data))
        return *real;
    return IsText() ? text::ParseDouble(Text()) : std::nullopt;
}

std::string Value::AsText(std::string_view fallback) const
{
    if (IsNull())
        return std::string(fallback);
    return IsText() ? Text() : ToJson();
}

bool Value::ToBool() const
{
    return Require(TryBool(), *this, "true or false");
}

int Value::ToInt() const
{
    return Require(TryInt(), *this, "a 32-bit integer");
}

std::int64_t Value::ToInt64() const
{
    return Require(TryInt64(), *this, "an integer");
}

double Value::ToDouble() const
{
    return Require(TryDouble(), *this, "a number");
}

const std::string& Value::Text() const
{
    const auto* text = std::get_if<std::string>(&_data);
    return *Require(text ? std::optional(text) : std::nullopt, *this, "a text");
}

const Value::Array& Value::Items() const
{
    // Static, so that the returned reference stays valid after the call.
    static const Array none;
    return IsArray() ? std::get<Array>(_data) : none;
}

const Value::Map& Value::Children() const
{
    static const Map none;
    return IsMap() ? std::get<Map>(_data) : none;
}

const Value& Value::operator[](std::string_view key) const
{
    const auto child = Children().find(key);
    // Null has no children either, so a chain of lookups can run on past a missing key.
    return child != Children().end() ? child->second : Null;
}

const Value& Value::operator[](std::size_t index) const
{
    return index < Items().size() ? Items()[index] : Null;
}

const Value& Value::At(std::string_view path) const
{
    const Value* node = this;
    // Empty steps are skipped: "a//b" is "a/b", and an empty path gives this value itself.
    for (const std::string& key : text::Split(path, '/', text::Empty::Skip))
        node = &(*node)[key];
    return *node;
}

Value::Map& Value::EditChildren()
{
    // Anything other than a map is discarded and replaced by an empty one, so editing a child of a
    // text loses the text.
    return IsMap() ? std::get<Map>(_data) : _data.emplace<Map>();
}

Value::Array& Value::EditItems()
{
    return IsArray() ? std::get<Array>(_data) : _data.emplace<Array>();
}

Value& Value::Edit(std::string_view key)
{
    return EditChildren()[std::string(key)];
}

Value& Value::EditAt(std::string_view path)
{
    Value* node = this;
    for (const std::string& key : text::Split(path, '/', text::Empty::Skip))
        node = &node->Edit(key);
    return *node;
}

void Value::Erase(std::string_view key)
{
    // Without this test EditChildren would turn a value of another kind into an empty map.
    if (IsMap())
        EditChildren().erase(std::string(key));
}

bool Value::operator==(const Value& other) const
{
    // A mixed pair is compared as integers, so 2 equals 2.0 and large integers are not rounded to
    // double. 2.5 reads as nothing and so equals no integer.
    if (IsNumber() && other.IsNumber() && IsInteger() != other.IsInteger())
        return TryInt64() == other.TryInt64();
    return _data == other._data;
}

void PrintTo(const Value& value, std::ostream* stream)
{
    *stream << value.ToJson();
}
} // namespace tov
