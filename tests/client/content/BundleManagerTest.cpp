/*
 * Checks how the bundle manager counts references: each successful load or asynchronous request
 * takes one on its path, each release gives one back, and a balanced test ends with a loaded count
 * of 0. Tests describe a dependency graph with Content, which writes the bundles and sets up the
 * manager, then step frames so that asynchronous loads can finish. Results are told apart by the
 * text in each bundle, which names its path, and by the order in which callbacks add to a shared
 * list. Cycles, missing files, early releases and clearing are covered too.
 */
#include "tests/client/content/ContentTest.h"

namespace tarsk::test {
namespace {

using namespace engine;

class Bundles : public ContentTest {
protected:
    /// P depends on A and B, and both depend on C.
    void Diamond() { Content({{"p", {"a", "b"}}, {"a", {"c"}}, {"b", {"c"}}, {"c", {}}}); }

    /// The paths among these that are loaded.
    std::vector<std::string> Loaded(std::initializer_list<std::string> paths) const {
        std::vector<std::string> loaded;
        for (const std::string& path : paths) {
            // The result keeps the order of the arguments, not that of loading, so ElementsAre can
            // compare it directly.
            if (manager->isLoadedAsset(path)) loaded.push_back(path);
        }
        return loaded;
    }

    /// A callback that notes what it got.
    CallbackAsset Note(std::string who) {
        // The name is captured by value because the manager may hold the callback long after Note
        // has returned. A null asset is noted as "(none)".
        return [this, who](Asset* asset) { calls.push_back(who + ": " + TextOf(asset)); };
    }

