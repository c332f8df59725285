/*
 * Checks how the account store reads, seals and rewrites its records, which live as one JSON text
 * in the platform's key chain. Some tests put a text there with Store_() and then question a new
 * KeyChainForTessel, so the text has to be in place before that object is used. Others go through
 * the running client's store. Reading back through Stored() or another new instance shows that a
 * change reached the key chain and not just one object's memory.
 */
#include "client/account/store/KeyChainForTessel.h"
#include "client/core/GameConfig.h"
#include "client/core/native/Platform.h"
#include "tests/client/account/AccountTest.h"

#include <nlohmann/json.hpp>

namespace tarsk::test {
namespace {

class Store : public AccountTest {
protected:
    // Gives the raw text past the store, so that secrets appear as they are saved, still sealed.
    static std::string Stored() { return Platform::KeyChainGet(std::string(KeyChainForTessel::kStoreKey)); }
    static void Store_(const std::string& text) {
        Platform::KeyChainSet(std::string(KeyChainForTessel::kStoreKey), text);
    }
    // The type goes in without quotes and becomes a JSON number, while the stamp is quoted and
    // stays text, which allows stamps such as "abc".
    static engine::Json Record(std::string_view type, std::string_view stamp, std::string_view secret) {
        return engine::ParseJson(fmt::format(
            R"({{"RealOpenId":null,"type":{},"timestamp":"{}","isRealnamed":false,"OpenID":"x","KeyString":"{}","ExtraString":null}})",
            type, stamp, secret));
    }
};

TEST_F(Store, AClearSecretOfAnOlderBuildIsReadAndSealedAtTheNextSave) {
    // This record lacks RealOpenId and isRealnamed and has a member the store does not know, so
    // the save below has to fill in the first two and drop the third.
    Store_(R"({"old@example.org":{"type":2,"timestamp":"638000000000000000","OpenID":"old@example.org",)"
           R"("KeyString":"Older-Clear-Pass","ExtraString":"old@example.org","unknown":1}})");
    KeyChainForTessel store;
    EXPECT_EQ(store.getAccount(2, "old@example.org")->KeyString, "Older-Clear-Pass");
    // Changes a field other than the secret. The save it causes writes the whole record, and that
    // is when the clear secret gets sealed.
    store.MarkAsRealNamed("old@example.org");
    const std::string text = Stored();
    EXPECT_THAT(text, Not(HasSubstr("Older-Clear-Pass")));
    const engine::Json stored = engine::ParseJson(text);
    EXPECT_THAT(stored["old@example.org"]["KeyString"].get<std::string>(), StartsWith("sealed1:"));
    // Compares the exact text, and with it the set and order of the members. The sealed value is
    // taken from the record itself, as just its prefix is known beforehand.
    EXPECT_EQ(stored["old@example.org"].dump(),
              R"({"RealOpenId":null,"type":2,"timestamp":"638000000000000000","isRealnamed":true,)"
              R"("OpenID":"old@example.org","KeyString":)" +
                  stored["old@example.org"]["KeyString"].dump() + R"(,"ExtraString":"old@example.org"})");
    EXPECT_EQ(KeyChainForTessel().getAccount(2, "old@example.org")->KeyString, "Older-Clear-Pass");
}

TEST_F(Store, AnUnreadableStoreIsKeptAsideAndStartsEmpty) {
    Store_("not json {");
    KeyChainForTessel store;
    EXPECT_FALSE(store.getRecentLoginAccount());
    // The damaged text is moved to a key of its own before an empty object takes its place, so
    // nothing of it is lost.
    EXPECT_EQ(Stored(), "{}");
    EXPECT_EQ(Platform::KeyChainGet(std::string(KeyChainForTessel::kDamagedKey)), "not json {");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("the account store cannot be read")));
}

TEST_F(Store, ATypeThatIsNoIntegerOfRangeMakesTheStoreUnreadable) {
    // 2147483648 is one more than the largest 32-bit integer, the two powers of ten lie far
    // outside on either side, and the last case is a text. A single bad type makes the whole store
    // unreadable, not just its record.
    for (const char* type : {"1e30", "-1e30", "2147483648", "\"two\""}) {
        const std::string text = fmt::format(R"({{"a@example.org":{{"type":{},"OpenID":"a@example.org"}}}})", type);
        Store_(text);
        KeyChainForTessel store;
        EXPECT_FALSE(store.getAccount(2, "a@example.org")) << type;
        // Holds in each round, so the text set aside last replaces the one before it.
        EXPECT_EQ(Platform::KeyChainGet(std::string(KeyChainForTessel::kDamagedKey)), text);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("the account store cannot be read"))) << type;
    }
}

