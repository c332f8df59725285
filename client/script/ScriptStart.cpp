/*
 * Builds a script runtime and takes it through its start. StartScripts gets the runtime from
 * MakeScripts and hands it to RunStart, which calls into the script, runs the files that the
 * script lists and ends with the start function. Failures travel as exceptions, so the caller of
 * StartScripts receives a runtime that has finished its start or none: a throw in RunStart frees
 * it.
 */
#include "client/script/ScriptStart.h"

#include "client/content/ResManager.h"
#include "client/core/ioo.h"
#include "engine/base/Text.h"

namespace tarsk {

LuaScriptMgr::Reader ResourceScriptReader() {
    return [](const std::string& name) -> std::optional<engine::Bytes> {
        // Looked up at each read, so a reader made before the facade exists works once there is
        // one.
        ResManager* resources = ioo::resManager();
        return resources ? resources->LoadLuaBytes(name) : std::nullopt;
    };
}

std::unique_ptr<LuaScriptMgr> MakeScripts(int index, LuaScriptMgr::Reader reader) {
    auto scripts = std::make_unique<LuaScriptMgr>(std::move(reader));
    scripts->name = std::to_string(index);
    scripts->Start();
    return scripts;
}

void RunStart(LuaScriptMgr& scripts, const std::string& startLua) {
    scripts.CallLuaFunction("GameManager.Start");
    // A start without the list is a broken one; a list that returns nothing is no failure, and runs no file.
    if (!scripts.IsFuncExists("g_StaticLuaScript")) throw Error("the script function g_StaticLuaScript does not exist");
    if (const auto files = scripts.CallLuaFunction("g_StaticLuaScript"); files && !files->empty()) {
        const LuaValue& first = files->front();
        // The names may come as one table or as separate results: a returned table of "a" and "b"
        // and the plain results "a", "b" both give two files.
        const LuaValues names = first.As<LuaTableRef>() ? first.As<LuaTableRef>()->Values() : *files;
        for (const LuaValue& name : names) {
            if (name.IsNil()) throw Error("g_StaticLuaScript names nil among its files");
            const std::string* text = name.As<std::string>();
            const double* number = name.As<double>();
            // A value that reads as neither text nor number becomes an empty name and is passed
            // over.
            const std::string file(engine::Trim(text ? *text : number ? fmt::format("{}", *number) : std::string()));
            if (!file.empty()) scripts.DoFile(file);
        }
    }
    scripts.CallLuaFunction(startLua);
}

std::unique_ptr<LuaScriptMgr> StartScripts(const std::string& startLua, int index, LuaScriptMgr::Reader reader) {
    auto scripts = MakeScripts(index, std::move(reader));
    RunStart(*scripts, startLua);
    return scripts;
}

} // namespace tarsk
