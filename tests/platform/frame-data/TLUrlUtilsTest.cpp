#include "frame-data/TLUrlUtils.h"

#include <gtest/gtest.h>

namespace {

QString Opened(const char* utf8)
{
    return TLUrlUtils::ToWebUrl(QString::fromUtf8(utf8)).toString(QUrl::FullyEncoded);
}

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(TLUrlUtilsTest, WebAddressesAreTaken)
{
    EXPECT_EQ(Opened("https://www.example.test/x?q=1&r=%20#part"),
              Text("https://www.example.test/x?q=1&r=%20#part"));
    EXPECT_EQ(Opened("http://example.test"), Text("http://example.test"));
    EXPECT_EQ(Opened("http://localhost:8080/"), Text("http://localhost:8080/"));
    EXPECT_EQ(Opened("http://192.0.2.1/"), Text("http://192.0.2.1/"));
    EXPECT_EQ(Opened("http://[2001:db8::1]:81/"), Text("http://[2001:db8::1]:81/"));
    EXPECT_EQ(Opened("https://example.test?no=path"), Text("https://example.test?no=path"));
}

TEST(TLUrlUtilsTest, SchemeAndHostAreWrittenInLowerCase)
{
    EXPECT_EQ(Opened("HTTPS://WWW.Example.TEST/Path"), Text("https://www.example.test/Path"));
}

TEST(TLUrlUtilsTest, SurroundingWhiteSpaceIsTrimmed)
{
    EXPECT_EQ(Opened(" \t\r\n https://example.test/ \n"), Text("https://example.test/"));
}

TEST(TLUrlUtilsTest, AtSignAfterTheHostIsNoUserInfo)
{
    EXPECT_EQ(Opened("https://example.test/@shop?mail=a@b#@"), Text("https://example.test/@shop?mail=a@b#@"));
}

TEST(TLUrlUtilsTest, InternationalAddressesAreTaken)
{
    EXPECT_EQ(Opened("https://例え.jp/パス?値=1"),
              Text("https://xn--r8jz45g.jp/%E3%83%91%E3%82%B9?%E5%80%A4=1"));
}

TEST(TLUrlUtilsTest, OtherSchemesAreRefused)
{
    for (const char* address :
         {"javascript:alert(1)", "JaVaScRiPt://example.test/%0aalert(1)", "file:///etc/passwd",
          "file://host/x", "data:text/html,x", "ftp://example.test/", "tl://browser/open", "about:blank",
          "blob:https://x.test/1", "view-source:https://example.test/", "httpx://example.test/",
          "ws://example.test/"}) {
        EXPECT_TRUE(TLUrlUtils::ToWebUrl(QString::fromUtf8(address)).isEmpty()) << address;
    }
}

TEST(TLUrlUtilsTest, TextWithoutSchemeIsRefused)
{
    for (const char* address : {"www.example.test/x", "//example.test/", "/path", "example", "", "   ",
                                "localhost:8080", "://example.test"}) {
        EXPECT_TRUE(TLUrlUtils::ToWebUrl(QString::fromUtf8(address)).isEmpty()) << address;
    }
}

TEST(TLUrlUtilsTest, AddressWithoutHostIsRefused)
{
    for (const char* address :
         {"http://", "https://", "http:///path", "http://?q", "http://#f", "http://:80/", "http:example.test",
          "http:/example.test/", "http://./", "http://.../"}) {
        EXPECT_TRUE(TLUrlUtils::ToWebUrl(QString::fromUtf8(address)).isEmpty()) << address;
    }
}

TEST(TLUrlUtilsTest, UserInfoIsRefusedEvenWhenEmpty)
{
    for (const char* address : {"https://user@example.test/", "https://user:secret@example.test/",
                                "https://@example.test/", "https://example.test@evil.test/",
                                "https://example.test:80@evil.test/", "https://:@example.test/"}) {
        EXPECT_TRUE(TLUrlUtils::ToWebUrl(QString::fromUtf8(address)).isEmpty()) << address;
    }
}

TEST(TLUrlUtilsTest, BackSlashesAreRefusedAnywhere)
{
    for (const char* address : {"https:\\\\example.test\\", "https://example.test\\@evil.test/",
                                "https://example.test/a\\b", "https:/\\example.test/"}) {
        EXPECT_TRUE(TLUrlUtils::ToWebUrl(QString::fromUtf8(address)).isEmpty()) << address;
    }
}

TEST(TLUrlUtilsTest, SpacesInsideAreRefused)
{
    for (const char* address :
         {"https://exa mple.test/", "https://example.test/a b", "https://example.test/\ta",
          "ht\ntps://example.test/", "https://example.test/a\r\nHost:x"}) {
        EXPECT_TRUE(TLUrlUtils::ToWebUrl(QString::fromUtf8(address)).isEmpty()) << address;
    }
}

TEST(TLUrlUtilsTest, CharactersThatHideOrTurnTheTextAreRefusedAnywhere)
{
    for (const ushort code : {0x00, 0x01, 0x1b, 0x7f, 0x85, 0xa0, 0x2028, 0x3000, 0x061c, 0x200e, 0x200f,
                              0x202a, 0x202e, 0x2066, 0x2069}) {
        for (const QString& address :
             {QStringLiteral("https://exa%1mple.test/"), QStringLiteral("https://example.test/a%1b")}) {
            EXPECT_TRUE(TLUrlUtils::ToWebUrl(address.arg(QChar(code))).isEmpty()) << code;
        }
    }
}

TEST(TLUrlUtilsTest, HostsThatAreNoneAreRefused)
{
    for (const char* address :
         {"http://exa%2Fmple.test/", "http://example.test%00.evil.test/", "http://[::1/", "http://[zz]/",
          "http://a|b/", "http://a,b<c>/", "http://example.test:99999/", "http://example.test:port/"}) {
        EXPECT_TRUE(TLUrlUtils::ToWebUrl(QString::fromUtf8(address)).isEmpty()) << address;
    }
}

TEST(TLUrlUtilsTest, WideFormsOfSeparatorsMakeNoHost)
{
    for (const ushort code : {0xff20 /* @ */, 0xff0f /* slash */, 0xff1a /* colon */, 0xff1f, 0xff03}) {
        const QString address = QStringLiteral("http://example.test%1evil.test/").arg(QChar(code));
        EXPECT_TRUE(TLUrlUtils::ToWebUrl(address).isEmpty()) << code;
    }
}

TEST(TLUrlUtilsTest, LengthIsLimitedAfterTrimming)
{
    const QString base = QStringLiteral("https://example.test/");
    const QString longest = base + QString(8192 - base.size(), QLatin1Char('a'));
    EXPECT_FALSE(TLUrlUtils::ToWebUrl(longest).isEmpty());
    EXPECT_FALSE(TLUrlUtils::ToWebUrl(QLatin1Char(' ') + longest + QLatin1Char(' ')).isEmpty());
    EXPECT_TRUE(TLUrlUtils::ToWebUrl(longest + QLatin1Char('a')).isEmpty());
}

TEST(TLUrlUtilsTest, StrayPercentSignsAreRepaired)
{
    EXPECT_EQ(Opened("https://example.test/100%?x=%zz"), Text("https://example.test/100%25?x=%25zz"));
}

TEST(TLUrlUtilsTest, WhatWasTakenIsTakenAgainUnchanged)
{
    for (const char* address :
         {"https://例え.jp/パス?値=1", "HTTP://Example.test:80/%41|{}#x", "http://1.2.3/"}) {
        const QString once = Opened(address);
        ASSERT_FALSE(once.isEmpty()) << address;
        EXPECT_EQ(TLUrlUtils::ToWebUrl(once).toString(QUrl::FullyEncoded), once) << address;
    }
}

/// The company's domains, for one test.
class TLUrlUtilsDomainsTest : public ::testing::Test
{
protected:
    TLUrlUtilsDomainsTest()
    {
        TLUrlUtils::SetVXDomains({Text("vx.example"), Text("bücher.example"), Text("strasse.example")});
    }
    ~TLUrlUtilsDomainsTest() override { TLUrlUtils::SetVXDomains({}); }

