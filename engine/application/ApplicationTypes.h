#pragma once

#include "engine/application/Application.h"

namespace tarsk::engine {

using ApplicationTypes = TypeList<Application, RuntimePlatform>;

} // namespace tarsk::engine
