#pragma once

#include "engine/base/Bytes.h"

#include <cstdint>
#include <memory>

namespace tarsk::engine {

/// Reads the frames of a WAV, Ogg Vorbis or MP3 file in blocks, so that music is streamed and never decoded whole.
/// A frame is one float per channel, interleaved, from -1 to 1. It shares the file, so it may outlive the clip that it
/// came from. Any thread may use it, one thread at a time.
class AudioDecoder {
public:
    struct Format {
        int channels = 0;
        /// Frames a second.
        int frequency = 0;
        std::int64_t frames = 0;
    };

    /// Reads the header. Throws `Error` with the reason when no reader takes the file or it is damaged.
    explicit AudioDecoder(std::shared_ptr<const Bytes> file);
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;
    ~AudioDecoder();

    const Format& GetFormat() const { return format_; }
    /// The next frame to be read.
    std::int64_t Position() const { return position_; }

    /// Fills the start of `samples` with as many whole frames as fit and remain, and gives how many. Zero at the end.
    /// Throws `Error` when the data is damaged.
    std::size_t Read(std::span<float> samples);
    /// Throws `Error` for a frame outside the file.
    void Seek(std::int64_t frame);

private:
    /// Where the library reads the file from.
    struct Stream {
        std::shared_ptr<const Bytes> file;
        std::int64_t offset = 0;
    };

    Stream stream_;
    Format format_;
    std::int64_t position_ = 0;
    void* handle_ = nullptr;
};

} // namespace tarsk::engine
