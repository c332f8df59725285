/*
 * Exercises how resources are located, read, released and cached through a ResManager that sits
 * over bundles written to a scratch folder. A case normally puts its bundles and list files on
 * disk first and then calls Facade, which adds the shader list, starts the content and reads the
 * shaders. The texture cases add a local HTTP server, whose request count tells a cache hit from a
 * fetch. Failures are checked through the log as well as through return values, and matching the
 * taken lines exactly makes an extra error fail the case too.
 */
#include "client/content/ResManager.h"

#include "client/content/BundleUtils.h"
#include "client/content/download/DownloadManager.h"
#include "client/content/update/UpdateManager.h"
#include "client/core/native/Platform.h"
#include "engine/render/ShaderSet.h"
#include "engine/render/Texture.h"
#include "engine/toolkit/Toolkit.h"
#include "tests/client/content/ContentTest.h"
#include "tests/support/engine/HttpServer.h"

#include <nlohmann/json.hpp>

namespace tarsk::test {
namespace {

using namespace engine;

class Resources : public ContentTest {
protected:
    /// The bundle manager and the facade over these bundles, with a shader list of `shaders`.
    void Facade(const Manifest::Dependencies& bundles, const std::string& shaders = "{}") {
        // The shader list is added to a copy because the caller's map is const. Without that entry
        // in the manifest InitShaders throws, so each facade carries one; the default "{}" is a
        // valid list that names no shader.
        Manifest::Dependencies all = bundles;
        WriteBundle("common/shaders/shaderlist.txt.bytes", shaders);
        all["common/shaders/shaderlist.txt.bytes"] = {};
        Content(all);
        resources = &Boot().AddComponent<ResManager>();
        resources->InitShaders();
    }

