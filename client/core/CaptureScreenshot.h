#pragma once

#include "client/core/Callbacks.h"

namespace tarsk {

/// Saves the screen as a PNG file and tells the caller where it is, so that scripts can offer it for sharing. The
/// captures run as routines of the boot object, and nothing starts without one.
class CaptureScreenshot {
public:
    /// "tarsk-" and the local time as "yyyyMMdd-hhmmss" on the 12-hour clock, so that two captures twelve hours
    /// apart on one day share a name and the later replaces the earlier.
    static std::string ScreenshotName();
    /// The temporary cache folder on a phone, the data folder on Windows, and no folder elsewhere.
    static std::string ScreenshotPath(const std::string& fileName);

    /// The whole frame. `cb` hears the path a frame after the file is written; a file that cannot be written is
    /// logged as an error and reported to nobody.
    static void CaptureScreen(CallbackString cb);
    /// The part of the frame inside the reference viewport, or all of it on a taller screen, less one pixel in each
    /// direction. Failures as for `CaptureScreen`.
    static void CutScreen(CallbackString cb);

    static Routine DoCaptureScreenshot(CallbackString cb);
    static Routine DoCutScreen(CallbackString cb);

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Utils.CaptureScreenshot");
        type.Constructor(Taking<>);
        type.StaticMethod("CaptureScreen", &CaptureScreenshot::CaptureScreen);
        type.StaticMethod("CutScreen", &CaptureScreenshot::CutScreen);
        type.StaticMethod("ScreenshotName", &CaptureScreenshot::ScreenshotName);
    }
};

} // namespace tarsk
