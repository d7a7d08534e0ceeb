#include "MainWindowTest.h"

#include "base/VXRouterProtocol.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <ctime>

TEST_F(MainWindowTest, HomeIsThereFromTheBeginning)
{
    ASSERT_EQ(m_window->GetTabCount(), 1);
    EXPECT_EQ(m_window->GetCurrentTab(), 0);
    EXPECT_EQ(GetData(0).GetType(), TabType::Home);
    EXPECT_EQ(GetData(0).GetTitle(), QStringLiteral("Home"));
    EXPECT_EQ(GetRouterUrl(0), QString());
    EXPECT_EQ(m_window->GetMainWidget(), m_window.get());
    EXPECT_EQ(m_window->GetTab(1), nullptr);
    EXPECT_EQ(m_window->GetTab(-1), nullptr);
}

TEST_F(MainWindowTest, OpeningsAppendInCallOrderWhateverTheyAre)
{
    OpenUrl(QStringLiteral("https://a.example/"));
    OpenApp(QStringLiteral("orders"));
    OpenUrl(QStringLiteral("javascript:alert(1)"));
    OpenApp(QStringLiteral("nobody"));
    OpenDelayed(QStringLiteral("https://b.example/"), QStringLiteral("B"));
    OpenApp(QStringLiteral("print"));

    EXPECT_EQ(GetTitles(),
              QStringList({QStringLiteral("Home"), QStringLiteral("a.example"), QStringLiteral("ORDERS"),
                           QStringLiteral("Address not opened"), QStringLiteral("Unknown app"),
                           QStringLiteral("B"), QStringLiteral("PRINT")}));
    EXPECT_EQ(m_window->GetCurrentTab(), 0) << "an opening came to the front unasked";
    EXPECT_EQ(m_pages.pages.size(), 2) << "only the page and the web app load";
}

TEST_F(MainWindowTest, PositionsOutOfRangeMeanTheEndAndNeverBeforeHome)
{
    OpenUrl(QStringLiteral("https://a.example/"), -1);
    OpenUrl(QStringLiteral("https://b.example/"), 1);
    OpenUrl(QStringLiteral("https://c.example/"), 99);
    OpenUrl(QStringLiteral("https://d.example/"), 0);
    EXPECT_EQ(GetTitles(),
              QStringList({QStringLiteral("Home"), QStringLiteral("d.example"), QStringLiteral("b.example"),
                           QStringLiteral("a.example"), QStringLiteral("c.example")}));
}

TEST_F(MainWindowTest, TheCurrentTabStaysCurrentWhenOneIsOpenedBeforeIt)
{
    OpenUrl(QStringLiteral("https://a.example/"));
    m_window->SelectTab(1);
    OpenUrl(QStringLiteral("https://b.example/"), 1);
    EXPECT_EQ(m_window->GetCurrentTab(), 2);
    EXPECT_EQ(m_window->GetTabAddress(2), QStringLiteral("https://a.example/"));
}

TEST_F(MainWindowTest, ActivationBringsTheTabToTheFront)
{
    TabOpenInfo page;
    page.address = QStringLiteral("https://a.example/");
    page.activate = true;
    m_window->OpenUrl(page, -1);
    EXPECT_EQ(m_window->GetCurrentTab(), 1);

    PluginOpenInfo app;
    app.serviceCode = QStringLiteral("orders");
    app.activation = QStringLiteral("0");
    m_window->OpenPlugin(app, -1);
    EXPECT_EQ(m_window->GetCurrentTab(), 1);
    app.activation = QStringLiteral("1");
    m_window->OpenPlugin(app, -1);
    EXPECT_EQ(m_window->GetCurrentTab(), 3);
}

TEST_F(MainWindowTest, SelectingOutOfRangeIsIgnored)
{
    OpenUrl(QStringLiteral("https://a.example/"));
    QSignalSpy selected(m_window.get(), &MainWindow::SigTabSelected);
    m_window->SelectTab(2);
    m_window->SelectTab(-1);
    EXPECT_EQ(m_window->GetCurrentTab(), 0);
    EXPECT_TRUE(selected.isEmpty());
}

class RefusedAddressTest : public MainWindowTest, public ::testing::WithParamInterface<const char*>
{};

TEST_P(RefusedAddressTest, GivesATabThatNamesItAsPlainText)
{
    const QString address = QString::fromUtf8(GetParam());
    OpenUrl(address);
    ASSERT_EQ(m_window->GetTabCount(), 2);
    EXPECT_TRUE(m_pages.pages.isEmpty()) << "a page was made for a refused address";
    EXPECT_EQ(GetRouterUrl(1), QString());
    EXPECT_EQ(GetData(1).GetType(), TabType::WebPage);
    m_window->SelectTab(1);
    const QStringList message = GetMessage();
    ASSERT_EQ(message.size(), 3);
    EXPECT_EQ(message.at(0), QStringLiteral("This address was not opened"));
    EXPECT_EQ(message.at(2), address);
}

