#include "records/ConfigurationJson.h"
#include "support/PostgresServer.h"
#include "support/Program.h"
#include "support/RemoteUser.h"
#include "support/SampleConfiguration.h"
#include "support/ServingProgram.h"

#include <boost/json/serialize.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace TLGateway {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// Two of the built program on one database.
class SeveralGatewaysTest : public testing::Test
{
protected:
    ProgramResult Run(std::vector<std::string> arguments, const std::string& input = {})
    {
        arguments.insert(arguments.end(), {"--database", url});
        return RunProgram(arguments, input);
    }

    void SetUp() override
    {
        // Both start at once, as after a power failure, and share the creation of the schema.
        std::thread other([this] { second = std::make_unique<ServingProgram>(url); });
        first = std::make_unique<ServingProgram>(url);
        other.join();
        ASSERT_EQ(Run({"key", "set", "tl-client"}, "tl-client-development-secret\n").exitCode, 0);
        ASSERT_EQ(Run({"user", "add", "anna", "--belong-type", "m"}, "pw\n").exitCode, 0);
        ASSERT_TRUE(BothAdmit(true));
    }

    // Whether log-ins succeed, or fail, at both gateways before long: on a busy machine a gateway may take a
    // little longer to notice a key than the command waits for it.
    [[nodiscard]] bool BothAdmit(bool wanted)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (const auto* program : {first.get(), second.get()}) {
            for (bool is = !wanted; is != wanted;) {
                if (std::chrono::steady_clock::now() > deadline) {
                    return false;
                }
                try {
                    RemoteUser(program->Port(), "anna", "m").Login("pw");
                    is = true;
                } catch (const std::runtime_error&) {
                    is = false;
                }
            }
        }
        return true;
    }

    static std::string Lists(const AutoRunConfiguration& configuration)
    {
        return boost::json::serialize(ToJson(configuration));
    }

    static std::string NameOfEntry(RemoteUser& user)
    {
        return std::string(user.Get().at("data").at("customItems").at(0).at("name").as_string());
    }

    PostgresServer& server = PostgresServer::Shared();
    const std::string url = server.NewDatabase();
    std::unique_ptr<ServingProgram> first;
    std::unique_ptr<ServingProgram> second;
};

TEST_F(SeveralGatewaysTest, EditsAreSeenAtBoth)
{
    RemoteUser atFirst(first->Port(), "anna", "m");
    RemoteUser atSecond(second->Port(), "anna", "m");
    atFirst.Login("pw");
    atSecond.TakeLoginOf(atFirst);
    EXPECT_TRUE(atFirst.Set(Lists({{}, {CustomEntry("c", "one")}, {}})));
    EXPECT_EQ(NameOfEntry(atSecond), "one");
    EXPECT_TRUE(atSecond.Set(Lists({{}, {CustomEntry("c", "two")}, {}})));
    EXPECT_EQ(NameOfEntry(atFirst), "two");
}

TEST_F(SeveralGatewaysTest, LoginAtOneIsALoginAtBothUntilThePasswordChanges)
{
    RemoteUser atFirst(first->Port(), "anna", "m");
    RemoteUser atSecond(second->Port(), "anna", "m");
    atFirst.Login("pw");
    atSecond.TakeLoginOf(atFirst);
    EXPECT_EQ(atSecond.Get().at("code"), "0");
    EXPECT_EQ(Run({"user", "password", "anna"}, "new\n").exitCode, 0);
    EXPECT_EQ(atFirst.Get().at("code"), "2002");
    EXPECT_EQ(atSecond.Get().at("code"), "2002");
}

TEST_F(SeveralGatewaysTest, FailedLoginsAtBothLockThePin)
{
    RemoteUser atFirst(first->Port(), "anna", "m");
    RemoteUser atSecond(second->Port(), "anna", "m");
    for (int i = 0; i < 5; ++i) {
        EXPECT_THROW(atFirst.Login("no"), std::runtime_error);
        EXPECT_THROW(atSecond.Login("no"), std::runtime_error);
    }
    try {
        atFirst.Login("pw");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("2006"));
    }
}

