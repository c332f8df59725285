#pragma once

#include <stdexcept>
#include <string>

namespace tarsk {

/// A script failed inside a call from host code. The text is the script's error with its traceback.
class LuaScriptError : public std::runtime_error {
public:
    explicit LuaScriptError(const std::string& message, std::string source = {})
        : std::runtime_error(message), source_(std::move(source)) {}

    const std::string& Source() const { return source_; }
    /// "LuaScriptError: " with the source and the message.
    std::string Describe() const { return "LuaScriptError: " + source_ + what(); }

private:
    std::string source_;
};

} // namespace tarsk
