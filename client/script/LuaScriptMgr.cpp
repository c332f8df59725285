#include "client/script/LuaScriptMgr.h"

#include "client/core/Const.h"
#include "client/core/Debugger.h"
#include "client/script/LuaBinder.h"
#include "engine/scene/Clock.h"

// The library's header declares its opener without C linkage.
extern "C" {
#include <lua-lpeg.h>
}

#include <cstdlib>

namespace tarsk {

using script::Interpreter;
using script::InterpreterOf;

namespace {

void* Allocate(void* /*data*/, void* block, std::size_t /*oldSize*/, std::size_t newSize) {
    if (newSize == 0) {
        std::free(block);
        return nullptr;
    }
    return std::realloc(block, newSize);
}

int Panic(lua_State* L) {
    throw std::runtime_error(fmt::format("unprotected error in call to Lua API ({})", script::ErrorText(L, -1)));
}

/// A chunk is its bytes without the zero bytes at their end.
std::string_view ChunkOf(const engine::Bytes& bytes) {
    std::string_view text = engine::AsText(bytes);
    while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
    return text;
}

/// "a.b", "a/b.lua" and "a.b.LUA" all name the file "a/b.lua".
std::string ModuleFile(std::string name) {
    std::string lower = name;
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.ends_with(".lua")) name.resize(name.rfind('.'));
    std::ranges::replace(name, '.', '/');
    return name + ".lua";
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        parts.push_back(path.substr(start, dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

void PushNative(lua_State* L, int (*body)(lua_State*, const void*)) {
    lua_pushlightuserdata(L, reinterpret_cast<void*>(body));
    lua_pushcclosure(
        L,
        [](lua_State* S) {
            const auto call =
                reinterpret_cast<int (*)(lua_State*, const void*)>(lua_touserdata(S, lua_upvalueindex(1)));
            return script::Guarded(S, call, nullptr);
        },
        1);
}

constexpr const char* kInitChunk = R"(
function traceback(message, level)
    return debug.traceback(message, level or 2)
end
)";

} // namespace

/// The globals that the host defines.
struct ScriptHost {
    static LuaScriptMgr& Host(lua_State* L) { return *InterpreterOf(L).host; }

    static int Print(lua_State* L, const void*) {
        std::string line;
        const int count = lua_gettop(L);
        for (int i = 1; i <= count; ++i) {
            lua_getglobal(L, "tostring");
            lua_pushvalue(L, i);
            lua_call(L, 1, 1);
            if (i > 1) line += '\t';
            std::size_t length = 0;
            const char* text = lua_tolstring(L, -1, &length);
            line.append(text ? text : "", text ? length : 0);
            lua_pop(L, 1);
        }
        Debugger::Log("LUA: {}", line);
        return 0;
    }

    static int Import(lua_State* L, const void*) {
        if (lua_isnoneornil(L, 1)) return 0;
        std::string name = script::ReadText(L, 1);
        if (name.empty()) return 0;
        std::ranges::replace(name, '.', '_');
        script::Bind(L, name);
        lua_settop(L, 0);
        return 0;
    }

    /// The system loader, and the whole of "loadfile".
    static int Loader(lua_State* L, const void*) {
        if (!LuaScriptMgr::Instance()) return 0;
        const std::string file = ModuleFile(script::ReadText(L, 1));
        const auto bytes = Host(L).ReadScript(file);
        if (!bytes) {
            if (file.find("mobdebug") == std::string::npos) Debugger::LogError("Loader lua file failed: {}", file);
            return 0;
        }
        const std::string_view chunk = ChunkOf(*bytes);
        if (luaL_loadbuffer(L, chunk.data(), chunk.size(), file.c_str()) != 0) {
            Debugger::Log("error file>>{}", file);
            lua_error(L);
        }
        return 1;
    }

