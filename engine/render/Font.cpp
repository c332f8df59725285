#include "engine/render/Font.h"

#include "engine/base/Error.h"
#include "engine/base/MappedFile.h"
#include "engine/base/ScopeExit.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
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

/// A face's reader of a font in a mapped file; FreeType calls `close` when the face is done or fails to open.
struct FileStream {
    FT_StreamRec stream{};
    AssetKind::Content content;
    std::size_t start;
};

unsigned long ReadStream(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    const auto& self = *static_cast<const FileStream*>(stream->descriptor.pointer);
    // A count of nought asks only whether the offset can be gone to.
    if (count == 0) return offset <= self.content.bytes.size() ? 0 : 1;
    if (offset >= self.content.bytes.size()) return 0;
    count = std::min<unsigned long>(count, self.content.bytes.size() - offset);
    try {
        self.content.mapped->Read(self.start + offset, {buffer, count});
    } catch (const Error&) {
        return 0;
    }
    return count;
}

void CloseStream(FT_Stream stream) {
    delete static_cast<FileStream*>(stream->descriptor.pointer);
}

} // namespace

FT_FaceRec_* Font::OpenFace(FT_LibraryRec_* library, const AssetKind::Content& content) {
    FT_Face face = nullptr;
    FT_Error failure = 0;
    if (content.mapped) {
        auto* file = new FileStream{{}, content, content.mapped->OffsetOf(content.bytes)};
        file->stream.size = content.bytes.size();
        file->stream.descriptor.pointer = file;
        file->stream.read = &ReadStream;
        file->stream.close = &CloseStream;
        FT_Open_Args arguments{};
        arguments.flags = FT_OPEN_STREAM;
        arguments.stream = &file->stream;
        failure = FT_Open_Face(library, &arguments, 0, &face);
    } else {
        failure =
            FT_New_Memory_Face(library, content.bytes.data(), static_cast<FT_Long>(content.bytes.size()), 0, &face);
    }
    if (failure) throw Error("face 0 of the font is damaged: {}", ReasonFor(failure));
    return face;
}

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

    // Only the face that is drawn with is opened; a collection's others are counted.
    FT_Face face = OpenFace(library, kept);
    const ScopeExit closed([&] { FT_Done_Face(face); });
    if (!FT_IS_SCALABLE(face) || face->num_glyphs < 1) throw Error("face 0 of the font has no outlines");
    return {kept, face->family_name ? face->family_name : "", static_cast<int>(std::max<FT_Long>(face->num_faces, 1))};
}

} // namespace tarsk::engine
