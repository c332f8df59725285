/*
 * Checks how work moves between the main thread and the workers. Jobs posted to the dispatcher
 * wait until the next step, where they run in order on the main thread; jobs given to the workers
 * run on other threads. Errors thrown on either side end up in the log, and what is still waiting
 * at the quit is dropped.
 */
#include "tests/support/engine/EngineTest.h"

#include <future>
#include <thread>

namespace tarsk::test {
namespace {

using namespace engine;

class MainThreadWork : public EngineTest {
protected:
    /// Runs `job` on a worker and waits until it has returned.
    static void OnWorker(std::function<void()> job) {
        // The wait keeps the promise and the captured references alive while the worker uses them.
        // The job must not throw, or the promise stays unset.
        std::promise<void> done;
        Workers::Current().Run([&] {
            job();
            done.set_value();
        });
        done.get_future().wait();
    }

    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(MainThreadWork, WhatAWorkerPostsRunsOnTheMainThreadInTheNextFrameInOrder) {
    Step();
    std::vector<std::string> ran;
    std::vector<std::int64_t> frames;
    std::thread::id postedFrom;
    OnWorker([&] {
        postedFrom = std::this_thread::get_id();
        for (const char* name : {"first", "second", "third"}) {
            // The name is copied because the loop moves on; the references hold, as the jobs run
            // in the step below.
            Dispatcher::Current().Post([&, name] {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                ran.emplace_back(name);
                frames.push_back(Clock::Current().FrameCount());
            });
        }
        Log::Info("from a worker");
    });
    EXPECT_NE(postedFrom, mainThread);
    EXPECT_THAT(ran, IsEmpty());
    const std::int64_t next = Clock::Current().FrameCount() + 1;
    Step();
    EXPECT_THAT(ran, ElementsAre("first", "second", "third"));
    EXPECT_THAT(frames, Each(next));
    EXPECT_THAT(Logged(), Contains("from a worker"));
}

TEST_F(MainThreadWork, AFailingJobIsLoggedAndTheOthersStillRun) {
    std::vector<int> ran;
    Dispatcher::Current().Post([&] { ran.push_back(1); });
    Dispatcher::Current().Post([] { throw Error("job failed"); });
    Dispatcher::Current().Post([&] { ran.push_back(3); });
    Step();
    EXPECT_THAT(ran, ElementsAre(1, 3));
    EXPECT_THAT(TakeErrors(), ElementsAre("job failed"));
}

TEST_F(MainThreadWork, AJobThatPostsAnotherLeavesItForTheFrameAfter) {
    int runs = 0;
    // Captures itself by reference to be posted again. A dispatcher that ran until nothing was
    // left would never finish the first step; one run per step gives 1 and then 3.
    std::function<void()> again = [&] {
        ++runs;
        Dispatcher::Current().Post(again);
    };
    Dispatcher::Current().Post(again);
    Step();
    EXPECT_EQ(runs, 1);
    Step(2);
    EXPECT_EQ(runs, 3);
}

TEST_F(MainThreadWork, NothingRunsAfterTheApplicationEnds) {
    // Shared with each posted job, so one that ran late would still count on a live number.
    auto ran = std::make_shared<std::atomic<int>>(0);
    const auto postLater = [ran] { Dispatcher::Current().Post([ran] { ++*ran; }); };

    // Posted in the last frame, by a worker that is still busy at the quit, and by a destroy step.
    postLater();
    std::promise<void> started;
    std::promise<void> release;
    Workers::Current().Run([&, postLater] {
        started.set_value();
        release.get_future().wait();
        postLater();
    });
    // Without this wait the quit could come before the worker has begun.
    started.get_future().wait();
    class PostsWhenDestroyed final : public Component {
    public:
        std::function<void()> post;
        void OnDestroy() override { post(); }
    };
    SceneObject::Create("poster").AddComponent<PostsWhenDestroyed>().post = postLater;

    release.set_value();
    Quit();
    EXPECT_EQ(*ran, 0);
    Start();
    Step(2);
    EXPECT_EQ(*ran, 0);
}

TEST_F(MainThreadWork, WorkersShareTheJobsAndAFailureIsLogged) {
    std::atomic<int> done = 0;
    constexpr int kJobs = 40;
    for (int i = 0; i < kJobs; ++i) {
        Workers::Current().Run([&, i] {
            // One of the 40 jobs fails before it counts, which leaves 39 for the condition below.
            if (i == 7) throw Error("worker job failed");
            ++done;
        });
    }
    // The failure is logged after its job has returned, and reaches the log's receivers in a frame.
    EXPECT_TRUE(StepUntil([&] { return done == kJobs - 1 && !Logged().empty(); }));
    EXPECT_THAT(TakeErrors(), ElementsAre("worker job failed"));
}

} // namespace
} // namespace tarsk::test