INSTANTIATE_TEST_SUITE_P(Schemes, RefusedAddressTest,
                         ::testing::Values("javascript:alert(1)", "file:///etc/passwd",
                                           "data:text/html,<b>x</b>", "", "https://user:secret@a.example/",
                                           "ftp://a.example/", "https://", "chrome://version",
                                           "qrc:/icons/app.svg", "about:blank", "<b>https://a.example</b>",
                                           "tl://autorun/clean"));

TEST_F(MainWindowTest, ARefusedDelayedAddressSaysSoWhenSelected)
{
    OpenDelayed(QStringLiteral("file:///etc/passwd"), QStringLiteral("Saved title"));
    m_window->SelectTab(1);
    EXPECT_EQ(GetMessage().value(0), QStringLiteral("This address was not opened"));
    EXPECT_TRUE(m_pages.pages.isEmpty());
}

TEST_F(MainWindowTest, AnUnknownAppIsNamed)
{
    OpenApp(QStringLiteral("<i>nobody</i>"));
    m_window->SelectTab(1);
    EXPECT_EQ(GetMessage().value(0), QStringLiteral("Unknown app"));
    EXPECT_EQ(GetMessage().value(2), QStringLiteral("<i>nobody</i>"));
}

TEST_F(MainWindowTest, AnUnknownAppOpensOnceTheListKnowsIt)
{
    OpenApp(QStringLiteral("late"));
    m_window->SelectTab(1);
    ASSERT_EQ(m_pages.pages.size(), 0);
    m_apps.SetPlugins({MakeApp(QStringLiteral("late"), QStringLiteral("https://late.example/"))});
    ASSERT_EQ(m_pages.pages.size(), 1);
    EXPECT_EQ(m_pages.pages.first()->loads, QList<QUrl>({QUrl(QStringLiteral("https://late.example/"))}));
    EXPECT_EQ(GetData(1).GetTitle(), QStringLiteral("LATE"));
    EXPECT_TRUE(GetMessage().isEmpty());
}

TEST_F(MainWindowTest, AppsKeepTheirKindOfTab)
{
    OpenApp(QStringLiteral("orders"));
    OpenApp(QStringLiteral("print"));
    OpenApp(QStringLiteral("odd"));
    EXPECT_EQ(GetData(1).GetType(), TabType::WebApp);
    EXPECT_EQ(GetData(2).GetType(), TabType::NativeApp);
    EXPECT_EQ(m_pages.pages.size(), 1);
    EXPECT_EQ(m_pages.pages.first()->loads.first(), QUrl(QStringLiteral("https://orders.example/start")));
    EXPECT_EQ(GetData(1).GetIconUrl(), QStringLiteral("https://icons.example/orders.png"));
    m_window->SelectTab(2);
    EXPECT_TRUE(GetMessage().value(1).contains(QStringLiteral("has no web address")));
    m_window->SelectTab(3);
    EXPECT_EQ(GetMessage().value(2), QStringLiteral("file:///etc/passwd"));
}

TEST_F(MainWindowTest, ADelayedTabMakesItsPageOnItsFirstSelectionOnly)
{
    QSignalSpy opened(m_window.get(), &MainWindow::SigTabOpened);
    OpenDelayed(QStringLiteral("https://a.example/x"), QStringLiteral("Saved"),
                QStringLiteral("https://a.example/i.png"));
    EXPECT_TRUE(m_pages.pages.isEmpty());
    EXPECT_EQ(GetData(1).GetTitle(), QStringLiteral("Saved"));
    EXPECT_EQ(GetData(1).GetIconUrl(), QStringLiteral("https://a.example/i.png"));
    EXPECT_EQ(opened.value(0),
              QVariantList({1, QStringLiteral("https://a.example/x"),
                            QStringLiteral("tl://browser/open?url=https%3A%2F%2Fa.example%2Fx"),
                            TabType::WebPage, true}));
    m_window->SelectTab(1);
    ASSERT_EQ(m_pages.pages.size(), 1);
    EXPECT_EQ(m_pages.pages.first()->loads.size(), 1);
    m_window->SelectTab(0);
    m_window->SelectTab(1);
    EXPECT_EQ(m_pages.pages.size(), 1);
    EXPECT_EQ(m_pages.pages.first()->loads.size(), 1);
}

TEST_F(MainWindowTest, ADelayedTabThatIsActivatedLoadsAtOnce)
{
    TabOpenInfo info;
    info.address = QStringLiteral("https://a.example/");
    info.isDelay = true;
    info.activate = true;
    m_window->OpenUrl(info, -1);
    EXPECT_EQ(m_pages.pages.size(), 1);
}

