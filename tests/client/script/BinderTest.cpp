/*
 * Runs Lua text against the bound classes and pins what a script sees: names, members,
 * conversions, object lifetime and error texts. A test usually imports the classes it needs with
 * Run, leaves values in Lua globals, and reads them back with Text, Number, Flag or Eval, while
 * ErrorOf yields the message of a failing piece. Globals last from one Run to the next, so later
 * lines depend on earlier ones. Many texts are compared in full, so rewording a message in the
 * binder breaks these tests. Import order matters too, because a class can be bound before its
 * base.
 */
#include "client/content/BundleUtils.h"
#include "client/content/ResManager.h"
#include "client/script/LuaBinder.h"
#include "engine/toolkit/Button.h"
#include "tests/client/script/ScriptTest.h"

namespace tarsk::test {
namespace {

using namespace engine;
using Binder = ScriptTest;

TEST_F(Binder, ANameImportsOnceWithDotsOrUnderscores) {
    Run("import('Com.Orvel.Framework.Utils.Const') first = Com.Orvel.Framework.Utils.Const");
    Run("import('Com_Orvel_Framework_Utils_Const')");
    // Raw identity shows that the second import left the existing table alone. Equal contents
    // would not prove that, since a rebuilt table would hold the same members.
    EXPECT_TRUE(Flag("rawequal(first, Com.Orvel.Framework.Utils.Const)"));
    EXPECT_EQ(Text("Com.Orvel.Framework.Utils.Const.AppName"), "tarsk");
}

TEST_F(Binder, ClassesOfOneNamespaceShareItsTables) {
    // Camera and Transform both live in the Engine table, so the second import has to add to that
    // table. Replacing it would lose the class bound first.
    Run("import('Camera') import('Transform') import('Com.Orvel.Framework.Utils.Const') import('GameConfig')");
    EXPECT_TRUE(Eval("Engine.Camera").As<LuaTableRef>());
    EXPECT_TRUE(Eval("Engine.Transform").As<LuaTableRef>());
    EXPECT_TRUE(Eval("Com.Orvel.Framework.Utils.Const").As<LuaTableRef>());
}

TEST_F(Binder, ANameInTheWrongCaseBindsNothing) {
    Run("import('time')");
    // Not even the namespace table appears for a name that matches no class, so a failed import
    // leaves no trace in the globals.
    EXPECT_TRUE(Eval("Engine").IsNil());
    Run("import('Time')");
    EXPECT_TRUE(Eval("Engine.Time").As<LuaTableRef>());
}

TEST_F(Binder, ABaseBoundAfterItsDerivedClassLendsItsMembersThen) {
    // The name property belongs to the base Object, which is not bound yet. The same go gains it
    // after the later import, so members are looked up through the class at each access and not
    // fixed when the object is made.
    Run("import('SceneObject') go = Engine.SceneObject.New('probe')");
    EXPECT_THAT(ErrorOf("return go.name"), HasSubstr("unknown member name name"));
    Run("import('Object')");
    EXPECT_EQ(Text("go.name"), "probe");
    Run("go.name = 'renamed'");
    EXPECT_NE(Scene::Current().Find("renamed"), nullptr);
}

TEST_F(Binder, ABaseThatIsNeverBoundIsReportedAtStart) {
    // The start script has to be in place before Restart, which runs it. Camera is imported
    // without Component, its base, and that is what the log line names.
    files["sys/Start"] = kFrameFunctions + "import('Camera') function Update() end";
    Restart();
    EXPECT_THAT(Logged(), Contains(HasSubstr("BaseType Engine.Component not register to lua")));
}

TEST_F(Binder, InstancePropertiesNeedAnInstance) {
    Run("import('Object') import('SceneObject') go = Engine.SceneObject.New('probe')");
    // Read on the class itself, an instance property counts as unknown. Read on a destroyed
    // instance, it gives the text Lua uses for nil.
    EXPECT_EQ(ErrorOf("return Engine.SceneObject.tag"), "unknown member name tag");
    Run("Engine.Object.DestroyImmediate(go)");
    EXPECT_EQ(ErrorOf("return go.tag"), "attempt to index tag on a nil value");
    EXPECT_EQ(ErrorOf("go.tag = 'x'"), "attempt to index tag on a nil value");
    // The method is still found on a dead object, so the failure comes from checking the self
    // argument. A property fails earlier, at the index itself, which explains the different texts.
    EXPECT_THAT(ErrorOf("go:SetActive(true)"), HasSubstr("Engine.SceneObject expected, got nil"));
    EXPECT_FALSE(Flag("Engine.Object.IsAlive(go)"));
}

TEST_F(Binder, ADestroyedObjectReadsAsNilThroughAKeptReference) {
    Run("import('Object') import('SceneObject') import('Component') import('Transform')");
    Run("parent = Engine.SceneObject.New('parent') child = Engine.SceneObject.New('child')");
    Run("child.transform:SetParent(parent.transform, false) kept = child.transform");
    // Destroy takes effect at the end of the frame, so the child still answers on the next line.
    // After Step the child is gone along with its parent, and the kept transform reads as nil.
    Run("Engine.Object.Destroy(parent)");
    EXPECT_EQ(Text("kept.sceneObject.name"), "child");
    Step();
    EXPECT_FALSE(Flag("Engine.Object.IsAlive(child)"));
    EXPECT_EQ(ErrorOf("return kept.parent"), "attempt to index parent on a nil value");
    EXPECT_THAT(ErrorOf("kept:GetChild(0)"), HasSubstr("Engine.Transform expected, got nil"));
}

TEST_F(Binder, AClassWithoutAConstructorSaysSo) {
    Run("import('Time') import('Debugger')");
    // Calling the class and calling its New give the same message.
    EXPECT_EQ(ErrorOf("Engine.Time()"), "Engine.Time class does not have a constructor function");
    EXPECT_EQ(ErrorOf("Engine.Time.New()"), "Engine.Time class does not have a constructor function");
}

TEST_F(Binder, ArgumentsAreCountedAndTypedWithTheFixedTexts) {
    Run("import('Object') import('SceneObject') go = Engine.SceneObject.New('probe')");
    // The colon call passes go as the first argument, so go, true and 1 make the three that the
    // message counts.
    EXPECT_EQ(ErrorOf("go:SetActive(true, 1)"),
              "no overload for method 'Engine.SceneObject.SetActive' takes '3' arguments");
    // Here the count fits an overload but the type does not, which selects a different text from
    // the one for a wrong count.
    EXPECT_EQ(ErrorOf("go:GetComponent(true)"), "invalid arguments to method: Engine.SceneObject.GetComponent");
    EXPECT_THAT(ErrorOf("go:SetActive('yes')"), HasSubstr("boolean expected, got string"));
    EXPECT_THAT(ErrorOf("go.layer = 'x'"), HasSubstr("number expected, got string"));
    EXPECT_EQ(ErrorOf("go.nothing = 1"), "field or property nothing does not exist");
    // activeSelf can be read but not written, and a write is reported just as it is for a name
    // that does not exist.
    EXPECT_EQ(ErrorOf("go.activeSelf = false"), "field or property activeSelf does not exist");
    EXPECT_EQ(ErrorOf("return go:Nothing()"), "unknown member name Nothing");
}

TEST_F(Binder, AFailureInsideAMemberBecomesAScriptError) {
    Run("import('Object') import('SceneObject') go = Engine.SceneObject.New('probe')");
    // The engine refuses the layer, and the binder turns that failure into a Lua error that
    // carries the number. The next line shows that the old value 0 is kept.
    EXPECT_THAT(ErrorOf("go.layer = 40"), HasSubstr("40"));
    EXPECT_EQ(Number("go.layer"), 0);
}

TEST_F(Binder, UserdataThatIsNotOursIsNeverAnObject) {
    Run("import('Object') import('SceneObject') import('Component') import('Transform')");
    Run("go = Engine.SceneObject.New('probe')");
    // A Lua file handle, an lpeg pattern and a bare proxy are all userdata, so the Lua type alone
    // cannot decide whether a value is an engine object.
    EXPECT_THAT(ErrorOf("Engine.SceneObject.Instantiate(io.stdout)"),
                HasSubstr("Engine.SceneObject expected, got userdata"));
    EXPECT_THAT(ErrorOf("go.SetActive(lpeg.P('a'), true)"), HasSubstr("Engine.SceneObject expected, got userdata"));
    EXPECT_THAT(ErrorOf("go.transform:SetParent(newproxy(true), true)"), HasSubstr("expected, got userdata"));
    // Calling the finalizer by hand leaves a reference that reads as nil, like one to a destroyed
    // object, instead of one that points at released memory.
    EXPECT_EQ(ErrorOf("getmetatable(go).__gc(go) return go.tag"), "attempt to index tag on a nil value");
    // Not even when a script gives it the metatable of objects.
    Run("debug.setmetatable(io.stderr, getmetatable(go)) debug.setmetatable(getmetatable(go).__class, "
        "getmetatable(go))");
    // The previous go was finalized above, so a new object is needed to supply the method under
    // test.
    Run("go = Engine.SceneObject.New('probe')");
    EXPECT_THAT(ErrorOf("go.SetActive(io.stderr, true)"), HasSubstr("Engine.SceneObject expected, got"));
    // The metatable of objects now sits on values the binder did not create. They must still be
    // turned down, so recognition cannot rest on the metatable alone.
    EXPECT_THAT(ErrorOf("go.SetActive(getmetatable(go).__class, true)"), HasSubstr("Engine.SceneObject expected, got"));
    EXPECT_THAT(ErrorOf("return io.stderr.tag"), HasSubstr("attempt to index tag on a nil value"));
}

TEST_F(Binder, NumbersOutOfRangeSaturateAndNanIsZero) {
    Run("import('Preferences')");
    // 1e300 is far beyond 32 bits, and converting it directly to an int would be undefined in C++.
    // It is held at 2147483647, and its negative at -2147483648.
    Run("Engine.Preferences.SetInt('big', 1e300) Engine.Preferences.SetInt('small', -1e300)");
    Run("Engine.Preferences.SetInt('nan', 0/0) Engine.Preferences.SetFloat('huge', 1e300)");
    EXPECT_EQ(Number("Engine.Preferences.GetInt('big')"), 2147483647);
    EXPECT_EQ(Number("Engine.Preferences.GetInt('small')"), -2147483648.0);
    // The default of 5 is not returned, so the zero was really stored for NaN. The missing key
    // below gives 0 because no default is passed.
    EXPECT_EQ(Number("Engine.Preferences.GetInt('nan', 5)"), 0);
    // As a float, 1e300 is too large and becomes infinity, which is what math.huge holds.
    EXPECT_TRUE(Flag("Engine.Preferences.GetFloat('huge') == math.huge"));
    EXPECT_EQ(Number("Engine.Preferences.GetInt('missing')"), 0);
}

TEST_F(Binder, StaticMembersApplyToTheCurrentInstance) {
    Run("import('Time') import('Screen') import('Application')");
    Step(3);
    EXPECT_EQ(Number("Engine.Time.frameCount"), Clock::Current().FrameCount());
    EXPECT_EQ(Number("Engine.Screen.width"), 200);
    // The two assignments below are checked on the C++ side, which proves that they reach the
    // engine and are not just kept in the class table.
    Run("Engine.Time.timeScale = 0.5");
    EXPECT_EQ(Clock::Current().TimeScale(), 0.5f);
    Run("Engine.Application.targetFrameRate = 12");
    EXPECT_EQ(application->targetFrameRate, 12);
    EXPECT_EQ(Text("Engine.Application.platform:ToInt() .. ''"), "0");
}

TEST_F(Binder, ALibrarysStaticPropertiesAreRead) {
    Run("import('Com.Orvel.Framework.Utils.Util')");
    // Reading a static property yields its value, here a boolean, while reading a static method
    // yields the function itself.
    EXPECT_TRUE(Flag("type(Com.Orvel.Framework.Utils.Util.NetAvailable) == 'boolean'"));
    EXPECT_TRUE(Flag("type(Com.Orvel.Framework.Utils.Util.GetScaling) == 'function'"));
}

TEST_F(Binder, EnumerationValuesAreMadeOnceAndCompareByIdentity) {
    Run("import('Key')");
    // Each value is one cached object, so scripts can compare values directly or use them as table
    // keys.
    EXPECT_TRUE(Flag("rawequal(Engine.Key.Back, Engine.Key.Back)"));
    // The fraction is cut off, not rounded: 2.9 becomes 2, which is Return.
    EXPECT_TRUE(Flag("Engine.Key.IntToEnum(2.9) == Engine.Key.Return"));
    EXPECT_EQ(Text("tostring(Engine.Key.Back)"), "Back");
    // A number without a name still makes a value, and its text is the number itself.
    EXPECT_EQ(Text("tostring(Engine.Key.IntToEnum(77))"), "77");
    EXPECT_EQ(ErrorOf("return Engine.Key.Sideways"), "field Sideways does not exist");
}

TEST_F(Binder, ValueTypesCrossAsTablesOfTheirClasses) {
    Run("import('Object') import('SceneObject') import('Component') import('Transform')");
    Run("go = Engine.SceneObject.New('probe') go.transform.localPosition = Vector3.New(1, 2, 3)");
    // The position is read from the engine, so the Lua table was converted on the way in. The
    // lines below check the way back, where the result has its class and its operators: 3 + 1
    // gives 4.
    EXPECT_THAT(Scene::Current().Find("probe")->GetTransform().LocalPosition(), Near({1, 2, 3}));
    EXPECT_EQ(Text("go.transform.localPosition.class"), "Vector3");
    EXPECT_EQ(Number("(go.transform.localPosition + Vector3.New(1, 1, 1)).z"), 4);
    Run("go.transform.localRotation = Quaternion.Euler(0, 90, 0)");
    EXPECT_NEAR(Number("go.transform.localEulerAngles.y"), 90, 1e-3);
    EXPECT_THAT(ErrorOf("go.transform.localPosition = 5"), HasSubstr("Vector3 expected, got number"));
}

TEST_F(Binder, AScriptFunctionIsTakenWhereACallbackIsExpected) {
    Run("import('Object') import('SceneObject') import('Component') import('Camera') import('Engine.Camera')");
    Run("go = Engine.SceneObject.New('eye') camera = go:AddComponent(Engine.Camera.GetClassType())");
    Run("camera.onPreRender = function(c) seen = c end camera:Render()");
    // The callback receives the very userdata the script already holds, so one engine object keeps
    // one identity in Lua.
    EXPECT_TRUE(Flag("rawequal(seen, camera)"));
    EXPECT_THAT(ErrorOf("camera.onPreRender = 5"), HasSubstr("Engine.Camera.CameraCallback expected, got number"));
}

TEST_F(Binder, CallbacksCombineAndComeApart) {
    Run("import('Toolkit.EventListener.Callback') import('DelegateFactory') calls = ''");
    Run("a = DelegateFactory.Toolkit_EventListener_Callback(function() calls = calls .. 'a' end)");
    Run("b = DelegateFactory.Toolkit_EventListener_Callback(function() calls = calls .. 'b' end)");
    // A plain function can be added straight to a delegate, and the parts run in the order they
    // were added.
    Run("both = a + b + function() calls = calls .. 'c' end both()");
    EXPECT_EQ(Text("calls"), "abc");
    // A string literal cannot be called in Lua, so the parenthesis after it begins a new
    // statement. Subtraction needs the same delegate object that was added, here b, and leaves the
    // others in order.
    Run("calls = '' (both - b)()");
    EXPECT_EQ(Text("calls"), "ac");
    // Each call wraps the function in a new delegate, so two made from print are not equal.
    EXPECT_FALSE(Flag("DelegateFactory.Toolkit_EventListener_Callback(print) == "
                      "DelegateFactory.Toolkit_EventListener_Callback(print)"));
    EXPECT_THAT(ErrorOf("DelegateFactory.Toolkit_EventListener_Callback()"), HasSubstr("takes '0' arguments"));
    EXPECT_THAT(ErrorOf("DelegateFactory.Toolkit_EventListener_Callback(5)"), HasSubstr("function expected"));
    EXPECT_EQ(ErrorOf("DelegateFactory.New()"), "DelegateFactory class does not have a constructor function");

    // Clear drops the registered makers, so the plain function can no longer be turned into a
    // delegate. The addition logs an error and leaves a as it was, which still works because it
    // was made earlier.
    Run("DelegateFactory.Clear() calls = '' (a + function() calls = 'x' end)()");
    EXPECT_EQ(Text("calls"), "a");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Delegate Toolkit.EventListener.Callback not register")));
}

TEST_F(Binder, MembersWorkInsideCoroutinesAndTheirCallbacksOutliveThem) {
    Run("import('Object') import('SceneObject') import('Component') import('Camera')");
    // The first resume runs to the yield and the second to the end. The third meets a dead
    // coroutine, for which resume returns false and raises nothing.
    Run(R"(
        worker = coroutine.create(function()
            local go = Engine.SceneObject.New('eye')
            camera = go:AddComponent(Engine.Camera.GetClassType())
            coroutine.yield()
            local count = 0
            camera.onPreRender = function(c) count = count + 1 renders = count end
        end)
        coroutine.resume(worker) coroutine.resume(worker) coroutine.resume(worker)
    )");
    EXPECT_EQ(Text("coroutine.status(worker)"), "dead");
    // With the coroutine collected, a callback that still depended on its Lua state would fail.
    // The upvalue count has to survive as well, so two renders give 2.
    Run("worker = nil collectgarbage()");
    Run("camera:Render() camera:Render()");
    EXPECT_EQ(Number("renders"), 2);
}

TEST_F(Binder, SharedRecordsAreTheSameObjectEachTime) {
    Run("import('WebRequest') request = Engine.WebRequest.New('http://127.0.0.1:9/')");
    EXPECT_EQ(Text("request.url"), "http://127.0.0.1:9/");
    // The write is visible through the next read, so request refers to one shared record and not
    // to a copy taken on access.
    Run("request.url = 'http://127.0.0.1:10/' request.timeout = 2");
    EXPECT_EQ(Text("request.url"), "http://127.0.0.1:10/");
    EXPECT_TRUE(Eval("request.error").IsNil());
    EXPECT_EQ(ErrorOf("Engine.WebRequest.New()"), "invalid arguments to method: Engine.WebRequest.New");
}

TEST_F(Binder, ArraysAreZeroBasedAndKnowTheirLength) {
    Run("import('Com.Orvel.Framework.Utils.Const') tag = Com.Orvel.Framework.Utils.Const.htmlTag");
    EXPECT_EQ(Number("tag.Length"), 6);
    EXPECT_EQ(Number("tag[0]"), '<');
    // A fractional index is cut off, so 5.9 reads element 5, the last of six.
    EXPECT_EQ(Number("tag[5.9]"), '>');
    // The message gives the index and then the length. An index equal to the length is already out
    // of bounds.
    EXPECT_EQ(ErrorOf("return tag[6]"), "array index out of bounds: 6 6");
    EXPECT_EQ(ErrorOf("return tag[-1]"), "array index out of bounds: -1 6");
    // A key that is neither a number nor a known member reads as nil, unlike an unknown member of
    // an object, which raises an error.
    EXPECT_TRUE(Eval("tag.size").IsNil());
    // A Lua table, which counts from 1, is accepted for the array property and becomes a new array
    // of two elements.
    Run("Com.Orvel.Framework.Utils.Const.htmlTag = { 65, 66 }");
    EXPECT_EQ(Number("Com.Orvel.Framework.Utils.Const.htmlTag.Length"), 2);
}

TEST_F(Binder, AnArrayOfObjectsKeepsThemByHandle) {
    Run("import('Object') import('SceneObject') import('Component') import('Transform')");
    Run("import('Com.Orvel.Framework.Utils.LuaHelper')");
    Run("parent = Engine.SceneObject.New('parent') child = Engine.SceneObject.New('child')");
    Run("child.transform:SetParent(parent.transform, false)");
    Run("kids = Com.Orvel.Framework.Utils.LuaHelper.GetAllChild(parent)");
    EXPECT_EQ(Text("kids[0].name"), "child");
    Run("Engine.Object.DestroyImmediate(child)");
    Step();
    // The array keeps its length after the child is destroyed, but the handle in it no longer
    // resolves. Code that loops up to Length must expect this error.
    EXPECT_EQ(ErrorOf("return kids[0]"), "array index 0 is null");
    EXPECT_EQ(Number("kids.Length"), 1);
}

TEST_F(Binder, ATableEntryOfTheWrongKindNamesTheMemberAndTheArgument) {
    // The script reaches the manager through ioo.resManager, so one has to exist in the scene
    // first.
    SceneObject::Create("GameManager").AddComponent<ResManager>();
    Run("import('Com.Orvel.Framework.Utils.ioo') import('Com.Orvel.Framework.Manager.ResManager')");
    Run("resources = Com.Orvel.Framework.Utils.ioo.resManager");
    // Position 2 is the table, because the object before the colon counts as position 1. The entry
    // true is not text, while the 7 below passes, as Lua numbers convert to strings.
    EXPECT_EQ(ErrorOf("resources:ClearCache({ 'kept', true }, 100)"),
              "invalid arguments to method: Com.Orvel.Framework.Manager.ResManager.ClearCache, pos 2");
    EXPECT_EQ(ErrorOf("resources:ClearCache({ 'kept', 7 }, 100)"), "");
}

TEST_F(Binder, AListFileFillsTheTableThatTheScriptGives) {
    const std::string list = BundleUtils::UpdateDataPath() + "updatedfiles.txt";
    engine::ReplaceFile(list, R"({"i6/a.png": "0f", "size": 2, "parts": [1]})");
    scripts->SetGlobal("list", LuaValue(list));
    // The table is emptied and refilled in place, so other references to it see the new entries.
    // The key stale has to vanish because it is not in the file.
    Run("import('BundleUtils') t = { stale = true } kept = t BundleUtils.LoadFile2Table(list, t)");
    EXPECT_TRUE(Flag("rawequal(t, kept) and t.stale == nil"));
    EXPECT_EQ(Text("t['i6/a.png']"), "0f");
    EXPECT_EQ(Number("t.size"), 2);
    // A nested list is not turned into a table but arrives as its JSON text.
    EXPECT_EQ(Text("t.parts"), "[1]");
    // A file that is not there still empties the table, and nil in place of a table is accepted
    // without an error.
    Run("BundleUtils.LoadFile2Table(list .. '.gone', t) BundleUtils.LoadFile2Table(list, nil)");
    EXPECT_TRUE(Flag("next(t) == nil"));
}

TEST_F(Binder, RemainingArgumentsFillAFormat) {
    // The boolean is a parameter of its own, so {0} is filled by 'one' and {1} by 2.
    Run("import('Debugger') Debugger.Log('{0} and {1}', true, 'one', 2)");
    EXPECT_THAT(Logged(), Contains(HasSubstr("one and 2")));
    // The format is argument 1 and 'one' is argument 2, so nil is the third. It is refused even
    // though it stands among the remaining arguments.
    EXPECT_THAT(ErrorOf("Debugger.LogWarning('{0} and {1}', 'one', nil)"),
                HasSubstr("bad argument #3 to 'LogWarning' (object expected, got nil)"));
}

} // namespace
} // namespace tarsk::test

