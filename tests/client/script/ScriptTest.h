#pragma once

#include "client/bindings/Bindings.h"
#include "client/script/LuaScriptMgr.h"
#include "tests/support/engine/EngineTest.h"

namespace tarsk::test {

/// An application with a started script runtime. Script files come from `files`, and otherwise from the base game.
class ScriptTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Destroys the runtime and starts a new one with the files as they are now.
    void Restart();

    /// The results of a chunk, none when it returned nothing.
    std::optional<LuaValues> Run(const std::string& chunk) { return scripts->DoString(chunk); }
    /// The first result of `return <expression>`.
    LuaValue Eval(const std::string& expression);
    double Number(const std::string& expression);
    std::string Text(const std::string& expression);
    bool Flag(const std::string& expression);
    /// The message of the script error that the statements raise, without the place; empty when there is none.
    std::string ErrorOf(const std::string& statements);

    /// How many names the reader was asked for, by name.
    std::map<std::string, int> reads;
    std::map<std::string, std::string> files{{"sys/Start", kFrameFunctions + "function Update(dt, udt) end"}};

    /// What a start defines besides "Update" for the host to take without complaint.
    static inline const std::string kFrameFunctions =
        "function LateUpdate() end function FixedUpdate() end function OnLevelWasLoaded() end\n";
    std::optional<LuaScriptMgr> scripts;
};

} // namespace tarsk::test
