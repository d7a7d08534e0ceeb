#include "ClientOptions.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

std::string ProblemOf(const QStringList& arguments)
{
    QString problem;
    const auto options = ClientOptions::Parse(QStringList{QStringLiteral("tl-client")} + arguments, &problem);
    EXPECT_FALSE(options.has_value());
    return problem.toStdString();
}

ClientOptions Parsed(const QStringList& arguments)
{
    QString problem;
    const auto options = ClientOptions::Parse(QStringList{QStringLiteral("tl-client")} + arguments, &problem);
    EXPECT_TRUE(options.has_value()) << problem.toStdString();
    return options.value_or(ClientOptions());
}

void MakeFile(const QString& name, const QByteArray& content)
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

TEST(ClientOptionsTest, NoArgumentsGiveTheDefaults)
{
    const ClientOptions options = Parsed({});
    EXPECT_TRUE(options.gateway.isEmpty());
    EXPECT_FALSE(options.profile.isEmpty());
    EXPECT_TRUE(options.modules.isEmpty());
    EXPECT_TRUE(options.trace.isEmpty());
    EXPECT_FALSE(options.quitAfter.has_value());
}

TEST(ClientOptionsTest, PageEngineIsTheBestUnlessOneIsNamed)
{
    EXPECT_EQ(Parsed({}).pageEngine, PageEngines::GetBest());
    EXPECT_EQ(Parsed({QStringLiteral("--page-engine=plain")}).pageEngine, PageEngine::Plain);
}

TEST(ClientOptionsTest, UnknownPageEngineNamesThoseThatThereAre)
{
    EXPECT_EQ(ProblemOf({QStringLiteral("--page-engine=Plain")}),
              "--page-engine \"Plain\": this client has " +
                  PageEngines::GetNames().join(QStringLiteral(" and ")).toStdString());
}

TEST(ClientOptionsTest, PageEngineIsKeptForAFreshStart)
{
    const QStringList arguments{QStringLiteral("tl-client"), QStringLiteral("--page-engine"),
                                QStringLiteral("plain")};
    EXPECT_EQ(ClientOptions::ForFreshStart(arguments), arguments.mid(1));
}

TEST(ClientOptionsTest, EveryOptionIsTaken)
{
    const QTemporaryDir folder;
    const QString password = folder.filePath(QStringLiteral("password"));
    MakeFile(password, "secret\n");
    const ClientOptions options = Parsed(
        {QStringLiteral("--gateway"), QStringLiteral("https://gateway.example:8443"),
         QStringLiteral("--profile"), folder.filePath(QStringLiteral("new")), QStringLiteral("--modules"),
         folder.path(), QStringLiteral("--pin=demo"), QStringLiteral("--password-file"), password,
         QStringLiteral("--trace"), folder.filePath(QStringLiteral("trace")), QStringLiteral("--screenshot"),
         folder.filePath(QStringLiteral("picture.png")), QStringLiteral("--quit-after"),
         QStringLiteral("1500")});
    EXPECT_EQ(options.gateway, QUrl(QStringLiteral("https://gateway.example:8443/gateway")));
    EXPECT_EQ(options.profile, folder.filePath(QStringLiteral("new")));
    EXPECT_EQ(options.modules, folder.path());
    EXPECT_EQ(options.pin, QStringLiteral("demo"));
    EXPECT_EQ(options.passwordFile, password);
    EXPECT_EQ(options.trace, folder.filePath(QStringLiteral("trace")));
    EXPECT_EQ(options.screenshot, folder.filePath(QStringLiteral("picture.png")));
    EXPECT_EQ(options.quitAfter, 1500);
}

TEST(ClientOptionsTest, AddressThatIsNotHttpIsRefusedByName)
{
    for (const char* address : {"ftp://gateway", "gateway", "http://", "http://user:word@gateway", ""}) {
        const std::string problem = ProblemOf({QStringLiteral("--gateway"), QLatin1String(address)});
        EXPECT_NE(problem.find("--gateway"), std::string::npos) << address << ": " << problem;
    }
}