    static int DoFile(lua_State* L, const void*) {
        const std::string file = ModuleFile(script::ReadText(L, 1));
        const auto bytes = Host(L).ReadScript(file);
        if (!bytes) return 0;
        const int base = lua_gettop(L);
        const std::string_view chunk = ChunkOf(*bytes);
        if (luaL_loadbuffer(L, chunk.data(), chunk.size(), file.c_str()) != 0) {
            Debugger::LogError("{}", script::ErrorText(L, -1));
            return 1;
        }
        lua_call(L, 0, LUA_MULTRET);
        return lua_gettop(L) - base;
    }
};

LuaScriptMgr::LuaScriptMgr(Reader reader) : reader_(std::move(reader)) {
    Debugger::Log("LuaScriptMgr New");
    auto life = std::make_shared<script::Life>();
    interpreter_ = std::make_unique<Interpreter>(life);
    interpreter_->host = this;
    lua_State* L = lua_newstate(&Allocate, interpreter_.get());
    if (!L) throw Error("there is no memory for a script interpreter");
    life->L = L;
    instance = this;
    lua_atpanic(L, &Panic);
    luaL_openlibs(L);

    lua_newtable(L);
    lua_newtable(L);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    interpreter_->objectCache = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_newtable(L);
    interpreter_->enumValues = luaL_ref(L, LUA_REGISTRYINDEX);

    PushNative(L, &ScriptHost::Print);
    lua_setglobal(L, "print");
    PushNative(L, &ScriptHost::Loader);
    lua_setglobal(L, "loadfile");
    PushNative(L, &ScriptHost::DoFile);
    lua_setglobal(L, "dofile");
    PushNative(L, &ScriptHost::Import);
    lua_setglobal(L, "import");

    // The system loader comes first; the standard ones stay behind it.
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaders");
    for (int i = static_cast<int>(lua_objlen(L, -1)); i >= 1; --i) {
        lua_rawgeti(L, -1, i);
        lua_rawseti(L, -2, i + 1);
    }
    PushNative(L, &ScriptHost::Loader);
    lua_rawseti(L, -2, 1);
    lua_settop(L, 0);

    if (luaL_loadbuffer(L, kInitChunk, std::strlen(kInitChunk), "init") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        throw Error("the runtime's own chunk failed: {}", script::ErrorText(L, -1));
    }

    // The codec before the pattern library. The other modules that the switches name are not in this build.
    const Const* switches = engine::SharedInstances::TryCurrent() ? &Const::Current() : nullptr;
    if (!switches || switches->UsePbc) script::OpenProtobuf(L);
    if (!switches || switches->UseLpeg) {
        lua_pushcfunction(L, &luaopen_lpeg);
        lua_pushliteral(L, "lpeg");
        lua_call(L, 1, 0);
    }

    script::InstallBridges(L);
    script::CreateBaseMetatables(L);
    interpreter_->arrayMetaRef = script::MetatableReference(L, "bridge_array");
    lua_pushinteger(L, 0);
    lua_setglobal(L, "_LuaScriptMgr");
    lua_settop(L, 0);
}

LuaScriptMgr::~LuaScriptMgr() {
    Destroy();
}

lua_State* LuaScriptMgr::GetL() const {
    return interpreter_ ? interpreter_->L() : nullptr;
}

bool LuaScriptMgr::IsInScriptCall() const {
    return interpreter_ && interpreter_->callDepth > 0;
}

std::optional<engine::Bytes> LuaScriptMgr::ReadScript(const std::string& file) {
    fileList_.insert(file);
    return reader_ ? reader_(file) : std::nullopt;
}

void LuaScriptMgr::Start() {
    DoFile("sys/Init.lua");
    TakeValueTypes();
    DoFile("sys/Start");
    updateFunc_ = GetLuaFunction("Update");
    lateUpdateFunc_ = GetLuaFunction("LateUpdate");
    fixedUpdateFunc_ = GetLuaFunction("FixedUpdate");
    levelLoaded_ = GetLuaFunction("OnLevelWasLoaded");
    interpreter_->enumMetaRef = script::MetatableReference(GetL(), "bridge_enum");
    interpreter_->typeMetaRef = script::MetatableReference(GetL(), "bridge_type");
    for (const std::string& base : std::exchange(interpreter_->checkBaseType, {})) {
        Debugger::LogWarning("BaseType {} not register to lua", base);
    }
}

int LuaScriptMgr::ValueReference(const char* typeName) {
    const int reference = GetLuaReference(typeName);
    return reference > 0 ? reference : LUA_NOREF;
}

void LuaScriptMgr::TakeValueTypes() {
    Interpreter& in = *interpreter_;
    in.unpackVec3 = ValueReference("Vector3.Get");
    in.unpackVec2 = ValueReference("Vector2.Get");
    in.unpackVec4 = ValueReference("Vector4.Get");
    in.unpackQuat = ValueReference("Quaternion.Get");
    in.unpackColor = ValueReference("Color.Get");
    in.unpackRay = ValueReference("Ray.Get");
    in.unpackBounds = ValueReference("Bounds.Get");
    in.packVec3 = ValueReference("Vector3.New");
    in.packVec2 = ValueReference("Vector2.New");
    in.packVec4 = ValueReference("Vector4.New");
    in.packQuat = ValueReference("Quaternion.New");
    in.packRaycastHit = ValueReference("Raycast.New");
    in.packColor = ValueReference("Color.New");
    in.packRay = ValueReference("Ray.New");
    in.packTouch = ValueReference("Touch.New");
    in.packBounds = ValueReference("Bounds.New");
    in.traceback = ValueReference("traceback");
}

void LuaScriptMgr::Update() {
    lua_State* L = GetL();
    if (!L) return;
    try {
        if (updateFunc_) {
            const engine::Clock* clock = engine::Clock::TryCurrent();
            script::CallScript<void>(updateFunc_, clock ? clock->DeltaTime() : 0.0f,
                                     clock ? clock->UnscaledDeltaTime() : 0.0f);
        }
    } catch (const LuaScriptError& failure) {
        Debugger::LogError("{}", failure.Describe());
    } catch (const std::exception& failure) {
        Debugger::LogError("{}", failure.what());
    }
    // Any number of handles may have been dropped since the last frame; nothing waits for this.
    for (const int reference : std::exchange(interpreter_->life->released, {})) {
        luaL_unref(L, LUA_REGISTRYINDEX, reference);
    }
}

void LuaScriptMgr::LateUpate() {
    if (lateUpdateFunc_) script::CallScript<void>(lateUpdateFunc_);
}

void LuaScriptMgr::FixedUpdate() {
    if (fixedUpdateFunc_) script::CallScript<void>(fixedUpdateFunc_, static_cast<float>(engine::Clock::kFixedStep));
}

void LuaScriptMgr::OnLevelLoaded(int level) {
    if (levelLoaded_) script::CallScript<void>(levelLoaded_, level);
}

void LuaScriptMgr::SendGMmsg(const std::vector<std::string>& params) {
    Debugger::Log("SendGMmsg");
    std::string joined;
    for (std::size_t i = 1; i < params.size(); ++i) {
        Debugger::Log("{}", params[i]);
        joined += " " + params[i];
    }
    CallLuaFunction("GMMsg", LuaValues{LuaValue(joined)});
}

void LuaScriptMgr::PrintLua(const std::vector<std::string>& params) {
    if (params.size() < 2) {
        Debugger::Log("PrintLua [ModuleName]");
        return;
    }
    CallLuaFunction("PrintLua", LuaValues{LuaValue(params[1])});
}

void LuaScriptMgr::LuaMem(const std::vector<std::string>& /*params*/) {
    CallLuaFunction("mem_report");
}

void LuaScriptMgr::Clear() {
    if (!GetL()) return;
    Interpreter& in = *interpreter_;
    for (int* reference :
         {&in.packVec2, &in.packVec3, &in.packVec4, &in.packQuat, &in.packColor, &in.packRay, &in.packBounds,
          &in.packTouch, &in.packRaycastHit, &in.unpackVec2, &in.unpackVec3, &in.unpackVec4, &in.unpackQuat,
          &in.unpackColor, &in.unpackRay, &in.unpackBounds, &in.traceback}) {
        *reference = LUA_NOREF;
    }
    for (int* reference : {&in.enumMetaRef, &in.typeMetaRef, &in.arrayMetaRef}) {
        if (*reference > 0) luaL_unref(GetL(), LUA_REGISTRYINDEX, *reference);
        *reference = LUA_NOREF;
    }
    updateFunc_ = {};
    lateUpdateFunc_ = {};
    fixedUpdateFunc_ = {};
    levelLoaded_ = {};
    for (auto& [key, handle] : dict_) std::visit([](auto& each) { each.Dispose(); }, handle);
    dict_.clear();
    fileList_.clear();
    LuaGC();
}

void LuaScriptMgr::Reload() {
    Clear();
    Start();
}

void LuaScriptMgr::Destroy() {
    lua_State* L = GetL();
    if (!L) return;
    Clear();
    // From here on, handles and callbacks that outlive the interpreter touch nothing.
    interpreter_->life->L = nullptr;
    interpreter_->life->released.clear();
    lua_close(L);
    interpreter_.reset();
    if (instance == this) instance = nullptr;
    Debugger::Log("Lua module destroy");
}

void LuaScriptMgr::LuaGC() {
    if (lua_State* L = GetL()) lua_gc(L, LUA_GCCOLLECT, 0);
}

std::optional<LuaValues> LuaScriptMgr::Run(const std::string& chunkName, const engine::Bytes& bytes,
                                           bool withTraceback) {
    lua_State* L = GetL();
    const int base = lua_gettop(L);
    if (withTraceback) script::PushTraceback(L);
    const int height = lua_gettop(L);
    const std::string_view chunk = ChunkOf(bytes);
    ++interpreter_->callDepth;
    int status = luaL_loadbuffer(L, chunk.data(), chunk.size(), chunkName.c_str());
    if (status == 0) status = lua_pcall(L, 0, LUA_MULTRET, withTraceback ? height : 0);
    --interpreter_->callDepth;
    if (status != 0) {
        std::string text = script::ErrorText(L, -1);
        lua_settop(L, base);
        script::ThrowScriptError(text);
    }
    std::optional<LuaValues> results;
    const int top = lua_gettop(L);
    if (top > height) {
        results.emplace();
        for (int i = height + 1; i <= top; ++i) results->push_back(script::Marshal<LuaValue>::Read(L, i));
    }
    lua_settop(L, base);
    return results;
}

std::optional<LuaValues> LuaScriptMgr::DoFile(const std::string& fileName) {
    if (!GetL() || fileList_.contains(fileName)) return std::nullopt;
    const auto bytes = ReadScript(fileName);
    if (!bytes) {
        if (fileName.find("mobdebug") == std::string::npos) Debugger::LogError("Loader lua file failed: {}", fileName);
        return std::nullopt;
    }
    return Run(fileName, *bytes, true);
}

std::optional<LuaValues> LuaScriptMgr::DoString(const std::string& chunk) {
    if (!GetL()) return std::nullopt;
    return Run("chunk", engine::ToBytes(chunk), false);
}

bool LuaScriptMgr::PushLuaTable(const std::string& fullPath, bool quiet) {
    lua_State* L = GetL();
    const int top = lua_gettop(L);
    const std::vector<std::string> parts = SplitPath(fullPath);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        lua_pushlstring(L, parts[i].data(), parts[i].size());
        lua_rawget(L, i == 0 ? LUA_GLOBALSINDEX : -2);
        if (!lua_istable(L, -1)) {
            lua_settop(L, top);
            if (!quiet) Debugger::LogError("Push lua table {} failed", i == 0 ? parts[0] : fullPath);
            return false;
        }
        if (i > 0) lua_remove(L, -2);
    }
    return true;
}

bool LuaScriptMgr::PushLuaFunction(const std::string& fullPath, bool quiet) {
    lua_State* L = GetL();
    const int top = lua_gettop(L);
    const std::size_t dot = fullPath.rfind('.');
    if (dot != std::string::npos && dot > 0) {
        if (!PushLuaTable(fullPath.substr(0, dot), quiet)) return false;
        const std::string last = fullPath.substr(dot + 1);
        lua_pushlstring(L, last.data(), last.size());
        lua_rawget(L, -2);
        lua_remove(L, -2);
    } else {
        lua_getglobal(L, fullPath.c_str());
    }
    if (lua_isfunction(L, -1)) return true;
    lua_settop(L, top);
    return false;
}

LuaFunctionRef LuaScriptMgr::GetLuaFunction(const std::string& dotted) {
    if (const auto found = dict_.find(dotted); found != dict_.end()) {
        const auto* function = std::get_if<LuaFunctionRef>(&found->second);
        return function ? *function : LuaFunctionRef();
    }
    lua_State* L = GetL();
    if (!L) return {};
    if (!PushLuaFunction(dotted)) {
        Debugger::LogError("Lua function {} not exists", dotted);
        return {};
    }
    LuaFunctionRef function(L, -1);
    lua_pop(L, 1);
    dict_.emplace(dotted, function);
    return function;
}

LuaTableRef LuaScriptMgr::GetLuaTable(const std::string& dotted) {
    if (const auto found = dict_.find(dotted); found != dict_.end()) {
        const auto* table = std::get_if<LuaTableRef>(&found->second);
        return table ? *table : LuaTableRef();
    }
    lua_State* L = GetL();
    if (!L || !PushLuaTable(dotted)) return {};
    LuaTableRef table(L, -1);
    lua_pop(L, 1);
    dict_.emplace(dotted, table);
    return table;
}

int LuaScriptMgr::GetLuaReference(const std::string& dotted) {
    return GetLuaFunction(dotted).GetReference();
}

LuaFunctionRef LuaScriptMgr::GetFunctionRef(const std::string& dotted) {
    lua_State* L = GetL();
    if (!L || !PushLuaFunction(dotted)) {
        Debugger::LogWarning("Lua function {} not exists", dotted);
        return {};
    }
    LuaFunctionRef function(L, -1);
    lua_pop(L, 1);
    return function;
}

bool LuaScriptMgr::IsFuncExists(const std::string& dotted) {
    lua_State* L = GetL();
    if (!L || !PushLuaFunction(dotted, true)) return false;
    lua_pop(L, 1);
    return true;
}

bool LuaScriptMgr::HasValue(const std::string& dotted) {
    lua_State* L = GetL();
    if (!L) return false;
    const int top = lua_gettop(L);
    const std::size_t dot = dotted.rfind('.');
    if (dot == std::string::npos) {
        lua_getglobal(L, dotted.c_str());
    } else {
        if (dot == 0 || !PushLuaTable(dotted.substr(0, dot), true)) return false;
        lua_pushlstring(L, dotted.data() + dot + 1, dotted.size() - dot - 1);
        lua_rawget(L, -2);
    }
    const bool present = !lua_isnil(L, -1);
    lua_settop(L, top);
    return present;
}

std::optional<LuaValues> LuaScriptMgr::CallLuaFunction(const std::string& dotted, const LuaValues& arguments) {
    if (const auto found = dict_.find(dotted); found != dict_.end()) {
        if (const auto* function = std::get_if<LuaFunctionRef>(&found->second)) return function->Call(arguments);
    }
    lua_State* L = GetL();
    if (!L || !PushLuaFunction(dotted)) return std::nullopt;
    LuaFunctionRef function(L, -1);
    lua_pop(L, 1);
    std::optional<LuaValues> results = function.Call(arguments);
    function.Dispose();
    return results;
}

void LuaScriptMgr::SetGlobal(const std::string& dotted, const LuaValue& value) {
    lua_State* L = GetL();
    if (!L) return;
    const int top = lua_gettop(L);
    const std::vector<std::string> parts = SplitPath(dotted);
    if (parts.size() == 1) {
        script::Marshal<LuaValue>::Push(L, value);
        lua_setglobal(L, dotted.c_str());
        return;
    }
    lua_pushlstring(L, parts[0].data(), parts[0].size());
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_istable(L, -1)) {
        lua_settop(L, top);
        Debugger::LogError("Table {} not exists", parts[0]);
        return;
    }
    for (std::size_t i = 1; i + 1 < parts.size(); ++i) {
        lua_getfield(L, -1, parts[i].c_str());
        lua_remove(L, -2);
        if (!lua_istable(L, -1)) {
            lua_settop(L, top);
            Debugger::LogError("Table {} not exists", parts[i]);
            return;
        }
    }
    script::Marshal<LuaValue>::Push(L, value);
    lua_setfield(L, -2, parts.back().c_str());
    lua_settop(L, top);
}

} // namespace tarsk
