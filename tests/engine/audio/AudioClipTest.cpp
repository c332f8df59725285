/*
 * Encodes short sounds with libsndfile, packs them into a bundle and checks that the clips loaded
 * from it report the right format and decode to the right samples. A test writes a file into the
 * fixture's folder, reads its bytes back, hands them to a bundle and loads the clip by name; a
 * decoder taken from the clip then gives the samples in blocks. The tone in several formats is
 * judged by loudness, a stepped wave file sample by sample. The remaining tests cover seeking,
 * unloading, loading across frames and broken content.
 */
#include "engine/audio/AudioClip.h"

#include "engine/base/Files.h"
#include "tests/support/engine/EngineTest.h"

#include <sndfile.h>

#include <cmath>
#include <numbers>

namespace tarsk::test {
namespace {

using namespace engine;

struct SoundFile {
    std::string name;
    int format;
    int channels;
    int frequency;
    std::int64_t frames;
};

// GoogleTest finds this by argument-dependent lookup and prints a parameter by its name, instead
// of dumping the bytes of the struct.
void PrintTo(const SoundFile& sound, std::ostream* out) {
    *out << sound.name;
}

/// Sounds that the library writes itself, in a bundle of their own.
class Sounds : public EngineTest {
protected:
    /// A tone of 440 Hz at half strength, unless `samples` gives every sample.
    std::string Write(const SoundFile& sound, std::vector<float> samples = {}) const {
        if (samples.empty()) {
            for (std::int64_t frame = 0; frame < sound.frames; ++frame) {
                const double phase = 2 * std::numbers::pi * 440 * static_cast<double>(frame) / sound.frequency;
                // One value goes in per channel, so the samples are interleaved and all channels
                // of a frame are equal.
                samples.insert(samples.end(), sound.channels, static_cast<float>(0.5 * std::sin(phase)));
            }
        }
        const Path path = folder / sound.name;
        SF_INFO info{.samplerate = sound.frequency, .channels = sound.channels, .format = sound.format};
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        if (!file) throw Error("cannot write {}: {}", sound.name, sf_strerror(nullptr));
        // The call counts frames, not floats, hence the division: 2000 floats in stereo are 1000
        // frames.
        sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()) / sound.channels);
        // Closing completes the header and flushes the encoder, so the bytes are read back only
        // afterwards.
        sf_close(file);
        return ReadTextFile(path);
    }

    Bundle& Pack(const std::vector<std::pair<std::string, std::string>>& files) {
        std::vector<BundleFile::Entry> entries;
        entries.reserve(files.size());
        for (const auto& [name, content] : files) entries.push_back({name, AsBytes(content)});
        return Bundle::Open(BundleFile::Write("common/audios", entries), "sounds.bundle");
    }

    /// Every sample, read in blocks as a player streams them.
    static std::vector<float> Decode(AudioDecoder& decoder, std::size_t blockSize = 4096) {
        std::vector<float> all;
        std::vector<float> block(blockSize);
        // Read returns whole frames, and zero at the end. A block may be filled in part, so just
        // frames times channels floats of it count.
        while (const std::size_t frames = decoder.Read(block)) {
            all.insert(all.end(), block.begin(), block.begin() + frames * decoder.GetFormat().channels);
        }
        return all;
    }

    // Root mean square; the samples must not be empty, or this is zero divided by zero.
    static double Loudness(const std::vector<float>& samples) {
        double sum = 0;
        for (const float sample : samples) sum += sample * sample;
        return std::sqrt(sum / static_cast<double>(samples.size()));
    }
};

