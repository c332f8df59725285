#pragma once

#include "client/core/ciphers/Base64.h"
#include "client/core/ciphers/MD5Helper.h"
#include "client/core/ciphers/XYZ3DRotator.h"

namespace tarsk {

using CipherTypes = TypeList<MD5Helper, Base64, XYZ3DRotator>;

} // namespace tarsk
