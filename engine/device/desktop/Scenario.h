#pragma once

#include "engine/assets/Package.h"
#include "engine/base/EnumType.h"

#include <map>
#include <optional>
#include <string>

namespace tarsk::engine {

/// How a stand-in answers a request.
enum class ServiceOutcome { Succeed, Cancel, Fail };

inline EnumType DescribeEnum(ServiceOutcome) {
    using enum ServiceOutcome;
    return {"Engine.DesktopActivity.Outcome", {{"succeed", Succeed}, {"cancel", Cancel}, {"fail", Fail}}};
}

/// How the desktop's stand-ins for outside services answer: the setting "device.scenario" is "succeed" (the
/// default), "cancel" or "fail" for every service, or an object of those by operation name, whose "default" covers
/// the rest.
class Scenario {
public:
    using Outcome = ServiceOutcome;

    /// Throws `Error` naming the setting for an outcome that is none of the three.
    explicit Scenario(const Settings& settings);

    Outcome Of(std::string_view operation) const;
    void Set(std::string operation, Outcome outcome) { outcomes_[std::move(operation)] = outcome; }

private:
    std::map<std::string, Outcome, std::less<>> outcomes_;
    std::optional<Outcome> default_;
};

} // namespace tarsk::engine
