/*
 * Registers the toolkit's types with the engine, then the .atlas file kind, built from Atlas's
 * description.
 */
#include "engine/toolkit/ToolkitTypes.h"

#include "engine/assets/AssetKind.h"
#include "engine/scene/RegisterType.h"

namespace tarsk::toolkit {

void RegisterToolkitTypes() {
    engine::RegisterTypes(ToolkitTypes());
    engine::AssetKind::Register(".atlas", engine::AssetKind::FromDescription<Atlas>());
}

} // namespace tarsk::toolkit
