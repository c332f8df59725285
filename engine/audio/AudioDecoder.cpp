/*
 * Decodes a sound held in memory through libsndfile. The constructor checks the first bytes, then
 * opens the library on callbacks that read from `stream_`, whose offset they move in bytes. `Read`
 * and `Seek` go through that handle and keep `position_` in frames, apart from the byte offset.
 */
#include "engine/audio/AudioDecoder.h"

#include "engine/base/Error.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace tarsk::engine {
namespace {

// The library also reads containers that are seldom met and less well tried against hostile files, so only these
// three are handed to it.
bool IsKnownContainer(ByteView file) {
    const std::string_view text = AsText(file);
    const bool wave = text.size() >= 12 && text.starts_with("RIFF") && text.substr(8, 4) == "WAVE";
    // An MPEG frame starts with eleven set bits: 0xFF, then a byte whose top three are set, as in
    // 0xFB.
    const bool mpegFrame = file.size() >= 2 && file[0] == 0xFF && (file[1] & 0xE0) == 0xE0;
    return wave || text.starts_with("OggS") || text.starts_with("ID3") || mpegFrame;
}

SNDFILE* File(void* handle) {
    return static_cast<SNDFILE*>(handle);
}

} // namespace

AudioDecoder::AudioDecoder(std::shared_ptr<const Bytes> file) : stream_{std::move(file)} {
    if (!IsKnownContainer(*stream_.file)) throw Error("it is not a WAV, Ogg or MP3 file");

    // One table serves all decoders, since each callback gets its own `Stream` as the last
    // argument.
    static SF_VIRTUAL_IO io{
        .get_filelen = [](void* stream) -> sf_count_t {
            return static_cast<sf_count_t>(static_cast<Stream*>(stream)->file->size());
        },
        .seek = [](sf_count_t offset, int whence, void* stream) -> sf_count_t {
            Stream& self = *static_cast<Stream*>(stream);
            const auto size = static_cast<sf_count_t>(self.file->size());
            // With 100 bytes and the offset at 40, a move of -50 from the current place is refused
            // and one of 60 reaches the end. Comparing before adding keeps the sum from
            // overflowing.
            const sf_count_t base = whence == SEEK_CUR ? self.offset : whence == SEEK_END ? size : 0;
            // Not past the end either, so that a read never starts beyond it.
            if (offset < -base || offset > size - base) return -1;
            return self.offset = base + offset;
        },
        .read = [](void* into, sf_count_t count, void* stream) -> sf_count_t {
            Stream& self = *static_cast<Stream*>(stream);
            // Near the end fewer bytes are given than asked for: 10 remain of 100 at offset 90.
            const sf_count_t taken =
                std::clamp<sf_count_t>(count, 0, static_cast<sf_count_t>(self.file->size()) - self.offset);
            if (taken > 0) std::memcpy(into, self.file->data() + self.offset, static_cast<std::size_t>(taken));
            self.offset += taken;
            return taken;
        },
        .write = [](const void*, sf_count_t, void*) -> sf_count_t { return 0; },
        .tell = [](void* stream) -> sf_count_t { return static_cast<Stream*>(stream)->offset; },
    };

    SF_INFO info{};
    // The library keeps the address of `stream_`, so a decoder must stay where it was made.
    handle_ = sf_open_virtual(&io, SFM_READ, &info, &stream_);
    if (!handle_) throw Error("the sound is damaged: {}", sf_strerror(nullptr));
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        // The destructor does not run when a constructor throws, so the handle is closed here.
        sf_close(File(handle_));
        throw Error("the sound is damaged: it has {} channels at {} Hz", info.channels, info.samplerate);
    }
    format_ = {info.channels, info.samplerate, info.frames};
}

AudioDecoder::~AudioDecoder() {
    sf_close(File(handle_));
}

std::size_t AudioDecoder::Read(std::span<float> samples) {
    // Whole frames only: 5 floats of a stereo sound make 2 frames, and the last float is left
    // untouched.
    const auto wanted = static_cast<sf_count_t>(samples.size() / format_.channels);
    if (wanted == 0) return 0;
    const sf_count_t read = sf_readf_float(File(handle_), samples.data(), wanted);
    // A short read is either the end of the sound or damage, and only the error code tells which.
    if (read < wanted && sf_error(File(handle_)) != SF_ERR_NO_ERROR) {
        throw Error("the sound is damaged: {}", sf_strerror(File(handle_)));
    }
    position_ += read;
    return static_cast<std::size_t>(read);
}

void AudioDecoder::Seek(std::int64_t frame) {
    // The frame just past the last is allowed; a read from there gives zero.
    if (frame < 0 || frame > format_.frames) {
        throw Error("frame {} lies outside the sound of {} frames", frame, format_.frames);
    }
    if (sf_seek(File(handle_), frame, SEEK_SET) < 0) {
        throw Error("cannot seek in the sound: {}", sf_strerror(File(handle_)));
    }
    position_ = frame;
}

} // namespace tarsk::engine
