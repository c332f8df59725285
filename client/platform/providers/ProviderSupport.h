#pragma once

#include "client/script/LuaRef.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarsk {

class AuthSystem;
class IKeyChain;

/// What the providers share: the account store, the account operations, the texts, the tips and the scripts' bind
/// panel. Each is none, or does nothing, while what it needs is missing.
namespace providers {

std::shared_ptr<IKeyChain> KeyChain();
/// Throws `Error` while there is no account core.
std::shared_ptr<AuthSystem> Auth();
/// The text of the account text table; empty when it has none.
std::string Text(std::string_view key);
/// A floating tip of style 1 without a picture.
void Tip(const std::string& text);
/// The one answer of a bind: "GuestBindPanel.bindGuestLoginInformation" with platform, id, token and message.
void BindPanel(int platform, LuaValue userId, LuaValue token, LuaValue message);

/// Guards a callback that comes frames later against an owner that has gone meanwhile.
class Lifetime {
public:
    std::weak_ptr<bool> Watch() const { return alive_; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace providers
} // namespace tarsk
