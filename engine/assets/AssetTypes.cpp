/*
 * Registers the asset classes and has .prefab and .manifest files read as JSON by their classes'
 * Load functions.
 */
#include "engine/assets/AssetTypes.h"

#include "engine/scene/RegisterType.h"
#include "engine/scene/Template.h"

namespace tarsk::engine {

void RegisterAssetTypes() {
    RegisterTypes(AssetTypes());
    AssetKind::Register(".prefab", AssetKind::FromJson(&Template::Load));
    AssetKind::Register(".manifest", AssetKind::FromJson(&Manifest::Load));
}

} // namespace tarsk::engine
