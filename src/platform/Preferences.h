#pragma once

#include "core/Value.h"

#include <filesystem>
#include <string>

namespace tov::platform
{

// Small values kept on the device between runs. Changes reach the disk at the end of the frame, or on Save().
class Preferences
{
public:
    explicit Preferences(std::filesystem::path file);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    ~Preferences();

    // A missing key, or a text asked for as a number and the reverse, gives the fallback.
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetText(const std::string& key, std::string fallback = {}) const;
    bool Has(const std::string& key) const { return _values.Has(key); }

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetText(const std::string& key, std::string value);
    void Remove(const std::string& key);
    void Clear();

    // Writes what has changed. On failure the file keeps its old content, and the changes go with the next write.
    bool Save();
    void Step();

private:
    void Set(const std::string& key, Value value);
    void MarkChanged();

    std::filesystem::path _file;
    Value _values;
    bool _isUnsaved = false;
    bool _changedThisFrame = false; // Keeps a full disk from being tried again on every frame.
};

} // namespace tov::platform