TEST_F(MainWindowTest, RouterUrlsReopenTheTab)
{
    const QString address = QStringLiteral("https://a.example/p?x=1&y=%C3%A4#top");
    OpenUrl(address);
    OpenApp(QStringLiteral("orders"));
    EXPECT_EQ(VXRouterProtocol(GetRouterUrl(1)).GetWith(QStringLiteral("url")), address);
    EXPECT_TRUE(VXRouterProtocol(GetRouterUrl(1)).Matches(QStringLiteral("tl://browser/open")));
    EXPECT_EQ(GetRouterUrl(2), QStringLiteral("tl://plugin/open?code=orders"));
    EXPECT_EQ(QUrl(GetRouterUrl(1)).query(QUrl::FullyEncoded).count(QLatin1Char('&')), 0)
        << "the address's own parameters leak into the router URL";
}

TEST_F(MainWindowTest, RouterUrlsOfAppsKeepOddKeys)
{
    OpenApp(QStringLiteral("a b&c=d/中"));
    EXPECT_EQ(VXRouterProtocol(GetRouterUrl(1)).GetWith(QStringLiteral("code")),
              QStringLiteral("a b&c=d/中"));
}

TEST_F(MainWindowTest, WhatIsNotToBeRememberedHasNoRouterUrl)
{
    TabOpenInfo info;
    info.address = QStringLiteral("https://a.example/");
    info.remember = false;
    m_window->OpenUrl(info, -1);
    m_window->OpenStartTab();
    EXPECT_EQ(GetRouterUrl(1), QString());
    EXPECT_EQ(GetRouterUrl(2), QString());
}

TEST_F(MainWindowTest, TabDataAndRouterUrlFollowThePage)
{
    OpenUrl(QStringLiteral("https://a.example/"));
    const auto data = m_window->GetTab(1)->GetTabData();
    QSignalSpy changed(m_window.get(), &MainWindow::SigTabChanged);
    m_pages.pages.first()->Arrive(QUrl(QStringLiteral("https://a.example/next")),
                                  QStringLiteral("  Next \n page "));
    EXPECT_EQ(data->GetTitle(), QStringLiteral("Next page"));
    EXPECT_EQ(GetRouterUrl(1), QStringLiteral("tl://browser/open?url=https%3A%2F%2Fa.example%2Fnext"));
    EXPECT_FALSE(changed.isEmpty());
    Q_EMIT m_pages.pages.first()->SigIconChanged(QUrl(QStringLiteral("https://a.example/f.ico")), QIcon());
    EXPECT_EQ(data->GetIconUrl(), QStringLiteral("https://a.example/f.ico"));
}

TEST_F(MainWindowTest, UserInfoOfAPageIsNeitherShownNorRemembered)
{
    OpenUrl(QStringLiteral("https://a.example/"));
    m_pages.pages.first()->Arrive(QUrl(QStringLiteral("https://me:secret@a.example/in")),
                                  QStringLiteral("In"));
    EXPECT_FALSE(GetRouterUrl(1).contains(QStringLiteral("secret")));
}

TEST_F(MainWindowTest, AnAppStaysThatAppWhereverItNavigates)
{
    OpenApp(QStringLiteral("orders"));
    m_pages.pages.first()->Arrive(QUrl(QStringLiteral("https://pay.example/")), QStringLiteral("Pay"));
    EXPECT_EQ(GetRouterUrl(1), QStringLiteral("tl://plugin/open?code=orders"));
}

TEST_F(MainWindowTest, AThousandDelayedTabsStayUsable)
{
    const std::clock_t before = std::clock(); // other programs do not count
    for (int i = 1; i <= 1000; ++i) {
        OpenDelayed(QStringLiteral("https://shop-%1.example/").arg(i), QStringLiteral("Shop %1").arg(i));
    }
    ASSERT_EQ(m_window->GetTabCount(), 1001);
    EXPECT_TRUE(m_pages.pages.isEmpty());

    m_window->SelectTab(1000);
    m_window->SelectTab(500);
    m_window->MoveTab(500, 1);
    m_window->CloseTab(1000);
    EXPECT_EQ(m_window->GetCurrentTab(), 1);
    EXPECT_EQ(GetData(1).GetTitle(), QStringLiteral("Shop 500"));
    EXPECT_EQ(m_window->GetTabCount(), 1000);
    EXPECT_EQ(m_pages.pages.size(), 2);
    EXPECT_LT(std::clock() - before, 5 * CLOCKS_PER_SEC);
}

TEST_F(MainWindowTest, NothingOpensAfterTheEnd)
{
    OpenUrl(QStringLiteral("https://a.example/"));
    OpenApp(QStringLiteral("orders"));
    QSignalSpy closed(m_window.get(), &MainWindow::SigTabClosed);
    m_window->CloseAllTabs();
    EXPECT_EQ(m_window->GetTabCount(), 1);
    EXPECT_EQ(m_pages.CountAlive(), 0);
    EXPECT_TRUE(closed.isEmpty());
    OpenUrl(QStringLiteral("https://a.example/"));
    OpenApp(QStringLiteral("orders"));
    m_window->OpenStartTab();
    EXPECT_EQ(m_window->GetTabCount(), 1);
}
