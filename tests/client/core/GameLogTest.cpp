/*
 * Checks the file that a run logs to: its folder and name, the layout of its entries, and the two
 * cases in which nothing is written. Each test makes a boot object, logs through the client's or
 * the engine's front and then inspects the folder under the data path or the boot object itself.
 */
#include "client/core/Debugger.h"
#include "engine/base/Files.h"
#include "tests/client/core/CoreTest.h"

#include <ctime>
#include <fstream>

namespace tarsk::test {
namespace {

class GameLog : public CoreTest {
protected:
    engine::Path LogFolder() const { return options.data / "files" / "log"; }

    /// The name that a run started at `when` gives its file, spelled out independently of the client.
    static std::string NameAt(std::time_t when) {
        char name[64];
        std::strftime(name, sizeof name, "log_%Y%m%d_%H%M%S.tqk", std::localtime(&when));
        return name;
    }
};

TEST_F(GameLog, OneFileARunNamedByItsStartWithEveryMessageFollowedByAnEmptyLine) {
    // The name has a resolution of one second, so the clock is read on both sides of the start. If
    // the second turns over in between, either name may be the right one.
    const std::time_t before = std::time(nullptr);
    GameManager& boot = MakeBootObject();
    const std::time_t after = std::time(nullptr);
    ASSERT_TRUE(boot.LogSavePath());
    const engine::Path path = *boot.LogSavePath();
    EXPECT_EQ(path.parent_path(), LogFolder());
    EXPECT_THAT(path.filename().string(), AnyOf(NameAt(before), NameAt(after)));

    Debugger::Log("first");
    engine::Log::Warning("second");
    // The first-run pack writes to the same file; this package has none of its panel.
    boot.checkUpdateZip();
    Step();
    TakeErrors();
    const std::string content = engine::ReadTextFile(path);
    // The client's line carries a time stamp and the engine's warning does not, while both end in
    // two newlines.
    EXPECT_TRUE(std::regex_search(
        content, std::regex(R"(^Log: \d{4}-\d\d-\d\d \d\d:\d\d:\d\d log first\n\nWarning: second\n\n)")))
        << content;
    EXPECT_EQ(engine::FilesUnder(LogFolder()).size(), 1u);
    EXPECT_THAT(Lines(), Contains("game log path:" + path.string()));
}

TEST_F(GameLog, ADistributionBuildWritesNone) {
    GameManager& boot = MakeBootObject(R"("isDistVer": true)");
    boot.checkUpdateZip();
    TakeErrors();
    engine::Log::Info("anything");
    EXPECT_FALSE(boot.LogSavePath());
    EXPECT_FALSE(std::filesystem::exists(LogFolder()));
}

TEST_F(GameLog, AFileThatCannotBeWrittenLeavesTheGameRunning) {
    std::filesystem::create_directories(options.data / "files");
    // A plain file now holds the folder's name, so the log folder cannot be created.
    std::ofstream(LogFolder()) << "a file where the folder should be";
    GameManager& boot = MakeBootObject();
    engine::Log::Info("lost");
    engine::Log::Info("lost too");
    Step();
    // The path is still given although nothing could be written, so having one does not prove that
    // a file exists.
    EXPECT_TRUE(boot.LogSavePath());
    EXPECT_TRUE(boot.Owner().IsActiveInHierarchy());
}

} // namespace
} // namespace tarsk::test