    std::vector<std::string> calls;
};

TEST_F(Bundles, ADiamondCountsItsSharedDependencyOncePerRoute) {
    Diamond();
    // Upper-case P finds the bundle "p": paths are matched without regard to case.
    EXPECT_EQ(TextOf(manager->LoadAsset("P")), "text of p");
    EXPECT_THAT(Loaded({"p", "a", "b", "c"}), ElementsAre("p", "a", "b", "c"));

    // C holds two references from P, one per route; a holder of its own keeps it past P's release.
    manager->LoadAsset("c");
    // C stands at 2 + 1 = 3 here. P's release takes two away through A and B, and the one left
    // keeps C loaded alone.
    manager->UnLoadAsset("p");
    EXPECT_THAT(Loaded({"p", "a", "b", "c"}), ElementsAre("c"));
    manager->UnLoadAsset("c");
    EXPECT_EQ(manager->loadedAssetCount(), 0);
}

TEST_F(Bundles, BalancedLoadsAndReleasesOfEveryKindLeaveNothingLoaded) {
    enum Act { Sync, Async, Release, Frame };
    // Each script gives back exactly what it took. In the third, the Sync falls while the path is
    // loading and is refused, so held runs 1, 1, 2, 1, 0.
    const std::vector<std::vector<Act>> scripts = {
        {Sync, Sync, Release, Release},
        {Async, Frame, Frame, Frame, Sync, Release, Release},
        {Async, Sync, Async, Frame, Frame, Frame, Release, Release},
        {Sync, Async, Release, Frame, Frame, Frame, Release},
        {Async, Async, Release, Frame, Frame, Frame, Release},
        {Async, Frame, Release, Frame, Frame, Async, Frame, Frame, Frame, Release},
    };
    Diamond();
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        int held = 0;
        for (const Act act : scripts[i]) {
            switch (act) {
            // The comparison adds 1 or 0, so a refused load is not counted and needs no release.
            case Sync: held += manager->LoadAsset("p") != nullptr; break;
            case Async:
                manager->LoadAssetAsync("p", Note("p"));
                ++held;
                break;
            case Release:
                manager->UnLoadAsset("p");
                --held;
                break;
            case Frame: Step(); break;
            }
            ASSERT_GE(held, 0) << "script " << i;
        }
        // Gives a load that is still under way time to finish before anything is counted.
        Step(3);
        EXPECT_EQ(manager->loadedAssetCount(), 0) << "script " << i;
        EXPECT_FALSE(manager->isLoading("p")) << "script " << i;
        // With the books balanced, the sweep for unused assets must find nothing to change.
        manager->UnloadUnusedAssets();
        EXPECT_EQ(manager->loadedAssetCount(), 0) << "script " << i;
    }
    TakeWarnings();
}

TEST_F(Bundles, CallbacksOfOneLoadingPathAreCalledInRequestOrderWithTheSameAsset) {
    Diamond();
    manager->LoadAssetAsync("a", Note("first"));
    // "A" joins the request for "a" that is already loading, so both callbacks wait for one load.
    manager->LoadAssetAsync("A", Note("second"));
    EXPECT_TRUE(manager->isLoading("a"));
    EXPECT_THAT(calls, IsEmpty());
    Step(3);
    EXPECT_THAT(calls, ElementsAre("first: text of a", "second: text of a"));

    manager->LoadAssetAsync("a", Note("loaded"));
    // No frame is stepped in between: for a path that is loaded, the callback runs inside the
    // call.
    EXPECT_EQ(calls.back(), "loaded: text of a");
    // Three requests were made, two while loading and one after, so three releases are due.
    for (int i = 0; i < 3; ++i) manager->UnLoadAsset("a");
    EXPECT_EQ(manager->loadedAssetCount(), 0);
}

TEST_F(Bundles, ACallbackMayAskForItsPathAgainAndIsAnsweredInTheSamePass) {
    Diamond();
    // The inner request is made while the callbacks of "c" are being called. It must be neither
    // lost nor answered ahead of the outer one.
    manager->LoadAssetAsync("c", [this](Asset* asset) {
        calls.push_back("outer: " + TextOf(asset));
        manager->LoadAssetAsync("c", Note("inner"));
    });
    Step(3);
    EXPECT_THAT(calls, ElementsAre("outer: text of c", "inner: text of c"));
}

TEST_F(Bundles, ASynchronousLoadOfALoadingPathWarnsAndCountsNothing) {
    Diamond();
    manager->LoadAssetAsync("p", Note("p"));
    // The call does not wait for the running load but returns null. It takes no reference, so the
    // single release below settles the asynchronous request alone.
    EXPECT_EQ(manager->LoadAsset("p"), nullptr);
    EXPECT_THAT(TakeWarnings(), ElementsAre(EndsWith("warning LoadAsset p isloading!!!")));
    Step(3);
    EXPECT_THAT(calls, ElementsAre("p: text of p"));
    manager->UnLoadAsset("p");
    EXPECT_EQ(manager->loadedAssetCount(), 0);
}

TEST_F(Bundles, ASynchronousParentCountsItsDependencyThatIsStillLoading) {
    Content({{"parent", {"dep"}}, {"dep", {}}});
    manager->LoadAssetAsync("dep", Note("dep"));
    // The parent is complete at once although "dep" is still loading. "dep" then holds two
    // references, its own request's and the parent's, and its waiting callback is still answered
    // in later frames.
    EXPECT_EQ(TextOf(manager->LoadAsset("parent")), "text of parent");
    Step(3);
    EXPECT_THAT(calls, ElementsAre("dep: text of dep"));

    // The parent's release must not take the reference of the dependency's own holder.
    manager->UnLoadAsset("parent");
    EXPECT_THAT(Loaded({"parent", "dep"}), ElementsAre("dep"));
    manager->UnLoadAsset("dep");
    EXPECT_EQ(manager->loadedAssetCount(), 0);
    // A dependency that is still loading raises no warning, unlike a direct synchronous load of
    // such a path.
    EXPECT_THAT(TakeWarnings(), IsEmpty());
}

TEST_F(Bundles, AnUnknownNameEndsItsLoadingWithNoneAndALaterLoadSucceeds) {
    Content({{"known", {}}});
    EXPECT_EQ(manager->LoadAsset("later"), nullptr);
    manager->LoadAssetAsync("later", Note("async"));
    // An unknown name is answered inside the call, before any frame, and each of the two requests
    // logs its own error.
    EXPECT_THAT(calls, ElementsAre("async: (none)"));
    EXPECT_FALSE(manager->isLoading("later"));
    EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("error AssetBundle not exists: later"),
                                          EndsWith("error AssetBundle not exists: later")));

    // A downloaded bundle becomes known.
    WriteBundle("later");
    // The manifest that was read at set-up does not name this bundle, so writing the file is not
    // enough. The name may differ in case.
    manager->AddBundleDependency("Later");
    manager->LoadAssetAsync("later", Note("after"));
    Step(3);
    EXPECT_EQ(calls.back(), "after: text of later");
    manager->UnLoadAsset("later");
    EXPECT_EQ(manager->loadedAssetCount(), 0);
}

