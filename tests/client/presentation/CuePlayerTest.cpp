/*
 * Sends animation events to a sound player and asks the music service whether the named cue is
 * playing. An empty name and switched-off sounds must stay silent; the same event plays once
 * sounds are on.
 */
#include "client/presentation/scene/ObjectAttacher.h"
#include "tests/client/presentation/PresentationTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

class CuePlayer : public PresentationTest {
protected:
    void SetUp() override {
        // The sound file has to exist before Boot, so the content part of the setup runs alone and
        // Boot follows the file.
        ContentTest::SetUp();
        Put("common/Audios/sfx/click.wav", Tone(0.5, 0.8f));
        Boot();
        player = Make(R"({"components": [{"type": "AudioSourceEventPlayer"}]})").GetComponent<AudioSourceEventPlayer>();
    }

    AudioSourceEventPlayer* player = nullptr;
};

TEST_F(CuePlayer, AnEventNamesACueThatPlaysOnItsOwnSourceWhileSoundsAreOn) {
    ASSERT_TRUE(player->audioSource) << "made as it woke";
    EXPECT_FALSE(player->audioSource->Loop());
    player->Owner().SendMessage("Play", "");
    Settle();
    EXPECT_FALSE(music->IsPlayingSound("sfx/click.wav")) << "no name";

    music->SetSoundEnabled(false);
    player->Owner().SendMessage("PlayForward", "click");
    Settle();
    Step(2);
    EXPECT_FALSE(music->IsPlayingSound("sfx/click.wav")) << "sounds off";

    // Only the switch differs from the silent case above.
    music->SetSoundEnabled(true);
    player->Owner().SendMessage("PlayForward", "click");
    Settle();
    Step(2);
    EXPECT_TRUE(music->IsPlayingSound("sfx/click.wav"));
    EXPECT_TRUE(player->audioSource->IsPlaying());
}

} // namespace
} // namespace tarsk::test