TEST(ClientOptionsTest, QuitAfterTakesOnlyMilliseconds)
{
    for (const char* value : {"soon", "-1", "1.5", "99999999999", ""}) {
        const std::string problem = ProblemOf({QStringLiteral("--quit-after=%1").arg(QLatin1String(value))});
        EXPECT_NE(problem.find("--quit-after"), std::string::npos) << value << ": " << problem;
    }
    EXPECT_EQ(Parsed({QStringLiteral("--quit-after"), QStringLiteral("0")}).quitAfter, 0);
}

TEST(ClientOptionsTest, PasswordFileNeedsPinAndAFile)
{
    const QTemporaryDir folder;
    const QString password = folder.filePath(QStringLiteral("password"));
    EXPECT_NE(ProblemOf({QStringLiteral("--pin"), QStringLiteral("demo"), QStringLiteral("--password-file"),
                         password})
                  .find("password-file"),
              std::string::npos);
    MakeFile(password, "secret");
    EXPECT_NE(ProblemOf({QStringLiteral("--password-file"), password}).find("--pin"), std::string::npos);
}

TEST(ClientOptionsTest, FoldersThatCannotBeUsedAreRefused)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("file"));
    MakeFile(file, "");
    const QString missing = folder.filePath(QStringLiteral("missing"));
    EXPECT_NE(ProblemOf({QStringLiteral("--profile"), file}).find("--profile"), std::string::npos);
    EXPECT_NE(ProblemOf({QStringLiteral("--modules"), missing}).find("--modules"), std::string::npos);
    EXPECT_NE(ProblemOf({QStringLiteral("--trace"), missing + QStringLiteral("/trace")}).find("--trace"),
              std::string::npos);
    EXPECT_NE(ProblemOf({QStringLiteral("--screenshot"), folder.path()}).find("--screenshot"),
              std::string::npos);
}

TEST(ClientOptionsTest, UnknownOptionAndLooseArgumentAreRefused)
{
    EXPECT_NE(ProblemOf({QStringLiteral("--colour")}).find("colour"), std::string::npos);
    EXPECT_NE(ProblemOf({QStringLiteral("https://example.com")}).find("example.com"), std::string::npos);
}

TEST(ClientOptionsTest, HelpNamesEveryOption)
{
    const QString help = ClientOptions::GetHelp();
    for (const char* name :
         {"--gateway URL", "--profile DIR", "--modules DIR", "--pin PIN", "--password-file FILE",
          "--trace FILE", "--screenshot FILE", "--quit-after MS", "--help", "--version"}) {
        EXPECT_TRUE(help.contains(QLatin1String(name))) << name;
    }
    EXPECT_TRUE(ClientOptions::WantsHelp({QStringLiteral("tl-client"), QStringLiteral("-h")}));
    EXPECT_TRUE(ClientOptions::WantsVersion({QStringLiteral("tl-client"), QStringLiteral("--version")}));
    EXPECT_FALSE(ClientOptions::WantsHelp({QStringLiteral("--help"), QStringLiteral("--trace")}));
}

TEST(ClientOptionsTest, FreshStartDropsWhatWasForOneLogInOnly)
{
    const QStringList arguments{QStringLiteral("/usr/bin/tl-client"),
                                QStringLiteral("--pin"),
                                QStringLiteral("demo"),
                                QStringLiteral("--gateway"),
                                QStringLiteral("http://a"),
                                QStringLiteral("--password-file=/p"),
                                QStringLiteral("--profile=/home/p"),
                                QStringLiteral("--quit-after"),
                                QStringLiteral("1000"),
                                QStringLiteral("--trace"),
                                QStringLiteral("/tmp/--pin"),
                                QStringLiteral("--screenshot"),
                                QStringLiteral("/tmp/picture.png"),
                                QStringLiteral("--modules"),
                                QStringLiteral("/m")};
    const QStringList expected{
        QStringLiteral("--gateway"), QStringLiteral("http://a"),   QStringLiteral("--profile=/home/p"),
        QStringLiteral("--trace"),   QStringLiteral("/tmp/--pin"), QStringLiteral("--modules"),
        QStringLiteral("/m")};
    EXPECT_EQ(ClientOptions::ForFreshStart(arguments), expected);
}

