#pragma once

#include "client/script/LuaRef.h"
#include "client/script/LuaScriptError.h"

#include <functional>
#include <map>
#include <set>

struct lua_State;

namespace tarsk {

namespace script {
struct Interpreter;
} // namespace script

/// The script runtime: the one interpreter, the host's globals in it, and calls of script functions by name. The boot
/// object owns it and destroys it on reload; handles and callbacks that outlive it touch nothing.
///
/// Script files come through the reader that it is made with: a name such as "sys/Init.lua" gives the file's bytes,
/// or none when there is no such file.
class LuaScriptMgr {
public:
    using Reader = std::function<std::optional<engine::Bytes>(const std::string& name)>;

    explicit LuaScriptMgr(Reader reader);
    ~LuaScriptMgr();
    LuaScriptMgr(const LuaScriptMgr&) = delete;
    LuaScriptMgr& operator=(const LuaScriptMgr&) = delete;

    /// The live runtime, or none.
    static LuaScriptMgr* Instance() { return instance; }

    /// Runs "sys/Init.lua" and "sys/Start", and takes the handles that the host calls through: each function that is
    /// missing is an error line, and no failure. A failing file throws `LuaScriptError`.
    void Start();
    /// Calls the script's "Update" with the frame's times, then gives back the references of dropped handles. A
    /// failure is logged.
    void Update();
    /// The script's "LateUpdate", "FixedUpdate" with the fixed step and "OnLevelWasLoaded" with the level, where it
    /// has them. Nothing calls them each frame.
    void LateUpate();
    void FixedUpdate();
    void OnLevelLoaded(int level);
    /// Console commands, each a list whose first entry is the command's own name: "GMMsg" with the rest, each after a
    /// blank; "PrintLua" with the module named second; "mem_report".
    void SendGMmsg(const std::vector<std::string>& params);
    void PrintLua(const std::vector<std::string>& params);
    void LuaMem(const std::vector<std::string>& params);
    /// Closes the interpreter. Repeating it is harmless.
    void Destroy();

    /// Runs a file once in this runtime: none, with nothing run, for a name already asked for. None also when it
    /// returned nothing or was not found.
    std::optional<LuaValues> DoFile(const std::string& fileName);
    /// Runs text as the chunk "chunk".
    std::optional<LuaValues> DoString(const std::string& chunk);

    /// Calls the function at a dotted global name. None when there is no such function or it returned nothing.
    std::optional<LuaValues> CallLuaFunction(const std::string& name, const LuaValues& arguments = {});
    template <class... Args>
    requires(sizeof...(Args) > 0 && !(std::is_same_v<std::decay_t<Args>, LuaValues> &&
                                      ...)) std::optional<LuaValues> CallLuaFunction(const std::string& dotted,
                                                                                     const Args&... arguments) {
        return CallLuaFunction(dotted, LuaValues{LuaValue(arguments)...});
    }

    /// A cached handle on the function or table at a dotted name; empty and an error line when missing.
    LuaFunctionRef GetLuaFunction(const std::string& name);
    LuaTableRef GetLuaTable(const std::string& name);
    /// The registry reference of `GetLuaFunction`; -1 when missing.
    int GetLuaReference(const std::string& name);
    /// A new handle that nobody caches; empty and a warning when missing.
    LuaFunctionRef GetFunctionRef(const std::string& name);
    bool IsFuncExists(const std::string& name);
    /// Whether the value at a dotted global name is anything but nil.
    bool HasValue(const std::string& name);
    void RemoveLuaRes(const std::string& dotted) { dict_.erase(dotted); }

    void LuaGC();
    /// Gives up the cached handles and the names of files run.
    void Clear();
    /// Clears and starts again on the same interpreter.
    void Reload();

    /// None once destroyed.
    lua_State* GetL() const;
    /// Whether host code is inside a call into scripts, so that a reload asked for there has to wait.
    bool IsInScriptCall() const;
    /// Sets a global at a dotted name; the first part must be a table for a longer name.
    void SetGlobal(const std::string& name, const LuaValue& value);

    /// Its sequence number, written by the boot object.
    std::string name;

private:
    /// Pushes the function or table at a dotted path.
    bool PushLuaFunction(const std::string& fullPath, bool quiet = false);
    bool PushLuaTable(const std::string& fullPath, bool quiet = false);
    /// Reads a script file through the reader, and notes that it was asked for.
    std::optional<engine::Bytes> ReadScript(const std::string& name);
    std::optional<LuaValues> Run(const std::string& chunkName, const engine::Bytes& bytes, bool withTraceback);
    void TakeValueTypes();
    int ValueReference(const char* name);

    static inline LuaScriptMgr* instance = nullptr;

    Reader reader_;
    std::unique_ptr<script::Interpreter> interpreter_;
    std::set<std::string> fileList_;
    std::map<std::string, std::variant<LuaFunctionRef, LuaTableRef>, std::less<>> dict_;
    LuaFunctionRef updateFunc_;
    LuaFunctionRef lateUpdateFunc_;
    LuaFunctionRef fixedUpdateFunc_;
    LuaFunctionRef levelLoaded_;

    friend struct ScriptHost;
};

} // namespace tarsk
