#pragma once

#include "engine/base/Description.h"
#include "engine/base/Files.h"
#include "engine/base/Service.h"

#include <map>
#include <variant>

namespace tarsk::engine {

/// The persistent key-value store. The application saves it on pause and quit. A value of another type than the one
/// asked for reads as absent.
class Preferences final : public Service<Preferences> {
public:
    /// A file that cannot be read is reported and set aside, and the store starts empty.
    explicit Preferences(Path file);

    bool HasKey(const std::string& key) const { return values_.contains(key); }
    int GetInt(const std::string& key, int fallback = 0) const { return Get(key, fallback); }
    float GetFloat(const std::string& key, float fallback = 0) const { return Get(key, fallback); }
    std::string GetString(const std::string& key, const std::string& fallback = {}) const { return Get(key, fallback); }

    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) { Set(key, value); }
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Replaces the file if anything changed. A failure is logged, and the next call tries again.
    void Save();

    static void Describe(auto& type) {
        type.Class("Engine.Preferences");
        type.StaticMethod("HasKey", &Preferences::HasKey);
        type.StaticMethod("GetInt", &Preferences::GetInt, Omittable{1});
        type.StaticMethod("GetFloat", &Preferences::GetFloat, Omittable{1});
        type.StaticMethod("GetString", &Preferences::GetString, Omittable{1});
        type.StaticMethod("SetInt", &Preferences::SetInt);
        type.StaticMethod("SetFloat", &Preferences::SetFloat);
        type.StaticMethod("SetString", &Preferences::SetString);
        type.StaticMethod("DeleteKey", &Preferences::DeleteKey);
        type.StaticMethod("DeleteAll", &Preferences::DeleteAll);
        type.StaticMethod("Save", &Preferences::Save);
    }

private:
    using Stored = std::variant<int, float, std::string>;

    template <class T>
    T Get(const std::string& key, const T& fallback) const {
        const auto found = values_.find(key);
        const T* value = found == values_.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? *value : fallback;
    }
    void Set(const std::string& key, Stored value);
    void Load();

    Path file_;
    std::map<std::string, Stored> values_;
    bool changed_ = false;
};

} // namespace tarsk::engine
