#include "pages/AddressInput.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char* typed;
    const char* url; // empty: refused
};

class AddressInputTest : public ::testing::TestWithParam<Case>
{};

} // namespace

TEST_P(AddressInputTest, GivesTheAddress)
{
    EXPECT_EQ(AddressInput::ToUrl(QString::fromUtf8(GetParam().typed)),
              QUrl(QString::fromUtf8(GetParam().url)))
        << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(
    Typed, AddressInputTest,
    ::testing::Values(Case{"shop.example", "https://shop.example"},
                      Case{"  shop.example/a?b=c  ", "https://shop.example/a?b=c"},
                      Case{"http://shop.example", "http://shop.example"},
                      Case{"HTTPS://shop.example", "https://shop.example"},
                      Case{"localhost:8080", "https://localhost:8080"},
                      Case{"shop.example:8443/x", "https://shop.example:8443/x"},
                      Case{"127.0.0.1:80", "https://127.0.0.1:80"}, Case{"", ""}, Case{"   ", ""},
                      Case{"two words", ""}, Case{"javascript:alert(1)", ""}, Case{"JavaScript:alert(1)", ""},
                      Case{"javascript:80", "https://javascript:80"}, Case{"file:///etc/passwd", ""},
                      Case{"data:text/html,x", ""}, Case{"about:blank", ""}, Case{"mailto:a@b.example", ""},
                      Case{"user:pw@shop.example", ""}, Case{"https://user@shop.example", ""},
                      Case{"tl://autorun/clean", ""}, Case{"https://", ""}));

TEST(AddressInput, ShowsNoUserInfo)
{
    EXPECT_EQ(AddressInput::ToDisplay(QUrl(QStringLiteral("https://me:secret@a.example/x"))),
              QStringLiteral("https://a.example/x"));
    EXPECT_EQ(AddressInput::ToDisplay(QUrl()), QString());
}

TEST(AddressInput, HostsThatReadLikeOthersAreShownInAscii)
{
    // The first letter is a Cyrillic one.
    const QUrl lookAlike(QString::fromUtf8("https://\xd0\xb0pple.com/\xc3\xa4"));
    EXPECT_EQ(AddressInput::ToDisplayHost(lookAlike), QStringLiteral("xn--pple-43d.com"));
    EXPECT_TRUE(AddressInput::ToDisplay(lookAlike).startsWith(QStringLiteral("https://xn--pple-43d.com/")));
    const QUrl wholly(QString::fromUtf8("https://\xd1\x81\xd0\xb0\xd1\x85.com/"));
    EXPECT_TRUE(AddressInput::ToDisplayHost(wholly).startsWith(QStringLiteral("xn--")));
    // A Latin letter that looks like a plain g.
    const QUrl latin(QString::fromUtf8("https://\xc9\xa1ood.com/"));
    EXPECT_TRUE(AddressInput::ToDisplayHost(latin).startsWith(QStringLiteral("xn--")));
}

TEST(AddressInput, HostsThatReadLikeNoOthersStayReadable)
{
    for (const char* const host : {"plain.example", "m\xc3\xbcnchen.com", "\xe8\x8c\xb6\xe5\x8f\xb6.com"}) {
        const QUrl url(QStringLiteral("https://%1/").arg(QString::fromUtf8(host)));
        EXPECT_EQ(AddressInput::ToDisplayHost(url), QString::fromUtf8(host));
        EXPECT_EQ(AddressInput::ToDisplay(url), QStringLiteral("https://%1/").arg(QString::fromUtf8(host)));
    }
    EXPECT_EQ(AddressInput::ToDisplayHost(QUrl()), QString());
}
