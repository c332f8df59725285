#pragma once

#include "client/bindings/Bindings.h"
#include "client/core/GameManager.h"
#include "tests/support/engine/EngineTest.h"

#include <regex>

namespace tarsk::test {

/// An application whose scene has the boot object on its own object "GameManager", as the first scene has it.
class CoreTest : public EngineTest {
protected:
    CoreTest() { RegisterBindings(); }

    /// The boot object as a template makes it, awake and started.
    GameManager& MakeBootObject(std::string_view switches = "") {
        SceneObject& object =
            Make(fmt::format(R"({{"name": "GameManager", "components": [{{"type": "GameManager"{}}}]}})",
                             switches.empty() ? "" : fmt::format(", {}", switches)));
        Step();
        return *object.GetComponent<GameManager>();
    }

    /// The client's lines without their time stamp and level word, from the first one that contains `from`.
    std::vector<std::string> Lines(std::string_view from = "") const {
        static const std::regex stamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d (log|warning|error) )");
        std::vector<std::string> lines;
        for (const std::string& message : Logged()) {
            std::smatch match;
            if (!std::regex_search(message, match, stamp)) continue;
            std::string line = match.suffix();
            if (lines.empty() && !from.empty() && line.find(from) == std::string::npos) continue;
            lines.push_back(std::move(line));
        }
        return lines;
    }
};

} // namespace tarsk::test
