#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tarsk {

/// The form of "language.txt", which the content build checks and `LocalizationManager` reads: a key, a comma and the
/// text on each line. The text may hold further commas, and either part may be empty. Lines end in LF or CR LF, and
/// empty lines are skipped.
class TextTable {
public:
    using Texts = std::map<std::string, std::string, std::less<>>;

    static constexpr std::string_view kFileName = "language.txt";

    /// Adds the lines to `texts` in order. A line without a comma, or with a key that is already there, throws
    /// `Error` with its line number; what came before it stays added.
    static void Read(std::string_view text, Texts& texts);
};

} // namespace tarsk
