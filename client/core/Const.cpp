/*
 * Derives the script folder from the application's data folder on each call.
 */
#include "client/core/Const.h"

#include "engine/application/Application.h"

namespace tarsk {

std::string Const::LuaBasePath() {
    return engine::Application::Current().DataPath() + "/Scripts/";
}

} // namespace tarsk