    static bool IsVX(const char* utf8) { return TLUrlUtils::IsVXUrl(QString::fromUtf8(utf8)); }
};

TEST_F(TLUrlUtilsDomainsTest, DomainsAndTheirSubdomainsAreTaken)
{
    for (const char* address : {"https://vx.example", "http://vx.example/", "HTTPS://VX.Example/Path?q=1#f",
                                "https://a.b.vx.example", "https://vx.example:8443/",
                                "https://vx.example?no=path", " https://vx.example/ "}) {
        EXPECT_TRUE(IsVX(address)) << address;
    }
}

TEST_F(TLUrlUtilsDomainsTest, OtherHostsThatEndOrBeginAlikeAreRefused)
{
    for (const char* address : {"https://evilvx.example", "https://vx.example.evil.test", "https://example",
                                "https://x.example", "https://evil.test/vx.example",
                                "https://evil.test/?https://vx.example", "https://evil.test#.vx.example",
                                "https://vx-example", "https://vxaexample", "https://vx.example-evil.test"}) {
        EXPECT_FALSE(IsVX(address)) << address;
    }
}

TEST_F(TLUrlUtilsDomainsTest, EmptyTextAndOtherSchemesAreRefused)
{
    for (const char* address :
         {"", "   ", "vx.example", "//vx.example", "ftp://vx.example/", "javascript://vx.example/",
          "file://vx.example/x", "https://", "https:///vx.example"}) {
        EXPECT_FALSE(IsVX(address)) << address;
    }
}

TEST_F(TLUrlUtilsDomainsTest, TricksAroundTheHostAreRefused)
{
    for (const char* address :
         {"https://vx.example@evil.test/", "https://user@vx.example/", "https://@vx.example/",
          "https://evil.test\\.vx.example/", "https:\\\\vx.example", "https://vx.example\\@evil.test/",
          "https://evil.test%2f.vx.example/", "https://%76x.example/"}) {
        EXPECT_FALSE(IsVX(address)) << address;
    }
}

TEST_F(TLUrlUtilsDomainsTest, ControlCharactersAreRefusedAlsoAroundTheAddress)
{
    for (const ushort code : {0x00, 0x09, 0x0a, 0x0d, 0x1b, 0x7f, 0x85}) {
        for (const QString& address : {Text("https://vx.example/a%1"), Text("%1https://vx.example/"),
                                       Text("https://vx.exa%1mple/"), Text("https://vx.example/a%1b")}) {
            EXPECT_FALSE(TLUrlUtils::IsVXUrl(address.arg(QChar(code)))) << code;
        }
    }
}

TEST_F(TLUrlUtilsDomainsTest, HostsThatOnlyNormalisingTurnsIntoADomainAreRefused)
{
    for (const char* address :
         {"https://vx．example/", "https://vx。example/", "https://vx｡example/", "https://ｖｘ.example/",
          "https://vx.exa\xC2\xADmple/", "https://evil．vx.example/", "https://straße.example/"}) {
        EXPECT_FALSE(IsVX(address)) << address;
    }
}

TEST_F(TLUrlUtilsDomainsTest, LettersThatLookAlikeAreRefused)
{
    for (const char* address : {"https://vх.example/" /* Cyrillic */, "https://xn--v-7tb.example/",
                                "https://bucher.example/", "https://vx.examp1e/"}) {
        EXPECT_FALSE(IsVX(address)) << address;
    }
}

TEST_F(TLUrlUtilsDomainsTest, InternationalDomainsAreTakenInLettersAndInPunycode)
{
    EXPECT_TRUE(IsVX("https://bücher.example/"));
    EXPECT_TRUE(IsVX("https://BÜCHER.example/"));
    EXPECT_TRUE(IsVX("https://xn--bcher-kva.example/"));
    EXPECT_TRUE(IsVX("https://shop.xn--bcher-kva.example/"));
}

TEST_F(TLUrlUtilsDomainsTest, AnAddressMayHave2048CodePoints)
{
    const QString base = Text("https://vx.example/");
    const QString longest = base + QString(2048 - base.size(), QLatin1Char('a'));
    EXPECT_TRUE(TLUrlUtils::IsVXUrl(longest));
    EXPECT_FALSE(TLUrlUtils::IsVXUrl(longest + QLatin1Char('a')));
    // Kept with what stands around it.
    EXPECT_FALSE(TLUrlUtils::IsVXUrl(longest + QLatin1Char(' ')));
    // One that takes two units of UTF-16 counts once.
    const QString wide = QString::fromUtf8("\xF0\x9F\x9B\x92");
    ASSERT_EQ(wide.size(), 2);
    EXPECT_TRUE(TLUrlUtils::IsVXUrl(base + wide.repeated(2048 - base.size())));
    EXPECT_FALSE(TLUrlUtils::IsVXUrl(base + wide.repeated(2049 - base.size())));
    // What need not be stored may be longer.
    EXPECT_FALSE(TLUrlUtils::ToWebUrl(longest + QLatin1Char('a')).isEmpty());
}

TEST_F(TLUrlUtilsDomainsTest, NothingIsTakenWithoutDomains)
{
    TLUrlUtils::SetVXDomains({});
    EXPECT_FALSE(IsVX("https://vx.example/"));
    TLUrlUtils::SetVXDomains({QString(), Text("  "), Text("https://vx.example/"), Text("a b")});
    EXPECT_EQ(TLUrlUtils::GetVXDomains(), QStringList());
    EXPECT_FALSE(IsVX("https://vx.example/"));
}

TEST_F(TLUrlUtilsDomainsTest, AreReadInAnyCaseAndWithBlanksAround)
{
    TLUrlUtils::SetVXDomains({Text(" VX.Example "), Text("BÜCHER.example")});
    const QStringList expected{Text("vx.example"), Text("xn--bcher-kva.example")};
    EXPECT_EQ(TLUrlUtils::GetVXDomains(), expected);
    EXPECT_TRUE(IsVX("https://vx.example/"));
}

} // namespace
