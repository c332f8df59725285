/*
 * Entries live until their name is removed or everything is cleared, since emplace leaves a
 * present name untouched; lookups hand out copies, not references.
 */
#include "client/core/Global.h"

namespace tarsk {

void Global::AddValue(const std::string& name, engine::Value value) {
    if (!shareVars_.emplace(name, std::move(value)).second) throw Error("the shared value {} is present already", name);
}

std::optional<engine::Value> Global::GetValue(const std::string& name) const {
    const auto found = shareVars_.find(name);
    return found == shareVars_.end() ? std::nullopt : std::optional(found->second);
}

} // namespace tarsk
