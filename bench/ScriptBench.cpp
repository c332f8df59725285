// What a bound member costs a script, as a ratio to a plain C function called the same way in the same run, and
// whether the interpreter's memory stays flat over many reloads.
#include "client/bindings/Bindings.h"
#include "client/script/LuaBinder.h"
#include "client/script/LuaScriptMgr.h"
#include "engine/application/Application.h"

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>

namespace {

std::atomic<long> allocations{0};

} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

using namespace tarsk;

constexpr const char* kScripts = R"(
import('Object') import('SceneObject')
probe = Engine.SceneObject.New('probe')
function Update() end
function Loop(kind, count)
    local o = probe
    if kind == 'plain' then
        for i = 1, count do plain(o) end
    elseif kind == 'method' then
        for i = 1, count do o:GetInstanceID() end
    else
        for i = 1, count do local _ = o.layer end
    end
end
)";

int Plain(lua_State* L) {
    lua_pushnumber(L, lua_touserdata(L, 1) != nullptr);
    return 1;
}

struct Measure {
    double nanoseconds;
    long allocations;
    double luaBytes;
};

Measure Run(LuaScriptMgr& scripts, const char* kind) {
    constexpr int kCount = 1'000'000;
    lua_State* L = scripts.GetL();
    double best = 1e300;
    long allocated = 0;
    double luaBytes = 0;
    for (int round = 0; round < 7; ++round) {
        lua_gc(L, LUA_GCCOLLECT, 0);
        lua_gc(L, LUA_GCSTOP, 0);
        const int before = lua_gc(L, LUA_GCCOUNT, 0) * 1024 + lua_gc(L, LUA_GCCOUNTB, 0);
        const long newBefore = allocations.load();
        const auto start = std::chrono::steady_clock::now();
        scripts.CallLuaFunction("Loop", kind, kCount);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        allocated = allocations.load() - newBefore;
        luaBytes = lua_gc(L, LUA_GCCOUNT, 0) * 1024 + lua_gc(L, LUA_GCCOUNTB, 0) - before;
        lua_gc(L, LUA_GCRESTART, 0);
        best = std::min(best, std::chrono::duration<double, std::nano>(elapsed).count() / kCount);
    }
    return {best, allocated, luaBytes};
}

/// Bytes in use on the host's heap.
long HeapBytes() {
    return static_cast<long>(mallinfo2().uordblks);
}

/// Binds much, and leaves nothing in the scene.
constexpr const char* kReloaded = R"(
for _, name in ipairs({ 'Object', 'SceneObject', 'Component', 'Transform', 'Camera', 'Time', 'Key', 'Preferences',
                        'Com.Orvel.Framework.Utils.Const', 'DelegateFactory' }) do import(name) end
local seen = Engine.Key.Back
callbacks = {}
for i = 1, 100 do callbacks[i] = DelegateFactory.Toolkit_EventListener_Callback(function() return i end) end
function Update() end
)";

LuaScriptMgr::Reader ReaderOf(const engine::Path& base, const char* start) {
    return [base, start](const std::string& name) -> std::optional<engine::Bytes> {
        if (name == "sys/Start") return engine::ToBytes(start);
        const engine::Path file = base / name;
        if (!std::filesystem::exists(file)) return std::nullopt;
        return engine::ReadFile(file);
    };
}

} // namespace

int main(int argc, char** argv) {
    const engine::Path scriptsFolder = argc > 1 ? argv[1] : "games/base/content/Lua";
    const engine::Path folder = std::filesystem::temp_directory_path() / ("tarsk-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "package");
    int status = 0;
    {
        engine::Application application({.package = folder / "package",
                                         .data = folder / "data",
                                         .width = 64,
                                         .height = 64,
                                         .headless = true,
                                         .fixedStep = true,
                                         .printLog = false});
        RegisterBindings();
        {
            LuaScriptMgr scripts(ReaderOf(scriptsFolder, kScripts));
            lua_register(scripts.GetL(), "plain", &Plain);
            scripts.Start();
            const Measure plain = Run(scripts, "plain");
            const Measure method = Run(scripts, "method");
            const Measure property = Run(scripts, "property");
            std::printf("plain C function  %6.1f ns\n", plain.nanoseconds);
            // The loop's own call allocates the same for every kind; what a member adds is counted.
            for (const auto& [name, measure] : {std::pair{"bound method", method}, {"property read", property}}) {
                const double ratio = measure.nanoseconds / plain.nanoseconds;
                const long allocated = measure.allocations - plain.allocations;
                const double luaBytes = measure.luaBytes - plain.luaBytes;
                // Less than a byte in a thousand calls is the loop's, not the member's.
                const bool within = ratio <= 3 && allocated <= 0 && luaBytes < 1000;
                std::printf("%-17s %6.1f ns  %.2f times the plain call  %ld allocations  %.0f bytes of script memory"
                            "  %s\n",
                            name, measure.nanoseconds, ratio, allocated, luaBytes, within ? "within" : "OVER");
                if (!within) status = 1;
            }
        }

        // The host's allocator keeps some of what the first runtimes freed; the count starts once that has settled.
        constexpr int kWarm = 200;
        constexpr int kReloads = 200;
        const long before = HeapBytes();
        long settled = 0;
        for (int reload = 1; reload <= kWarm + kReloads; ++reload) {
            LuaScriptMgr scripts(ReaderOf(scriptsFolder, kReloaded));
            scripts.Start();
            scripts.Update();
            scripts.Destroy();
            if (reload == kWarm) settled = HeapBytes();
        }
        const long grown = HeapBytes() - settled;
        std::printf(
            "%d reloads       %ld bytes more on the heap (the first %d left %ld bytes with the allocator)  %s\n",
            kReloads, grown, kWarm, settled - before, grown <= 16 * 1024 ? "flat" : "GROWING");
        if (grown > 16 * 1024) status = 1;
    }
    std::filesystem::remove_all(folder);
    return status;
}
