/*
 * Gives read-only access to a zip archive from a stream, a path or a byte buffer through libzip.
 * The constructors end with an open archive_ or throw, so the other methods use it without a test.
 * Callers get an index from Find or by counting up to Count, look at the entry with At, and take
 * its content from Read in pieces or from ReadAll at once. A failure to open or read surfaces as
 * Error with libzip's reason.
 */
#include "client/content/pack/ZipReader.h"

#include <sys/stat.h>
#include <zip.h>

#include <memory>

namespace tarsk {
namespace {

constexpr std::size_t kPiece = 256 << 10;
/// The host system field of an entry made on a Unix system, which keeps the file mode in its upper half.
constexpr std::uint8_t kUnix = 3;

/// A libzip source over a standard stream. libzip frees it with the source.
struct StreamSource {
    // Only referred to, so the caller's stream has to outlive the reader.
    std::istream& stream;
    zip_uint64_t length = 0;
    zip_error_t error{};

    // The callback through which libzip drives the source. A failure is stored in error and
    // answered with -1; libzip then asks for the details with ZIP_SOURCE_ERROR.
    static zip_int64_t Call(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        auto& source = *static_cast<StreamSource*>(state);
        std::istream& in = source.stream;
        switch (command) {
        case ZIP_SOURCE_OPEN:
        case ZIP_SOURCE_CLOSE: return 0;
        case ZIP_SOURCE_READ: {
            in.read(static_cast<char*>(data), static_cast<std::streamsize>(length));
            if (in.bad()) return source.Fail(ZIP_ER_READ);
            const std::streamsize count = in.gcount();
            // A short read at the end sets the end-of-file flag, which would make the next seek fail.
            in.clear();
            return count;
        }
        case ZIP_SOURCE_SEEK: {
            const std::streamoff now = in.tellg();
            if (now < 0) return source.Fail(ZIP_ER_SEEK);
            // The helper turns an offset from the start, the current position or the end into an
            // absolute one and refuses those outside the source: in 1000 bytes, -100 from the end
            // is 900.
            const zip_int64_t at = zip_source_seek_compute_offset(static_cast<zip_uint64_t>(now), source.length, data,
                                                                  length, &source.error);
            if (at < 0) return -1;
            in.clear();
            in.seekg(at);
            return in.fail() ? source.Fail(ZIP_ER_SEEK) : 0;
        }
        case ZIP_SOURCE_TELL: {
            const std::streamoff now = in.tellg();
            return now < 0 ? source.Fail(ZIP_ER_TELL) : now;
        }
        case ZIP_SOURCE_STAT: {
            if (length < sizeof(zip_stat_t)) return source.Fail(ZIP_ER_INVAL);
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->size = source.length;
            stat->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&source.error, data, length);
        case ZIP_SOURCE_FREE:
            zip_error_fini(&source.error);
            // The state frees itself here, so nothing may touch source afterwards.
            delete &source;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // Naming seek and tell lets libzip jump about in the stream, which it needs to reach
            // the directory at the archive's end; with no write commands the source is read-only.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                                  ZIP_SOURCE_SUPPORTS, -1);
        default: return source.Fail(ZIP_ER_OPNOTSUPP);
        }
    }

