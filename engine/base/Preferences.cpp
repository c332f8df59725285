/*
 * Keeps typed values in a map and moves them to and from one binary file: a signature, a count,
 * then key, type tag and value for each entry. The constructor loads the file; after that the
 * setters and deletions touch only the map and raise `changed_`. Save writes the whole map anew
 * and lowers the flag once the file is replaced.
 */
#include "engine/base/Preferences.h"

#include "engine/base/Binary.h"
#include "engine/base/Log.h"

namespace tarsk::engine {
namespace {

// The file is binary because scripts store arbitrary bytes as texts, which JSON cannot carry.
constexpr std::string_view kSignature = "TARSKPRF";
// The order is that of the alternatives of `Stored`, since Save casts the variant's index to a
// Kind. The numbers are also in saved files, so a new type goes at the end of both.
enum class Kind : std::uint8_t { Integer, Float, Text };

} // namespace

Preferences::Preferences(Path file) : file_(std::move(file)) {
    if (!std::filesystem::exists(file_)) return;
    try {
        Load();
    } catch (const Error& failure) {
        Log::Error("the preferences {} cannot be read: {}", file_.string(), failure.what());
        std::error_code ignored;
        std::filesystem::rename(file_, Path(file_) += ".damaged", ignored);
        // Load fills the map as it reads, so a failure half-way leaves entries behind.
        values_.clear();
    }
}

void Preferences::Load() {
    const Bytes content = ReadFile(file_);
    BinaryReader reader(content);
    if (AsText(reader.Take(kSignature.size())) != kSignature) throw Error("it is another kind of file");
    for (auto count = reader.Read<std::uint32_t>(); count > 0; --count) {
        // The entry is made before its type is known; a repeated key overwrites the earlier value.
        Stored& value = values_[reader.ReadText()];
        switch (reader.Read<Kind>()) {
        case Kind::Integer: value = reader.Read<std::int32_t>(); break;
        case Kind::Float: value = reader.Read<float>(); break;
        case Kind::Text: value = reader.ReadText(); break;
        default: throw Error("a value has an unknown type");
        }
    }
}

void Preferences::Save() {
    if (!changed_) return;
    BinaryWriter writer;
    writer.Append(AsBytes(kSignature));
    writer.Write(static_cast<std::uint32_t>(values_.size()));
    for (const auto& [key, value] : values_) {
        writer.WriteText(key);
        const auto kind = static_cast<Kind>(value.index());
        writer.Write(kind);
        switch (kind) {
        case Kind::Integer: writer.Write<std::int32_t>(std::get<int>(value)); break;
        case Kind::Float: writer.Write(std::get<float>(value)); break;
        case Kind::Text: writer.WriteText(std::get<std::string>(value)); break;
        }
    }
    changed_ = !Contain([&] { ReplaceFile(file_, writer.Finish(), FileAccess::OwnerOnly); });
}

void Preferences::Set(const std::string& key, Stored value) {
    // Scripts store the same values at every start; the file is written only for a change.
    const auto [stored, added] = values_.try_emplace(key, value);
    if (!added) {
        // The comparison covers the type too: setting the float 1 over the int 1 counts as a
        // change.
        if (stored->second == value) return;
        stored->second = std::move(value);
    }
    changed_ = true;
}

void Preferences::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) changed_ = true;
}

void Preferences::DeleteAll() {
    values_.clear();
    changed_ = true;
}

} // namespace tarsk::engine
