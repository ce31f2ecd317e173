/*
 * Checks the provider that talks to a score service over HTTP, with a real service and Redis
 * started on this machine. Calls return at once; answers arrive while the test calls Poll, so the
 * helpers start a request and then poll until its callback has run. Reports wait in an outbox file
 * until the service has answered them, which lets them outlive both a stopped service and a
 * restarted game. Players share one set of settings, so a name must be stored right before its
 * provider signs in.
 */
#include "platform/services/NetworkGameServices.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/services/LocalGameServices.h"
#include "server/RedisFixture.h"
#include "support/HeadlessWorld.h"

namespace gn {
namespace {

using server::test::FreeLoopbackPort;
using server::test::RedisProcess;
using server::test::ServiceProcess;
using std::chrono::milliseconds;

constexpr const char* kBoard = "arena_highscores_purists";

// Polls until the predicate holds, at most `tries` times 20 ms.
bool PollUntil(GameServicesClient& services, const std::function<bool()>& done, int tries = 250) {
    // Polls before it looks, since callbacks are delivered from Poll. The default of 250 tries
    // gives about five seconds.
    for (int i = 0; i < tries; ++i) {
        services.Poll();
        if (done()) return true;
        std::this_thread::sleep_for(milliseconds(20));
    }
    return false;
}

// A Redis server and the score service on top of it, held apart so that a test can stop the
// service alone and start it again with the data still there. Members are destroyed in reverse
// order, so the service goes before the Redis it uses.
struct Online {
    RedisProcess redis;
    std::unique_ptr<ServiceProcess> service;
    int port = 0;
    bool Start(int fixedPort = 0) {
        if (!redis.Start()) return false;
        return StartService(fixedPort);
    }
    // Also used to bring the service back: a provider made earlier knows only the old address, so
    // the caller passes the old port. With 0 the port is known only after the start, which is why
    // it is read back.
    bool StartService(int fixedPort = 0) {
        server::ScoreService::Options o;
        o.redisPort = redis.Port();
        service = std::make_unique<ServiceProcess>(o);
        if (!service->Start(fixedPort)) return false;
        port = service->Port();
        return true;
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port); }
};

// The timeout of one second is well below the five that PollUntil allows, so a request that gets
// no reply still ends in a callback within the wait.
std::unique_ptr<NetworkGameServices> Provider(const std::string& address, const std::string& outbox) {
    NetworkGameServices::Options o;
    o.address = address;
    o.outboxPath = outbox;
    o.timeout = milliseconds(1000);
    o.retryInterval = milliseconds(100);
    return std::make_unique<NetworkGameServices>(o);
}

// Stores the name first, because Authenticate takes it from the settings. False stands for a
// refusal as well as for no answer in time; PlayerNameProblem tells why a name was turned down.
bool SignIn(NetworkGameServices& services, const std::string& name) {
    Settings::SetString(LocalGameServices::PlayerNameKey, name);
    bool answered = false, ok = false;
    services.Authenticate([&](bool r) { answered = true, ok = r; });
    PollUntil(services, [&] { return answered; });
    return ok;
}

// The page stays empty if the load fails, so a caller that must tell this from an empty board
// passes okOut.
LeaderboardPage Load(NetworkGameServices& services, bool* okOut = nullptr) {
    bool answered = false, ok = false;
    LeaderboardPage page;
    services.LoadLeaderboard(kBoard, 10, [&](bool r, LeaderboardPage p) {
        answered = true, ok = r;
        page = std::move(p);
    });
    PollUntil(services, [&] { return answered; });
    if (okOut) *okOut = ok;
    return page;
}

TEST(NetworkGameServices, TwoPlayersSeeEachOthersScoresWithTheirRanks) {
    test::HeadlessWorld w;
    Online online;
    ASSERT_TRUE(online.Start());
    // Each provider gets an outbox of its own, as it also holds the account: with a shared file
    // the two would not be separate players.
    auto ada = Provider(online.Address(), Files::Join(w.DataDir(), "ada.db"));
    auto bo = Provider(online.Address(), Files::Join(w.DataDir(), "bo.db"));
    ASSERT_TRUE(SignIn(*ada, "Ada"));
    ASSERT_TRUE(SignIn(*bo, "Bo_7"));
    bool acknowledged = false;
    ada->ReportGame(1395, kBoard, {8, 3, 200}, [&](bool ok) { acknowledged = ok; });
    EXPECT_FALSE(acknowledged) << "answered later, never inside the call";
    ASSERT_TRUE(PollUntil(*ada, [&] { return acknowledged; }));
    bo->ReportGame(1402, kBoard, {8, 3, 210}, nullptr);
    // Idle does not mean sent: with the service down a provider is idle while reports still wait.
    // Hence the separate count below.
    ASSERT_TRUE(bo->WaitUntilIdle(milliseconds(5000)));
    EXPECT_EQ(bo->WaitingReports(), 0);
    // Both see the same top list, 1402 before 1395, but each gets its own rank: Ada 2 and Bo_7 1.
    for (auto [services, rank] : {std::pair{ada.get(), 2}, std::pair{bo.get(), 1}}) {
        bool ok = false;
        LeaderboardPage page = Load(*services, &ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(page.top.size(), 2u);
        EXPECT_EQ(page.top[0].player, "Bo_7");
        EXPECT_EQ(page.top[1].player, "Ada");
        ASSERT_TRUE(page.own);
        EXPECT_EQ(page.own->rank, rank);
    }
}

TEST(NetworkGameServices, ATakenNameIsSaidAndAnotherCanBeChosen) {
    test::HeadlessWorld w;
    Online online;
    ASSERT_TRUE(online.Start());
    auto first = Provider(online.Address(), Files::Join(w.DataDir(), "first.db"));
    auto second = Provider(online.Address(), Files::Join(w.DataDir(), "second.db"));
    ASSERT_TRUE(SignIn(*first, "Ada"));
    EXPECT_EQ(first->PlayerNameProblem(), GameServicesClient::NameProblem::None);
    EXPECT_FALSE(SignIn(*second, "ada")) << "names are unique whatever their case";
    EXPECT_EQ(second->PlayerNameProblem(), GameServicesClient::NameProblem::Taken);
    // The rejected name is kept apart from PlayerName, which stays empty until a sign-in succeeds.
    EXPECT_EQ(second->RequestedPlayerName(), "ada");
    EXPECT_EQ(second->PlayerName(), "");
    EXPECT_FALSE(SignIn(*second, "a")) << "too short for the boards";
    EXPECT_EQ(second->PlayerNameProblem(), GameServicesClient::NameProblem::Refused);

    bool answered = false, ok = false;
    // Unlike SignIn, this does not write the setting beforehand, so the last check shows that the
    // provider stores an accepted name itself.
    second->ChangePlayerName("Ada_12", [&](bool r) { answered = true, ok = r; });
    ASSERT_TRUE(PollUntil(*second, [&] { return answered; }));
    EXPECT_TRUE(ok);
    EXPECT_EQ(second->PlayerNameProblem(), GameServicesClient::NameProblem::None);
    EXPECT_EQ(second->PlayerName(), "Ada_12");
    EXPECT_EQ(Settings::GetString(LocalGameServices::PlayerNameKey), "Ada_12");
}

TEST(NetworkGameServices, ReportsMadeOfflineWaitAcrossARestartAndGoOutWhenTheServiceAnswers) {
    test::HeadlessWorld w;
    Online online;
    ASSERT_TRUE(online.Start());
    // Noted so that the service can come back where the second provider will look for it.
    const int port = online.port;
    const std::string outbox = Files::Join(w.DataDir(), "outbox.db");
    {
        auto first = Provider(online.Address(), outbox);
        ASSERT_TRUE(SignIn(*first, "Ada"));
        // Stopped only after the sign-in, so the outbox already holds Ada's account; a first
        // sign-in needs the service.
        online.service.reset();  // the service goes down
        // An implausible score first: refused for good when the service is back, it must
        // not hold up the ones after it.
        first->ReportGame(900000, kBoard, {1, 0, 30}, nullptr);
        first->ReportGame(300, kBoard, {3, 1, 100}, nullptr);
        first->ReportGame(500, kBoard, {4, 2, 150}, nullptr);
        ASSERT_TRUE(first->WaitUntilIdle(milliseconds(5000)));
        // All three count as waiting, the implausible one too, since only the service can turn it
        // down.
        EXPECT_EQ(first->WaitingReports(), 3);
    }  // the game quits
    auto second = Provider("http://127.0.0.1:" + std::to_string(port), outbox);
    EXPECT_EQ(second->WaitingReports(), 3) << "kept on disk";
    ASSERT_TRUE(SignIn(*second, "Ada")) << "the stored account signs in without the service";
    // Redis ran on all the while, so the new service process still knows Ada's account.
    ASSERT_TRUE(online.StartService(port));
    // Zero needs the refused report to be dropped as well as the two good ones to be sent.
    ASSERT_TRUE(PollUntil(*second, [&] { return second->WaitingReports() == 0; })) << "sent once it answers";
    bool ok = false;
    LeaderboardPage page = Load(*second, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(page.top.size(), 1u);
    // Of 900000, 300 and 500 the first was refused, and the better of the others stands.
    EXPECT_EQ(page.top[0].score, 500);
}

TEST(NetworkGameServices, AServiceThatNeverAnswersStallsNothing) {
    test::HeadlessWorld w;
    // Accepts connections into its backlog and never answers.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one at bind; getsockname then reads it back
    // for the address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(fd, 16), 0);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    auto services = Provider("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)),
                             Files::Join(w.DataDir(), "outbox.db"));
    bool answered = false, ok = true;
    Settings::SetString(LocalGameServices::PlayerNameKey, "Ada");
    // There is no stored account in this new outbox, so unlike after the restart above, signing in
    // cannot succeed without an answer.
    services->Authenticate([&](bool r) { answered = true, ok = r; });
    EXPECT_FALSE(answered) << "the call returned before any answer";
    ASSERT_TRUE(PollUntil(*services, [&] { return answered; })) << "the timeout ends the wait";
    EXPECT_FALSE(ok);
    EXPECT_FALSE(services->IsAuthenticated());
    bool reported = true;
    // No Poll follows, so the refusal must arrive inside the call; the flag starts as true to show
    // that it did.
    services->ReportScore(10, kBoard, [&](bool r) { reported = r; });
    EXPECT_FALSE(reported) << "signed out: nothing is kept";
    EXPECT_EQ(services->WaitingReports(), 0);
    bool loaded = true;
    Load(*services, &loaded);
    EXPECT_FALSE(loaded) << "the window says the boards cannot be reached";
    // Destroyed while the silent socket is still open, so shutting the provider down is tried
    // against it too.
    services.reset();
    ::close(fd);
}

TEST(NetworkGameServices, TheSettingsChooseTheProvider) {
    test::HeadlessWorld w;
    Settings::DeleteKey(NetworkGameServices::AddressKey);
    EXPECT_NE(dynamic_cast<LocalGameServices*>(GameServices::FromSettings().get()), nullptr);
    // Nothing needs to listen on this port: the stored address alone decides which provider is
    // made.
    Settings::SetString(NetworkGameServices::AddressKey, "http://127.0.0.1:" + std::to_string(FreeLoopbackPort()));
    EXPECT_NE(dynamic_cast<NetworkGameServices*>(GameServices::FromSettings().get()), nullptr);
}

}  // namespace
}  // namespace gn
