#include "client/net/NetworkObserver.h"

#include "engine/scene/Scene.h"
#include "tests/client/net/NetTest.h"

namespace tarsk::test {
namespace {

using engine::Reachability;

class Reach : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        Run("import('NetworkObserver') import('Engine.Reachability') heard = {}");
    }
    /// Moves the device onto `status` and lets the watch see it.
    void Become(Reachability status) {
        engine::Input::Current().reachability = status;
        StepSeconds(1.1);
    }
    std::string Heard() { return Eval("table.concat(heard, ' ')"); }
    std::vector<std::string> NetworkLines() {
        std::vector<std::string> lines;
        for (const std::string& line : Lines()) {
            if (line.starts_with("network ")) lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(Reach, ListenersHearOfMobileDataAndWifiButNotOfALoss) {
    Run("NetworkObserver.Instance:RegisterStatusObserver(function(s) heard[#heard + 1] = s:ToInt() end)");
    EXPECT_EQ(engine::Scene::Current().Find("NetworkObserver"), &NetworkObserver::Instance()->Owner());
    Step(40);
    EXPECT_EQ(Heard(), "");
    Become(Reachability::MobileData);
    Become(Reachability::Wifi);
    Become(Reachability::None);
    Become(Reachability::Wifi);
    EXPECT_EQ(Heard(), "1 2 2");
    EXPECT_THAT(NetworkLines(), ElementsAre("network mobile data", "network wifi", "network invalid", "network wifi"));
    EXPECT_THAT(ErrorOfRun("NetworkObserver.New()"),
                HasSubstr("NetworkObserver class does not have a constructor function"));
}

TEST_F(Reach, OneCallbackCountsOnceAndAScriptFunctionEachTimeItIsPassed) {
    int calls = 0;
    const NetworkObserver::CallbackNetStatus download = [&](Reachability) { ++calls; };
    for (int i = 0; i < 10; ++i) NetworkObserver::Instance()->RegisterStatusObserver(download);
    Run("local f = function(s) heard[#heard + 1] = 'f' end "
        "NetworkObserver.Instance:RegisterStatusObserver(f) NetworkObserver.Instance:RegisterStatusObserver(f) "
        "NetworkObserver.Instance:UnRegisterStatusObserver(f)");
    Become(Reachability::MobileData);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Heard(), "f f");
    NetworkObserver::Instance()->UnRegisterStatusObserver(download);
    Become(Reachability::Wifi);
    EXPECT_EQ(calls, 1);
}

TEST_F(Reach, AListenerThatFailsOrChangesTheSetDoesNotEndTheWatch) {
    int calls = 0;
    NetworkObserver::CallbackNetStatus other = [&](Reachability) { ++calls; };
    NetworkObserver::CallbackNetStatus changer = [&](Reachability) {
        NetworkObserver::Instance()->RegisterStatusObserver(other);
        throw Error("listener failed");
    };
    NetworkObserver::Instance()->RegisterStatusObserver(changer);
    Become(Reachability::MobileData);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("listener failed")));
    Become(Reachability::Wifi);
    TakeErrors();
    EXPECT_EQ(calls, 1);
}

TEST_F(Reach, ADestroyedWatchIsMadeAfreshWithoutListeners) {
    int calls = 0;
    NetworkObserver* first = NetworkObserver::Instance();
    first->RegisterStatusObserver([&](Reachability) { ++calls; });
    first->Owner().Destroy();
    Step();
    NetworkObserver* second = NetworkObserver::Instance();
    Become(Reachability::MobileData);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(NetworkLines(), std::vector<std::string>{"network mobile data"});
}

} // namespace
} // namespace tarsk::test
