#pragma once

#include "engine/base/Service.h"

#include <optional>
#include <string>

namespace tarsk::engine {

/// The device's protected store of credentials: account records with passwords and tokens. It keeps each change at
/// once. The application owns it; `engine/device/desktop/` implements it.
class KeyChain : public Service<KeyChain> {
public:
    virtual ~KeyChain() = default;

    virtual std::optional<std::string> Get(const std::string& key) const = 0;
    virtual void Set(const std::string& key, const std::string& value) = 0;
    virtual void Delete(const std::string& key) = 0;

protected:
    KeyChain() = default;
};

} // namespace tarsk::engine
