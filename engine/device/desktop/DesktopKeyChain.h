#pragma once

#include "engine/base/Files.h"
#include "engine/device/KeyChain.h"

#include <map>

namespace tarsk::engine {

/// The key chain of a desktop: one file, sealed with AES-256-GCM and readable by its owner alone, under a key of its
/// own in a second such file beside it. It is opened at its first use. A file that was altered or cannot be opened is
/// refused then: the error is logged, the file is set aside as "keychain.refused" and the store starts empty.
class DesktopKeyChain final : public KeyChain {
public:
    /// The files are "keychain" and "keychain.key" in `folder`.
    explicit DesktopKeyChain(const Path& folder);

    static DesktopKeyChain& Current() { return static_cast<DesktopKeyChain&>(KeyChain::Current()); }

    std::optional<std::string> Get(const std::string& key) const override;
    /// Each change replaces the file at once. Throws `Error` when it cannot be written.
    void Set(const std::string& key, const std::string& value) override;
    void Delete(const std::string& key) override;

    const Path& File() const { return file_; }

private:
    std::map<std::string, std::string>& Values() const;
    void Load() const;
    void Save() const;
    Bytes SealingKey(bool make) const;

    Path file_;
    Path keyFile_;
    mutable std::optional<std::map<std::string, std::string>> values_;
};

} // namespace tarsk::engine