    zip_int64_t Fail(int code) {
        zip_error_set(&error, code, 0);
        return -1;
    }
};

} // namespace

ZipReader::ZipReader(std::istream& stream, const std::optional<std::string>& password) {
    stream.seekg(0, std::ios::end);
    const std::streamoff length = stream.tellg();
    stream.seekg(0);
    if (!stream || length < 0) throw Error("the stream is no zip archive: it cannot be measured");
    // A raw pointer, because ownership moves: until the source exists the state is freed here by
    // hand, afterwards by ZIP_SOURCE_FREE.
    auto* state = new StreamSource{stream, static_cast<zip_uint64_t>(length)};
    zip_error_init(&state->error);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(&StreamSource::Call, state, &error);
    if (!source) {
        zip_error_fini(&state->error);
        delete state;
    } else {
        archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    }
    if (!archive_) {
        // zip_open_from_source takes the source over only when it succeeds, so a failed opening
        // has to free it here, and with it the state.
        if (source) zip_source_free(source);
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw Error("the stream is no zip archive: {}", text);
    }
    zip_error_fini(&error);
    if (password && !password->empty()) zip_set_default_password(archive_, password->c_str());
}

ZipReader::ZipReader(const std::string& path, const std::optional<std::string>& password) {
    int error = 0;
    archive_ = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive_) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const std::string text = zip_error_strerror(&reason);
        zip_error_fini(&reason);
        throw Error("{} is no zip archive: {}", path, text);
    }
    if (password && !password->empty()) zip_set_default_password(archive_, password->c_str());
}

ZipReader::ZipReader(ByteView bytes, const std::optional<std::string>& password) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 means that libzip does not free the bytes; it does not copy them either, so they must
    // stay valid as long as the reader lives.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source) archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive_) {
        if (source) zip_source_free(source);
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw Error("the bytes are no zip archive: {}", text);
    }
    zip_error_fini(&error);
    if (password && !password->empty()) zip_set_default_password(archive_, password->c_str());
}

ZipReader::~ZipReader() {
    // zip_discard closes the archive without writing anything back.
    if (archive_) zip_discard(archive_);
}

std::int64_t ZipReader::Count() const {
    return zip_get_num_entries(archive_, 0);
}

ZipReader::Entry ZipReader::At(std::int64_t index) const {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
        throw Error("the archive's entry {} cannot be read: {}", index, zip_strerror(archive_));
    }
    Entry entry;
    entry.name = stat.name ? stat.name : "";
    entry.size = static_cast<std::int64_t>(stat.size);
    entry.compressedSize = static_cast<std::int64_t>(stat.comp_size);
    entry.isFolder = entry.name.ends_with('/');
    std::uint8_t system = 0;
    std::uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive_, static_cast<zip_uint64_t>(index), 0, &system, &attributes) == 0 &&
        system == kUnix) {
        // The upper 16 bits hold the mode: 0xA1FF0000 gives octal 120777, a symbolic link and so
        // special, while 0x81A40000 gives octal 100644, a regular file. A type of 0 means that no
        // kind was recorded, and does not count as special.
        const mode_t mode = attributes >> 16;
        const mode_t type = mode & S_IFMT;
        entry.isSpecial = type != 0 && type != S_IFREG && type != S_IFDIR;
    }
    return entry;
}

std::optional<std::int64_t> ZipReader::Find(const std::string& name) const {
    const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
    return index < 0 ? std::nullopt : std::optional<std::int64_t>(index);
}

void ZipReader::Read(std::int64_t index, const std::function<bool(ByteView piece)>& sink) const {
    // The unique_ptr closes the entry on each way out, including a sink that throws.
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
        zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0), &zip_fclose);
    if (!file) throw Error("the archive's entry {} cannot be opened: {}", index, zip_strerror(archive_));
    Bytes buffer(kPiece);
    while (true) {
        const zip_int64_t count = zip_fread(file.get(), buffer.data(), buffer.size());
        // UnzipJob::Extract searches the message for "is damaged" to tell a fault of the archive
        // from one of the disk, so this wording must stay.
        if (count < 0) throw Error("the archive's entry {} is damaged: {}", index, zip_file_strerror(file.get()));
        if (count == 0) return;
        // The piece points into buffer, which the next round overwrites, so a sink has to copy
        // what it keeps.
        if (!sink(ByteView(buffer).first(static_cast<std::size_t>(count)))) return;
    }
}

Bytes ZipReader::ReadAll(std::int64_t index) const {
    Bytes bytes;
    Read(index, [&](ByteView piece) {
        bytes.insert(bytes.end(), piece.begin(), piece.end());
        return true;
    });
    return bytes;
}

} // namespace tarsk
