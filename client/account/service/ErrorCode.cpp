#include "client/account/service/ErrorCode.h"

#include <fmt/format.h>

namespace tarsk {
namespace {

struct Member {
    ErrorCode value;
    std::string_view name;
    std::string_view description;
};

constexpr Member kMembers[] = {
    {ErrorCode::RetErrNetException, "RetErrNetException", "网络不稳定，请稍后再试~"},
    {ErrorCode::RetErrCommon, "RetErrCommon", "通用错误"},
    {ErrorCode::RetErrChar, "RetErrChar", "非法字符"},
    {ErrorCode::RetErrArgs, "RetErrArgs", "参数错误"},
    {ErrorCode::RetErrThirdPart, "RetErrThirdPart", "第三方错误"},
    {ErrorCode::RetErrSession, "RetErrSession", "会话错误"},
    {ErrorCode::RetErrPhoneVerify, "RetErrPhoneVerify", "手机未验证"},
    {ErrorCode::RetErrCode, "RetErrCode", "验证码错误"},
    {ErrorCode::RetErrAccountExist, "RetErrAccountExist", "账号已存在"},
    {ErrorCode::RetErrPhoneExist, "RetErrPhoneExist", "手机已存在"},
    {ErrorCode::RetErrPassword, "RetErrPassword", "密码错误"},
    {ErrorCode::RetErrPhoneVerifying, "RetErrPhoneVerifying", "手机验证中"},
    {ErrorCode::RetErrCodeSaveFailed, "RetErrCodeSaveFailed", "手机验证码保存失败"},
    {ErrorCode::RetErrTokenVerifyFailed, "RetErrTokenVerifyFailed", "Token验证失败"},
    {ErrorCode::RetErrTokenExpired, "RetErrTokenExpired", "Token已过期"},
    {ErrorCode::RetErrResetPassFailed, "RetErrResetPassFailed", "重置密码失败"},
    {ErrorCode::RetErrModifyPassFailed, "RetErrModifyPassFailed", "修改密码失败"},
    {ErrorCode::RetErrBindPhoneFailed, "RetErrBindPhoneFailed", "手机号绑定失败"},
    {ErrorCode::RetErrGenGuestBusy, "RetErrGenGuestBusy", "游客账号生成正忙"},
    {ErrorCode::RetErrGenGuestFailed, "RetErrGenGuestFailed", "游客账号生成失败"},
    {ErrorCode::RetErrServerBusy, "RetErrServerBusy", "服务器正忙稍后再试"},
    {ErrorCode::RetErrAccountNotExist, "RetErrAccountNotExist", "账号不存在"},
};

const Member* Find(ErrorCode value) {
    for (const Member& member : kMembers) {
        if (member.value == value) return &member;
    }
    return nullptr;
}

} // namespace

std::string EnumUtility::ToLocalizeString(ErrorCode value) {
    const Member* member = Find(value);
    return member ? std::string(member->description) : fmt::format("{}", static_cast<std::int32_t>(value));
}

std::string EnumUtility::Name(ErrorCode value) {
    const Member* member = Find(value);
    return member ? std::string(member->name) : fmt::format("{}", static_cast<std::int32_t>(value));
}

} // namespace tarsk
