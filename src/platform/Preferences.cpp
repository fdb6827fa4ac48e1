/*
 * Holds the values in memory and writes the whole map to its file. Setters mark a change, Step
 * writes once for all the changes of a frame, and the destructor writes what is still unsaved.
 */
#include "platform/Preferences.h"

#include "platform/StoredMap.h"

#include <utility>

namespace tov::platform
{

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)), _values(LoadMap(_file)) {}

Preferences::~Preferences()
{
    Save();
}

int Preferences::GetInt(const std::string& key, int fallback) const
{
    return _values[key].IsNumber() ? _values[key].AsInt(fallback) : fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) const
{
    return _values[key].IsNumber() ? _values[key].AsFloat(fallback) : fallback;
}

std::string Preferences::GetText(const std::string& key, std::string fallback) const
{
    return _values[key].IsText() ? _values[key].Text() : std::move(fallback);
}

void Preferences::SetInt(const std::string& key, int value)
{
    Set(key, value);
}

void Preferences::SetFloat(const std::string& key, float value)
{
    Set(key, value);
}

void Preferences::SetText(const std::string& key, std::string value)
{
    Set(key, std::move(value));
}

void Preferences::Remove(const std::string& key)
{
    if (!Has(key))
        return;
    _values.Erase(key);
    MarkChanged();
}

void Preferences::Clear()
{
    _values = Value::Map{};
    MarkChanged();
}

bool Preferences::Save()
{
    // With nothing to write this succeeds without touching the disk; a failed write leaves the
    // flag set for the next try.
    if (_isUnsaved)
        _isUnsaved = !StoreMap(_file, _values);
    return !_isUnsaved;
}

void Preferences::Step()
{
    // The flag is cleared before saving, so after a failure Step waits for another change.
    if (std::exchange(_changedThisFrame, false))
        Save();
}

void Preferences::Set(const std::string& key, Value value)
{
    // Setting the value a key already has causes no write.
    if (_values[key] == value)
        return;
    _values.Set(key, std::move(value));
    MarkChanged();
}

void Preferences::MarkChanged()
{
    _isUnsaved = true;
    _changedThisFrame = true;
}

} // namespace tov::platform
