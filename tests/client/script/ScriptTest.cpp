/*
 * Boots an engine test, starts a Lua runtime on top of it and turns the results of Lua chunks into
 * C++ values. The runtime reads scripts through a callback that prefers the in-memory `files` to
 * the base game's Lua folder and counts each request by name. The bindings are registered before
 * the runtime starts, and the runtime is destroyed before the engine beneath it.
 */
#include "tests/client/script/ScriptTest.h"

namespace tarsk::test {

void ScriptTest::SetUp() {
    EngineTest::SetUp();
    RegisterBindings();
    Restart();
}

void ScriptTest::TearDown() {
    scripts.reset();
    EngineTest::TearDown();
}

void ScriptTest::Restart() {
    scripts.reset();
    scripts.emplace([this](const std::string& name) -> std::optional<engine::Bytes> {
        // Requests that find no file count as well.
        ++reads[name];
        if (const auto found = files.find(name); found != files.end()) return engine::ToBytes(found->second);
        const engine::Path file = SourceFolder() / "games/base/content/Lua" / name;
        if (!std::filesystem::exists(file)) return std::nullopt;
        return engine::ReadFile(file);
    });
    scripts->Start();
}

LuaValue ScriptTest::Eval(const std::string& expression) {
    const auto results = Run("return " + expression);
    return results && !results->empty() ? results->front() : LuaValue();
}

double Number(const LuaValue& value) {
    const double* number = value.As<double>();
    EXPECT_NE(number, nullptr);
    return number ? *number : 0;
}

double ScriptTest::Number(const std::string& expression) {
    return test::Number(Eval(expression));
}

std::string ScriptTest::Text(const std::string& expression) {
    const LuaValue value = Eval(expression);
    const std::string* text = value.As<std::string>();
    EXPECT_NE(text, nullptr) << expression;
    return text ? *text : "";
}

bool ScriptTest::Flag(const std::string& expression) {
    const LuaValue value = Eval(expression);
    const bool* flag = value.As<bool>();
    EXPECT_NE(flag, nullptr) << expression;
    return flag && *flag;
}

std::string ScriptTest::ErrorOf(const std::string& statements) {
    // On failure pcall returns false and the message, and select takes the second. The newline
    // keeps a trailing Lua comment in the statements from swallowing "end".
    const LuaValue value = Eval("select(2, pcall(function() " + statements + "\nend))");
    const std::string* text = value.As<std::string>();
    if (!text) return "";
    // A message starts with the place where it was raised: "chunk:1: ".
    const std::size_t place = text->find(": ");
    // `[string "x"]:1: boom` becomes "boom".
    return place != std::string::npos && text->starts_with("[string") ? text->substr(place + 2) : *text;
}

} // namespace tarsk::test
