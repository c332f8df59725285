#pragma once

#include "engine/audio/AudioDecoder.h"
#include "engine/scene/Asset.h"

namespace tarsk::engine {

/// A sound of a bundle: a ".wav", ".ogg" or ".mp3" file. It keeps the file as it came, checked, and hands out decoders,
/// so that a long piece of music is never decoded whole.
class AudioClip final : public Asset {
public:
    /// A file whose header has been read.
    struct File {
        std::shared_ptr<const Bytes> bytes;
        AudioDecoder::Format format;
    };

    /// Throws `Error` with the reason when the content is not a sound that can be played.
    static File Check(ByteView content);

    explicit AudioClip(File file) : file_(std::move(file)) {}

    int Channels() const { return file_.format.channels; }
    /// Frames a second.
    int Frequency() const { return file_.format.frequency; }
    /// Frames, each of which has a sample for every channel.
    std::int64_t Samples() const { return file_.format.frames; }
    /// In seconds.
    float Length() const { return static_cast<float>(static_cast<double>(Samples()) / Frequency()); }
    const Bytes& EncodedBytes() const { return *file_.bytes; }

    /// A reader from the first frame on.
    std::unique_ptr<AudioDecoder> NewDecoder() const { return std::make_unique<AudioDecoder>(file_.bytes); }

    static void Describe(auto& type) {
        type.Class("Engine.AudioClip", Extends<Asset>);
        type.Property("channels", &AudioClip::Channels);
        type.Property("frequency", &AudioClip::Frequency);
        type.Property("samples", &AudioClip::Samples);
        type.Property("length", &AudioClip::Length);
    }

private:
    File file_;
};

} // namespace tarsk::engine
