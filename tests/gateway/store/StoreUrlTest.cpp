#include "store/StoreUrl.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace TLGateway {

TEST(StoreUrlTest, FileAfterTheScheme)
{
    EXPECT_EQ(SqliteFileOfUrl("sqlite:a.db"), "a.db");
    EXPECT_EQ(SqliteFileOfUrl("sqlite:/var/lib/a b.db"), "/var/lib/a b.db");
    EXPECT_EQ(SqliteFileOfUrl("sqlite:C:\\data\\a.db"), "C:\\data\\a.db");
}

TEST(StoreUrlTest, SchemeTellsTheKind)
{
    EXPECT_EQ(KindOfUrl("sqlite:a.db"), StoreKind::Sqlite);
    EXPECT_EQ(KindOfUrl("postgresql://host/db"), StoreKind::Postgres);
    EXPECT_EQ(KindOfUrl("postgres://host/db"), StoreKind::Postgres);
}

TEST(StoreUrlTest, OtherSchemesAreRefusedWithAnExampleAndWithoutPassword)
{
    for (const char* url : {"", "a.db", "sqlite", "SQLITE:a.db", "postgresql:host", "postgres//host/db",
                            "mypostgres://anna:geheim@host/db"}) {
        try {
            static_cast<void>(KindOfUrl(url));
            ADD_FAILURE() << url;
        } catch (const std::invalid_argument& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find("sqlite:FILE"), std::string::npos) << url;
            EXPECT_NE(text.find("postgresql://USER@HOST"), std::string::npos) << url;
            EXPECT_EQ(text.find("geheim"), std::string::npos) << text;
        }
    }
}

TEST(StoreUrlTest, OtherFormsOfAFileAreRefusedWithAnExample)
{
    for (const char* url : {"", "a.db", "sqlite:", "sqlite://a.db", "sqlite::memory:"}) {
        try {
            static_cast<void>(SqliteFileOfUrl(url));
            ADD_FAILURE() << url;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("sqlite:"), std::string::npos) << url;
        }
    }
}

} // namespace TLGateway
