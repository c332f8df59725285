#include "apps/tarsk-services/GameServer.h"

#include "tests/client/net/NetTest.h"

namespace tarsk::test {
namespace {

/// The services' game server, driven through the scripts' door.
class GameServerTalk : public NetTest {
protected:
    services::GameServer server;
};

TEST_F(GameServerTalk, EchoesInBothFormsWithAndWithoutTheCipher) {
    Run(fmt::format("ioo.networkManager:SendConnect('127.0.0.1', {}, '')", server.Port()));
    ASSERT_TRUE(StepUntilCalls(1));
    // A key applies to the next frame that arrives, so each change waits for the answers before it.
    Run("ioo.networkManager:SendSocketMsg(300, 'plain') ioo.networkManager:SendSocketMsg(1, '\\1\\2\\3\\4')");
    ASSERT_TRUE(StepUntilCalls(3));
    Run("ioo.networkManager.EncrypterKey = {1, 2, 3, 4} ioo.networkManager:SendSocketMsg(301, 'ciphered') "
        "ioo.networkManager:SendSocketMsg(2, '\\1')");
    ASSERT_TRUE(StepUntilCalls(5));
    Run("ioo.networkManager.TcpWithMsgSN = true ioo.networkManager:SendSocketMsgWithSN(302, 77, 'numbered') "
        "ioo.networkManager:SendSocketMsgWithSN(1, 78, '')");
    ASSERT_TRUE(StepUntilCalls(7));
    Run("ioo.networkManager.EncrypterKey = nil ioo.networkManager:SendSocketMsgWithSN(303, 79, 'clear again')");
    ASSERT_TRUE(StepUntilCalls(8));
    EXPECT_THAT(Calls(), ElementsAre("socket 101 connect", "socket 300 plain", "socket 1 \x01\x02\x03\x04",
                                     "socket 301 ciphered", "socket 2 \x01", "socket 302 sn=77 numbered",
                                     "socket 1 sn=78 ", "socket 303 sn=79 clear again"));
}

} // namespace
} // namespace tarsk::test
