#include "client/content/pack/ThreadedJob.h"

#include "tests/support/engine/EngineTest.h"

#include <latch>

namespace tarsk::test {
namespace {

/// Work that waits on its thread until the test lets it finish.
class HeldJob final : public ThreadedJob {
public:
    explicit HeldJob(std::latch& release) : release_(release) {}
    ~HeldJob() override { Join(); }

    int finished = 0;

protected:
    void ThreadFunction() override { release_.wait(); }
    void OnFinished() override { ++finished; }

private:
    std::latch& release_;
};

class Holder final : public Component {};

class Jobs : public EngineTest {};

TEST_F(Jobs, UpdateAnswersTrueOnlyOnceTheWorkIsDoneAndAWaitingRoutineEndsInThatFrame) {
    std::latch release(1);
    HeldJob job(release);
    job.Start();
    Holder& holder = SceneObject::Create("holder").AddComponent<Holder>();
    const auto waiting = holder.StartRoutine(job.WaitFor());
    // Within the frame of its start; on the fixed clock of tests, later frames wait for the work.
    EXPECT_FALSE(job.Update());
    EXPECT_TRUE(holder.IsRoutineRunning(waiting));
    EXPECT_EQ(job.finished, 0);

    release.count_down();
    ASSERT_TRUE(StepUntil([&] { return job.IsDone(); }));
    Step();
    EXPECT_FALSE(holder.IsRoutineRunning(waiting));
    const int heard = job.finished;
    EXPECT_GE(heard, 1);
    EXPECT_TRUE(job.Update());
    EXPECT_TRUE(job.Update());
    EXPECT_EQ(job.finished, heard + 2) << "each answer of true hears of the end again";

    // A routine that starts on finished work ends at its first step; aborting it then only lets go of the thread.
    const auto late = holder.StartRoutine(job.WaitFor());
    EXPECT_FALSE(holder.IsRoutineRunning(late));
    job.Abort();
    EXPECT_TRUE(job.IsDone());
}

} // namespace
} // namespace tarsk::test
