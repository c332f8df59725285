#include "engine/render/Font.h"

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <utility>

namespace tarsk::engine {
namespace {

// The library is built without its own texts of errors, but its header can spell them out.
#undef FTERRORS_H_
#define FT_ERRORDEF(code, value, text) {value, text},
#define FT_ERROR_START_LIST constexpr std::pair<int, const char*> kFreeTypeErrors[] = {
#define FT_ERROR_END_LIST                                                                                              \
    }                                                                                                                  \
    ;
#include FT_ERRORS_H

// FreeType also reads bitmap and PostScript formats, whose readers are less well tried against hostile files, so only
// the signatures of TrueType, OpenType and their collections are handed to it.
bool IsSfnt(ByteView file) {
    const std::string_view text = AsText(file);
    return text.starts_with(std::string_view("\0\1\0\0", 4)) || text.starts_with("OTTO") || text.starts_with("true") ||
           text.starts_with("ttcf");
}

std::string ReasonFor(FT_Error failure) {
    for (const auto& [value, text] : kFreeTypeErrors) {
        if (value == failure) return text;
    }
    return "error " + std::to_string(failure);
}

} // namespace

Font::File Font::Check(const AssetKind::Content& content) {
    if (!IsSfnt(content.bytes)) throw Error("it is not a TrueType or OpenType font");
    AssetKind::Content kept = content;
    if (!kept.keeper) {
        auto copy = std::make_shared<const Bytes>(ToBytes(content.bytes));
        kept = {*copy, copy};
    }

    // A library serves one thread at a time, and this runs on any.
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw Error("the font reader cannot start");
    const ScopeExit done([&] { FT_Done_FreeType(library); });

    File file{kept, {}};
    for (FT_Long index = 0, count = 1; index < count; ++index) {
        FT_Face face = nullptr;
        if (const FT_Error failure =
                FT_New_Memory_Face(library, kept.bytes.data(), static_cast<FT_Long>(kept.bytes.size()), index, &face)) {
            throw Error("face {} of the font is damaged: {}", index, ReasonFor(failure));
        }
        const ScopeExit closed([&] { FT_Done_Face(face); });
        if (!FT_IS_SCALABLE(face) || face->num_glyphs < 1) throw Error("face {} of the font has no outlines", index);
        count = face->num_faces;
        file.faces.push_back({face->family_name ? face->family_name : "", face->style_name ? face->style_name : ""});
    }
    return file;
}

} // namespace tarsk::engine
