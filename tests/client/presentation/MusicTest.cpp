/*
 * Plays music, cues and voices through the audio manager over generated tones, and judges them by
 * the mixer's output, the manager's answers and the assets still held. Loads run in the
 * background, so a test requests a sound, calls Settle to let the loads end, then steps so that
 * the mixer has something to measure. Leaving Settle out between two calls is how tests make a
 * stop or a newer request overtake a load.
 */
#include "client/core/Util.h"
#include "engine/base/Preferences.h"
#include "engine/toolkit/Toolkit.h"
#include "tests/client/presentation/PresentationTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

class Music : public PresentationTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // Everything is put before Boot, which hands over the list of bundles. Tones differ in
        // strength, so a measured level also tells which one is heard.
        Put("common/Audios/music/theme.wav", Tone(0.2, 0.5f));
        Put("common/Audios/music/battle.wav", Tone(3, 0.25f));
        Put("common/Audios/sfx/click.wav", Tone(0.5, 0.8f));
        Put("common/Audios/voice/hello.wav", Tone(1, 0.3f));
        Put("common/Audios/sfx/broken.wav", "not a sound");
        Boot();
        cue = Make(R"({"name": "speaker", "components": [{"type": "AudioSource"}]})").GetComponent<AudioSource>();
    }

    bool Loaded(const std::string& path) { return manager->isLoadedAsset(path); }
    /// Unloads what nobody holds, and tells whether the path is still held.
    bool Held(const std::string& path) {
        // An asset without references stays loaded until this call, so Loaded alone would not show
        // that it was given back.
        manager->UnloadUnusedAssets();
        return Loaded(path);
    }

    AudioSource* cue = nullptr;
};

TEST_F(Music, ATrackLoopsOnTheBootObjectsSourceAndItsOwnNameDoesNothing) {
    music->PlayMusic("theme.wav");
    Settle();
    // Thirty steps are one second, five times the clip's length, so without a loop the half second
    // measured below would be silent.
    Step(30);
    EXPECT_TRUE(music->IsPlayingMusic("theme.wav"));
    EXPECT_FALSE(music->IsPlayingMusic("battle.wav"));
    EXPECT_NEAR(Strength(0.5), 0.5, 0.03) << "a clip of a fifth of a second goes on looping";

    // Stopping the source directly leaves the manager's current name in place, and that name makes
    // the next request do nothing.
    musicSource->Stop();
    music->PlayMusic("theme.wav");
    Step(5);
    EXPECT_FALSE(music->IsPlaying()) << "the current name, even when stopped";

    music->PlayMusic("battle.wav");
    Settle();
    Step(2);
    EXPECT_TRUE(music->IsPlayingMusic("battle.wav"));
    EXPECT_FALSE(Held("common/audios/music/theme.wav")) << "the old track is given back";
    EXPECT_TRUE(Held("common/audios/music/battle.wav"));

    EXPECT_FLOAT_EQ(music->SetVolume(1, 2), 1) << "already there";
    // SetVolume returns the volume from before the call, and its second argument is the length of
    // the fade in seconds. Fifteen steps later, half of that second has passed.
    EXPECT_FLOAT_EQ(music->SetVolume(0, 1), 1) << "the old volume";
    Step(15);
    EXPECT_NEAR(music->GetVolume(), 0.5, 0.05) << "half way through the fade";
}

TEST_F(Music, TheMusicSwitchStopsTheTrackAndAFollowingPlayStartsItAgain) {
    music->PlayMusic("theme.wav");
    Settle();
    // Setting the switch stops the track even when it is set to on, and forgets its name, or the
    // same request below would be ignored.
    music->SetMusicEnabled(true);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(Preferences::Current().GetInt("tarsk_music", -1), 1);
    music->PlayMusic("theme.wav");
    Settle();
    Step();
    EXPECT_TRUE(music->IsPlayingMusic("theme.wav"));

    music->SetMusicEnabled(false);
    EXPECT_FALSE(music->MusicEnabled());
    music->PlayMusic("battle.wav");
    Step(10);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(Held("common/audios/music/theme.wav"));
}

