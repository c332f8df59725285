/*
 * Supplies the idle motion paths for a role index, from a table built once on the first call.
 */
#include "client/presentation/RoleDefine.h"

namespace tarsk {

const std::vector<std::string_view>& RoleDefine::ROLE_MOTION_DEFAULT_LIST(int role) {
    static const std::array<std::vector<std::string_view>, kRoleCount> lists{{
        {"Mtn/f1_h_wt_01.mtn.bytes", "Mtn/f1_h_wt_02.mtn.bytes", "Mtn/f1_h_wt_01.mtn.bytes",
         "Mtn/f1_h_wt_03.mtn.bytes"},
        {"Mtn/m1_move_w_001.mtn.bytes"},
        {"Mtn/m2_move_w_001.mtn.bytes"},
        {"Mtn/m3_move_w_001.mtn.bytes"},
        {"Mtn/m4_move_w_001.mtn.bytes"},
    }};
    static const std::vector<std::string_view> none;
    // An index outside 0 to 4 gives the empty list, so a caller can loop over the result
    // unchecked.
    return role >= 0 && role < kRoleCount ? lists[static_cast<std::size_t>(role)] : none;
}

} // namespace tarsk