    // Borrowed from the boot object that the component is added to. Null until Facade, or the test
    // itself, has added it, so no case may use it earlier.
    ResManager* resources = nullptr;
};

TEST(ResPath, PutsTheDeviceOrTagFolderInFrontOfAllButCommonAndScripts) {
    struct Case {
        std::string path;
        std::optional<std::string> tag;
        std::string expected;
    };
    // The prefix test respects case: "common/" and "Lua/" stay as they are even with a tag, while
    // "lua/" and "Common/" get the folder. "Moc/" and "Tex/" also get "Mannek/" after it, "mtn/"
    // does not. Surrounding white space is cut before the prefix is looked at. An empty tag still
    // counts as a tag, so " ui/b.png " becomes "/ui/b.png" and not "i6/ui/b.png".
    const Case cases[] = {
        {"ui/Login.png", {}, "i6/ui/Login.png"},
        {"Moc/model1", {}, "i6/Mannek/Moc/model1"},
        {"Tex/skin.png", "hd", "hd/Mannek/Tex/skin.png"},
        {"common/Audios/click.ogg", {}, "common/Audios/click.ogg"},
        {"Lua/sys/Init.lua.bytes", "hd", "Lua/sys/Init.lua.bytes"},
        {"lua/sys/Init.lua.bytes", {}, "i6/lua/sys/Init.lua.bytes"},
        {"Common/a.png", {}, "i6/Common/a.png"},
        {"  common/a.png \t", {}, "common/a.png"},
        {" ui/b.png ", "", "/ui/b.png"},
        {"mtn/idle.mtn", {}, "i6/mtn/idle.mtn"},
    };
    for (const Case& c : cases) EXPECT_EQ(BundleUtils::ResPath(c.path, c.tag), c.expected) << c.path;
}

TEST_F(Resources, AListFileReplacesTheTableOnlyWhenItHoldsAJsonObject) {
    const std::string list = BundleUtils::UpdateDataPath() + "updatedfiles.txt";
    const std::pair<std::optional<std::string>, Json> cases[] = {
        {R"({"i6/a.png": "0f", "b": 2})", ParseJson(R"({"i6/a.png": "0f", "b": 2})")},
        {"[1, 2]", Json::object()},
        {"no json", Json::object()},
        {"", Json::object()},
        {std::nullopt, Json::object()},
    };
    for (const auto& [content, expected] : cases) {
        // Without this the missing-file case would read the text that the case before it left
        // behind.
        std::filesystem::remove(list);
        if (content) ReplaceFile(list, *content);
        // The old entry tells an emptied table from an untouched one: an array, broken text, an
        // empty file and a missing file all have to end in {}, not in the old content.
        Json table = ParseJson(R"({"stale": true})");
        BundleUtils::LoadFile2Table(list, table);
        EXPECT_EQ(table, expected) << content.value_or("(missing)");
    }
}

TEST_F(Resources, TheTemporaryFolderFallsBackBesideThePersistentOneAndThenToTheDevicesOwn) {
    EXPECT_EQ(BundleUtils::TempCachePath(), application->TemporaryCachePath() + "/");
    EXPECT_EQ(BundleUtils::TempCacheFrom("/d/cache", "/d/files"), "/d/cache/");
    EXPECT_THAT(TakeErrors(), IsEmpty());
    // With no cache folder given, the last part of the persistent path is swapped for "cache", so
    // "/x/y/files" gives "/x/y/cache/" and one error. With neither given, the platform's folder is
    // used and two errors are logged. Each TakeErrors also empties the list, so every check sees
    // just the lines since the one before.
    EXPECT_EQ(BundleUtils::TempCacheFrom("", "/x/y/files"), "/x/y/cache/");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no temporary cache folder")));
    EXPECT_EQ(BundleUtils::TempCacheFrom("", ""), Platform::TempPath().value() + "/");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no temporary cache folder"), HasSubstr("no persistent")));
}

TEST_F(Resources, AResourceExistsInTheUpdateAFinishedDownloadOrTheManifest) {
    ReplaceFile(BundleUtils::UpdateDataPath() + "updatedfiles.txt", R"({"i6/ui/updated.png": ["v2", 10]})");
    // The number is the share that has arrived: 1 is a finished file, and 0.5 is a partial one
    // that ResExist has to report as absent.
    ReplaceFile(BundleUtils::DownloadDataPath() + "downloadedfiles.txt",
                R"({"i6/ui/fetched.png": 1, "i6/ui/half.png": 0.5})");
    Facade({{"i6/ui/shipped.png", {}}});
    UpdateManager::Instance()->Init({});
    Boot().AddComponent<DownloadManager>().Init();

    // Neither the update nor the download is among the known names until the next boot reads them.
    EXPECT_FALSE(manager->ContainsResource("i6/ui/updated.png"));
    EXPECT_FALSE(manager->ContainsResource("i6/ui/fetched.png"));
    // The paths go in without the device folder, while the lists and the manifest hold them with
    // "i6/" in front, so ResExist has to resolve them before it looks.
    const std::pair<std::string, bool> cases[] = {
        {"ui/updated.png", true}, {"ui/fetched.png", true}, {"ui/shipped.png", true},
        {"ui/half.png", false},   {"ui/absent.png", false},
    };
    for (const auto& [path, exists] : cases) EXPECT_EQ(resources->ResExist(path), exists) << path;
}

TEST_F(Resources, AScriptFileIsReadFromItsBundleAndLeavesNothingBehind) {
    WriteBundle("lua/sys/init.lua.bytes", "print('init')");
    WriteBundle("lua/cfg.txt.bytes", "cfg");
    Facade({{"lua/sys/init.lua.bytes", {}}, {"lua/cfg.txt.bytes", {}}});
    // The name is lowered, put under "lua/" and completed: "sys/Init" becomes
    // "lua/sys/init.lua.bytes". A name that already has an extension gets just ".bytes", so
    // "cfg.txt" becomes "lua/cfg.txt.bytes".
    EXPECT_EQ(resources->LoadLua("sys/Init"), "print('init')");
    EXPECT_EQ(resources->LoadLua("cfg.txt"), "cfg");
    EXPECT_EQ(resources->LoadLua("sys/Missing"), std::nullopt);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("AssetBundle not exists: lua/sys/missing.lua.bytes")));
    // Neither the two reads nor the failed one may leave a count behind, as LoadLua gives its
    // caller nothing to release.
    EXPECT_EQ(manager->loadedAssetCount(), 0);
}

