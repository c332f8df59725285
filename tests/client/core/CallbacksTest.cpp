/*
 * Checks that callback values can be joined with +, pass none on to their target, and may be
 * called while empty.
 */
#include "client/core/Callbacks.h"

#include "tests/client/core/CoreTest.h"

namespace tarsk::test {
namespace {

class Callbacks : public CoreTest {};

TEST_F(Callbacks, ACombinedValueCallsItsMembersInOrderAndAFailureStopsTheRest) {
    std::vector<int> calls;
    CallbackInt first = [&](int ret) { calls.push_back(ret); };
    CallbackInt second = [&](int ret) { calls.push_back(ret * 10); };
    (first + second)(2);
    EXPECT_THAT(calls, ElementsAre(2, 20));

    const CallbackInt failing = [](int) { throw Error("broken"); };
    EXPECT_THROW((failing + second)(3), Error);
    EXPECT_THAT(calls, ElementsAre(2, 20));
}

TEST_F(Callbacks, ALoadThatFoundNothingIsReportedWithNone) {
    // The outer optional tells a call with null from no call at all: a plain pointer starting as
    // null would pass either way.
    std::optional<engine::Asset*> got;
    const CallbackAsset cb = [&](engine::Asset* obj) { got = obj; };
    cb(nullptr);
    EXPECT_EQ(got, std::optional<engine::Asset*>(nullptr));
    CallbackString nobody;
    EXPECT_NO_THROW(nobody(std::nullopt));
}

} // namespace
} // namespace tarsk::test
