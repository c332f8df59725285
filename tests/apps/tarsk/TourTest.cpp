#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/Program.h"
#include "tests/support/engine/SigningKey.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace tarsk::test {
namespace {

using namespace engine;

/// One thing the player does, at a frame of the client's run: the input line's actions (none for a step that only
/// waits), a part of the log line that must follow it, and the name of the screen it leads to, which is saved as the
/// frame before the next step.
struct Step {
    int frame;
    std::string input;
    std::string awaited;
    std::string screen;
};

/// One start of the client, until it quits by itself or after `frames`.
struct Visit {
    std::string name;
    int frames;
    std::vector<Step> steps;
};

std::string Tap(int x, int y) {
    return fmt::format(R"("tap": [{}, {}])", x, y);
}

// The sample's buttons on a 750 by 1334 screen, in pixels from the top left.
const std::string kReward = Tap(375, 537), kStage = Tap(231, 647), kMap = Tap(519, 647), kWidgets = Tap(231, 751),
                  kContent = Tap(519, 751), kConnect = Tap(231, 855), kAccount = Tap(519, 855),
                  kSettings = Tap(231, 959), kTips = Tap(519, 959), kLeave = Tap(375, 1087);
const std::string kUpdate = Tap(375, 767), kDownload = Tap(375, 1047), kContentBack = Tap(375, 1207),
                  kTools = Tap(647, 57);
const std::string kGuest = Tap(375, 498), kAccountClose = Tap(375, 969);
const std::string kStageBack = Tap(85, 67);
const std::string kMapPause = Tap(285, 1278), kMapResume = Tap(375, 777), kMapOldFilm = Tap(459, 1278);
const std::string kPagesTab = Tap(291, 168), kBarsTab = Tap(459, 168), kStripTab = Tap(630, 168);
// The account screens' confirmation, the announcement's box and the question before the game quits.
const std::string kConfirmGuest = Tap(510, 789), kAnnouncementOk = Tap(375, 807), kQuitOk = Tap(510, 807);
const std::string kBack = R"("key": "back")";

/// The whole sample as a player meets it, in two starts of the client over one data folder. Network steps get a few
/// seconds of frames: the client's clock is fixed, but the servers answer in real time.
const std::vector<Visit> kTour = {
    {"first-run",
     1700,
     {
         // The splash shows its logo for half a second and then the health notice, while the pack comes.
         {1, "", "GameManager.Awake", "splash"},
         {8, "", "[DOWNLOAD] begin download url: http://127.0.0.1:", "health-notice"},
         {24, "", "[UNZIP] succeed", ""},
         {170, "", "LUA: the game server says hello to Ann at level 3", "home"},
         {180, kContent, "CallLua DeliveryPanel.OnInit", "content"},
         {220, kUpdate, "UpdateManager HotUpdate finished!", ""},
         {225, "", "GameManager.InitLua GameManager.OnReload", "content-updated"},
         {380, kDownload, "LUA: downloaded common/audios/voice/greeting.wav", "content-downloaded"},
         {480, kTools, "CallLua TestDownload.OnInit", "download-tools"},
         {520, kBack, "CallLua TestDownload.Destroy", ""},
         {550, kContentBack, "CallLua DeliveryPanel.Destroy", ""},
         {580, kAccount, "CallLua AccountPanel.OnInit", "account"},
         {620, kGuest, "LoginPlatformType ====================1", "guest-login"},
         {660, kConfirmGuest, "SDKManager.requestLoginInUserName, type:1 userName:Guest", "announcement"},
         {820, kAnnouncementOk, "HideCallback 1", "signed-in"},
         {860, kAccountClose, "CallLua AccountPanel.Destroy", ""},
         {890, kStage, "CallLua StagePanel.OnInit", "stage"},
         {960, kStageBack, "CallLua StagePanel.Destroy", ""},
         {990, kMap, "CallLua MapPanel.OnInit", "map"},
         {1050, kMapPause, "LUA: animation event opened from MapPause", "map-paused"},
         {1090, kMapResume, "", ""},
         {1110, kMapOldFilm, "", "map-old-film"},
         {1150, kBack, "CallLua MapPanel.Destroy", ""},
         {1180, kWidgets, "LoopScrollView Init list count:1000", "widgets"},
         {1230, kPagesTab, "", "widgets-pages"},
         {1260, kBarsTab, "", "widgets-bars"},
         {1290, kStripTab, "", "widgets-strip"},
         {1320, kBack, "CallLua WidgetsPanel.Destroy", ""},
         {1350, kConnect, "CallLua ProvidersPanel.OnInit", "connect"},
         {1390, kBack, "CallLua ProvidersPanel.Destroy", ""},
         {1420, kReward, "CallLua RewardPanel.OnInit", "reward"},
         {1460, kBack, "CallLua RewardPanel.Destroy", ""},
         {1490, kSettings, "CallLua DialogPanel.OnInit", "settings"},
         {1530, kBack, "CallLua DialogPanel.Destroy", ""},
         {1560, kTips, "", "tips"},
         {1575, kLeave, "", "leave"},
         {1610, kBack, "HideCallback 0", ""},
         {1620, R"("pause": true)", "OnApplicationPause True", ""},
         {1630, R"("pause": false)", "OnApplicationPause False", ""},
         {1640, R"("reachability": "mobile")", "OnNetStatusChanged MobileData", ""},
         {1660, R"("reachability": "wifi")", "OnNetStatusChanged Wifi", "home-again"},
         {1699, "", "OnApplicationQuit", ""},
     }},
    {"restart",
     600,
     {
         {1, "", "GameManager.InitLua GameManager.OnInitOK", ""},
         {40, "", "LoginPlatformType ====================1", "automatic-login"},
         {80, kConfirmGuest, "SDKManager.requestLoginInUserName, type:1 userName:Guest", "welcome-back"},
         {240, kAnnouncementOk, "HideCallback 1", ""},
         {280, kContent, "CallLua DeliveryPanel.OnInit", "content-kept"},
         {320, kContentBack, "CallLua DeliveryPanel.Destroy", ""},
         {350, kBack, "", "quit"},
         {390, kQuitOk, "HideCallback 1", ""},
         {391, "", "OnApplicationQuit", ""},
     }},
};

/// What the client or the services wrote as a warning or an error, and whatever a sanitizer or a script's failure
/// printed. A good tour writes none of it: no step takes a wrong turn, and every server answers.
std::vector<std::string> Complaints(const std::string& output) {
    std::vector<std::string> found;
    for (const std::string& line : Split(output, '\n')) {
        if (line.starts_with("Warning:") || line.starts_with("Error:") || Contains(line, "runtime error") ||
            Contains(line, "Sanitizer") || Contains(line, "stack traceback")) {
            found.push_back(line);
        }
    }
    return found;
}

/// The sample played through by the real programs against `tarsk-services` on free loopback ports. The screens it
/// passes through are kept in the build's "tour" folder, numbered in the order of the tour, with each run's log.
class Tour : public Test {
protected:
    void SetUp() override {
        shots = ProgramFolder().parent_path() / "tour";
        std::filesystem::remove_all(shots);
        std::filesystem::create_directories(shots);
        StartServices();
        ASSERT_FALSE(HasFatalFailure());
        Pack();
    }