TEST_F(Resources, ReadBytesHoldTheAssetWithoutItsBundleUntilReleased) {
    Facade({{"i6/data/table.txt", {}}});
    EXPECT_EQ(resources->LoadText("data/table.txt"), "text of i6/data/table.txt");
    // The asset stays loaded after the read although its bundle can no longer be had, so the two
    // states have to be asked for separately.
    EXPECT_EQ(resources->GetAssetBundle("data/table.txt"), nullptr);
    EXPECT_TRUE(manager->isLoadedAsset("i6/data/table.txt"));

    // A release under another tag reaches another path.
    resources->LoadBytes("data/table.txt", "hd");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("AssetBundle not exists: hd/data/table.txt")));
    // Without a tag this resolves to "i6/data/table.txt", the path LoadText used. The failed "hd"
    // load added no count, so one release is enough to reach zero.
    resources->UnLoadAsset("data/table.txt");
    EXPECT_EQ(manager->loadedAssetCount(), 0);

    // A list rather than a single value, so that a callback that runs twice fails the ElementsAre
    // below.
    std::vector<std::optional<Bytes>> got;
    resources->LoadBytesAsync("data/table.txt", [&](const std::optional<Bytes>& bytes) { got.push_back(bytes); });
    Step(3);
    ASSERT_THAT(got, ElementsAre(Optional(_)));
    EXPECT_EQ(AsText(*got[0]), "text of i6/data/table.txt");
    EXPECT_FALSE(resources->IsAssetBundleLoaded("data/table.txt"));
}

TEST_F(Resources, TheShaderListIsRequired) {
    // Content is called directly because Facade would add the shader list that has to be absent
    // here.
    Content({{"i6/a.txt", {}}});
    resources = &Boot().AddComponent<ResManager>();
    EXPECT_THROW(resources->InitShaders(), Error);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("AssetBundle not exists: common/shaders/shaderlist.txt.bytes")));

    // Now the bundle is there and named in the manifest, but it holds an array where an object is
    // needed. Init comes after WriteManifest so that the manager works with the new manifest.
    WriteBundle("common/shaders/shaderlist.txt.bytes", "[1, 2]");
    WriteManifest({{"common/shaders/shaderlist.txt.bytes", {}}});
    manager->Init();
    EXPECT_THROW(resources->InitShaders(), Error);
}

TEST_F(Resources, AListedShaderIsFoundOnceItsBundleIsOpen) {
    WriteBundle("common/shaders/tint.shader", "#shader \"Test/Tint\"\n#fragment\nvoid main() { o_color = _Color; }\n");
    // The list maps a shader's name to "name,path". The path is spelled "Shaders" here and
    // "shaders" in the manifest, so the lookup must not depend on that case.
    Facade({{"common/shaders/tint.shader", {}}}, R"({"Test/Tint": "Test/Tint,common/Shaders/tint.shader"})");

    // LoadShader does not open the bundle by itself: until LoadAllShaders has run, a listed shader
    // gives null, one plain line and one error.
    EXPECT_EQ(resources->LoadShader("Test/Tint"), nullptr);
    EXPECT_THAT(Logged(), testing::Contains("load shader in resources is null!! Test/Tint"));
    EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("error load shader failed: Test/Tint")));

    resources->LoadAllShaders("common/Shaders/tint.shader");
    Shader* shader = resources->LoadShader("Test/Tint");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->Name(), "Test/Tint");
    EXPECT_EQ(resources->LoadShader(Shader::kDefaultName), Shader::Find(Shader::kDefaultName));
    EXPECT_THAT(Logged(), Not(testing::Contains("load shader in resources !! Test/Tint")));
    EXPECT_EQ(toolkit::Toolkit::Current().FindShader("Test/Tint"), shader) << "the toolkit's draw calls look here";

    resources->WarmUpShaders("common/Shaders/tint.shader");
    EXPECT_THAT(Logged().back(),
                EndsWith("WarmUpShaders common/Shaders/tint.shader shaderCount: 1, isWarmedUp: false"));
    // One release suffices although the path went through both LoadAllShaders and WarmUpShaders.
    resources->UnLoadAsset("common/Shaders/tint.shader");
    EXPECT_EQ(manager->loadedAssetCount(), 0);
}

