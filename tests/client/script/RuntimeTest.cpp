/*
 * Checks how the host runs Lua code: loading files, calling functions by name, handing errors on,
 * the update of each frame, and what is left after a restart or a close. Tests put script texts
 * into `files`, act through `scripts`, then look at script globals, logged lines or the errors
 * that TakeErrors hands over. A test that changes `sys/Start` has to call Restart for it to run.
 * Some failures are thrown to the caller as LuaScriptError, others are reported and give an empty
 * result, and the tests keep the two apart.
 */
#include "client/core/Callbacks.h"
#include "client/script/LuaBinder.h"
#include "engine/device/desktop/DesktopActivity.h"
#include "tests/client/script/ScriptTest.h"

#include <lua.hpp>

namespace tarsk::test {
namespace {

class Runtime : public ScriptTest {
protected:
    /// The log lines that contain `part`.
    std::vector<std::string> LinesWith(const std::string& part) {
        // Repeated lines are kept, so a size of 1 shows that something was logged just once.
        std::vector<std::string> found;
        for (const std::string& line : Logged()) {
            if (line.find(part) != std::string::npos) found.push_back(line);
        }
        return found;
    }
};

TEST_F(Runtime, TheHostsGlobalsAreDefined) {
    EXPECT_EQ(Number("_LuaScriptMgr"), 0);
    EXPECT_THAT(Text("traceback('x')"), StartsWith("x\nstack traceback:"));
    Run("print(1, nil, 'x')");
    EXPECT_THAT(LinesWith("LUA: "), ElementsAre(EndsWith("LUA: 1\tnil\tx")));
    Run("import(nil) import('')");
    // Nothing imported Vector3 by name, so the runtime has to bring it along.
    EXPECT_TRUE(Eval("Vector3").As<LuaTableRef>());
}

TEST_F(Runtime, AFileRunsOncePerRuntimeUnderTheNameItWasAskedFor) {
    files["ui/main.lua"] = "runs = (runs or 0) + 1 return 'main'";
    Run("require('ui.main')");
    EXPECT_EQ(Number("runs"), 1);
    // require has turned `ui.main` into `ui/main.lua` and run it, so asking for that name again
    // gives nothing and `runs` stays at 1.
    EXPECT_EQ(scripts->DoFile("ui/main.lua"), std::nullopt);
    EXPECT_EQ(Number("runs"), 1);

    // The same text under another name counts as another file and runs again.
    files["ui/main"] = files["ui/main.lua"];
    EXPECT_THAT(scripts->DoFile("ui/main"), Optional(ElementsAre(LuaValue("main"))));
    EXPECT_EQ(Number("runs"), 2);
    EXPECT_EQ(scripts->DoFile("ui/main"), std::nullopt);

    // Clear forgets which files have run but keeps the script globals: `runs` goes on from 2 to 3
    // and does not start again at 1.
    scripts->Clear();
    scripts->DoFile("ui/main");
    EXPECT_EQ(Number("runs"), 3);
}

TEST_F(Runtime, ModuleNamesEndingInLuaAreCutInAnyCase) {
    files["a/b.lua"] = "return 7";
    EXPECT_EQ(Number("dofile('a.b')"), 7);
    EXPECT_EQ(Number("dofile('a/b.lua')"), 7);
    // The ending has to go before the dots turn into slashes, or this would name a file inside a
    // folder `a/b`.
    EXPECT_EQ(Number("dofile('a.b.LUA')"), 7);
    EXPECT_EQ(Number("loadfile('a.b')()"), 7);
}

TEST_F(Runtime, AMissingFileIsReportedOnceAndGivesNothing) {
    EXPECT_EQ(scripts->DoFile("gone"), std::nullopt);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Loader lua file failed: gone")));
    EXPECT_EQ(scripts->DoFile("gone"), std::nullopt);
    EXPECT_THAT(TakeErrors(), IsEmpty());

    // A script that asks for a missing file gets no value at all, not even nil, which is why the
    // values are counted. Unlike DoFile, this reports no error.
    EXPECT_EQ(Text("select('#', dofile('nothing')) .. ''"), "0");
    EXPECT_EQ(Number("select('#', loadfile('mobdebug'))"), 0);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(Runtime, ZeroBytesAtTheEndOfAFileAreLeftOut) {
    // `return 5` is eight characters long, and four zero bytes follow. Zero bytes are no Lua
    // source, so the file would not compile with them left in.
    files["padded"] = std::string("return 5", 8) + std::string(4, '\0');
    EXPECT_THAT(scripts->DoFile("padded"), Optional(ElementsAre(LuaValue(5))));
}

TEST_F(Runtime, AFileThatDoesNotCompileFailsEachWayInItsOwnForm) {
    files["broken.lua"] = "return +";
    // The script's dofile hands the compiler's message back as its result and reports it too.
    // require raises it as a script error and logs a line, and the host's DoFile throws.
    EXPECT_THAT(Text("dofile('broken')"), HasSubstr("broken.lua"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken.lua")));

    EXPECT_THAT(ErrorOf("require('broken')"), HasSubstr("unexpected symbol"));
    EXPECT_THAT(LinesWith("error file>>broken.lua"), SizeIs(1));

    // DoFile looks a name up as it stands, so this file has no ending.
    files["broken2"] = "return +";
    EXPECT_THROW(scripts->DoFile("broken2"), LuaScriptError);
}

TEST_F(Runtime, CallsByDottedNameGiveAllResultsOrNone) {
    Run("A = { B = { f = function(x) return nil, x * 2 end, quiet = function() end } }");
    // A nil in front of other results is kept: the call gives two values, nil and 42.
    EXPECT_THAT(scripts->CallLuaFunction("A.B.f", 21), Optional(ElementsAre(LuaValue(), LuaValue(42))));
    // A function without results answers just like one that is missing. Only IsFuncExists can tell
    // them apart.
    EXPECT_EQ(scripts->CallLuaFunction("A.B.quiet"), std::nullopt);
    EXPECT_EQ(scripts->CallLuaFunction("A.B.missing"), std::nullopt);
    EXPECT_EQ(scripts->CallLuaFunction("missing"), std::nullopt);
    EXPECT_THAT(TakeErrors(), IsEmpty());

    // A missing table on the way to the function is reported, unlike a missing function at the end
    // of the path. IsFuncExists asks for the same path in silence.
    EXPECT_EQ(scripts->CallLuaFunction("Z.B.f"), std::nullopt);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Push lua table Z failed")));
    EXPECT_FALSE(scripts->IsFuncExists("Z.B.f"));
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(Runtime, AFunctionThatATableOnlyInheritsIsNotFound) {
    Run("Base = { f = function() return 1 end } Derived = setmetatable({}, { __index = Base })");
    EXPECT_EQ(Number("Derived.f()"), 1);
    // The host's lookup does not follow `__index`, although the script's own call above does.
    EXPECT_EQ(scripts->CallLuaFunction("Derived.f"), std::nullopt);
    EXPECT_FALSE(scripts->IsFuncExists("Derived.f"));
    EXPECT_TRUE(scripts->IsFuncExists("Base.f"));
}

TEST_F(Runtime, AScriptErrorReachesTheHostWithItsTracebackAndLeavesTheStackAsItWas) {
    Run("function Fail() error('it broke') end");
    // A message or error handler left behind by a failed call would add up over time, so the
    // height is compared after each failure.
    const int height = lua_gettop(scripts->GetL());
    try {
        scripts->CallLuaFunction("Fail");
        ADD_FAILURE() << "no error";
    } catch (const LuaScriptError& error) {
        EXPECT_THAT(error.what(), HasSubstr("it broke"));
        EXPECT_THAT(error.what(), HasSubstr("stack traceback:"));
    }
    EXPECT_EQ(lua_gettop(scripts->GetL()), height);
    // The error value is a table and has no text of its own; the report below calls it `Unknown
    // Lua Error`.
    EXPECT_THROW(scripts->DoString("error({})"), LuaScriptError);
    EXPECT_EQ(lua_gettop(scripts->GetL()), height);

    // Both errors also went to the device's activity, in the order in which they happened.
    const auto& reported = engine::DesktopActivity::Current().Requests();
    ASSERT_THAT(reported, SizeIs(2));
    EXPECT_EQ(reported[0].method, "firebaseCrash");
    EXPECT_THAT(reported[0].arguments.at(0).ToText(), AllOf(StartsWith("message:"), HasSubstr("it broke")));
    EXPECT_THAT(reported[1].arguments.at(0).ToText(), StartsWith("message:Unknown Lua Error"));
    EXPECT_THAT(LinesWith("lua pcall return error code"), IsEmpty()) << "only callbacks and the update tell it";
}

TEST_F(Runtime, ACallWithMoreArgumentsThanTheStackHoldsFailsInTheHost) {
    Run("function count(...) return select('#', ...) end");
    const int height = lua_gettop(scripts->GetL());
    // 200 arguments still fit on the Lua stack; the 9000 below do not.
    EXPECT_THAT(scripts->CallLuaFunction("count", LuaValues(200, LuaValue(1))), Optional(ElementsAre(LuaValue(200))));
    try {
        scripts->CallLuaFunction("count", LuaValues(9000, LuaValue(1)));
        ADD_FAILURE() << "no failure";
    } catch (const LuaScriptError& error) {
        // Caught ahead of Error, so that a failure raised inside Lua is not taken for the host's
        // own refusal.
        ADD_FAILURE() << "a script error: " << error.what();
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Lua stack overflow");
    }
    EXPECT_EQ(lua_gettop(scripts->GetL()), height);
}

TEST_F(Runtime, AFailingUpdateIsLoggedAndTheNextFrameCallsItAgain) {
    // Update counts the frame before it raises the error, so `frames` tells how often it was
    // called.
    files["sys/Start"] =
        kFrameFunctions + "frames = 0 function Update(dt, udt) frames = frames + 1 error('bad frame') end";
    Restart();
    scripts->Update();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("bad frame")));
    // Code 2 is Lua's LUA_ERRRUN, an error while running.
    EXPECT_THAT(LinesWith("lua pcall return error code = 2"), SizeIs(1));
    scripts->Update();
    TakeErrors();
    // A count of 2 shows that the first failure did not take Update out of use.
    EXPECT_EQ(Number("frames"), 2);
}

TEST_F(Runtime, UpdateReceivesTheFramesTimes) {
    files["sys/Start"] = kFrameFunctions + "function Update(dt, udt) delta, unscaled = dt, udt end";
    Restart();
    // Lets one frame pass, so that the update has a time of 1/30 second to hand on.
    Step();
    scripts->Update();
    EXPECT_NEAR(Number("delta"), 1.0 / 30, 1e-6);
    EXPECT_NEAR(Number("unscaled"), 1.0 / 30, 1e-6);
}

TEST_F(Runtime, AStartWithoutTheFunctionsItTakesReportsEachByName) {
    files["sys/Start"] = "";
    Restart();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Lua function Update not exists"),
                                          HasSubstr("Lua function LateUpdate not exists"),
                                          HasSubstr("Lua function FixedUpdate not exists"),
                                          HasSubstr("Lua function OnLevelWasLoaded not exists")));
    // The missing functions were reported at the start. Calling them afterwards does nothing and
    // does not report them again.
    scripts->Update();
    scripts->LateUpate();
    scripts->FixedUpdate();
    scripts->OnLevelLoaded(1);
    EXPECT_THAT(TakeErrors(), IsEmpty());

    files["sys/Start"] = kFrameFunctions + "function Update() end function OnLevelWasLoaded(level) loaded = level end";
    Restart();
    scripts->OnLevelLoaded(3);
    EXPECT_EQ(Number("loaded"), 3);
}

TEST_F(Runtime, ConsoleCommandsReachTheirScriptFunctions) {
    Run("function GMMsg(text) said = text end function PrintLua(name) printed = name end "
        "function mem_report() reported = true end");
    // The command's own name is left out and each word after it gets a space in front, so the text
    // begins with a space.
    scripts->SendGMmsg({"gm", "add", "gold", "10"});
    EXPECT_EQ(Text("said"), " add gold 10");
    // Without a module name only a hint is logged, and the script's function is not called.
    scripts->PrintLua({"print"});
    EXPECT_THAT(LinesWith("PrintLua [ModuleName]"), SizeIs(1));
    EXPECT_TRUE(Eval("printed").IsNil());
    scripts->PrintLua({"print", "ui.main"});
    EXPECT_EQ(Text("printed"), "ui.main");
    scripts->LuaMem({"mem"});
    EXPECT_TRUE(Flag("reported"));
}

TEST_F(Runtime, ReferencesOfAnyNumberOfDroppedHandlesComeBackWithTheNextUpdate) {
    Run("function f() end");
    const auto take = [&](int count) {
        std::vector<LuaFunctionRef> handles;
        for (int i = 0; i < count; ++i) handles.push_back(scripts->GetFunctionRef("f"));
        return handles;
    };
    int highest = 0;
    {
        // These handles die at the end of the block, but their references are given back only by
        // the update that follows.
        const auto handles = take(5000);
        for (const auto& handle : handles) highest = std::max(highest, handle.GetReference());
    }
    scripts->Update();
    // The second batch stays within the first one's numbers only if the update gave them back. Had
    // some been lost, new numbers above `highest` would be needed.
    for (const auto& handle : take(5000)) EXPECT_LE(handle.GetReference(), highest);
}

TEST_F(Runtime, ACallbackOfAClosedRuntimeWarnsAndTouchesNothing) {
    Run("import('Toolkit.EventListener.CallbackInt') called = 0");
    CallbackInt callback;
    {
        lua_State* L = scripts->GetL();
        lua_getglobal(L, "print");
        // Turns the function on top of the stack into a C++ callback. The pop that follows leaves
        // the callback with a hold of its own, as the call below shows.
        callback = script::Marshal<CallbackInt>::Read(L, -1);
        lua_pop(L, 1);
    }
    callback(3);
    EXPECT_THAT(LinesWith("LUA: 3"), SizeIs(1));

    // The callback now outlives its runtime. Calling it may log a warning but must not reach the
    // closed Lua state.
    scripts->Destroy();
    callback(4);
    EXPECT_THAT(LinesWith("LUA: 4"), IsEmpty());
    EXPECT_THAT(LinesWith("closed script runtime"), SizeIs(1));
    // Letting go of the function after the close belongs to the test as well, since this too must
    // not touch the old state.
    callback = {};
}

TEST_F(Runtime, TheFourMemberAccessFunctionsAreInTheRegistry) {
    lua_State* L = scripts->GetL();
    for (const char* key : {"Bridge_Index", "Bridge_NewIndex", "Bridge_TableCall", "Bridge_EnumIndex"}) {
        lua_getfield(L, LUA_REGISTRYINDEX, key);
        EXPECT_TRUE(lua_iscfunction(L, -1)) << key;
        lua_pop(L, 1);
    }
}

TEST_F(Runtime, LpegIsOpen) {
    // match returns the position behind the match: three digits fill positions 1 to 3, so the
    // answer is 4.
    EXPECT_EQ(Number("lpeg.match(lpeg.R('09')^1, '123abc')"), 4);
    EXPECT_EQ(Number("require('lpeg').match(lpeg.P('a'), 'a')"), 2);
}

TEST_F(Runtime, EachRuntimeStartsAfresh) {
    Run("import('Time') leftover = 1");
    Restart();
    EXPECT_TRUE(Eval("leftover").IsNil());
    // The import before the restart made this table; a new runtime has none until something is
    // imported again.
    EXPECT_TRUE(Eval("Engine").IsNil());
    Run("import('Time')");
    EXPECT_GE(Number("Engine.Time.frameCount"), 0);
}

} // namespace
} // namespace tarsk::test

namespace tarsk::test {
namespace {

TEST_F(ScriptTest, AByteStringCrossesWithItsZeroBytesBothWays) {
    Run("function Echo(bytes) length = bytes and #bytes or -1 return bytes end");
    const auto results = scripts->CallLuaFunction("Echo", LuaStringBuffer(engine::Bytes{0x41, 0x00, 0x42}));
    // A text cut at the zero byte would have a length of 1.
    EXPECT_EQ(Number("length"), 3);
    ASSERT_TRUE(results);
    EXPECT_EQ(*results->front().As<std::string>(), std::string("A\0B", 3));
    // A buffer made without bytes arrives as nil, not as an empty string. An empty string counts
    // as true in Lua, so Echo would have set `length` to 0 for it, not to -1.
    EXPECT_THAT(scripts->CallLuaFunction("Echo", LuaStringBuffer()), Optional(ElementsAre(LuaValue())));
    EXPECT_EQ(Number("length"), -1);
}

} // namespace
} // namespace tarsk::test
