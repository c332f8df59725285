#include "tests/support/engine/Nginx.h"

#include "client/content/pack/updateResourceManager.h"
#include "client/core/GameConfig.h"
#include "client/core/ioo.h"
#include "engine/scene/Scene.h"
#include "tests/client/delivery/DeliveryTest.h"

namespace tarsk::test {
namespace {

using engine::Path;

/// The servers' folder exactly as the content build leaves it, behind a stock web server.
class StockServer : public DeliveryTest {};

TEST_F(StockServer, UpdatesThePackAndDownloadsWorkFromAPlainFolder) {
    const Path v1 = Pack(1, true, {}, true);
    folder.Write("game2/download/common/audios/extra.ogg", std::string(300000, 'o'));
    const Path v2 = Pack(2, true, {}, true);
    const Nginx nginx(v2 / "server", folder / "nginx");
    ASSERT_TRUE(nginx.Running()) << engine::ReadTextFile(folder / "nginx/error.log");

    // A first run installs the pack and boots.
    options.package = v1 / "package";
    Start();
    GameConfig::Current().zipUrl = nginx.Url() + "pack/";
    SceneObject& object = Make(R"({"name": "GameManager", "components": [{"type": "GameManager"}]})");
    Step();
    object.GetComponent<GameManager>()->checkUpdateZip();
    ASSERT_TRUE(StepUntil([] { return ioo::bundleManager() != nullptr; }));
    EXPECT_EQ(RunningVersion(), 2);

    // The update folder now holds the server's version, so an update finds nothing to do.
    UpdateManager& update = *UpdateManager::Instance();
    update.SetUpdateUri(nginx.Url() + "update");
    int checked = -100;
    update.CheckUpdate([&](int code, float) { checked = code; });
    ASSERT_TRUE(StepUntil([&] { return checked != -100; }));
    EXPECT_EQ(checked, 0);
    // The check shows the loading panel, which this scene has no interface root for.
    TakeErrors();

    // An on-demand file, resumed from a part on disk.
    DownloadManager& downloads = *ioo::downloadManager();
    downloads.SetUpdateUri(nginx.Url() + "download");
    const std::string path = "common/audios/extra.ogg";
    const int size = downloads.GetSizeByDependency(path);
    ASSERT_GT(size, 0);
    const Bytes whole = engine::ReadFile(v2 / "server/download" / path);
    engine::ReplaceFile(BundleUtils::DownloadDataPath() + path + ".temp", ByteView(whole).first(1000));
    bool complete = false;
    downloads.StartDownload(path, size, {}, {}, {}, [&](const std::string&) { complete = true; });
    ASSERT_TRUE(StepUntil([&] { return complete; }));
    EXPECT_TRUE(engine::ReadFile(BundleUtils::DownloadDataPath() + path) == whole);
    EXPECT_TRUE(downloads.Exist(path));
}

TEST_F(StockServer, AHotUpdateComesFromAPlainFolder) {
    const Path v1 = Pack(1);
    const Path v2 = Pack(2, true, {"common/added.txt"});
    const Nginx nginx(v2 / "server", folder / "nginx");
    ASSERT_TRUE(nginx.Running());
    StartClient(v1);
    EXPECT_GT(Check(nginx.Url()).code, 0);
    EXPECT_EQ(Update().code, 100);
    EXPECT_EQ(RunningVersion(), 2);
}

} // namespace
} // namespace tarsk::test
