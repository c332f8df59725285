/*
 * Checks how many particles a system has and where they are drawn, by running time forward and
 * then counting them or reading pixels. Time advances either with the frames or, once autoSimulate
 * is off, through calls to Simulate.
 */
#include "engine/render/RenderTypes.h"
#include "tests/support/engine/EngineTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

/// One world unit is one pixel, and the origin is the middle of the screen.
class Particles : public EngineTest {
protected:
    // Adds a camera on black and a system that shoots straight up, since a spread of 0 leaves no
    // randomness in the direction. Equal start and end colours keep a particle red at any age. The
    // fields follow a comma, so they must not be empty. The camera's text does not pass through
    // fmt, hence its single braces.
    ParticleSystem& Fountain(std::string_view fields) {
        Make(R"({"position": [0, 0, -10], "components": [
                   {"type": "Camera", "orthographicSize": 100, "backgroundColor": "#000000"}]})");
        return *Make(fmt::format(R"({{"components": [{{"type": "ParticleSystem", "startColor": "#ff0000",
                                      "endColor": "#ff0000", "spreadAngle": 0, {}}}]}})",
                                 fields))
                    .GetComponent<ParticleSystem>();
    }
};

TEST_F(Particles, TheyAreEmittedAtTheirRateAndLiveTheirLifetime) {
    ParticleSystem& system = Fountain(R"("emissionRate": 30, "startLifetime": 1, "startSpeed": 0)");
    StepSeconds(0.5);
    // 30 a second for half a second makes 15. The tolerance of one allows for a birth or death
    // that falls on the edge of a frame.
    EXPECT_NEAR(system.ParticleCount(), 15, 1);
    StepSeconds(1);
    EXPECT_NEAR(system.ParticleCount(), 30, 1) << "as many are born as die";
    system.Stop();
    StepSeconds(0.5);
    // Half a second after the stop, those born in the last half second before it are left: 30 *
    // 0.5 = 15.
    EXPECT_NEAR(system.ParticleCount(), 15, 1) << "stopped, the last ones live out their lives";
    // The last ones were born at the stop and live 1 second; 0.5 + 0.6 is just past that.
    StepSeconds(0.6);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(Particles, TheyAreDrawnWhereTheyFlyAndPushedByTheirForce) {
    // Equal minimum and maximum make the force exactly 20 for every particle.
    ParticleSystem& system = Fountain(R"("emissionRate": 10, "startLifetime": 10, "startSpeed": 40, "startSize": 16,
                                         "endSize": 1, "autoSimulate": false, "forceMin": [20, 0, 0],
                                         "forceMax": [20, 0, 0])");
    system.Simulate(1);
    Step();
    // The first flew for a second: up by its speed, and sideways by half the force's push.
    EXPECT_THAT(Pixel(110, 140), Looks(kRed));
    // After 1 second the oldest is at x = 20 / 2 = 10 and y = 40, which is pixel (110, 140).
    EXPECT_THAT(Pixel(100, 100), Looks(kRed)) << "the newest, at the origin";
    EXPECT_THAT(Pixel(140, 100), Looks(kBlack));
    EXPECT_THAT(Pixel(90, 140), Looks(kBlack)) << "the force pushes one way only";
}

TEST_F(Particles, ByHandTheyAdvanceOnlyWhenToldAndRestartUnlessAskedNotTo) {
    ParticleSystem& system = Fountain(R"("emissionRate": 10, "autoSimulate": false, "simulationSpeed": 2)");
    StepSeconds(1);
    EXPECT_EQ(system.ParticleCount(), 0);
    // 0.25 seconds at speed 2 count as 0.5, which at 10 a second makes 5 particles.
    system.Simulate(0.25f);
    EXPECT_EQ(system.ParticleCount(), 5) << "at twice the speed";
    // The last argument turns off the restart, so 5 more join the first 5. The call after this one
    // restarts by default and ends at 5, not 15.
    system.Simulate(0.25f, true, false);
    EXPECT_EQ(system.ParticleCount(), 10);
    system.Simulate(0.25f);
    EXPECT_EQ(system.ParticleCount(), 5);
}

TEST_F(Particles, WithoutEmissionNoneAreBorn) {
    ParticleSystem& system = Fountain(R"("emissionEnabled": false)");
    StepSeconds(1);
    EXPECT_EQ(system.ParticleCount(), 0);
    // A system that emits nothing still counts as playing.
    EXPECT_TRUE(system.IsPlaying());
}

} // namespace
} // namespace tarsk::test
