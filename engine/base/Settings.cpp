/*
 * Reads a JSON object from a file and looks values up in it by dotted key. The typed getters all
 * go through Find and then Get, which turns an absent value into the fallback and a mismatch into
 * an `Error` that names the key.
 */
#include "engine/base/Settings.h"

#include "engine/base/Text.h"

#include <nlohmann/json.hpp>

namespace tarsk::engine {
namespace {

template <class T>
T Get(const Json* value, std::string_view key, T fallback) try {
    return value ? value->get<T>() : fallback;
} catch (const Json::type_error&) {
    throw Error("settings.json: \"{}\" has the wrong type", key);
}

} // namespace

Settings::Settings(Json values, Path folder)
    : values_(std::make_unique<const Json>(std::move(values))), folder_(std::move(folder)) {}

Settings::~Settings() = default;

Json Settings::Read(const Path& file) {
    if (!std::filesystem::exists(file)) return Json::object();
    const std::string text = ReadTextFile(file);
    try {
        // Parse errors are caught below as well, so that each message carries the file's name.
        Json values = ParseJson(text);
        if (!values.is_object()) throw Error("it is not a JSON object");
        return values;
    } catch (const Error& failure) {
        throw Error("{}: {}", file.string(), failure.what());
    }
}

const Json* Settings::Find(std::string_view key) const {
    const Json* value = values_.get();
    for (const std::string& name : Split(key, '.')) {
        const auto member = value->find(name);
        // `find` gives `end()` on anything but an object, so "a.b" is absent when "a" is a number.
        // An explicit null counts as missing too.
        if (member == value->end() || member->is_null()) return nullptr;
        value = &*member;
    }
    return value;
}

std::string Settings::Text(std::string_view key, std::string_view fallback) const {
    return Get(Find(key), key, std::string(fallback));
}

int Settings::Integer(std::string_view key, int fallback) const {
    return Get(Find(key), key, fallback);
}

bool Settings::Flag(std::string_view key, bool fallback) const {
    return Get(Find(key), key, fallback);
}

std::optional<Path> Settings::File(std::string_view key) const {
    const std::string name = Text(key);
    // An absolute name replaces the folder, as `/` does for paths.
    return name.empty() ? std::nullopt : std::optional(folder_ / name);
}

} // namespace tarsk::engine
