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

TEST(TLUrlUtils, WebAddressesAreTaken)
{
    EXPECT_EQ(Opened("https://www.example.test/x?q=1&r=%20#part"),
              Text("https://www.example.test/x?q=1&r=%20#part"));
    EXPECT_EQ(Opened("http://example.test"), Text("http://example.test"));
    EXPECT_EQ(Opened("http://localhost:8080/"), Text("http://localhost:8080/"));
    EXPECT_EQ(Opened("http://192.0.2.1/"), Text("http://192.0.2.1/"));
    EXPECT_EQ(Opened("http://[2001:db8::1]:81/"), Text("http://[2001:db8::1]:81/"));
    EXPECT_EQ(Opened("https://example.test?no=path"), Text("https://example.test?no=path"));
}

TEST(TLUrlUtils, SchemeAndHostAreWrittenInLowerCase)
{
    EXPECT_EQ(Opened("HTTPS://WWW.Example.TEST/Path"), Text("https://www.example.test/Path"));
}

TEST(TLUrlUtils, SurroundingWhiteSpaceIsTrimmed)
{
    EXPECT_EQ(Opened(" \t\r\n https://example.test/ \n"), Text("https://example.test/"));
}

TEST(TLUrlUtils, AtSignAfterTheHostIsNoUserInfo)
{
    EXPECT_EQ(Opened("https://example.test/@shop?mail=a@b#@"), Text("https://example.test/@shop?mail=a@b#@"));
}

TEST(TLUrlUtils, InternationalAddressesAreTaken)
{
    EXPECT_EQ(Opened("https://例え.jp/パス?値=1"),
              Text("https://xn--r8jz45g.jp/%E3%83%91%E3%82%B9?%E5%80%A4=1"));
}

TEST(TLUrlUtils, OtherSchemesAreRefused)
{
    for (const char* address :
         {"javascript:alert(1)", "JaVaScRiPt://example.test/%0aalert(1)", "file:///etc/passwd",
          "file://host/x", "data:text/html,x", "ftp://example.test/", "tl://browser/open", "about:blank",
          "blob:https://x.test/1", "view-source:https://example.test/", "httpx://example.test/",
          "ws://example.test/"})
        EXPECT_TRUE(TLUrlUtils::ToWebUrl(QString::fromUtf8(address)).isEmpty()) << address;
}

TEST(TLUrlUtils, TextWithoutSchemeIsRefused)
{
    for (const char* address : {"www.example.test/x", "//example.test/", "/path", "example", "", "   ",
                                "localhost:8080", "://example.test"})
        EXPECT_TRUE(TLUrlUtils::ToWebUrl(QString::fromUtf8(address)).isEmpty()) << address;
}

TEST(TLUrlUtils, AddressWithoutHostIsRefused)
{
    for (const char* address :
         {"http://", "https://", "http:///path", "http://?q", "http://#f", "http://:80/", "http:example.test",
          "http:/example.test/", "http://./", "http://.../"})
        EXPECT_TRUE(TLUrlUtils::ToWebUrl(QString::fromUtf8(address)).isEmpty()) << address;
}

TEST(TLUrlUtils, UserInfoIsRefusedEvenWhenEmpty)
{
    for (const char* address :
         {"https://user@example.test/", "https://user:secret@example.test/", "https://@example.test/",
          "https://example.test@evil.test/", "https://example.test:80@evil.test/", "https://:@example.test/"})
        EXPECT_TRUE(TLUrlUtils::ToWebUrl(QString::fromUtf8(address)).isEmpty()) << address;
}

TEST(TLUrlUtils, BackSlashesAreRefusedAnywhere)
{
    for (const char* address : {"https:\\\\example.test\\", "https://example.test\\@evil.test/",
                                "https://example.test/a\\b", "https:/\\example.test/"})
        EXPECT_TRUE(TLUrlUtils::ToWebUrl(QString::fromUtf8(address)).isEmpty()) << address;
}

TEST(TLUrlUtils, SpacesInsideAreRefused)
{
    for (const char* address :
         {"https://exa mple.test/", "https://example.test/a b", "https://example.test/\ta",
          "ht\ntps://example.test/", "https://example.test/a\r\nHost:x"})
        EXPECT_TRUE(TLUrlUtils::ToWebUrl(QString::fromUtf8(address)).isEmpty()) << address;
}

TEST(TLUrlUtils, CharactersThatHideOrTurnTheTextAreRefusedAnywhere)
{
    for (const ushort code : {0x00, 0x01, 0x1b, 0x7f, 0x85, 0xa0, 0x2028, 0x3000, 0x061c, 0x200e, 0x200f,
                              0x202a, 0x202e, 0x2066, 0x2069}) {
        for (const QString& address :
             {QStringLiteral("https://exa%1mple.test/"), QStringLiteral("https://example.test/a%1b")})
            EXPECT_TRUE(TLUrlUtils::ToWebUrl(address.arg(QChar(code))).isEmpty()) << code;
    }
}

TEST(TLUrlUtils, HostsThatAreNoneAreRefused)
{
    for (const char* address :
         {"http://exa%2Fmple.test/", "http://example.test%00.evil.test/", "http://[::1/", "http://[zz]/",
          "http://a|b/", "http://a,b<c>/", "http://example.test:99999/", "http://example.test:port/"})
        EXPECT_TRUE(TLUrlUtils::ToWebUrl(QString::fromUtf8(address)).isEmpty()) << address;
}

TEST(TLUrlUtils, WideFormsOfSeparatorsMakeNoHost)
{
    for (const ushort code : {0xff20 /* @ */, 0xff0f /* slash */, 0xff1a /* colon */, 0xff1f, 0xff03}) {
        const QString address = QStringLiteral("http://example.test%1evil.test/").arg(QChar(code));
        EXPECT_TRUE(TLUrlUtils::ToWebUrl(address).isEmpty()) << code;
    }
}

TEST(TLUrlUtils, LengthIsLimitedAfterTrimming)
{
    const QString base = QStringLiteral("https://example.test/");
    const QString longest = base + QString(8192 - base.size(), QLatin1Char('a'));
    EXPECT_FALSE(TLUrlUtils::ToWebUrl(longest).isEmpty());
    EXPECT_FALSE(TLUrlUtils::ToWebUrl(QLatin1Char(' ') + longest + QLatin1Char(' ')).isEmpty());
    EXPECT_TRUE(TLUrlUtils::ToWebUrl(longest + QLatin1Char('a')).isEmpty());
}

TEST(TLUrlUtils, StrayPercentSignsAreRepaired)
{
    EXPECT_EQ(Opened("https://example.test/100%?x=%zz"), Text("https://example.test/100%25?x=%25zz"));
}

TEST(TLUrlUtils, WhatWasTakenIsTakenAgainUnchanged)
{
    for (const char* address :
         {"https://例え.jp/パス?値=1", "HTTP://Example.test:80/%41|{}#x", "http://1.2.3/"}) {
        const QString once = Opened(address);
        ASSERT_FALSE(once.isEmpty()) << address;
        EXPECT_EQ(TLUrlUtils::ToWebUrl(once).toString(QUrl::FullyEncoded), once) << address;
    }
}

} // namespace
