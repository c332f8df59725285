#pragma once

#include "engine/application/Application.h"
#include "engine/scene/Template.h"
#include "tests/support/engine/TempFolder.h"

#include <gmock/gmock.h>

namespace tarsk::engine {

void PrintTo(const Color& color, std::ostream* out);

} // namespace tarsk::engine

namespace tarsk::test {

using namespace testing;

/// Each channel within about three steps of a byte; alpha is not compared.
Matcher<engine::Color> Looks(engine::Color expected, float tolerance = 0.012f);
Matcher<engine::Vector3> Near(engine::Vector3 expected, float tolerance = 1e-3f);

inline constexpr engine::Color kRed{1, 0, 0, 1};
inline constexpr engine::Color kGreen{0, 1, 0, 1};
inline constexpr engine::Color kBlue{0, 0, 1, 1};

/// A PNG file of one colour.
std::string SolidPng(int width, int height, engine::Color color);

/// A headless application with fixed steps. A test fails when an error is logged that it has not taken.
/// Screen points are pixels from the lower left.
class EngineTest : public Test {
protected:
    EngineTest();

    /// Starts the application, on an empty package unless the test has made one.
    void SetUp() override { Start(); }
    void TearDown() override;

    void Start();
    /// The ordinary quit. The data folder stays, for another `Start`.
    void Quit() { application.reset(); }

    void Step(int frames = 1);
    void StepSeconds(double seconds) { Step(engine::RoundToInt(seconds * 30)); }
    /// Steps until another thread or a server has brought something about. False after half a minute of real time.
    /// The clocks still advance by a thirtieth of a second with every frame, which takes a few milliseconds.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition);

    /// Gives the bytes of a file a path, by which templates and other assets can refer to it.
    engine::Asset& AddAsset(const std::string& path, std::string_view content);
    /// Instantiates a template.
    engine::SceneObject& Make(std::string_view json, engine::Transform* parent = nullptr);

    /// Each posts its events and steps until they have been seen.
    void Finger(engine::Touch::Phase phase, engine::Vector2 point);
    void Tap(engine::Vector2 point);
    /// Without `lift` the finger stays down.
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames = 6, bool lift = true);
    void Press(engine::Key key);
    void Type(const std::string& text);

    engine::Color Pixel(int x, int y);

    /// The messages so far, of all types.
    const std::vector<std::string>& Logged() const { return logged_; }
    /// The errors and exceptions since the last call.
    std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }

    TempFolder folder;
    engine::Application::Options options;
    std::optional<engine::Application> application;

private:
    std::map<std::string, engine::Handle<engine::Asset>, std::less<>> assets_;
    std::vector<std::string> logged_;
    std::vector<std::string> errors_;
};

} // namespace tarsk::test
