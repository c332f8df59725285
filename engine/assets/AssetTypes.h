#pragma once

#include "engine/assets/Manifest.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"

namespace tarsk::engine {

using AssetTypes = TypeList<Bundle, Manifest, Resources, TextAsset>;

/// Registers the list, and the kinds of file that hold templates and manifests.
void RegisterAssetTypes();

} // namespace tarsk::engine
