/*
 * Checks two tables against the running bindings: classes with the kind that they show to scripts,
 * and callback types with a sample call. A class is imported and its kind told by whether its
 * table has a metatable, whether New answers that there is no constructor, and whether its C++
 * type derives from Component. A callback type is made through DelegateFactory around one
 * recording script function, then called, and the text of its arguments and result is compared.
 * The counts asserted in the tests have to change together with the tables.
 */
#include "client/script/LuaBinder.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeInfo.h"
#include "tests/client/script/ScriptTest.h"

namespace tarsk::test {
namespace {

using namespace engine;
using OwnClasses = ScriptTest;

/// How a class of the program's own shows itself to scripts.
enum class Kind {
    Library,     // a table of functions, without a metatable
    Constructed, // scripts make instances with "New"
    Component,   // a scene component; scripts add it to an object
    Object,      // handed out by the program; scripts cannot make one
};

// The name serves twice: as the text given to import, and as the Lua path of the class table
// afterwards. The test therefore pastes it into script expressions as it stands, as in
// `Com.Orvel.Framework.Utils.Util.New()`.
struct OwnClass {
    const char* name;
    Kind kind;
};

// Every class of the program's own that scripts may import, by the name that they import it by.
constexpr OwnClass kOwnClasses[] = {
    {"AnimationPlayer", Kind::Component},
    {"AnimatorWatchDog", Kind::Component},
    {"BezierManager", Kind::Component},
    {"BundleManager", Kind::Component},
    {"BundleUtils", Kind::Constructed},
    {"Com.Orvel.Framework.BaseLua", Kind::Component},
    {"Com.Orvel.Framework.Manager.CustomLoginRet", Kind::Object},
    {"Com.Orvel.Framework.Manager.CustomPayRet", Kind::Object},
    {"Com.Orvel.Framework.Manager.CustomSdkUserInfo", Kind::Object},
    {"Com.Orvel.Framework.Manager.GameManager", Kind::Component},
    {"Com.Orvel.Framework.Manager.Global_Data", Kind::Constructed},
    {"Com.Orvel.Framework.Manager.Global_Facebook_Reporter", Kind::Constructed},
    {"Com.Orvel.Framework.Manager.Global_GoogleGameServices", Kind::Constructed},
    {"Com.Orvel.Framework.Manager.MusicManager", Kind::Component},
    {"Com.Orvel.Framework.Manager.Report_Facebook_ParmentsValue", Kind::Constructed},
    {"Com.Orvel.Framework.Manager.ResManager", Kind::Component},
    {"Com.Orvel.Framework.Manager.SDKManager", Kind::Component},
    {"Com.Orvel.Framework.Manager.TimerManager", Kind::Component},
    {"Com.Orvel.Framework.Manager.UIManager", Kind::Component},
    {"Com.Orvel.Framework.Manager.VideoManager", Kind::Component},
    {"Com.Orvel.Framework.Net.NetworkManager", Kind::Component},
    {"Com.Orvel.Framework.Scene.RoleController", Kind::Component},
    {"Com.Orvel.Framework.Scene.Scene", Kind::Component},
    {"Com.Orvel.Framework.Scene.SceneManager", Kind::Component},
    {"Com.Orvel.Framework.Utils.ByteBuffer", Kind::Constructed},
    {"Com.Orvel.Framework.Utils.CaptureScreenshot", Kind::Constructed},
    {"Com.Orvel.Framework.Utils.Const", Kind::Constructed},
    {"Com.Orvel.Framework.Utils.FileUtils", Kind::Constructed},
    {"Com.Orvel.Framework.Utils.ioo", Kind::Constructed},
    {"Com.Orvel.Framework.Utils.LuaHelper", Kind::Library},
    {"Com.Orvel.Framework.Utils.Platform", Kind::Constructed},
    // Described as a component, but used only through its static members.
    {"Com.Orvel.Framework.Utils.Util", Kind::Object},
    {"Debugger", Kind::Library},
    {"DelegateFactory", Kind::Library},
    {"DownloadManager", Kind::Component},
    {"DraggablePage", Kind::Component},
    {"FireFade", Kind::Component},
    {"GameConfig", Kind::Constructed},
    {"InitRT", Kind::Component},
    {"LocalNotification", Kind::Constructed},
    {"LoginPlatformType", Kind::Constructed},
    {"LuaDebugTool", Kind::Constructed},
    {"LuaValueInfo", Kind::Constructed},
    {"MsgBox", Kind::Component},
    {"NetworkObserver", Kind::Component},
    {"NetworkTest", Kind::Constructed},
    {"Orvel.TesselSDK.Core.SDKConfig", Kind::Object},
    {"ObjectAttacher", Kind::Component},
    {"RechargePlatformType", Kind::Constructed},
    {"RoleManager", Kind::Object},
    {"SpriteAnim", Kind::Component},
    {"StageItem", Kind::Component},
    {"Swipe", Kind::Component},
    {"UICDSlider", Kind::Component},
    {"UICullTransition", Kind::Component},
    {"UIFreeSizeGrid", Kind::Component},
    {"UIFreeSizePanel", Kind::Component},
    {"UILabelEx", Kind::Component},
    {"UILoopScrollView", Kind::Component},
    {"UIPress", Kind::Component},
    {"UIPressLong", Kind::Component},
    {"UIProgressEx", Kind::Component},
    {"UIScaleOnCenterChild", Kind::Component},
    {"UITabPair", Kind::Constructed},
    {"UITabRoot", Kind::Component},
    {"UpdateManager", Kind::Constructed},
    {"WebDownloadHandler", Kind::Constructed},
    {"XYZ3DRotator", Kind::Object},
};

TEST_F(OwnClasses, EachImportsAsItsKindOfClass) {
    // Ties the table to its expected size, so that a row cannot be dropped or added unnoticed. The
    // rows are 37 components, 21 constructed classes, 7 objects and 3 libraries.
    ASSERT_EQ(std::size(kOwnClasses), 68u);
    int components = 0;
    for (const auto& [name, kind] : kOwnClasses) {
        SCOPED_TRACE(name);
        const std::string path = name;
        Run("import('" + path + "')");
        // Without a table, the expressions below would fail as well and bury the cause, so the
        // class is reported once and left.
        if (Text("type(" + path + ")") != "table") {
            ADD_FAILURE() << "no table";
            continue;
        }
        // Compared as a whole and with the class's path in it, so that another error out of New is
        // not taken for a missing constructor.
        const std::string noConstructor = path + " class does not have a constructor function";
        // New gets no arguments. A constructed class may succeed or complain about that; only the
        // message about a missing constructor counts against it.
        const std::string made = ErrorOf("return " + path + ".New()");
        switch (kind) {
        case Kind::Library:
            EXPECT_TRUE(Flag("getmetatable(" + path + ") == nil"));
            EXPECT_EQ(made, noConstructor);
            break;
        case Kind::Constructed:
            EXPECT_TRUE(Flag("getmetatable(" + path + ") ~= nil"));
            EXPECT_NE(made, noConstructor);
            break;
        case Kind::Component:
        // At New both kinds look alike to a script. What parts them is the C++ type, which derives
        // from Component for one and must not for the other.
        case Kind::Object: {
            EXPECT_EQ(made, noConstructor);
            // The type has to be registered under the very name that scripts import. A missing one
            // ends the whole test, since the next line reads through the pointer.
            const TypeInfo* type = TypeInfo::Find(path);
            ASSERT_NE(type, nullptr);
            EXPECT_EQ(type->IsA(TypeOf<Component>()), kind == Kind::Component);
            if (kind == Kind::Component) {
                // Lua looks metamethods up raw, so an `__eq` that the metatable merely inherited
                // from its base would have no effect. Each component class has to carry its own,
                // and rawget checks just that.
                EXPECT_TRUE(Flag("rawget(getmetatable(" + path + "), '__eq') ~= nil"));
                ++components;
            }
            break;
        }
        }
    }
    // A component that was left above for want of a table is missing from this count too.
    EXPECT_EQ(components, 37);
    TakeErrors();
}

// Every callback type of the program's own, by the key that scripts make it by, and a call that shows the arguments
// arriving in order and the result going back.
struct OwnCallback {
    // A function of DelegateFactory. The test writes it behind `DelegateFactory.`, so it has to be
    // a plain Lua identifier, with underscores in place of dots.
    const char* key;
    // A script expression that calls the callback, which the test keeps in the global `f`.
    const char* call;
    // The arguments as tostring gives them, with a space between, then an arrow and the result if
    // there is one.
    const char* expected;
};

// Enumerations arrive as named values even if the call passes a number: `f(2)` is seen as `Wifi`.
// The rows that end in `true` are the callback types that return something; for the others the
// recorder's result is dropped on the way back.
constexpr OwnCallback kOwnCallbacks[] = {
    {"Toolkit_EventListener_Callback", "f()", ""},
    {"Toolkit_EventListener_CallbackAsset", "f(nil)", "nil"},
    {"UpdateManager_CallbackIntFloat", "f(3, 0.5)", "3 0.5"},
    {"WebDownloadHandler_CallbackFileSize", "f('a', 7)", "a 7"},
    {"WebDownloadHandler_CallbackProgress", "f('a', 0.25)", "a 0.25"},
    {"WebDownloadHandler_CallbackError", "f('a', 404, 'gone')", "a 404 gone"},
    {"WebDownloadHandler_CallbackFile", "f('a')", "a"},
    {"NetworkObserver_CallbackNetStatus", "f(2)", "Wifi"},
    {"Toolkit_EventListener_CallbackTex2D", "f(nil)", "nil"},
    {"Toolkit_EventListener_CallbackBytes", "f(nil)", "nil"},
    {"Toolkit_EventListener_CallbackObject", "f(nil)", "nil"},
    {"Toolkit_EventListener_CallbackFloat", "f(1.5)", "1.5"},
    {"Toolkit_EventListener_CallbackInt", "f(9)", "9"},
    {"Com_Orvel_Framework_Manager_SDKManager_OnLogin", "f(nil)", "nil"},
    {"Com_Orvel_Framework_Manager_SDKManager_OnGotUserInfo", "f(nil)", "nil"},
    {"Com_Orvel_Framework_Manager_SDKManager_OnRecharge", "f(nil)", "nil"},
    {"DraggablePage_initializeDelegete", "f(nil, 4)", "nil 4 -> true"},
    {"Swipe_OnSwipeDelegate", "f(Swipe.EDirection.Left)", "Left"},
    {"Toolkit_EventListener_CallbackString", "f('text')", "text"},
    {"Com_Orvel_Framework_Utils_FileUtils_FilterFunc", "f('a/b')", "a/b -> true"},
    {"Toolkit_EventListener_ObjectDelegate", "f(nil, 5)", "nil 5"},
};

TEST_F(OwnClasses, EachCallbackTypeIsMadeByTheDelegateFactoryAndCarriesItsArguments) {
    ASSERT_EQ(std::size(kOwnCallbacks), 21u);
    // The values of Swipe.EDirection need an import of their own, and one of the calls in the
    // table names `Swipe.EDirection.Left`.
    Run("import('DelegateFactory') import('Swipe') import('Swipe.EDirection')");
    // Counts with `select('#', ...)`, because the length of a table would not be reliable with nil
    // among the arguments. The extra parentheses keep only the first of the values that select
    // returns. The function returns true each time, so that a result shows wherever the callback
    // type has one.
    Run(R"(
        function record(...)
            local parts = {}
            for i = 1, select('#', ...) do parts[i] = tostring((select(i, ...))) end
            seen = table.concat(parts, ' ')
            return true
        end)");
    for (const auto& [key, call, expected] : kOwnCallbacks) {
        SCOPED_TRACE(key);
        // `seen` is cleared first, so that a callback that never reaches the recorder cannot pass
        // with the text of the row before.
        Run(std::string("seen = nil f = DelegateFactory.") + key + "(record) result = " + call);
        // Had the factory handed back the script function itself, the call would never leave Lua
        // and would prove nothing about the arguments crossing.
        ASSERT_EQ(Text("type(f)"), "userdata");
        const std::string result = Text("tostring(result)");
        // For `f('a/b')`, `seen` is `a/b` and the result `true`, which makes `a/b -> true`. With a
        // nil result the arrow is left out, so `f(9)` gives just `9`.
        EXPECT_EQ(Text("seen") + (result == "nil" ? "" : " -> " + result), expected);
    }
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

} // namespace
} // namespace tarsk::test
