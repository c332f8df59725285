/*
 * Builds a Markdown list of what scripts can import and compares it with the copy kept in the
 * docs. The test fills the global `entries` with pairs of import name and full name. The Lua code
 * imports all of them, then finds each table by its path and sorts its members into functions,
 * properties and values by their Lua types. A property is a plain table whose second element is
 * the setter, so one without it is marked read only. Member names are sorted, because pairs gives
 * them in no fixed order and the text must not change between runs.
 */
#include "client/script/LuaBinder.h"
#include "tests/client/script/ScriptTest.h"

namespace tarsk::test {
namespace {

// The reference of what scripts can import, read from the bindings themselves.
constexpr const char* kReference = R"(
local function resolve(path)
    local t = _G
    for part in path:gmatch('[^.]+') do
        if type(t) ~= 'table' then return nil end
        t = rawget(t, part)
    end
    return type(t) == 'table' and t or nil
end

local function list(out, title, names)
    table.sort(names)
    if #names > 0 then out[#out + 1] = '- ' .. title .. ': ' .. table.concat(names, ', ') end
end

local out = { '# Script reference', '',
              'What scripts can import, generated from the classes\' descriptions. Each name is imported once,',
              'as `import("Name")`, and its table then lies at the path of its heading.' }
for _, entry in ipairs(entries) do import(entry[1]) end
for _, entry in ipairs(entries) do
    local t = resolve(entry[2])
    if t then
        out[#out + 1] = ''
        out[#out + 1] = '## ' .. entry[2]
        out[#out + 1] = ''
        out[#out + 1] = '`import("' .. entry[1] .. '")`'
        out[#out + 1] = ''
        local meta = getmetatable(t)
        local methods, properties, values = {}, {}, {}
        if meta and rawget(meta, '__name') then
            local base = getmetatable(meta)
            if base and rawget(base, '__name') then out[#out + 1] = '- Derives from ' .. rawget(base, '__name') end
            if rawget(meta, '__add') then
                out[#out + 1] = '- A callback: a script function is taken in its place; callbacks combine with + and -'
            end
            for name, member in pairs(meta) do
                if type(name) == 'string' and not name:find('^__') then
                    if type(member) == 'function' then
                        methods[#methods + 1] = name
                    elseif type(member) == 'table' and not getmetatable(member) then
                        properties[#properties + 1] = name .. (rawget(member, 2) and '' or ' (read only)')
                    end
                end
            end
        else
            for name, member in pairs(meta or {}) do
                if type(name) == 'string' and type(member) == 'table' and not getmetatable(member) then
                    properties[#properties + 1] = name .. (rawget(member, 2) and '' or ' (read only)')
                end
            end
            for name, member in pairs(t) do
                if type(member) == 'function' then
                    methods[#methods + 1] = name
                elseif type(member) == 'userdata' then
                    values[#values + 1] = name
                end
            end
        end
        list(out, 'Values', values)
        list(out, 'Properties', properties)
        list(out, 'Functions', methods)
    end
end
return table.concat(out, '\n') .. '\n'
)";

using Reference = ScriptTest;

TEST_F(Reference, TheScriptReferenceIsTheOneTheDescriptionsGive) {
    Run("entries = {}");
    for (const std::string& name : script::ImportNames()) {
        // The two names can differ: `import('Time')` puts its table at `Engine.Time`. The sections
        // follow the order of ImportNames, so a change of that order changes the file too.
        Run("entries[#entries + 1] = { '" + name + "', '" + script::FullNameOf(name) + "' }");
    }
    // Text takes an expression, but the reference code is a chunk with locals and a return, so it
    // is wrapped in a function that is called on the spot.
    const std::string reference = Text("(function() " + std::string(kReference) + " end)()");
    const engine::Path file = SourceFolder() / "docs/script-reference.md";
    // Any value of the variable counts, even an empty one. The file is written before it is read
    // back below, so a run that writes also passes.
    if (std::getenv("TARSK_WRITE_REFERENCE")) engine::ReplaceFile(file, std::string_view(reference));
    // Comparing inside EXPECT_TRUE keeps a mismatch to the short message below; EXPECT_EQ would
    // print both texts in full.
    EXPECT_TRUE(engine::ReadTextFile(file) == reference)
        << "docs/script-reference.md is out of date: run this test with TARSK_WRITE_REFERENCE=1 to write it anew.";
    TakeErrors();
}

} // namespace
} // namespace tarsk::test
