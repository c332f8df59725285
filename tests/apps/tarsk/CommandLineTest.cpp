#include "engine/render/Image.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/Program.h"

namespace tarsk::test {
namespace {

using namespace engine;

/// The base game, packed once for all the tests here.
class Tarsk : public Test {
protected:
    static void SetUpTestSuite() {
        out_ = new TempFolder;
        const ProgramRun pack = RunProgram("tarsk-pack", {SourceFolder() / "games/base", "--out", out_->Root()});
        ASSERT_EQ(pack.exitStatus, 0) << pack.output;
    }
    static void TearDownTestSuite() { delete std::exchange(out_, nullptr); }

    static std::string Package() { return *out_ / "package"; }
    ProgramRun Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--package", Package(), "--data", folder / "data"});
        return RunProgram("tarsk", arguments);
    }

    TempFolder folder;

private:
    static inline TempFolder* out_ = nullptr;
};

TEST_F(Tarsk, DrawsTheFirstSceneOfAPackedGameHeadless) {
    const std::string screenshot = folder / "last.png";
    // Past the account screens' first request, which no service answers here, and its busy indicator.
    const ProgramRun run = Run({"--headless", "--frames", "30", "--size", "375x667", "--screenshot", screenshot});
    ASSERT_EQ(run.exitStatus, 0) << run.output;

    // The emblem of games/base sits 40 pixels above the middle, on the camera's dark blue. Rows count from the bottom.
    const Image image = Image::Decode(ReadFile(screenshot));
    ASSERT_EQ(image.Width(), 375);
    ASSERT_EQ(image.Height(), 667);
    EXPECT_THAT(image.At(5, 5), Looks({14 / 255.f, 22 / 255.f, 38 / 255.f, 1}));
    const Color middle = image.At(187, 333 + 40);
    EXPECT_GT(middle.b, 0.2f) << "the emblem's disc";
    EXPECT_TRUE(std::filesystem::is_directory(folder / "data/files"));
}

TEST_F(Tarsk, RefusesBadUsageWithExitStatusTwoAndSaysWhy) {
    const std::string badInput =
        folder.Write("input.jsonl", "{\"frame\": 1, \"tap\": [1, 2]}\n{\"frame\": 2, \"fly\": 1}\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
    };
    const std::vector<Case> cases = {
        {{"--wings"}, "--wings"},
        {{"--size", "wide"}, "\"wide\" is not a size"},
        {{"--frames", "-4"}, "--frames"},
        {{"--input", folder / "absent.jsonl"}, "absent.jsonl"},
        {{"--input", badInput}, "input.jsonl:2"},
    };
    for (const Case& bad : cases) {
        const ProgramRun run = Run(bad.arguments);
        EXPECT_EQ(run.exitStatus, 2) << bad.said;
        EXPECT_THAT(run.output, HasSubstr(bad.said));
    }

    const ProgramRun noPackage = RunProgram("tarsk", {"--package", folder / "nowhere", "--data", folder / "data"});
    EXPECT_EQ(noPackage.exitStatus, 2);
    EXPECT_THAT(noPackage.output, HasSubstr("nowhere"));
}

TEST_F(Tarsk, ADamagedPackageIsAnErrorThatNamesTheFile) {
    const Path damaged = folder / "damaged";
    std::filesystem::copy(Package(), damaged, std::filesystem::copy_options::recursive);
    const Path resources = damaged / "resources.bundle";
    Bytes bytes = ReadFile(resources);
    bytes.resize(bytes.size() / 2);
    ReplaceFile(resources, bytes);

    const ProgramRun run = RunProgram("tarsk", {"--package", damaged, "--data", folder / "data", "--headless"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_THAT(run.output, HasSubstr("resources.bundle"));
}

} // namespace
} // namespace tarsk::test
