#pragma once

#include "client/presentation/MusicManager.h"
#include "client/presentation/RoleManager.h"
#include "client/presentation/RoleModel.h"

namespace tarsk {

using PresentationTypes = TypeList<MusicManager, RoleManager, RoleModel>;

} // namespace tarsk