    void TearDown() override {
        if (services) {
            const ProgramRun run = services->Stop();
            EXPECT_EQ(run.exitStatus, 0) << run.output;
            EXPECT_THAT(Complaints(run.output), IsEmpty()) << "in the services' output";
        }
    }

    /// Starts the services before the game is packed, since the game names their ports.
    void StartServices() {
        // The account service takes its key from the game's settings, and writes its certificate authority where
        // the packed settings look for it: beside the package.
        Json settings = Json::parse(ReadTextFile(SourceFolder() / "games/base/settings.json"));
        settings["account"]["port"] = 0;
        settings["trustedCaFile"] = "../out/services-ca.pem";
        folder.Write("services/settings.json", settings.dump());
        std::filesystem::create_directories(folder / "served");
        services.emplace("tarsk-services", std::vector<std::string>{"--root", folder / "served", "--settings",
                                                                    folder / "services/settings.json"});
        const std::string started = services->WaitFor("account service on", std::chrono::seconds(60));
        ASSERT_THAT(started, Not(IsEmpty())) << services->Stop().output;
        contentPort = Port(started, "content on http://127.0.0.1:");
        gamePort = Port(started, "game server on 127.0.0.1:");
        accountPort = Port(started, "account service on 127.0.0.1:");
    }

    static int Port(const std::string& output, const std::string& before) {
        const std::size_t at = output.find(before);
        return at == std::string::npos ? 0 : std::stoi(output.substr(at + before.size()));
    }