namespace tarsk::test {
namespace {

TEST_F(ScriptTest, TheHelperMakesCallbacksAndFindsTheProgramsOwnClasses) {
    Run("import('Com.Orvel.Framework.Utils.LuaHelper') import('Object') import('SceneObject')");
    Run("Helper = Com.Orvel.Framework.Utils.LuaHelper");
    // The wrapped callback type returns nothing, so the value returned by the Lua function is
    // discarded.
    Run("cb = Helper.CallbackInt(function(n) got = n return 'dropped' end) cb(7)");
    EXPECT_EQ(Number("got"), 7);
    EXPECT_FALSE(Flag("Helper.CallbackInt(print) == Helper.CallbackInt(print)"));
    EXPECT_THAT(ErrorOf("Helper.CallbackInt(5)"), HasSubstr("function expected"));
    // The toolkit's own callback types, which its listeners and scroll views take.
    Run("pressed = Helper.BoolDelegate(function(go, down) state = down end) pressed(nil, true)");
    EXPECT_TRUE(Flag("state"));
    Run("finished = Helper.OnFinished(function() done = true end) finished()");
    EXPECT_TRUE(Flag("done"));
    auto& button = SceneObject::Create("button").AddComponent<toolkit::Button>();
    Run("import('Button')");
    // The button is made in C++ and handed to Lua, and then pressed from C++ below. This covers
    // the path from the engine into a script function.
    scripts->SetGlobal("button", LuaValue(&button));
    Run("button.onClick = Helper.EventDelegate(function() clicks = (clicks or 0) + 1 end)");
    button.onClick();
    EXPECT_EQ(Number("clicks"), 1);
    // The property also accepts a delegate made by the other factory, so both produce the same
    // type.
    Run("import('DelegateFactory') button.onClick = DelegateFactory.Toolkit_EventDelegate_Callback(function() end)");
    EXPECT_EQ(Text("tostring(Helper.GetType('Com.Orvel.Framework.Utils.Const'))"), "Com.Orvel.Framework.Utils.Const");
    // GetType knows the program's own classes. For an engine class it gives nil, although such
    // classes can be imported.
    EXPECT_TRUE(Eval("Helper.GetType('Engine.Camera')").IsNil());
    Run("go = Engine.SceneObject.New('lonely')");
    // No children gives an empty array and not nil, so a script can read Length without a check.
    EXPECT_EQ(Number("Helper.GetAllChild(go).Length"), 0);
    EXPECT_TRUE(Eval("Helper.GetComponentInChildren(go, 'NoSuchClass')").IsNil());
    EXPECT_EQ(ErrorOf("Helper.New()"),
              "Com.Orvel.Framework.Utils.LuaHelper class does not have a constructor function");
}

} // namespace
} // namespace tarsk::test

