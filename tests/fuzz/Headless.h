#pragma once

#include "engine/application/Application.h"

#include <unistd.h>

namespace tarsk::fuzz {

/// One headless application for the whole run, on an empty package and a data folder of its own, for readers that
/// need the services an application owns. It is never destroyed, so that no input pays for a start-up.
inline engine::Application& HeadlessApplication() {
    static engine::Application* application = [] {
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / fmt::format("fuzz-app-{}", getpid());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "package");
        return new engine::Application({.package = root / "package",
                                        .data = root / "data",
                                        .width = 64,
                                        .height = 64,
                                        .headless = true,
                                        .fixedStep = true,
                                        .printLog = false});
    }();
    return *application;
}

} // namespace tarsk::fuzz
