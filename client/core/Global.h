#pragma once

#include "client/core/Engine.h"
#include "engine/base/Value.h"

#include <map>
#include <optional>

namespace tarsk {

/// Named values that parts of the client can share for the length of a run. Main thread only.
class Global : public Shared<Global> {
public:
    /// Throws `Error` for a name that is present already.
    void AddValue(const std::string& name, engine::Value value);
    /// None when the name is absent.
    std::optional<engine::Value> GetValue(const std::string& name) const;
    void RemoveValue(const std::string& name) { shareVars_.erase(name); }
    void ClearShareVars() { shareVars_.clear(); }

private:
    std::map<std::string, engine::Value, std::less<>> shareVars_;
};

} // namespace tarsk