TEST_F(Store, ASecretThatCannotBeOpenedReadsEmptyAndIsWrittenBackAsItWas) {
    keychain().setAccount(2, "sealed@example.org", "Sealed-Pass-11", "sealed@example.org", std::nullopt);
    const std::string sealed = engine::ParseJson(Stored())["sealed@example.org"]["KeyString"].get<std::string>();
    // Another device's key: the sealed text no longer opens.
    Platform::KeyChainSet(std::string(KeyChainForTessel::kSealKey), "AAAA");
    // A new instance is needed to meet the changed key; the client's own store has already worked
    // with the earlier one.
    KeyChainForTessel store;
    EXPECT_EQ(store.getAccount(2, "sealed@example.org")->KeyString, "");
    // Saving another account rewrites the entire text. If the empty secret read above were written
    // back, the old record would lose its sealed text here.
    store.setAccount(2, "new@example.org", "New-Pass-22", "new@example.org", std::nullopt);
    const engine::Json stored = engine::ParseJson(Stored());
    EXPECT_EQ(stored["sealed@example.org"]["KeyString"], sealed);
    EXPECT_EQ(KeyChainForTessel().getAccount(2, "new@example.org")->KeyString, "New-Pass-22");
}

TEST_F(Store, TheNewestRecordWinsAndEqualStampsGoToTheFirst) {
    // Type 1 has two equal stamps ending in 5 and one that is no number; type 2 has a stamp ending
    // in 1 and the recent-login entry ending in 9. So "a" must win over "b" as the first, and "d"
    // must win although "e" is newer.
    engine::Json stored = engine::Json::object();
    stored["first"] = Record("1", "638000000000000005", "a");
    stored["second"] = Record("1", "638000000000000005", "b");
    stored["broken"] = Record("1", "abc", "c");
    stored["own"] = Record("2", "638000000000000001", "d");
    stored["RecentLoginInAccount"] = Record("2", "638000000000000009", "e");
    Store_(stored.dump());
    KeyChainForTessel store;
    EXPECT_EQ(store.getRecentUsedAccount(1)->KeyString, "a");
    EXPECT_EQ(store.getRecentUsedAccount(2)->KeyString, "d") << "never the recent-login entry";
    EXPECT_FALSE(store.getAccount(53, "x"));
    EXPECT_FALSE(store.getAccount(200001, "x"));
    EXPECT_EQ(store.GetLastLoginTimestamp("absent"), 0);
    // By the stamps' text, newest first, so a stamp that is no number comes before the digits.
    EXPECT_EQ(store.Enumerate().front().second, "c");
    // Enumerate() does list the recent-login entry, which getRecentUsedAccount() passes over.
    EXPECT_EQ(store.Enumerate()[1].second, "e");
    EXPECT_EQ(store.Enumerate().back().second, "d");

    // Clearing goes by type, so the recent-login entry, also of type 2, disappears along with
    // "own", while the records of type 1 remain.
    store.clearAccount(2);
    EXPECT_FALSE(store.getRecentLoginAccount()) << "the recent login was of that type";
    EXPECT_TRUE(store.getRecentUsedAccount(1));
}

TEST_F(Store, TheRecentLoginIsReportedToTheFacadeAndALogoutForgetsIt) {
    keychain().setRecentLoginAccount(2, "who@example.org", "Recent-Pass-33", std::nullopt);
    EXPECT_EQ(facade().CurrentLoginSDKType(), 2);
    EXPECT_EQ(GameConfig::Current().m_PlatformType, 2);
    facade().Logout();
    EXPECT_EQ(facade().CurrentLoginSDKType(), 0);
    EXPECT_EQ(GameConfig::Current().m_PlatformType, 0);
    // Asked of the running store and then of a new one, because the logout has to remove the entry
    // from memory and from the key chain.
    EXPECT_FALSE(keychain().getRecentLoginAccount());
    EXPECT_FALSE(KeyChainForTessel().getRecentLoginAccount());
}

TEST_F(Store, AGooglePlayEntryKeepsOneRecordOfTheLastOutcome) {
    keychain().setRecentLoginGoogleGameSevices(false);
    keychain().setRecentLoginGoogleGameSevices(true);
    const std::optional<innerAuth> entry = keychain().getRecentLoginGoogleGameSevices();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->type, 200001);
    // The second call passed true, which is stored as "0". The count below shows that it replaced
    // the first entry and did not add another.
    EXPECT_EQ(entry->KeyString, "0");
    EXPECT_EQ(std::ranges::count(keychain().Enumerate(), std::optional<std::string>("RecentLoginGoogleGameSevices"),
                                 [](const auto& pair) { return pair.first; }),
              1);
}

} // namespace
} // namespace tarsk::test
