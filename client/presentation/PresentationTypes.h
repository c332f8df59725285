#pragma once

#include "client/presentation/MusicManager.h"
#include "client/presentation/RoleManager.h"
#include "client/presentation/RoleModel.h"
#include "client/presentation/VideoManager.h"

namespace tarsk {

using PresentationTypes = TypeList<MusicManager, VideoManager, RoleManager, RoleModel>;

} // namespace tarsk
