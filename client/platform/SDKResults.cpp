/*
 * A payment result without a type of its own reports the configured one.
 */
#include "client/platform/SDKResults.h"

#include "client/core/GameConfig.h"

namespace tarsk {

int CustomPayRet::RechargeType() const {
    return rechargeType != 0 ? rechargeType : GameConfig::Current().m_RechargeType;
}

} // namespace tarsk