    /// Packs the sample as `./run` does, with a layer of its own that names the services' ports, and serves the
    /// first release with the next one's hot update.
    void Pack() {
        const std::string content = fmt::format("http://127.0.0.1:{}/", contentPort);
        const std::string config = ReadTextFile(SourceFolder() / "games/base/config.cfg");
        folder.Write("live/config.cfg",
                     ReplaceAll(config, R"("ZipUrlTest": "")", fmt::format(R"("ZipUrlTest": "{}pack/")", content)));
        folder.Write("live/settings.json", fmt::format(R"({{"account": {{"port": {}}}}})", accountPort));
        folder.Write(
            "live/content/Lua/net/Hosts.lua",
            fmt::format(R"(SampleHosts = {{ content = "{}", game = "127.0.0.1", gamePort = {} }})", content, gamePort));
        const std::string key = MakeSigningKey(folder / "signing-key.pem");
        const Path base = SourceFolder() / "games/base", sample = SourceFolder() / "games/sample";
        const ProgramRun first =
            RunProgram("tarsk-pack", {base, sample, folder / "live", "--out", folder / "out", "--sign", key});
        ASSERT_EQ(first.exitStatus, 0) << first.output;
        const ProgramRun next = RunProgram(
            "tarsk-pack", {base, sample, sample / "update", folder / "live", "--out", folder / "next", "--sign", key});
        ASSERT_EQ(next.exitStatus, 0) << next.output;
        std::filesystem::copy(folder / "out/server", folder / "served", std::filesystem::copy_options::recursive);
        std::filesystem::remove_all(folder / "served/update");
        std::filesystem::copy(folder / "next/server/update", folder / "served/update",
                              std::filesystem::copy_options::recursive);
    }

    /// Plays one start of the client, and checks that its steps' lines came in their order.
    void Play(const Visit& visit) {
        std::string input;
        for (std::size_t i = 0; i < visit.steps.size(); ++i) {
            const Step& step = visit.steps[i];
            if (!step.input.empty()) input += fmt::format(R"({{"frame": {}, {}}})", step.frame, step.input) + "\n";
            if (step.screen.empty()) continue;
            const int shown = i + 1 < visit.steps.size() ? visit.steps[i + 1].frame - 1 : visit.frames;
            const Path shot = shots / fmt::format("{:02}-{}.png", ++screens, step.screen);
            input += fmt::format(R"({{"frame": {}, "screenshot": "{}"}})", shown, shot.string()) + "\n";
            expectedShots.push_back(shot);
        }
        folder.Write("input.jsonl", input);
        const ProgramRun run = RunProgram("tarsk", {"--package", folder / "out/package", "--data", folder / "data",
                                                    "--headless", "--fixed-step", "--size", "750x1334", "--frames",
                                                    std::to_string(visit.frames), "--input", folder / "input.jsonl"});
        ReplaceFile(shots / fmt::format("{}.log", visit.name), run.output);
        EXPECT_EQ(run.exitStatus, 0) << visit.name << "\n" << run.output;
        std::size_t from = 0;
        for (const Step& step : visit.steps) {
            if (step.awaited.empty()) continue;
            const std::size_t at = run.output.find(step.awaited, from);
            ASSERT_NE(at, std::string::npos)
                << visit.name << ", frame " << step.frame << ": no \"" << step.awaited << "\" after\n"
                << run.output.substr(from);
            from = at + step.awaited.size();
        }
        EXPECT_THAT(Complaints(run.output), IsEmpty()) << visit.name;
    }

    TempFolder folder;
    std::optional<RunningProgram> services;
    int contentPort = 0, gamePort = 0, accountPort = 0;
    Path shots;
    int screens = 0;
    std::vector<Path> expectedShots;
};

TEST_F(Tour, TheSampleFromItsFirstRunToItsQuitByTheBackKey) {
    for (const Visit& visit : kTour) {
        Play(visit);
        ASSERT_FALSE(HasFatalFailure()) << "in the " << visit.name;
    }
    for (const Path& shot : expectedShots) EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
}

} // namespace
} // namespace tarsk::test
