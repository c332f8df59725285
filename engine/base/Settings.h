#pragma once

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Service.h"

namespace tarsk::engine {

/// The settings of a build: its "settings.json". A key is a dotted path such as "account.host". A missing key gives
/// the fallback; a value of the wrong type throws `Error`. They never change, so any thread may read them.
class Settings final : public Service<Settings> {
public:
    /// `folder` is what the files that the settings name are relative to.
    Settings(Json values, Path folder);
    ~Settings();

    /// The file's content, or no settings at all when it is missing. Throws `Error` when it is no JSON object.
    static Json Read(const Path& file);

    const Json* Find(std::string_view key) const;
    std::string Text(std::string_view key, std::string_view fallback = {}) const;
    int Integer(std::string_view key, int fallback) const;
    bool Flag(std::string_view key, bool fallback) const;
    /// None when the key is missing or empty.
    std::optional<Path> File(std::string_view key) const;

private:
    std::unique_ptr<const Json> values_;
    Path folder_;
};

} // namespace tarsk::engine
