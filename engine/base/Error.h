#pragma once

#include <fmt/core.h>

#include <stdexcept>
#include <utility>

namespace tarsk::engine {

/// A failure whose message is meant for the log. One that leaves a bound member becomes a script error.
class Error : public std::runtime_error {
public:
    template <class... Args>
    explicit Error(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

} // namespace tarsk::engine