/// A server of pictures that counts its requests.
class CachedTextures : public Resources {
protected:
    void SetUp() override {
        Resources::SetUp();
        // The path alone picks the answer: "missing" gives a 404, "junk" gives a body that cannot
        // be decoded, and the rest get a 4 x 2 picture, hence the width 4 in the cases below.
        server.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            ++requests;
            if (engine::Contains(request.path, "missing")) {
                response.status = 404;
            } else if (engine::Contains(request.path, "junk")) {
                response.set_content("not a picture", "image/png");
            } else {
                response.set_content(SolidPng(4, 2, kGreen), "image/png");
            }
        });
        server.Start();
        Facade({});
    }

    /// What the callback got: the texture's width, or 0 for none.
    int Fetch(const std::string& path) {
        // Stays empty until the callback runs, which keeps "called without a texture" (0) apart
        // from "never called", where the expectation fails and -1 is returned.
        std::optional<int> width;
        resources->LoadOrDownloadTexture(server.Url(path),
                                         [&](Texture* texture) { width = texture ? texture->Width() : 0; });
        EXPECT_TRUE(StepUntil([&] { return width.has_value(); }));
        return width.value_or(-1);
    }

    Path CacheFolder() const { return BundleUtils::UpdateCachePath(); }

    HttpServer server;
    int requests = 0;
};

TEST_F(CachedTextures, AFetchedTextureIsCachedAsPngAndReadFromTheCacheNextTime) {
    EXPECT_EQ(Fetch("/pictures/photo 1.jpg"), 4);
    // The cache file is named after the last part of the URL in its escaped form, so the space in
    // "photo 1.jpg" is stored as "%20".
    const Image cached = Image::Decode(ReadFile(CacheFolder() / "photo%201.jpg"));
    EXPECT_THAT(cached.At(1, 1), Looks(kGreen));
    EXPECT_EQ(Fetch("/pictures/photo 1.jpg"), 4);
    EXPECT_EQ(requests, 1);
}

TEST_F(CachedTextures, ADamagedCacheFileIsFetchedAgain) {
    // Seven bytes that are no picture: the failed decode has to lead to one request and a
    // rewritten file, not to a callback without a texture.
    ReplaceFile(CacheFolder() / "face.png", std::string_view("cut sho"));
    EXPECT_EQ(Fetch("/pictures/face.png"), 4);
    EXPECT_EQ(requests, 1);
    EXPECT_NO_THROW(Image::Decode(ReadFile(CacheFolder() / "face.png")));
}

TEST_F(CachedTextures, FailedFetchesGiveNoneAndCacheNothing) {
    // The first fails on its HTTP status, the second arrives normally and fails in decoding. Both
    // have to reach the callback and log one error each.
    EXPECT_EQ(Fetch("/pictures/missing.png"), 0);
    EXPECT_EQ(Fetch("/pictures/junk.png"), 0);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("missing.png error:HTTP 404"), HasSubstr("junk.png error:")));
    EXPECT_THAT(FilesUnder(CacheFolder()), IsEmpty());
}

TEST_F(CachedTextures, ANameThatWouldLeaveTheCacheFolderIsNotCached) {
    const Path outside = folder / "data" / "files" / "evil.png";
    // The last part of the first URL is "..", that of the second contains backslashes. The texture
    // is delivered in both cases; just the storing is left out, with one warning each.
    EXPECT_EQ(Fetch("/pictures/..%5C..%5Cevil.png/.."), 4);
    EXPECT_EQ(Fetch("/pictures/x/..\\..\\evil.png"), 4);
    EXPECT_EQ(requests, 2);
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_THAT(FilesUnder(CacheFolder()), IsEmpty());
    EXPECT_THAT(TakeWarnings(), SizeIs(2));
}

TEST_F(Resources, ClearingTheCacheKeepsTheIgnoredFilesOnceTheCountIsReached) {
    Facade({});
    for (int i = 0; i < 9; ++i) ReplaceFile(BundleUtils::UpdateCachePath() + fmt::format("f{}.png", i), "x");
    // Nine files are below the limit of 10, so nothing is removed. The tenth, written next,
    // reaches the limit and the same call then clears the folder.
    resources->ClearCache({}, 10);
    EXPECT_THAT(FilesUnder(BundleUtils::UpdateCachePath()), SizeIs(9));

    ReplaceFile(BundleUtils::UpdateCachePath() + "photo%201.jpg", "x");
    // Ignored entries are matched by their last part in its escaped form, whatever comes before
    // it: "photo 1.jpg" keeps "photo%201.jpg", and "/some/where/f3.png" keeps "f3.png".
    resources->ClearCache({"http://host/pics/photo 1.jpg", "/some/where/f3.png"}, 10);
    EXPECT_THAT(FilesUnder(BundleUtils::UpdateCachePath()), ElementsAre("f3.png", "photo%201.jpg"));
}

} // namespace
} // namespace tarsk::test
