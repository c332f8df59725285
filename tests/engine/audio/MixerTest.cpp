/*
 * Plays generated tones through the mixer and measures what comes out. A typical test makes a
 * clip, gives it to a source or to the toolkit, steps the application and then reads the latest
 * output back as a strength that can be compared with the tone's own. The mixed sound follows the
 * stepped clock: thirty steps make one second, and the step counts and time windows in the tests
 * rest on that. A window must lie wholly inside the sound or the silence it measures.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Files.h"
#include "engine/scene/SceneObject.h"
#include "engine/toolkit/Toolkit.h"
#include "tests/support/engine/EngineTest.h"

#include <sndfile.h>

#include <cmath>
#include <numbers>

namespace tarsk::test {
namespace {

using namespace engine;

constexpr int kRate = 22050;

/// Sounds written by the library that reads them, played through the application's own mixer, whose output is read
/// back as the device would have received it.
class Mixing : public EngineTest {
protected:
    /// A mono tone of 441 Hz at the given strength.
    AudioClip& Tone(const std::string& name, double seconds, float strength) {
        const auto frames = static_cast<std::int64_t>(seconds * kRate);
        std::vector<float> samples;
        for (std::int64_t frame = 0; frame < frames; ++frame) {
            // At 22050 Hz a period is exactly 50 frames; the loop test's 2205 frames hold 44.1 of
            // them, so its seam falls inside a period.
            samples.push_back(strength * static_cast<float>(std::sin(2 * std::numbers::pi * 441 * frame / kRate)));
        }
        const Path path = folder / name;
        SF_INFO info{.samplerate = kRate, .channels = 1, .format = SF_FORMAT_WAV | SF_FORMAT_FLOAT};
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        sf_writef_float(file, samples.data(), frames);
        sf_close(file);
        auto* clip = dynamic_cast<AudioClip*>(&AddAsset(name, ReadTextFile(path)));
        if (!clip) throw Error("{} is no sound", name);
        return *clip;
    }

    AudioSource& Source() {
        return *Make(R"({"name": "speaker", "components": [{"type": "AudioSource"}]})").GetComponent<AudioSource>();
    }

    /// The strength of the mixer's left channel over the latest `seconds`, as the peak of a sine.
    static double Strength(double seconds) {
        std::vector<float> mixed(2 * static_cast<std::size_t>(seconds * Mixer::kRate));
        Mixer::Current().LatestOutput(mixed);
        double sum = 0;
        for (std::size_t i = 0; i < mixed.size(); i += 2) sum += mixed[i] * mixed[i];
        // A sine's mean square is half its squared peak: 0.5 gives 0.125, doubled 0.25, and the
        // root is 0.5 again. Only left samples were summed, hence the division by half the size.
        return std::sqrt(2 * sum / (static_cast<double>(mixed.size()) / 2));
    }
};

TEST_F(Mixing, HeadlessTheMixerMixesAsMuchSoundAsTheClockAdvances) {
    const std::int64_t before = Mixer::Current().FramesMixed();
    Step(30);
    EXPECT_NEAR(Mixer::Current().FramesMixed() - before, Mixer::kRate, 2);
    EXPECT_DOUBLE_EQ(Strength(0.5), 0) << "nothing plays";
}

TEST_F(Mixing, ACueSoundsForItsLengthAndThenFallsSilent) {
    AudioSource& source = Source();
    source.SetClip(&Tone("cue.wav", 0.5, 0.5f));
    source.Play();
    Step(6);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(Strength(0.15), 0.5, 0.02);
    EXPECT_NEAR(source.Time(), 0.2, 0.04);

    // Now 21 steps or 0.7 s have passed; the clip ended at 0.5 s, so the last 0.15 s hold nothing
    // of it.
    Step(15);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_LT(Strength(0.15), 1e-6);
}

TEST_F(Mixing, ALoopGoesOnPastTheEndOfItsClipUntilStopped) {
    AudioSource& source = Source();
    source.SetClip(&Tone("loop.wav", 0.1, 0.8f));
    source.SetLoop(true);
    source.Play();
    Step(30);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(Strength(0.5), 0.8, 0.03);
    EXPECT_LT(source.Time(), 0.1f);

    source.Stop();
    Step(15);
    EXPECT_LT(Strength(0.4), 1e-6);
}

TEST_F(Mixing, AFadeLowersTheVolumeInAStraightLineOverItsTime) {
    AudioSource& source = Source();
    source.SetClip(&Tone("music.wav", 3, 1));
    source.Play();
    Step(3);
    source.FadeVolume(0, 1);
    Step(15);
    EXPECT_NEAR(source.Volume(), 0.5, 0.04);
    EXPECT_NEAR(Strength(0.05), 0.5, 0.05);
    // 33 steps after the fade began are 1.1 s, just past its end, while the clip of 3 s still has
    // sound left.
    Step(18);
    EXPECT_FLOAT_EQ(source.Volume(), 0);
    EXPECT_LT(Strength(0.05), 1e-6);
    EXPECT_TRUE(source.IsPlaying()) << "a fade changes the volume only";
}

TEST_F(Mixing, PitchAndVolumeShapeTheOutputAndPauseHoldsIt) {
    AudioSource& source = Source();
    source.SetClip(&Tone("tone.wav", 2, 1));
    source.SetVolume(0.25f);
    source.SetPitch(2);
    source.Play();
    // 15 steps are half a second, in which double pitch covers one second of the clip.
    Step(15);
    EXPECT_NEAR(source.Time(), 1, 0.07) << "twice as fast";
    EXPECT_NEAR(Strength(0.2), 0.25, 0.02);

    // The latest output of the source holds its last samples after the volume.
    std::vector<float> latest(256);
    source.GetOutputData(latest, 0);
    float peak = 0;
    for (const float sample : latest) peak = std::max(peak, std::abs(sample));
    EXPECT_NEAR(peak, 0.25, 0.01);

    source.Pause();
    const float at = source.Time();
    Step(10);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), at);
    EXPECT_LT(Strength(0.2), 1e-6);
    source.UnPause();
    Step(3);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(source.Time(), at);
}

TEST_F(Mixing, TheToolkitsOneShotPlayerFollowsItsVolumeSwitch) {
    AudioClip& click = Tone("click.wav", 1, 0.6f);
    toolkit::Toolkit& toolkit = toolkit::Toolkit::Current();
    toolkit.soundVolume = 0;
    toolkit.PlayOneShot(&click);
    Step(6);
    EXPECT_LT(Strength(0.1), 1e-6);

    toolkit.soundVolume = 1;
    toolkit.PlayOneShot(&click);
    // A null clip adds nothing. The muted click lasts a second and would still overlap this one,
    // so a strength of 0.6 also shows that it stays silent.
    toolkit.PlayOneShot(nullptr);
    Step(6);
    EXPECT_NEAR(Strength(0.1), 0.6, 0.02);
    Step(30);
    EXPECT_LT(Strength(0.1), 1e-6) << "played once";
}

TEST_F(Mixing, ADestroyedSourceFallsSilent) {
    AudioSource& source = Source();
    source.SetClip(&Tone("long.wav", 3, 0.5f));
    source.Play();
    Step(3);
    // The clip would run for 3 s, so the silence comes from the destruction and not from its end.
    source.Owner().Destroy();
    Step(10);
    EXPECT_LT(Strength(0.2), 1e-6);
}

} // namespace
} // namespace tarsk::test
