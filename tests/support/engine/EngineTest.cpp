/*
 * Drives a whole application from a test: input is posted, frames are stepped by hand so that it
 * is seen, and results are read back from the screen or the log. `Start` subscribes to the log,
 * and whatever is neither plain nor a warning gathers in a list that `TearDown` expects to be
 * empty. Assets that a test adds are kept by path, where the references of later ones are looked
 * up.
 */
#include "tests/support/engine/EngineTest.h"

namespace tarsk::engine {

void PrintTo(const Color& color, std::ostream* out) {
    *out << fmt::format("({:.3}, {:.3}, {:.3}, {:.3})", color.r, color.g, color.b, color.a);
}

} // namespace tarsk::engine

namespace tarsk::test {

using namespace engine;

namespace {

MATCHER_P2(IsWithin, expected, tolerance, fmt::format("is near ({}, {}, {})", expected.x, expected.y, expected.z)) {
    *result_listener << fmt::format("({}, {}, {})", arg.x, arg.y, arg.z);
    // The tolerance holds for each axis by itself and includes its bound.
    return glm::all(glm::lessThanEqual(glm::abs(arg - expected), Vector3(tolerance)));
}

} // namespace

Matcher<Vector3> Near(Vector3 expected, float tolerance) {
    return IsWithin(expected, tolerance);
}

Matcher<Color> Looks(Color expected, float tolerance) {
    return ResultOf([](Color color) { return Vector3(color.ToVector()); }, Near(expected.ToVector(), tolerance));
}

std::string SolidPng(int width, int height, Color color) {
    Image image(width, height);
    // Row by row: in an image 4 wide, `i` = 6 is the pixel at x = 2, y = 1.
    for (int i = 0; i < width * height; ++i) image.Set(i % width, i / width, color);
    return ToText(image.EncodePng(Image::Channels::Rgba));
}

EngineTest::EngineTest()
    : options{.package = folder / "package",
              .data = folder / "data",
              .width = 200,
              .height = 200,
              .headless = true,
              .fixedStep = true,
              .printLog = std::getenv("TARSK_TEST_LOG") != nullptr} {}

void EngineTest::Start() {
    std::filesystem::create_directories(options.package);
    application.emplace(options);
    // What is logged while the application is being built comes before this handler, so neither
    // list holds it.
    Log::Current().received += [this](const std::string& message, LogType type) {
        logged_.push_back(message);
        if (type != LogType::Log && type != LogType::Warning) errors_.push_back(message);
    };
}

void EngineTest::TearDown() {
    // Quitting comes first, so that errors logged during the shutdown fail the test too.
    Quit();
    EXPECT_THAT(TakeErrors(), IsEmpty()) << "Set TARSK_TEST_LOG=1 to see the whole log.";
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) application->Step();
}

bool EngineTest::StepUntil(const std::function<bool()>& condition) {
    using std::chrono::steady_clock;
    // The condition is asked before the first frame, so one that already holds costs no step.
    for (const auto limit = steady_clock::now() + std::chrono::seconds(30); !condition(); Step()) {
        if (steady_clock::now() > limit) return false;
        WebClient::Current().WorkUntil(steady_clock::now() + std::chrono::milliseconds(5));
    }
    return true;
}

Asset& EngineTest::AddAsset(const std::string& path, std::string_view content) {
    const Handle<Asset> asset = AssetKind::For(path)(AsBytes(content))([&](std::string_view reference) -> Object& {
        return ResolveReference(reference, [&](std::string_view other) -> Asset* {
            const auto found = assets_.find(other);
            return found == assets_.end() ? nullptr : found->second;
        });
    });
    // Stored only once its references are resolved: an asset that names its own path finds the
    // earlier one there, or none.
    return *(assets_[path] = asset);
}

SceneObject& EngineTest::Make(std::string_view json, Transform* parent) {
    // Each call replaces the asset of this one path, so a later reference to it finds the newest
    // template.
    return static_cast<Template&>(AddAsset("made.prefab", json)).Instantiate(parent);
}

void EngineTest::Finger(Touch::Phase phase, Vector2 point) {
    Input::Current().Post(Input::FingerEvent{0, phase, point});
    Step();
}

void EngineTest::Tap(Vector2 point) {
    Finger(Touch::Phase::Began, point);
    Finger(Touch::Phase::Ended, point);
}

void EngineTest::Drag(Vector2 from, Vector2 to, int frames, bool lift) {
    Finger(Touch::Phase::Began, from);
    // From (0, 0) to (60, 0) in 6 frames the moves go to 10, 20 and so on up to 60, so the finger
    // is lifted where the last move left it.
    for (int i = 1; i <= frames; ++i) Finger(Touch::Phase::Moved, Lerp(from, to, static_cast<float>(i) / frames));
    if (lift) Finger(Touch::Phase::Ended, to);
}

void EngineTest::Press(engine::Key key) {
    Input::Current().Post(Input::KeyEvent{key, true});
    Input::Current().Post(Input::KeyEvent{key, false});
    Step(2);
}

void EngineTest::Type(const std::string& text) {
    Input::Current().Post(text);
    Step();
}

Color EngineTest::Pixel(int x, int y) {
    return Graphics::Current().Screen().Read({x, y, 1, 1}).At(0, 0);
}

} // namespace tarsk::test