namespace tarsk::test {
namespace {

TEST_F(ScriptTest, TheInspectorListsAnObjectsPropertiesAndAnArraysElements) {
    Run("import('LuaDebugTool') import('LuaValueInfo') import('Object') import('SceneObject')");
    Run("import('Com.Orvel.Framework.Utils.Const')");
    Run("go = Engine.SceneObject.New('probe') go.tag = 'hero' infos = LuaDebugTool.getUserDataInfo(go)");
    // The array counts from 0, so the loop stops at Length - 1. Indexing the entries by name frees
    // the checks from the order in which properties are listed.
    Run("found = {} for i = 0, infos.Length - 1 do local info = infos[i] found[info.name] = info end");
    EXPECT_EQ(Text("found.tag.valueStr"), "hero");
    EXPECT_TRUE(Flag("found.tag.isValue"));
    EXPECT_EQ(Text("found.name.valueStr"), "probe");
    EXPECT_EQ(Text("found.transform.valueType"), "Engine.Transform");
    // An entry that is itself an object has isValue false and names its class, so a viewer can
    // tell it from plain text such as the tag.
    EXPECT_FALSE(Flag("found.transform.isValue"));

    Run("bytes = LuaDebugTool.getUserDataInfo(Com.Orvel.Framework.Utils.Const.htmlTag)");
    EXPECT_EQ(Number("bytes.Length"), 6);
    EXPECT_EQ(Text("bytes[0].name"), "[0]");
    // The byte of '<' is shown as its number, 60.
    EXPECT_EQ(Text("bytes[0].valueStr"), "60");
    // A value that is not an object gives an empty list instead of an error.
    EXPECT_EQ(Number("LuaDebugTool.getUserDataInfo(5).Length"), 0);
    EXPECT_EQ(Text("LuaValueInfo.New().valueStr"), "");
    EXPECT_EQ(ErrorOf("LuaDebugTool.New(1)"), "invalid arguments to method: LuaDebugTool.New");
    EXPECT_EQ(ErrorOf("LuaValueInfo.New('x')"), "invalid arguments to method: LuaValueInfo.New");
}

} // namespace
} // namespace tarsk::test
