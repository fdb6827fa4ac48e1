/*
 * Turns JSON text into a Value tree and back. For reading, nlohmann's SAX parser calls a builder
 * token by token; the builder stores values where `_next` points, while `_open` holds the path of
 * containers it is inside. What it refuses leaves as a thrown ValueError, which TryParse turns
 * into an empty optional. For writing, Write recurses over the tree and appends to one string.
 */
#include "core/Value.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace tov
{
namespace
{
// Builds the tree as the parser reports it, so that depth is refused before memory is spent on it.
class TreeBuilder : public nlohmann::json::json_sax_t
{
public:
    // With `dropsDeeper`, what lies deeper than `maxDepth` reads as null instead of being refused.
    TreeBuilder(int maxDepth, bool dropsDeeper)
        : _maxDepth(static_cast<std::size_t>(maxDepth)), _dropsDeeper(dropsDeeper)
    {
    }

    Value Take() { return std::move(_root); }

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(std::int64_t value) override { return Put(value); }
    bool number_unsigned(std::uint64_t value) override
    {
        // A whole number above 9223372036854775807 does not fit an int64, so it is kept as a
        // double and may lose its last digits.
        return std::in_range<std::int64_t>(value) ? Put(value) : Put(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) override { return Put(value); }
    bool string(std::string& value) override { return Put(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Value::Map{}); }
    bool start_array(std::size_t) override { return Open(Value::Array{}); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(std::string& name) override
    {
        // Keys inside a dropped container are skipped, or they would land in the last kept one. A
        // repeat among them goes unnoticed.
        if (_dropped > 0)
            return true;
        const auto [child, isNew] = _open.back()->EditChildren().try_emplace(std::move(name));
        if (!isNew)
            throw ValueError(fmt::format("The key \"{:.60}\" appears twice", child->first));
        _next = &child->second;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override
    {
        const std::string_view message = error.what();
        throw ValueError(std::string(message.substr(message.find(' ') + 1, 200)));
    }

private:
    bool Put(Value value)
    {
        if (_dropped > 0)
            return true;
        // An array gets its slot here, while a map got it in key() and the root has it from the
        // start. Growing an array may move its items, but those are closed by then, so no pointer
        // in `_open` goes stale.
        if (!_open.empty() && _open.back()->IsArray())
            _next = &_open.back()->EditItems().emplace_back();
        *_next = std::move(value);
        return true;
    }

    bool Open(Value container)
    {
        if (_dropped == 0 && _open.size() == _maxDepth && !_dropsDeeper)
            throw ValueError(fmt::format("Nested deeper than {} levels", _maxDepth));
        if (_dropped > 0 || _open.size() == _maxDepth)
        {
            // Put comes before the count goes up, since it ignores values while `_dropped` is
            // above 0. With one level kept, {"a":{"b":[1]},"c":2} reads as {"a":null,"c":2}: the
            // count goes 1, 2, 1, 0, and then "c" is stored.
            Put(Value());
            ++_dropped;
            return true;
        }
        Put(std::move(container));
        _open.push_back(_next);
        return true;
    }

    bool Close()
    {
        if (_dropped > 0)
        {
            --_dropped;
            return true;
        }
        _open.pop_back();
        return true;
    }

    std::size_t _maxDepth;
    bool _dropsDeeper;
    // How many containers deep the parser is below the last one kept.
    std::size_t _dropped = 0;
    Value _root;
    // Points into the builder itself, so a builder must not be copied or moved.
    Value* _next = &_root;
    std::vector<Value*> _open;
};

void WriteText(const std::string& text, std::string& out)
{
    const bool plain = std::ranges::all_of(text, [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; });
    if (plain)
        out.append(1, '"').append(text).append(1, '"');
    else
        out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Write(const Value& value, std::string& out)
{
    // NaN and infinity match no branch but the last and are written as null, since JSON has no
    // form for them.
    if (value.IsText())
        WriteText(value.Text(), out);
    else if (value.IsBool())
        out += value.AsBool() ? "true" : "false";
    else if (value.IsInteger())
        out += std::to_string(value.AsInt64());
    else if (value.IsDouble() && std::isfinite(value.AsDouble()))
        out += fmt::format("{}", value.AsDouble());
    else if (value.IsArray() || value.IsMap())
    {
        out += value.IsMap() ? '{' : '[';
        for (const Value& item : value.Items())
        {
            Write(item, out);
            out += ',';
        }
        for (const auto& [key, child] : value.Children())
        {
            WriteText(key, out);
            out += ':';
            Write(child, out);
            out += ',';
        }
        // [1,2] is built as "[1,2," and loses its last comma here. An empty container has no comma
        // and would lose its bracket instead.
        if (value.Size() > 0)
            out.pop_back();
        out += value.IsMap() ? '}' : ']';
    }
    else
        out += "null";
}
} // namespace

Value Value::Parse(std::string_view json, int maxDepth)
{
    TreeBuilder builder(maxDepth, false);
    // The two flags refuse text after the value and skip comments. The result can be ignored
    // because parse_error throws.
    nlohmann::json::sax_parse(json, &builder, nlohmann::json::input_format_t::json, true, true);
    return builder.Take();
}

Value Value::ParseShallow(std::string_view json, int keptDepth)
{
    TreeBuilder builder(keptDepth, true);
    nlohmann::json::sax_parse(json, &builder, nlohmann::json::input_format_t::json, true, true);
    return builder.Take();
}

std::optional<Value> Value::TryParse(std::string_view json, int maxDepth)
{
    try
    {
        return Parse(json, maxDepth);
    }
    catch (const ValueError&)
    {
        return std::nullopt;
    }
}

std::string Value::ToJson() const
{
    std::string json;
    Write(*this, json);
    return json;
}
} // namespace tov
