#pragma once

#include "client/content/TextTable.h"
#include "client/core/Engine.h"

namespace tarsk {

/// The text table of "language.txt": one text per key, shared by the whole application, so that every instance reads
/// the same table. It is empty until the boot reads the file.
class LocalizationManager final : public Component {
public:
    /// The instance that was made last; one on an object of its own when there is none.
    static LocalizationManager& Instance();

    /// Reads the table again. Throws `Error` for a bad line, keeping the lines before it; a missing file leaves the
    /// table empty.
    void praseLocalizeFile();
    void Init() { praseLocalizeFile(); }
    /// The key itself when the table has no such key.
    std::string getValueByKey(std::string_view key) const;

    static void Describe(auto& type) {
        type.Class("Com.Orvel.Framework.Manager.LocalizationManager", Extends<Component>, ForTemplates);
    }

private:
    void Awake() override;
};

} // namespace tarsk
