/*
 * Reads the outcomes from the settings once, at construction, and looks them up by operation name
 * afterwards; without the setting both stores stay empty.
 */
#include "engine/device/desktop/Scenario.h"

#include "engine/base/Text.h"

#include <nlohmann/json.hpp>

namespace tarsk::engine {

Scenario::Scenario(const Settings& settings) {
    const Json* scenario = settings.Find("device.scenario");
    if (!scenario) return;
    const auto outcome = [](const Json& value) {
        const std::optional<int> found = EnumOf<Outcome>().Find(TextOf(value));
        if (!found) throw Error("settings.json: device.scenario: unknown outcome {}", TextOf(value));
        return static_cast<Outcome>(*found);
    };
    if (!scenario->is_object()) {
        default_ = outcome(*scenario);
        return;
    }
    for (const auto& [operation, value] : scenario->items()) {
        if (operation == "default") {
            default_ = outcome(value);
        } else {
            outcomes_[operation] = outcome(value);
        }
    }
}

// An operation's own entry wins over the default. With "default" as "fail" and "twitter.login" as
// "succeed", the login succeeds and "twitter.compose" fails.
Scenario::Outcome Scenario::Of(std::string_view operation) const {
    const auto found = outcomes_.find(operation);
    return found != outcomes_.end() ? found->second : default_.value_or(Outcome::Succeed);
}

} // namespace tarsk::engine
