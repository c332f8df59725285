/*
 * Two captures share one shape: wait until the frame is drawn, get the picture, write a PNG and
 * hand its path to the callback. The full capture has the engine write the file, while the cut
 * capture reads the pixels itself and encodes them a frame later. Both run as routines that own
 * their callback by value, so it outlives the caller. On a failed write the routine ends before
 * its callback.
 */
#include "client/core/CaptureScreenshot.h"

#include "client/core/Const.h"
#include "client/core/Debugger.h"
#include "client/core/GameManager.h"
#include "client/core/Util.h"
#include "client/core/ioo.h"
#include "engine/application/Application.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

#include <fmt/chrono.h>

#include <cmath>
#include <ctime>

namespace tarsk {
namespace {

using engine::Application;
using engine::RuntimePlatform;

} // namespace

std::string CaptureScreenshot::ScreenshotName() {
    // `%I` is the 12-hour clock without a morning or afternoon mark: 15:04:05 ends in "-030405",
    // as 03:04:05 does.
    return fmt::format("{}-{:%Y%m%d-%I%M%S}.png", Const::Current().AppName, fmt::localtime(std::time(nullptr)));
}

std::string CaptureScreenshot::ScreenshotPath(const std::string& fileName) {
    const Application& application = Application::Current();
    std::string folder;
    switch (application.Platform()) {
    case RuntimePlatform::Android:
    case RuntimePlatform::IOS: folder = application.TemporaryCachePath(); break;
    case RuntimePlatform::Windows: folder = application.DataPath(); break;
    default: break;
    }
    return folder + "/" + fileName;
}

void CaptureScreenshot::CaptureScreen(CallbackString cb) {
    if (GameManager* boot = ioo::gameManager()) boot->StartRoutine(DoCaptureScreenshot(std::move(cb)));
}

void CaptureScreenshot::CutScreen(CallbackString cb) {
    if (GameManager* boot = ioo::gameManager()) boot->StartRoutine(DoCutScreen(std::move(cb)));
}

Routine CaptureScreenshot::DoCaptureScreenshot(CallbackString cb) {
    // The name is fixed before the wait, so its time is that of the request.
    const std::string path = ScreenshotPath(ScreenshotName());
    co_await Wait::EndOfFrame();
    try {
        Application::Current().SaveScreenshot(path);
    } catch (const std::exception& failure) {
        Debugger::LogError("the screenshot {} could not be written: {}", path, failure.what());
        co_return;
    }
    co_await Wait::Frame();
    if (cb) cb(path);
}

Routine CaptureScreenshot::DoCutScreen(CallbackString cb) {
    const engine::Rect viewport = Util::IsHighHWRate() ? engine::Rect{0, 0, 1, 1} : Util::GetCameraViewport();
    engine::Graphics& graphics = engine::Graphics::Current();
    const auto width = static_cast<float>(graphics.Width());
    const auto height = static_cast<float>(graphics.Height());
    const float x0 = viewport.x * width, y0 = viewport.y * height;
    const float x1 = (viewport.x + viewport.width) * width, y1 = (viewport.y + viewport.height) * height;
    // Rounding the corner up and taking one pixel off keeps the area inside the viewport. With x
    // 0.25 and width 0.5 on 1000 pixels, x0 is 250 and x1 is 750, giving 499 pixels from 250.
    const engine::PixelRect area{static_cast<int>(std::ceil(x0)), static_cast<int>(std::ceil(y0)),
                                 static_cast<int>(x1 - x0 - 1), static_cast<int>(y1 - y0 - 1)};
    co_await Wait::EndOfFrame();
    const engine::Image image = graphics.Screen().Read(area);
    // Encoding and writing are left to the next frame, and the name takes its time from then.
    co_await Wait::Frame();
    const std::string path = ScreenshotPath(ScreenshotName());
    try {
        engine::ReplaceFile(path, image.EncodePng(engine::Image::Channels::Rgb));
    } catch (const std::exception& failure) {
        Debugger::LogError("the screenshot {} could not be written: {}", path, failure.what());
        co_return;
    }
    if (cb) cb(path);
}

} // namespace tarsk
