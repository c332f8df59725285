#pragma once

#include "engine/input/Input.h"

namespace tarsk::engine {

using InputTypes = TypeList<Input, Key, Reachability>;

} // namespace tarsk::engine