const SoundFile kWave{"click.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050, 11025};
const SoundFile kOgg{"theme.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, 30000};
const SoundFile kMp3{"voice.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2, 44100, 44100};

class EachFormat : public Sounds, public WithParamInterface<SoundFile> {};

TEST_P(EachFormat, ASoundTellsItsFormatAndStreamsAllItsFramesInBlocks) {
    const SoundFile& sound = GetParam();
    const std::string content = Write(sound);
    auto* clip = Pack({{sound.name, content}}).LoadAs<AudioClip>(sound.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), sound.channels);
    EXPECT_EQ(clip->Frequency(), sound.frequency);
    // Samples counts frames and not single values: 11025 for the stereo wave file, which decodes
    // to 22050 floats.
    EXPECT_EQ(clip->Samples(), sound.frames);
    EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(sound.frames) / static_cast<float>(sound.frequency));
    EXPECT_EQ(AsText(clip->EncodedBytes()), content) << "kept as it came";

    const std::unique_ptr<AudioDecoder> decoder = clip->NewDecoder();
    const std::vector<float> samples = Decode(*decoder);
    EXPECT_EQ(samples.size(), sound.frames * sound.channels);
    EXPECT_EQ(decoder->Position(), sound.frames);
    // A tone of half strength; the lossy formats come close.
    EXPECT_NEAR(Loudness(samples), 0.5 / std::numbers::sqrt2, 0.02);
}

// Test names allow no dot, so the extension loses its first character: click.wav runs as wav.
INSTANTIATE_TEST_SUITE_P(Sounds, EachFormat, testing::Values(kWave, kOgg, kMp3),
                         [](const auto& test) { return Path(test.param.name).extension().string().substr(1); });

TEST_F(Sounds, AWaveDecodesToTheSamplesThatWereWrittenAndSeeks) {
    std::vector<float> written;
    written.reserve(2000);
    // Multiples of 1/256 fit 16-bit samples exactly, -100/256 being -12800/32768, so the
    // comparison below can ask for equality.
    for (int i = 0; i < 2 * 1000; ++i) written.push_back(static_cast<float>(i % 200 - 100) / 256);
    auto* clip =
        Pack({{"steps.wav", Write({"steps.wav", kWave.format, 2, 8000, 1000}, written)}}).LoadAs<AudioClip>("steps");
    ASSERT_NE(clip, nullptr);
    const std::unique_ptr<AudioDecoder> decoder = clip->NewDecoder();

    // Seven floats hold three whole frames.
    EXPECT_EQ(Decode(*decoder, 7), written);
    std::array<float, 2> frame{};
    EXPECT_EQ(decoder->Read(frame), 0u);
    // Seek counts frames and also works after the end was reached; frame 5 of a stereo sound
    // begins at float 10. The clip has 1000 frames, so 1001 lies past its end.
    decoder->Seek(5);
    EXPECT_EQ(decoder->Read(frame), 1u);
    EXPECT_THAT(frame, ElementsAre(written[10], written[11]));
    EXPECT_THROW(decoder->Seek(1001), Error);
    EXPECT_THROW(decoder->Seek(-1), Error);
}

TEST_F(Sounds, ADecoderPlaysOnAfterItsClipAndBundleAreGone) {
    Bundle& bundle = Pack({{"theme.ogg", Write(kOgg)}});
    const std::unique_ptr<AudioDecoder> decoder = bundle.LoadAs<AudioClip>("theme")->NewDecoder();
    // Clip and bundle go before the first block is read, so the decoder has to keep what it needs
    // alive by itself.
    bundle.Unload(true);
    Step();
    EXPECT_EQ(Decode(*decoder).size(), kOgg.frames);
}

TEST_F(Sounds, ASoundLoadsAcrossFramesWithItsHeaderReadOnAWorker) {
    const Bundle::Request request = Pack({{"voice.mp3", Write(kMp3)}}).LoadAsync("voice.mp3");
    ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
    auto* clip = dynamic_cast<AudioClip*>(request.Result());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), kMp3.frames);
}

TEST_F(Sounds, BrokenBytesFailNamingTheSoundAndTheReason) {
    const std::string wave = Write(kWave);
    const std::string ogg = Write(kOgg);
    // The first two do not begin like a known format. The others do and break off later: 30 bytes
    // of the wave file end inside its format chunk, which runs to byte 36.
    const std::map<std::string, std::string> broken{
        {"noise.wav", "not a sound at all"}, {"flac.ogg", "fLaC and what follows"},    {"cut.wav", wave.substr(0, 30)},
        {"cut.ogg", ogg.substr(0, 60)},      {"tag.mp3", "ID3 with nothing after it"},
    };
    // Packing does not look at the content; the error comes from loading the entry.
    Bundle& bundle = Pack({broken.begin(), broken.end()});
    for (const auto& [name, reason] : std::map<std::string, std::string>{{"noise.wav", "not a WAV, Ogg or MP3 file"},
                                                                         {"flac.ogg", "not a WAV, Ogg or MP3 file"},
                                                                         {"cut.wav", "damaged"},
                                                                         {"cut.ogg", "damaged"},
                                                                         {"tag.mp3", "damaged"}}) {
        EXPECT_THAT([&] { bundle.Load(name); }, ThrowsMessage<Error>(AllOf(HasSubstr(name), HasSubstr(reason))));
    }
}

} // namespace
} // namespace tarsk::test
