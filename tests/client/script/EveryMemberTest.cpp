/*
 * Runs one Lua probe over everything the import table names and checks that bad arguments bring
 * about text errors only. The C++ side imports each name and fills the global `roots` with
 * starting tables. The probe walks those tables, calls functions, property getters and setters
 * under pcall, and returns the number of calls, the number of failures and the messages that were
 * no text. The imports must come first, because the probe reads the tables from the globals and
 * passes over a root that is not there.
 */
#include "client/script/LuaBinder.h"
#include "tests/client/script/ScriptTest.h"

namespace tarsk::test {
namespace {

// Walks every class that scripts can import and calls every member with wrong, missing and destroyed arguments. A
// member may succeed or raise a script error; anything else (a crash, a sanitizer's report, an error that is no
// text) fails. Classes added to any list are found through the table of import names.
constexpr const char* kProbe = R"(
local dead = Engine.SceneObject.New('dead')
Engine.Object.DestroyImmediate(dead)
local live = Engine.SceneObject.New('live')
local values = { 'nil', 1e308, -1, 0/0, 'x', {}, io.stdout, dead, live, function() end, true, Vector3.New(1, 2, 3) }

local calls, failures, bad = 0, 0, {}
local function try(where, f, ...)
    calls = calls + 1
    local ok, message = pcall(f, ...)
    if not ok then
        failures = failures + 1
        if type(message) ~= 'string' then bad[#bad + 1] = where .. ': ' .. tostring(message) end
    end
end

local function argumentLists(target)
    local lists = { {}, { target } }
    for _, value in ipairs(values) do
        if value == 'nil' then value = nil end
        lists[#lists + 1] = { target, value }
        lists[#lists + 1] = { target, value, value }
        lists[#lists + 1] = { target, value, value, value, value }
        lists[#lists + 1] = { value }
    end
    return lists
end

local function probeFunction(where, f, target)
    for _, list in ipairs(argumentLists(target)) do try(where, f, unpack(list, 1, 5)) end
end

local function probeMembers(path, members, class)
    for name, member in pairs(members) do
        if type(name) == 'string' and not name:find('^__') then
            local where = path .. '.' .. name
            if type(member) == 'function' then
                for _, target in ipairs({ live, dead, class }) do probeFunction(where, member, target) end
            elseif type(member) == 'table' and not getmetatable(member) then
                for _, target in ipairs({ live, dead, class, io.stdout }) do
                    if rawget(member, 1) then try(where, rawget(member, 1), target) end
                    if rawget(member, 2) then
                        for _, value in ipairs(values) do
                            if value == 'nil' then value = nil end
                            try(where, rawget(member, 2), target, nil, value)
                        end
                    end
                end
            end
        end
    end
end

local seen = {}
local function walk(path, t)
    if seen[t] then return end
    seen[t] = true
    local meta = getmetatable(t)
    if meta and rawget(meta, '__name') then
        probeMembers(path, meta, t)
    else
        probeMembers(path, t, t)
    end
    for name, value in pairs(t) do
        if type(value) == 'table' and type(name) == 'string' then walk(path .. '.' .. name, value) end
    end
end

for _, root in ipairs(roots) do
    if _G[root] then walk(root, _G[root]) end
end
return calls, failures, table.concat(bad, '\n')
)";

using EveryMember = ScriptTest;

TEST_F(EveryMember, TakesWrongMissingAndDestroyedArgumentsAsScriptErrorsOnly) {
    // Members that take a path work beside the test's other files.
    const auto previous = std::filesystem::current_path();
    std::filesystem::create_directories(folder / "work");
    std::filesystem::current_path(folder / "work");

    std::set<std::string> roots;
    for (const std::string& name : script::ImportNames()) {
        Run("import('" + name + "')");
    }
    Run("roots = {}");
    for (const char* root : {"Engine", "Toolkit", "Com", "Orvel", "Debugger", "DelegateFactory", "GameConfig"}) {
        Run(std::string("roots[#roots + 1] = '") + root + "'");
    }
    // Names with an underscore get no root of their own. The probe looks a root up as one key of
    // _G, so a class inside nested tables is reached by the walk from its first part, such as
    // `Com`. A root that is listed twice, such as `Debugger`, costs nothing, because the probe
    // keeps the tables it has seen.
    for (const std::string& name : script::ImportNames()) {
        if (name.find('_') == std::string::npos) Run("roots[#roots + 1] = '" + name + "'");
    }

    const auto results = Run(kProbe);
    // Goes back before the first ASSERT: a failed one leaves the function at once, and later tests
    // would then run in this test's folder.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(results);
    ASSERT_THAT(*results, SizeIs(3));
    const double calls = *(*results)[0].As<double>();
    const double failures = *(*results)[1].As<double>();
    // Without this, a walk that found no tables would make 0 calls and still pass the check for
    // bad messages. One function takes 150 calls: 50 argument lists for each of three targets.
    EXPECT_GT(calls, 10000);
    // Shows that wrong arguments are refused and not quietly taken.
    EXPECT_GT(failures, calls / 2);
    // Each line here starts with the path of the member that raised something other than text.
    EXPECT_EQ(*(*results)[2].As<std::string>(), "");
    // Errors reported on the way are expected here, so they are taken without a check.
    TakeErrors();
}

} // namespace
} // namespace tarsk::test
