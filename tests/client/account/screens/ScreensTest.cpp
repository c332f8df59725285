/*
 * Boots a packed game against a local account service and drives it as a player would, by taps,
 * typed text and stepped frames. The suite makes the authority, the service and two packages once,
 * and each test starts its own client on one of the packages. Boot has to run before the other
 * helpers, because they reach for the scene, the script manager and the SDK that it waits for.
 * Logins come back through a table that the packed Lua script fills.
 */
#include "tests/client/account/screens/ScreensTest.h"

#include "apps/tarsk-pack/Packer.h"
#include "client/account/Localize.h"
#include "client/account/screens/MessageTip.h"
#include "client/account/service/OrvelHTTP.h"
#include "client/core/GameManager.h"
#include "client/script/LuaScriptMgr.h"
#include "engine/base/Text.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/toolkit/Widget.h"

namespace tarsk::test {

void AccountScreens::SetUpTestSuite() {
    packed_ = new TempFolder;
    authority_ = new services::TlsAuthority;
    // Made before the settings are written: port 0 leaves the choice of port to the service, and
    // Port() tells the settings which one it got. The client key has to be the same text here and
    // in the settings.
    service_ =
        new services::AccountService(*authority_, {.port = 0, .clientKey = "scr33nsT3stK3y", .realNameStatus = 2});
    authority_->WriteCertificate(*packed_ / "ca.pem");
    // Doubled braces come out as single ones, so only the port and the certificate's path are
    // filled in.
    const std::string settings =
        fmt::format(R"({{"account": {{"port": {}, "clientKey": "scr33nsT3stK3y"}}, "trustedCaFile": "{}"}})",
                    service_->Port(), (*packed_ / "ca.pem").string());
    packed_->Write("game/settings.json", settings);
    // The hook is set in OnInitOK, and each login is appended to the global table as "platformType
    // openId". Logins() reads that table by name, so it must stay global.
    packed_->Write("game/content/Lua/sys/Start.lua", R"(
        import('Com.Orvel.Framework.Utils.ioo')
        import('Com.Orvel.Framework.Manager.SDKManager')
        import('Com.Orvel.Framework.Manager.CustomLoginRet')
        ioo = Com.Orvel.Framework.Utils.ioo
        GameManager = {}
        logins = {}
        function GameManager.Start() end
        function GameManager.OnInitOK()
            ioo.sdkManager.onLogin = function(ret)
                logins[#logins + 1] = ret.platformType .. ' ' .. ret.openId
            end
        end
        function GameManager.OnApplicationQuit() end
        function Update() end
    )");
    pack::Packer({.games = {SourceFolder() / "games/base", *packed_ / "game"}, .out = *packed_ / "out"}).Pack();
    // The same game as a desktop build, whose content lies where a desktop's does.
    packed_->Write("desktop/settings.json", R"({"platform": "Linux"})");
    pack::Packer({.games = {SourceFolder() / "games/base", *packed_ / "game", *packed_ / "desktop"},
                  .out = *packed_ / "desktop-out"})
        .Pack();
}

void AccountScreens::TearDownTestSuite() {
    // Torn down in the reverse order of creation, since the service was built on the authority.
    delete std::exchange(service_, nullptr);
    delete std::exchange(authority_, nullptr);
    delete std::exchange(packed_, nullptr);
}

void AccountScreens::SetUp() {
    // Booting is the test's, once it knows the language and the platform.
}

void AccountScreens::Boot(std::optional<std::string> culture, bool desktop) {
    desktop_ = desktop;
    options.package = *packed_ / (desktop ? "desktop-out/package" : "out/package");
    options.width = 750;
    options.height = 1334;
    Start();
    // Set after the start and before the first scene, whose screens take their texts from the
    // culture.
    if (culture) Localize::SetCulture(*culture);
    application->LoadFirstScene();
    // The order of the checks matters: LuaMgr() is reached through a game manager that may not
    // exist in the first frames.
    ASSERT_TRUE(StepUntil([] { return ioo::gameManager() && ioo::gameManager()->LuaMgr() && SDK::Existing(); }));
    ASSERT_TRUE(StepUntilIdle());
}

void AccountScreens::Restart() {
    // Read before the client quits, so that the next run gets the same language. With none set,
    // Boot leaves the culture alone.
    const std::optional<std::string> culture = Localize::Culture();
    Quit();
    Boot(culture, desktop_);
}

SceneObject* AccountScreens::Find(std::string_view name) const {
    for (SceneObject* root : engine::Scene::Current().Roots()) {
        // Inactive branches are skipped, and the first match in the order of the roots wins. A
        // second active object of the same name is not reached.
        SceneObject* found = root->Search(engine::Inactive::Skip, [&](SceneObject& object) {
            return object.Name() == name && object.IsActiveInHierarchy();
        });
        if (found) return found;
    }
    return nullptr;
}

void AccountScreens::TapOn(std::string_view name) {
    SceneObject* object = Find(name);
    ASSERT_NE(object, nullptr) << name << " is not shown";
    auto* widget = object->GetComponent<toolkit::Widget>();
    ASSERT_NE(widget, nullptr) << name;
    // Corners 0 and 2 lie on a diagonal, so half their sum is the centre: (0, 0) and (100, 40)
    // give (50, 20).
    const auto corners = widget->WorldCorners();
    const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    auto* canvas = object->GetComponentInParent<canvas::Canvas>();
    ASSERT_NE(canvas, nullptr) << name;
    const engine::Vector3 point = canvas->GetCamera()->WorldToScreenPoint(middle);
    Tap({point.x, point.y});
}

void AccountScreens::TypeInto(std::string_view field, const std::string& text) {
    // The tap comes first to give the field the focus that the typed text goes to.
    TapOn(field);
    Type(text);
}

std::vector<std::string> AccountScreens::Toasts() const {
    std::vector<std::string> texts;
    for (MessageTip* tip : engine::Scene::Current().FindAll<MessageTip>()) {
        // A doomed tip can still be found in the scene, but it no longer counts as up.
        if (tip->Owner().IsActiveInHierarchy() && !tip->IsDoomed() && tip->msg) {
            texts.push_back(static_cast<const toolkit::Label&>(*tip->msg).Text());
        }
    }
    return texts;
}

bool AccountScreens::BusyShown() const {
    return Screens().Loading && Screens().Loading->IsActiveSelf();
}

std::vector<std::string> AccountScreens::Logins() {
    // Lua joins the entries with line breaks and Split undoes it. An empty table gives an empty
    // text, whose blank line is dropped below, so no login means an empty list.
    const auto values = ioo::gameManager()->LuaMgr()->DoString("return table.concat(logins, '\\n')");
    std::vector<std::string> logins;
    for (const std::string& line : engine::Split(*values->front().As<std::string>(), '\n')) {
        if (!line.empty()) logins.push_back(line);
    }
    return logins;
}

bool AccountScreens::StepUntilIdle() {
    // One frame goes first, so that a request prompted by the last tap can begin before the
    // counter is read. Otherwise a count of 0 could mean "not started yet".
    Step();
    if (!StepUntil([] { return OrvelHTTP::Task() == 0; })) return false;
    Step(5);
    return true;
}

std::string AccountScreens::TextOf(std::string_view key) {
    return Localize::Text(key).value_or("");
}

} // namespace tarsk::test