TEST_F(Music, ATrackWhoseLoadEndsAfterAStopOrANewerRequestPlaysNothingAndIsGivenBack) {
    music->PlayMusic("theme.wav");
    // The stop comes before the load can end, so the finished load has to notice that it is no
    // longer wanted and release its clip.
    music->StopMusic();
    Settle();
    Step(3);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(Held("common/audios/music/theme.wav"));

    music->PlayMusic("battle.wav");
    // Only the latest request may play, whichever of the two loads ends first.
    music->PlayMusic("theme.wav");
    Settle();
    Step(3);
    EXPECT_TRUE(music->IsPlayingMusic("theme.wav")) << "the newer one";
    EXPECT_FALSE(Held("common/audios/music/battle.wav"));

    music->PlayMusic("battle.wav");
    music->SetMusicEnabled(false);
    Settle();
    Step(3);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(Held("common/audios/music/battle.wav"));
}

TEST_F(Music, ACueCallsBackWithItsLengthAndHoldsOneReferenceForItsName) {
    std::vector<float> lengths;
    const CallbackFloat heard([&](float length) { lengths.push_back(length); });
    music->PlaySound(cue, "sfx/click.wav", heard);
    music->PlaySound(cue, "sfx/click.wav", heard);
    Settle();
    Step(3);
    // Both requests call back, yet they share one reference, so a single StopSound is enough to
    // free the clip.
    EXPECT_THAT(lengths, ElementsAre(FloatEq(0.5f), FloatEq(0.5f)));
    EXPECT_TRUE(music->IsPlayingSound("sfx/click.wav"));
    // The second play replaces the first on the same source: the level is 0.8 and not the sum of
    // two.
    EXPECT_NEAR(Strength(0.05), 0.8, 0.03);
    music->StopSound();
    EXPECT_FALSE(Held("common/audios/sfx/click.wav")) << "one reference was left, and the stop gave it back";
    music->StopSound();
    EXPECT_FALSE(music->IsPlayingSound("sfx/click.wav"));

    // Two kinds of failure, a bundle that holds no sound and a path that was never put, both
    // report a length of 0.
    music->PlaySound(nullptr, "sfx/broken.wav", heard);
    music->PlaySound(cue, "sfx/none.wav", heard);
    Settle();
    EXPECT_THAT(lengths, ElementsAre(_, _, 0, 0)) << "a cue that does not load hears 0";
    TakeErrors();
}

TEST_F(Music, WithSoundOffNoCuePlaysOrCallsBackAndTheToolkitIsSilent) {
    int calls = 0;
    const CallbackFloat heard([&](float) { ++calls; });
    music->PlaySound(nullptr, "sfx/click.wav", heard);
    // The switch goes off while the clip is loading. That request still calls back, but later ones
    // are dropped before they load.
    music->SetSoundEnabled(false);
    Settle();
    EXPECT_EQ(calls, 1) << "the load that ended after the switch went off calls back all the same";
    music->PlaySound(nullptr, "sfx/click.wav", heard);
    Settle();
    Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(toolkit::Toolkit::Current().soundVolume, 0);
    EXPECT_LT(Strength(0.1), 1e-6);

    Preferences::Current().SetInt(Util::GetAppKey("sound"), 2);
    EXPECT_FALSE(music->SoundEnabled()) << "only 1 is on";
    Preferences::Current().DeleteKey(Util::GetAppKey("sound"));
    // Init applies the stored switch again, which brings the toolkit's volume back from 0 to 1.
    music->Init();
    EXPECT_TRUE(music->SoundEnabled()) << "no value is on";
    EXPECT_FLOAT_EQ(toolkit::Toolkit::Current().soundVolume, 1);
    music->PlaySound(nullptr, "sfx/click.wav", heard);
    Settle();
    Step(2);
    EXPECT_NEAR(Strength(0.05), 0.8, 0.03) << "through the toolkit's player";
}

TEST_F(Music, AVoiceLoadsOnceUnderItsKey) {
    music->AddVoice("hello", "voice/hello.wav");
    // No Settle is needed, as AddVoice has the clip ready when it returns.
    AudioClip* clip = music->GetVoice("hello");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 1);
    // The key is taken, so the first clip stays and this path, which was never put, is not used.
    music->AddVoice("hello", "voice/other.wav");
    EXPECT_EQ(music->GetVoice("hello"), clip);
    music->AddVoice("none", "");
    EXPECT_EQ(music->GetVoice("none"), nullptr);
    music->Clear();
    EXPECT_EQ(music->GetVoice("hello"), nullptr);
}

} // namespace
} // namespace tarsk::test
