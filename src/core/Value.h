#pragma once

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tov
{
// The order of a node's children: whole-number keys first, by value, then the others by their bytes.
struct KeyOrder
{
    using is_transparent = void;
    bool operator()(std::string_view left, std::string_view right) const;
};

// A text that is no JSON, or a value that cannot be read as what was asked for.
struct ValueError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// A JSON-like tree: what the database holds and content files describe.
// Write a map as `Value::Map{{"count", 3}}` and an array as `Value::Array{1, 2}`.
class Value
{
public:
    using Array = std::vector<Value>;
    using Map = std::map<std::string, Value, KeyOrder>;
    static constexpr int DefaultMaxDepth = 64;

    Value() = default;
    Value(std::nullptr_t) {}
    template <std::same_as<bool> Bool>
    Value(Bool value) : _data(value)
    {
    }
    template <std::integral Integer>
        requires(!std::same_as<Integer, bool>)
    Value(Integer value) : _data(static_cast<std::int64_t>(value))
    {
    }
    template <std::floating_point Real>
    Value(Real value) : _data(static_cast<double>(value))
    {
    }
    Value(const char* text) : _data(std::string(text)) {}
    Value(std::string_view text) : _data(std::string(text)) {}
    Value(std::string text) : _data(std::move(text)) {}
    Value(Array items);
    Value(Map children);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(Value other) noexcept;
    ~Value();

    // Accepts comments. Throws a ValueError that gives the line and column, or names a repeated key.
    static Value Parse(std::string_view json, int maxDepth = DefaultMaxDepth);
    static std::optional<Value> TryParse(std::string_view json, int maxDepth = DefaultMaxDepth);
    // The top `keptDepth` levels, where each container below them reads as null. Throws only for what is not JSON.
    static Value ParseShallow(std::string_view json, int keptDepth);
    std::string ToJson() const;

    bool IsNull() const { return std::holds_alternative<std::monostate>(_data); }
    bool Exists() const { return !IsNull(); }
    bool IsBool() const { return std::holds_alternative<bool>(_data); }
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(_data); }
    bool IsDouble() const { return std::holds_alternative<double>(_data); }
    bool IsNumber() const { return IsInteger() || IsDouble(); }
    bool IsText() const { return std::holds_alternative<std::string>(_data); }
    bool IsArray() const { return std::holds_alternative<Array>(_data); }
    bool IsMap() const { return std::holds_alternative<Map>(_data); }

    // Readings convert where they can: digits to a number, "true" to a bool, a whole double to an integer.
    std::optional<bool> TryBool() const;
    std::optional<int> TryInt() const;
    std::optional<std::int64_t> TryInt64() const;
    std::optional<double> TryDouble() const;

    // With a fallback for what is absent or unreadable.
    bool AsBool(bool fallback = false) const { return TryBool().value_or(fallback); }
    int AsInt(int fallback = 0) const { return TryInt().value_or(fallback); }
    std::int64_t AsInt64(std::int64_t fallback = 0) const { return TryInt64().value_or(fallback); }
    double AsDouble(double fallback = 0) const { return TryDouble().value_or(fallback); }
    float AsFloat(float fallback = 0) const { return static_cast<float>(AsDouble(fallback)); }
    // A text as it is, anything else as JSON, and null as the fallback.
    std::string AsText(std::string_view fallback = {}) const;

    // These throw a ValueError instead.
    bool ToBool() const;
    int ToInt() const;
    std::int64_t ToInt64() const;
    double ToDouble() const;
    const std::string& Text() const;

    // Empty for a value of any other kind.
    const Array& Items() const;
    const Map& Children() const;
    std::size_t Size() const { return Items().size() + Children().size(); }
    bool Has(std::string_view key) const { return Children().contains(key); }

    // Null where there is no such child. At follows a path of keys separated by "/".
    const Value& operator[](std::string_view key) const;
    const Value& operator[](std::size_t index) const;
    const Value& At(std::string_view path) const;

    // These first turn a value of another kind into an empty map or array.
    Map& EditChildren();
    Array& EditItems();
    Value& Edit(std::string_view key);
    Value& EditAt(std::string_view path);
    void Set(std::string_view key, Value child) { Edit(key) = std::move(child); }
    void Append(Value item) { EditItems().push_back(std::move(item)); }
    void Erase(std::string_view key);

    // Numbers compare by value, whether integer or double.
    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Map> _data;
};

// Lets the test runner print a value.
void PrintTo(const Value& value, std::ostream* stream);
} // namespace tov
