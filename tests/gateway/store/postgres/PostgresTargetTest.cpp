#include "PostgresTarget.h"

#include "store/StoreUrl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace TLGateway {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;

namespace {

std::string Problem(const std::string& url)
{
    try {
        const PostgresTarget target(url);
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    ADD_FAILURE() << url << " was taken";
    return {};
}

} // namespace

TEST(PostgresTargetTest, PartsOfTheUrl)
{
    const PostgresTarget target("postgresql://anna:p%40ss@db.example:5433/shop?sslmode=require");
    EXPECT_THAT(target.Parameters(),
                AllOf(Contains(Pair("user", "anna")), Contains(Pair("password", "p@ss")),
                      Contains(Pair("host", "db.example")), Contains(Pair("port", "5433")),
                      Contains(Pair("dbname", "shop")), Contains(Pair("sslmode", "require"))));
    EXPECT_EQ(target.Description(), "postgresql://anna@db.example:5433/shop");
}

TEST(PostgresTargetTest, FormsThatLeaveThingsOut)
{
    EXPECT_EQ(PostgresTarget("postgres://db.example/shop").Description(), "postgresql://db.example/shop");
    EXPECT_EQ(PostgresTarget("postgresql://").Description(), "postgresql:///");
    EXPECT_EQ(PostgresTarget("postgresql://a@/shop?host=/run/db").Description(),
              "postgresql://a@/shop?host=/run/db");
    EXPECT_EQ(PostgresTarget("postgresql://a@one:1,two:2/shop").Description(),
              "postgresql://a@one,two:1,2/shop");
}

TEST(PostgresTargetTest, WaitsAreBoundedUnlessTheUrlSaysOtherwise)
{
    EXPECT_THAT(PostgresTarget("postgresql://db/shop").Parameters(),
                AllOf(Contains(Pair("connect_timeout", "5")), Contains(Pair("tcp_user_timeout", "10000")),
                      Contains(Pair("target_session_attrs", "read-write"))));
    const PostgresTarget target("postgresql://db/shop?connect_timeout=2&client_encoding=LATIN1");
    EXPECT_THAT(target.Parameters(),
                AllOf(Contains(Pair("connect_timeout", "2")), Not(Contains(Pair("connect_timeout", "5"))),
                      Contains(Pair("client_encoding", "UTF8")),
                      Not(Contains(Pair("client_encoding", "LATIN1")))));
}

TEST(PostgresTargetTest, WrongUrlsAreRefusedWithWhatIsExpected)
{
    EXPECT_THAT(Problem("postgresql://db:port/shop"), HasSubstr("the port is not a number"));
    EXPECT_THAT(Problem("postgresql://db/shop?color=red"),
                AllOf(HasSubstr("color"), HasSubstr("//USER@HOST")));
    EXPECT_THAT(Problem("postgresql://[::1/shop"), HasSubstr("//USER@HOST"));
}

TEST(PostgresTargetTest, PasswordIsInNoText)
{
    for (const char* url : {
             "postgresql://anna:geheim@db:port/shop",
             "postgresql://anna:geheim%zz@db/shop",
             "postgresql://anna:ge%zzheim@db/shop?color=red",
             "postgresql://anna:x@geheim@db/shop",
             "postgresql://anna:x/geheim@db/shop",
             "postgresql://anna:1/geheim@db/shop",
             "postgresql://anna:x?y@geheim@db/shop",
             "postgresql://anna@db/shop?color=red&password=geheim",
             "postgresql://anna@db/shop?password=geheim%zz",
             "postgresql://anna@db/shop?sslpassword=geheim&color=red",
         }) {
        EXPECT_THAT(Problem(url), AllOf(Not(HasSubstr("geheim")), Not(HasSubstr("heim")))) << url;
        EXPECT_THAT(WithoutPassword(url), Not(HasSubstr("heim")));
    }
    EXPECT_THAT(Problem("postgresql://anna:x@y@db/shop"), HasSubstr("@ as %40"));
    EXPECT_THAT(Problem("postgresql://anna:x%y@db/shop"), HasSubstr("% as %25"));
    EXPECT_THAT(PostgresTarget("postgresql://anna@db/shop?password=geheim").Description(),
                Not(HasSubstr("geheim")));
    EXPECT_EQ(WithoutPassword("postgresql://anna:geheim@db:5432/shop"), "postgresql://anna:***@db:5432/shop");
    EXPECT_EQ(WithoutPassword("postgresql://anna@db:5432/shop"), "postgresql://anna@db:5432/shop");
    EXPECT_EQ(WithoutPassword("sqlite:a.db"), "sqlite:a.db");
}

} // namespace TLGateway
