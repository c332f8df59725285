// What a bound member costs a script, as a ratio to a plain C function called the same way in the same run, and
// whether the interpreter's memory stays flat over many reloads.
#include "client/bindings/Bindings.h"
#include "client/script/LuaBinder.h"
#include "client/script/LuaScriptMgr.h"
#include "engine/application/Application.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <vector>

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

constexpr int kCount = 200'000;

/// One round of `kCount` calls of `kind`.
Measure Round(LuaScriptMgr& scripts, const char* kind) {
    lua_State* L = scripts.GetL();
    lua_gc(L, LUA_GCCOLLECT, 0);
    lua_gc(L, LUA_GCSTOP, 0);
    const int before = lua_gc(L, LUA_GCCOUNT, 0) * 1024 + lua_gc(L, LUA_GCCOUNTB, 0);
    const long newBefore = allocations.load();
    const auto start = std::chrono::steady_clock::now();
    scripts.CallLuaFunction("Loop", kind, kCount);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const Measure measure{std::chrono::duration<double, std::nano>(elapsed).count() / kCount,
                          allocations.load() - newBefore,
                          lua_gc(L, LUA_GCCOUNT, 0) * 1024.0 + lua_gc(L, LUA_GCCOUNTB, 0) - before};
    lua_gc(L, LUA_GCRESTART, 0);
    return measure;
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
            // The kinds take turns in short rounds, and each ratio is taken within a round: the machine's speed
            // moves from moment to moment, by half at times, and a round's three kinds share their moment.
            constexpr int kRounds = 21;
            std::vector<Measure> rounds[3];
            for (int round = 0; round < kRounds; ++round) {
                for (int kind = 0; kind < 3; ++kind) {
                    rounds[kind].push_back(Round(scripts, std::array{"plain", "method", "property"}[kind]));
                }
            }
            const auto median = [](std::vector<double> values) {
                std::ranges::nth_element(values, values.begin() + values.size() / 2);
                return values[values.size() / 2];
            };
            const auto times = [&](int kind) {
                std::vector<double> values;
                for (int round = 0; round < kRounds; ++round) values.push_back(rounds[kind][round].nanoseconds);
                return median(values);
            };
            std::printf("plain C function  %6.1f ns\n", times(0));
            // The loop's own call allocates the same for every kind; what a member adds is counted, in the last round.
            for (int kind = 1; kind < 3; ++kind) {
                std::vector<double> ratios;
                for (int round = 0; round < kRounds; ++round) {
                    ratios.push_back(rounds[kind][round].nanoseconds / rounds[0][round].nanoseconds);
                }
                const double ratio = median(ratios);
                const long allocated = rounds[kind].back().allocations - rounds[0].back().allocations;
                const double luaBytes = rounds[kind].back().luaBytes - rounds[0].back().luaBytes;
                // Less than a byte in a thousand calls is the loop's, not the member's.
                const bool within = ratio <= 3 && allocated <= 0 && luaBytes < kCount / 1000;
                std::printf("%-17s %6.1f ns  %.2f times the plain call  %ld allocations  %.0f bytes of script memory"
                            "  %s\n",
                            kind == 1 ? "bound method" : "property read", times(kind), ratio, allocated, luaBytes,
                            within ? "within" : "OVER");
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
