/*
 * Shows a confirmation box through the UI manager and quits when its answer is 1. The box is
 * filled in the creation callback with texts read from the scripts at that moment, and its answer
 * goes to one handler shared by all boxes.
 */
#include "client/platform/ExitConfirmation.h"

#include "client/core/Callbacks.h"
#include "client/core/GameManager.h"
#include "client/core/ioo.h"
#include "client/script/LuaScriptMgr.h"
#include "client/ui/MsgBox.h"
#include "client/ui/UIManager.h"
#include "engine/application/Application.h"

namespace tarsk {
namespace {

/// One answer handler serves every box of the run.
struct ExitAnswer : Shared<ExitAnswer> {
    CallbackInt handler = [](int result) {
        if (GameManager* boot = ioo::gameManager()) boot->SetPressedQuit(false);
        if (result == 1) engine::Application::Current().Quit();
    };
};

// Asks `HasValue` first, so a missing name gives nothing. A value that is there but is not text
// throws instead.
std::optional<std::string> ScriptText(const std::string& name) {
    LuaScriptMgr* scripts = ioo::luaMgr();
    if (!scripts || !scripts->HasValue(name)) return std::nullopt;
    const std::optional<LuaValues> values = scripts->DoString("return " + name);
    if (!values || values->empty()) return std::nullopt;
    const std::string* text = values->front().As<std::string>();
    if (!text) throw Error("\"{}\" is no text", name);
    return *text;
}

} // namespace

void ExitConfirmation::Ask() {
    UIManager* ui = ioo::uiManager();
    if (!ui) {
        engine::Application::Current().Quit();
        return;
    }
    ui->CreateMsgBox("Prefabs/CommonPrefabs/MsgBox_Ok_Cancel.prefab", 1000, [](SceneObject* box) {
        MsgBox* dialog = box ? box->GetComponent<MsgBox>() : nullptr;
        if (!dialog) return;
        const std::optional<std::string> title = ScriptText("GlobalString.exit_game");
        const std::optional<std::string> text = ScriptText("GlobalString.exit_game_confirm");
        // Without a script title the box keeps its own; without a question text it is still shown,
        // with an empty one.
        if (title) dialog->SetTitle(*title);
        dialog->Init(text.value_or(""), ExitAnswer::Current().handler);
    });
}

} // namespace tarsk
