#pragma once

#include "client/core/Engine.h"

#include <array>
#include <string_view>
#include <vector>

namespace tarsk {

/// The fixed names of the character display: the files of each role's parts, its idle motions, the eye sequence
/// and the motion priorities. A path pattern takes the part's type id for {0} and its texture size for {1}.
struct RoleDefine {
    static constexpr int kRoleCount = 5;
    using Paths = std::array<std::string_view, kRoleCount>;

    static constexpr Paths ROLE_MODEL_PATH_HEAD_STACK{"Moc/f1_head_{0}.moc.bytes", "Moc/m1_head_{0}.moc.bytes",
                                                      "Moc/m2_head_{0}.moc.bytes", "Moc/m3_head_{0}.moc.bytes",
                                                      "Moc/m4_head_{0}.moc.bytes"};
    static constexpr Paths ROLE_MODEL_PATH_BODY_STACK{"Moc/f1_body_{0}.moc.bytes", "Moc/m1_body_{0}.moc.bytes",
                                                      "Moc/m2_body_{0}.moc.bytes", "Moc/m3_body_{0}.moc.bytes",
                                                      "Moc/m4_body_{0}.moc.bytes"};
    static constexpr Paths ROLE_TEXTURE_PATH_HEAD_STACK{"Tex/f1_head_{0}.{1}/", "Tex/m1_head_{0}.{1}/",
                                                        "Tex/m2_head_{0}.{1}/", "Tex/m3_head_{0}.{1}/",
                                                        "Tex/m4_head_{0}.{1}/"};
    static constexpr Paths ROLE_TEXTURE_PATH_BODY_STACK{"Tex/f1_body_{0}.{1}/", "Tex/m1_body_{0}.{1}/",
                                                        "Tex/m2_body_{0}.{1}/", "Tex/m3_body_{0}.{1}/",
                                                        "Tex/m4_body_{0}.{1}/"};

    /// The idle motions of a role, by role index.
    static const std::vector<std::string_view>& ROLE_MOTION_DEFAULT_LIST(int role);

    static constexpr std::string_view MOTION_EYE_NORMAL_TO_CLOSED = "f1_link_01";
    static constexpr std::string_view MOTION_EYE_CLOSED = "f1_link_02";
    static constexpr std::string_view MOTION_EYE_CLOSED_TO_NORMAL = "f1_link_03";

    static constexpr int PRIORITY_NONE = 0;
    static constexpr int PRIORITY_IDLE = 1;
    static constexpr int PRIORITY_NORMAL = 2;
    static constexpr int PRIORITY_FORCE = 3;

    /// The device folder that model files and idle motions are read from.
    static constexpr std::string_view kResTag = "i6";
};

} // namespace tarsk
