/*
 * Parses the key and text lines into a map, stopping with an exception at the first bad one.
 */
#include "client/content/TextTable.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"

namespace tarsk {

void TextTable::Read(std::string_view text, Texts& texts) {
    const std::vector<std::string> lines = engine::Split(engine::ReplaceAll(text, "\r\n", "\n"), '\n');
    // Counts from 1 and includes the skipped empty lines, so the number in an error matches the
    // line in the file.
    for (std::size_t number = 1; number <= lines.size(); ++number) {
        const std::string& line = lines[number - 1];
        if (line.empty()) continue;
        const std::size_t comma = line.find(',');
        if (comma == std::string::npos)
            throw engine::Error("line {}: a key and its text are parted by a comma", number);
        // Cut at the first comma: "a,b,c" gives the key "a" and the text "b,c".
        const auto [entry, added] = texts.emplace(line.substr(0, comma), line.substr(comma + 1));
        if (!added) throw engine::Error("line {}: the key \"{}\" comes twice", number, entry->first);
    }
}

} // namespace tarsk