TEST_F(Bundles, AnUnreadableScriptBundleEndsItsLoadAndThatOfItsParent) {
    Content({{"i6/ui/panel.txt", {"lua/ui/panel.lua.bytes"}}, {"lua/ui/panel.lua.bytes", {}}});
    // Removed after the set-up, so the manifest still lists the bundle and only the reading of it
    // fails.
    std::filesystem::remove(ContentFolder() / "lua/ui/panel.lua.bytes");
    manager->LoadAssetAsync("i6/ui/panel.txt", Note("parent"));
    manager->LoadAssetAsync("lua/ui/panel.lua.bytes", Note("script"));
    Step(3);
    // The parent still gets its own text although its dependency failed. The order of the two
    // answers is left open.
    EXPECT_THAT(calls, UnorderedElementsAre("parent: text of i6/ui/panel.txt", "script: (none)"));
    EXPECT_FALSE(manager->isLoading("i6/ui/panel.txt") || manager->isLoading("lua/ui/panel.lua.bytes"));
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("lua/ui/panel.lua.bytes, OnLoadFinished")));

    WriteBundle("lua/ui/panel.lua.bytes");
    // Failed or not, both requests are given back. The next load then starts from nothing and
    // reads the file written anew.
    manager->UnLoadAsset("i6/ui/panel.txt");
    manager->UnLoadAsset("lua/ui/panel.lua.bytes");
    EXPECT_EQ(TextOf(manager->LoadAsset("lua/ui/panel.lua.bytes")), "text of lua/ui/panel.lua.bytes");
    manager->UnLoadAsset("lua/ui/panel.lua.bytes");
    EXPECT_EQ(manager->loadedAssetCount(), 0);
}

TEST_F(Bundles, ADependencyCycleFailsTheSetUp) {
    WriteManifest({{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}, {"d", {}}});
    manager = &Boot().AddComponent<BundleManager>();
    try {
        // Content is not used here because it calls Init itself, outside this try block. The
        // message has to spell out the whole ring, ending where it began.
        manager->Init();
        ADD_FAILURE() << "a cycle was accepted";
    } catch (const Error& failure) {
        EXPECT_THAT(failure.what(), HasSubstr("a -> b -> c -> a"));
    }
}

TEST_F(Bundles, AMissingManifestFailsTheSetUp) {
    manager = &Boot().AddComponent<BundleManager>();
    // No manifest was written, and that is both logged and thrown.
    EXPECT_THROW(manager->Init(), Error);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("error Loading Asset Bundle Error: ")));
}

TEST_F(Bundles, APathReleasedWhileLoadingStaysUntilUnusedAssetsAreUnloaded) {
    Diamond();
    manager->LoadAssetAsync("b", Note("b"));
    // The count goes from 1 to 0, yet the load is not cancelled: its callback is still called and
    // the asset stays until the sweep.
    manager->UnLoadAsset("b");
    Step(3);
    EXPECT_THAT(calls, ElementsAre("b: text of b"));
    EXPECT_TRUE(manager->isLoadedAsset("b"));
    manager->UnloadUnusedAssets();
    EXPECT_EQ(manager->loadedAssetCount(), 0);
}

TEST_F(Bundles, ClearDropsWaitingCallbacksAndALaterLoadStartsAfresh) {
    Diamond();
    manager->LoadAssetAsync("p", Note("dropped"));
    manager->Clear();
    // Frames pass so that a load begun before Clear would have time to answer or to leave
    // something loaded.
    Step(3);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_EQ(manager->loadedAssetCount(), 0);

    manager->LoadAssetAsync("p", Note("fresh"));
    Step(3);
    EXPECT_THAT(calls, ElementsAre("fresh: text of p"));
    // One release is enough, which shows that the dropped request left no reference behind.
    manager->UnLoadAsset("p");
    EXPECT_EQ(manager->loadedAssetCount(), 0);
}

TEST_F(Bundles, ClosingABundleFileKeepsItsAssetAndReference) {
    Diamond();
    manager->LoadAsset("c");
    manager->LoadAsset("b");
    // Only the file is closed. "c" keeps two references, its own and that of "b", and its asset
    // can still be fetched, while the log lists "b" as the one open bundle.
    manager->UnloadAssetBundle("C");
    EXPECT_FALSE(manager->IsAssetBundleLoaded("c"));
    EXPECT_EQ(TextOf(manager->GetAsset("c")), "text of c");
    manager->printLoadedAssetBundle();
    EXPECT_THAT(Logged().back(), EndsWith("log ---------- LoadedAssetBundle count:1\nb\n"));

    // The handle does not keep the asset alive: it turns false once the second reference is gone.
    const Handle<Asset> asset = manager->GetAsset("c");
    manager->UnLoadAsset("b");
    manager->UnLoadAsset("c");
    EXPECT_FALSE(asset);
    EXPECT_EQ(manager->loadedAssetCount(), 0);
}

} // namespace
} // namespace tarsk::test