TEST_F(SeveralGatewaysTest, KeyThatIsSetIsKnownToBoth)
{
    ASSERT_EQ(Run({"key", "set", "tl-client"}, "another secret\n").exitCode, 0);
    EXPECT_TRUE(BothAdmit(false)) << "signed with the secret of before";
    ASSERT_EQ(Run({"key", "set", "tl-client"}, "tl-client-development-secret\n").exitCode, 0);
    EXPECT_TRUE(BothAdmit(true));
}

TEST_F(SeveralGatewaysTest, WritesAtBothAndAKillOfOneLoseNothing)
{
    std::atomic<int> answered{0};
    std::atomic<int> sent{0};
    std::vector<std::thread> writers;
    for (const auto* program : {first.get(), second.get()}) {
        for (int i = 0; i < 2; ++i) {
            writers.emplace_back([&, port = program->Port()] {
                try {
                    RemoteUser anna(port, "anna", "m");
                    anna.Login("pw");
                    while (answered < 200) {
                        ++sent;
                        if (anna.Set(Lists({{}, {CustomEntry("c", "x")}, {}}))) {
                            ++answered;
                        }
                    }
                } catch (const std::exception&) {
                    // This gateway was killed.
                }
            });
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (answered < 50 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    first->Kill();
    for (std::thread& writer : writers) {
        writer.join();
    }
    const ProgramResult shown = Run({"config", "show", "anna"});
    const std::string label = "\"revision\": ";
    const int revision = std::stoi(shown.out.substr(shown.out.find(label) + label.size()));
    EXPECT_GE(answered, 200);
    EXPECT_GE(revision, answered) << "an answered write is lost";
    EXPECT_LE(revision, sent);
}

TEST_F(SeveralGatewaysTest, BothGoOnWhenTheServerIsBack)
{
    RemoteUser atFirst(first->Port(), "anna", "m");
    RemoteUser atSecond(second->Port(), "anna", "m");
    atFirst.Login("pw");
    atSecond.TakeLoginOf(atFirst);
    server.Kill();
    for (RemoteUser* user : {&atFirst, &atSecond}) {
        const auto reply = user->Get();
        EXPECT_EQ(reply.at("code"), "5002");
        EXPECT_THAT(boost::json::serialize(reply), Not(HasSubstr("postgresql"))) << "details are for the log";
        EXPECT_FALSE(user->Set(Lists({{}, {CustomEntry("c", "meanwhile")}, {}})));
    }
    server.Start();
    EXPECT_TRUE(atFirst.Set(Lists({{}, {CustomEntry("c", "after")}, {}})));
    EXPECT_EQ(NameOfEntry(atSecond), "after");
    EXPECT_THAT(first->Log(), AllOf(HasSubstr("reading an access token failed"), HasSubstr(url),
                                    HasSubstr("the gateway recovers by itself")));
}

#ifndef _WIN32
TEST_F(SeveralGatewaysTest, SigtermEndsOneInOrder)
{
    first->Terminate();
    EXPECT_EQ(first->Wait(), 0);
    EXPECT_THAT(first->Log(), HasSubstr("stopped"));
    RemoteUser atSecond(second->Port(), "anna", "m");
    EXPECT_NO_THROW(atSecond.Login("pw"));
}
#endif

TEST_F(SeveralGatewaysTest, PasswordOfTheUrlIsInNoLog)
{
    std::string withPassword = url;
    withPassword.insert(withPassword.find('@'), ":geheim");
    ServingProgram program(withPassword);
    program.Kill();
    program.Wait();
    EXPECT_THAT(program.Log(),
                AllOf(HasSubstr("serving database postgresql://gateway:***@/"), Not(HasSubstr("geheim"))));
}

TEST_F(SeveralGatewaysTest, PasswordOfAWrongUrlIsInNoError)
{
    for (const std::string wrong :
         {"postgresql://anna:geheim@/nowhere?host=/nowhere", "postgresql://anna:geheim@host:port/db",
          "postgresqll://anna:geheim@h/db"}) {
        const ProgramResult result = RunProgram({"user", "list", "--database", wrong});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.err, AllOf(HasSubstr("database"), Not(HasSubstr("geheim"))));
    }
}

TEST_F(SeveralGatewaysTest, ReadingCommandDoesNotFillAnEmptyDatabase)
{
    const std::string empty = server.NewDatabase();
    for (int i = 0; i < 2; ++i) {
        const ProgramResult result = RunProgram({"user", "list", "--database", empty});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.err, HasSubstr("is empty"));
    }
}

} // namespace TLGateway