TEST(ClientOptionsTest, FreshStartKeepsAValueThatLooksLikeAnOption)
{
    const QStringList arguments{QStringLiteral("tl-client"), QStringLiteral("--trace"),
                                QStringLiteral("--pin"), QStringLiteral("--profile"), QStringLiteral("p")};
    EXPECT_EQ(ClientOptions::ForFreshStart(arguments), arguments.mid(1));
}

TEST(ClientOptionsTest, TakingASessionOverIsASwitch)
{
    EXPECT_FALSE(Parsed({}).takeSession);
    EXPECT_TRUE(Parsed({QStringLiteral("--take-session")}).takeSession);
    EXPECT_NE(ProblemOf({QStringLiteral("--take-session=1")}).find("take-session"), std::string::npos);
    EXPECT_NE(ProblemOf({QStringLiteral("--take-session"), QStringLiteral("1")}).find("1"),
              std::string::npos);
}

TEST(ClientOptionsTest, TakingASessionOverAndSigningInExcludeEachOther)
{
    const QTemporaryDir folder;
    const QString password = folder.filePath(QStringLiteral("password"));
    MakeFile(password, "secret");
    const std::string problem =
        ProblemOf({QStringLiteral("--take-session"), QStringLiteral("--pin"), QStringLiteral("demo"),
                   QStringLiteral("--password-file"), password});
    EXPECT_NE(problem.find("--take-session"), std::string::npos) << problem;
    EXPECT_NE(problem.find("--password-file"), std::string::npos) << problem;
}

TEST(ClientOptionsTest, RestartTakesTheSessionOverAndDropsWhatWasForOneLogIn)
{
    const QStringList arguments{
        QStringLiteral("tl-client"),        QStringLiteral("--pin"),     QStringLiteral("demo"),
        QStringLiteral("--gateway"),        QStringLiteral("http://a"),  QStringLiteral("--password-file=/p"),
        QStringLiteral("--quit-after"),     QStringLiteral("100"),       QStringLiteral("--screenshot"),
        QStringLiteral("/tmp/picture.png"), QStringLiteral("--profile"), QStringLiteral("/home/p")};
    const QStringList expected{QStringLiteral("--gateway"), QStringLiteral("http://a"),
                               QStringLiteral("--profile"), QStringLiteral("/home/p"),
                               QStringLiteral("--take-session")};
    EXPECT_EQ(ClientOptions::ForRestart(arguments), expected);
}

TEST(ClientOptionsTest, RestartAfterARestartTakesTheSessionOverOnce)
{
    QStringList arguments{QStringLiteral("tl-client"), QStringLiteral("--trace"), QStringLiteral("/t")};
    for (int i = 0; i < 3; ++i) {
        arguments = QStringList{QStringLiteral("tl-client")} + ClientOptions::ForRestart(arguments);
    }
    EXPECT_EQ(arguments, (QStringList{QStringLiteral("tl-client"), QStringLiteral("--trace"),
                                      QStringLiteral("/t"), QStringLiteral("--take-session")}));
}

TEST(ClientOptionsTest, FreshStartAfterARestartTakesNoSessionOver)
{
    const QStringList arguments{QStringLiteral("tl-client"), QStringLiteral("--take-session"),
                                QStringLiteral("--profile"), QStringLiteral("/home/p")};
    EXPECT_EQ(ClientOptions::ForFreshStart(arguments),
              (QStringList{QStringLiteral("--profile"), QStringLiteral("/home/p")}));
}
