#include "http/VXImageCache.h"

#include "Pictures.h"
#include "ScriptedHttpServer.h"
#include "WaitUntil.h"

#include "base/Provided.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {

constexpr qint64 Minute = 60000; // [ms]
constexpr qint64 Day = Minute * 60 * 24;

struct Answer
{
    bool succeeded;
    QString url;
    QString local;
};

class VXImageCacheTest : public ::testing::Test
{
protected:
    VXImageCacheTest() { MakeCache(); }

    void MakeCache() { MakeCacheIn(folder); }
    void MakeCacheIn(const QString& where)
    {
        cache.reset();
        cache = std::make_unique<VXImageCache>(where, limits, [this] { return now; });
        QObject::connect(cache.get(), &VXImageCache::SigRequestImageFinished, cache.get(),
                         [this](bool succeeded, const QString& url, const QString& local) {
                             EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
                             answers.push_back({succeeded, url, local});
                         });
    }

    QString Url(const QString& path = QStringLiteral("/icon")) const
    {
        return server.GetUrl(path).toString();
    }

    Answer Request(const QString& url, bool refresh = false)
    {
        answers.clear();
        cache->RequestImage(url, refresh);
        EXPECT_TRUE(answers.empty()) << "answered inside the call";
        EXPECT_TRUE(WaitUntil([this] { return !answers.empty(); }));
        return answers.empty() ? Answer() : answers.front();
    }
    Answer Request() { return Request(Url()); }

    Answer RequestAgainst(const ScriptedReply& reply)
    {
        static int number = 0;
        server.Enqueue(reply);
        return Request(Url(QStringLiteral("/%1").arg(++number)));
    }

    QImage Fetch(const QString& url)
    {
        bool called = false;
        QImage fetched;
        cache->FetchImage(url, cache.get(), [&](const QImage& image) {
            called = true;
            fetched = image;
        });
        EXPECT_FALSE(called) << "answered inside the call";
        EXPECT_TRUE(WaitUntil([&called] { return called; }));
        return fetched;
    }

    static ScriptedReply Body(const QByteArray& body)
    {
        return ScriptedReply::Of(ScriptedReply::Kind::Whole, body).With("Content-Type", "image/png");
    }

    static QColor ColorOf(const QString& file) { return QImage(file).pixelColor(0, 0); }

    QStringList Files() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QTemporaryDir temporary;
    const QString folder = temporary.filePath(QStringLiteral("profile/pictures"));
    ScriptedHttpServer server;
    ImageCacheLimits limits;
    qint64 now = 1700000000000;
    std::unique_ptr<VXImageCache> cache;
    std::vector<Answer> answers;
};

TEST_F(VXImageCacheTest, GivesALocalFileWithThePicture)
{
    server.Enqueue(Body(Pictures::Png(Qt::blue, QSize(24, 16))));
    const Answer answer = Request();
    EXPECT_TRUE(answer.succeeded);
    EXPECT_EQ(answer.url, Url());
    const QImage picture(answer.local);
    EXPECT_EQ(picture.size(), QSize(24, 16));
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(QFileInfo(answer.local).absolutePath(), QFileInfo(folder).absoluteFilePath());
}

TEST_F(VXImageCacheTest, ASecondRequestAsksNobody)
{
    server.Enqueue(Body(Pictures::Png()));
    const Answer first = Request();
    const Answer second = Request();
    EXPECT_TRUE(second.succeeded);
    EXPECT_EQ(second.local, first.local);
    EXPECT_EQ(server.GetRequestCount(), 1);
}

TEST_F(VXImageCacheTest, RequestsForOneAddressAtOnceMakeOneDownloadAndOneAnswer)
{
    server.Enqueue(Body(Pictures::Png()).Held());
    int fetched = 0;
    for (int i = 0; i < 10; ++i) {
        cache->RequestImage(Url(), i % 2 == 0);
        cache->FetchImage(Url(), cache.get(),
                          [&fetched](const QImage& image) { fetched += image.isNull() ? 0 : 1; });
    }
    ASSERT_TRUE(WaitUntil([this] { return server.GetRequestCount() == 1; }));
    cache->RequestImage(Url(), false);
    server.Release();
    ASSERT_TRUE(WaitUntil([this] { return !answers.empty(); }));
    EXPECT_EQ(fetched, 10);
    const Answer other = Request(QStringLiteral("file:///x"));
    EXPECT_FALSE(other.succeeded);
    EXPECT_EQ(answers.size(), 1U) << "only the other one's";
    EXPECT_EQ(server.GetRequestCount(), 1);
}

TEST_F(VXImageCacheTest, AnswersAreOfTheAddressAsItWasAskedFor)
{
    server.SetStanding(Body(Pictures::Png()));
    const QString odd =
        Url().replace(QStringLiteral("http"), QStringLiteral("HTTP")) + QStringLiteral("?a=b c#d");
    EXPECT_EQ(Request(odd).url, odd);
    EXPECT_TRUE(answers.front().succeeded);
}

TEST_F(VXImageCacheTest, ARequestFromInsideAnAnswerIsAnsweredAsWell)
{
    server.SetStanding(Body(Pictures::Png()));
    QObject::connect(cache.get(), &VXImageCache::SigRequestImageFinished, cache.get(), [this] {
        if (answers.size() < 3) {
            cache->RequestImage(Url(), false);
        }
    });
    cache->RequestImage(Url(), false);
    EXPECT_TRUE(WaitUntil([this] { return answers.size() == 3; }));
}

TEST_F(VXImageCacheTest, TheNextRunTakesThePictureFromTheFolder)
{
    server.Enqueue(Body(Pictures::Png(Qt::green)));
    const Answer first = Request();
    MakeCache();
    const Answer second = Request();
    EXPECT_TRUE(second.succeeded);
    EXPECT_EQ(second.local, first.local);
    EXPECT_EQ(ColorOf(second.local), QColor(Qt::green));
    EXPECT_EQ(server.GetRequestCount(), 1);
}

TEST_F(VXImageCacheTest, WithoutAFolderATemporaryOneServesThatGoesWithTheCache)
{
    MakeCacheIn(QString());
    server.Enqueue(Body(Pictures::Png()));
    const Answer answer = Request();
    EXPECT_TRUE(answer.succeeded);
    EXPECT_TRUE(QFile::exists(answer.local));
    cache.reset();
    EXPECT_FALSE(QFile::exists(answer.local));
}

TEST_F(VXImageCacheTest, AFolderThatCannotBeMadeIsReplacedByATemporaryOne)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
    Write(folder, "a file where the folder should be");
    server.Enqueue(Body(Pictures::Png()));
    const Answer answer = Request();
    EXPECT_TRUE(answer.succeeded);
    EXPECT_TRUE(QFile::exists(answer.local));
    EXPECT_FALSE(answer.local.startsWith(folder));
}

TEST_F(VXImageCacheTest, AFolderThatIsRemovedMeanwhileIsMadeAgain)
{
    server.SetStanding(Body(Pictures::Png()));
    EXPECT_TRUE(Request().succeeded);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    const Answer again = Request();
    EXPECT_TRUE(again.succeeded);
    EXPECT_TRUE(QFile::exists(again.local));
}

TEST_F(VXImageCacheTest, ADamagedFileIsFetchedAnew)
{
    server.SetStanding(Body(Pictures::Png(Qt::red, QSize(64, 64))));
    const QString local = Request().local;
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    int requests = 1;
    for (const QByteArray& damaged :
         {QByteArray(), whole.left(20), whole.left(whole.size() - 20), QByteArray("no picture"),
          Pictures::PngThatPromises(QSize(60000, 60000))}) {
        Write(local, damaged);
        const Answer answer = Request();
        EXPECT_TRUE(answer.succeeded);
        EXPECT_EQ(ColorOf(answer.local), QColor(Qt::red));
        EXPECT_EQ(server.GetRequestCount(), ++requests) << damaged.size();
    }
}

TEST_F(VXImageCacheTest, DiskAndDecodingStayOffTheThreadOfTheCaller)
{
    server.SetStanding(Body(Pictures::Png()));
    const QString local = Request().local;
    Write(local, "no picture");
    // The decoder's verdict is logged where it is reached.
    static std::atomic<int> verdicts;
    static std::atomic<bool> isElsewhere;
    verdicts = 0;
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            if (message.contains(QStringLiteral("is damaged"))) {
                ++verdicts;
                isElsewhere = QThread::currentThread() != QCoreApplication::instance()->thread();
            }
        });
    EXPECT_TRUE(Request().succeeded);
    qInstallMessageHandler(before);
    EXPECT_EQ(verdicts, 1);
    EXPECT_TRUE(isElsewhere);
}

TEST_F(VXImageCacheTest, WhatAnEndInTheMiddleOfAWriteLeftBehindIsRemoved)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    Write(folder + QStringLiteral("/abc.png.XyZ123"), "half");
    Write(folder + QStringLiteral("/notes.txt"), "somebody else's");
    server.Enqueue(Body(Pictures::Png()));
    const Answer answer = Request();
    QStringList expected{QFileInfo(answer.local).fileName(), QStringLiteral("notes.txt")};
    expected.sort();
    EXPECT_EQ(Files(), expected);
}

TEST_F(VXImageCacheTest, OnlyAddressesOnTheWebAreAsked)
{
    const QString local = temporary.filePath(QStringLiteral("picture.png"));
    Write(local, Pictures::Png());
    for (const QString& url :
         {QString(), QStringLiteral(" "), QStringLiteral("icon.png"), QStringLiteral("//127.0.0.1/x"), local,
          QUrl::fromLocalFile(local).toString(), QStringLiteral("ftp://127.0.0.1/x"),
          QStringLiteral("qrc:/x"), QStringLiteral(":/x.png"), QStringLiteral("javascript:1"),
          QStringLiteral("http://"), QStringLiteral("http:///x"), QStringLiteral("http://[::1/x"),
          QStringLiteral("data:image/png;base64,") + QString::fromLatin1(Pictures::Png().toBase64()),
          QStringLiteral("http://user:secret@127.0.0.1:%1/x").arg(server.GetPort()),
          Url() + QString(10000, QLatin1Char('a'))}) {
        const Answer answer = Request(url);
        EXPECT_FALSE(answer.succeeded) << url.left(60).toStdString();
        EXPECT_EQ(answer.url, url);
        EXPECT_EQ(answer.local, QString());
    }
    EXPECT_EQ(server.GetConnectionCount(), 0);
}

TEST_F(VXImageCacheTest, TheUsualKindsOfPicturesAreTaken)
{
    const QImage green = Pictures::Image(QSize(20, 10), Qt::green);
    for (const char* const format : {"PNG", "JPG", "BMP", "ICO"}) {
        const Answer answer = RequestAgainst(Body(Pictures::File(green, format)));
        ASSERT_TRUE(answer.succeeded) << format;
        EXPECT_EQ(QImage(answer.local).size(), green.size()) << format;
        EXPECT_GT(ColorOf(answer.local).green(), 250) << format;
    }
    const Answer gif = RequestAgainst(Body(Pictures::Gif(2, 2)));
    ASSERT_TRUE(gif.succeeded);
    EXPECT_EQ(QImage(gif.local).size(), QSize(2, 2));
}

TEST_F(VXImageCacheTest, WhatTheServerCallsThePictureDoesNotMatter)
{
    EXPECT_TRUE(RequestAgainst(ScriptedReply::Html(Pictures::Png())).succeeded);
    EXPECT_FALSE(RequestAgainst(Body("<html><body>Log in</body></html>")).succeeded);
}

TEST_F(VXImageCacheTest, OfAnIcoFileTheLargestPictureIsTaken)
{
    const QByteArray small = Pictures::Png(Qt::red, QSize(16, 16));
    const QByteArray large = Pictures::Png(Qt::blue, QSize(64, 64));
    const QByteArray one = Pictures::Ico(small, 16, 16);
    const QByteArray other = Pictures::Ico(large, 64, 64);
    const auto at = [&](quint32 offset, const QByteArray& entryOf) {
        return entryOf.mid(6, 12) + Pictures::LittleEndian(offset);
    };
    const QByteArray both =
        QByteArray("\0\0\1\0\2\0", 6) + at(38, one) + at(38 + small.size(), other) + small + large;
    const Answer answer = RequestAgainst(Body(both));
    ASSERT_TRUE(answer.succeeded);
    EXPECT_EQ(QImage(answer.local).size(), QSize(64, 64));
    EXPECT_EQ(ColorOf(answer.local), QColor(Qt::blue));
}

TEST_F(VXImageCacheTest, DrawingsAreDrawnLargeEnoughForEveryScale)
{
    const Answer answer =
        RequestAgainst(Body(Pictures::Svg("<rect width=\"24\" height=\"24\" fill=\"#0000ff\"/>",
                                          "<?xml version=\"1.0\"?>\n<!-- made by hand -->\n")));
    ASSERT_TRUE(answer.succeeded);
    EXPECT_EQ(QImage(answer.local).size(), QSize(256, 256));
    EXPECT_EQ(QImage(answer.local).pixelColor(200, 200), QColor(Qt::blue));
}

TEST_F(VXImageCacheTest, DrawingsMayRepeatPartsAndNameTheirDocumentType)
{
    const QByteArray dtd =
        "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://127.0.0.1:1/svg11.dtd\">";
    EXPECT_TRUE(RequestAgainst(Body(Pictures::Svg("<defs><rect id=\"a\" width=\"9\" height=\"9\"/></defs>"
                                                  "<use xlink:href=\"#a\"/><use xlink:href=\"#a\" x=\"9\"/>",
                                                  dtd)))
                    .succeeded);
}

TEST_F(VXImageCacheTest, DrawingsThatReachOutOrMultiplyAreRefused)
{
    const QString local = temporary.filePath(QStringLiteral("secret.png"));
    Write(local, Pictures::Png());
    const QByteArray path = local.toUtf8();
    QByteArray deep;
    for (int i = 0; i < 5000; ++i) {
        deep += "<g>";
    }
    QByteArray nested = "<g id=\"l0\"><rect width=\"1\" height=\"1\"/></g>";
    for (int i = 1; i < 10; ++i) {
        const QByteArray use = "<use xlink:href=\"#l" + QByteArray::number(i - 1) + "\"/>";
        nested += "<g id=\"l" + QByteArray::number(i) + "\">" + use.repeated(5) + "</g>";
    }
    const QByteArray laughs = "<!DOCTYPE svg [<!ENTITY a \"ha\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>";
    const QByteArray file = "<!DOCTYPE svg [<!ENTITY a SYSTEM \"file:///etc/passwd\">]>";
    for (const QByteArray& svg :
         {Pictures::Svg("<image width=\"9\" height=\"9\" xlink:href=\"" + path + "\"/>"),
          Pictures::Svg("<image width=\"9\" height=\"9\" xlink:href=\"data:image/png;base64," +
                        Pictures::Png().toBase64() + "\"/>"),
          Pictures::Svg("<a xlink:href=\"file:///etc/passwd\"><rect width=\"9\" height=\"9\"/></a>"),
          Pictures::Svg("<use href=\"http://127.0.0.1:1/x.svg#a\"/>"),
          Pictures::Svg(nested),
          Pictures::Svg("<g id=\"a\"><use xlink:href=\"#a\"/></g>"),
          Pictures::Svg(QByteArray("<use xlink:href=\"#a\"/>").repeated(65)),
          Pictures::Svg(deep),
          Pictures::Svg(QByteArray("<g/>").repeated(4001)),
          Pictures::Svg("<path d=\"M0,0h1e9\" stroke=\"red\" stroke-dasharray=\"0.0001\"/>"),
          Pictures::Svg("<path d=\"M0,0h1e9\" style=\"stroke:red;stroke-dasharray:0.0001\"/>"),
          Pictures::Svg("<path d=\"M0,0h1e9\" style=\"stroke:red;stroke-d\\61 sharray:0.0001\"/>"),
          Pictures::Svg("<style>path{stroke-dasharray:0.0001}</style><path d=\"M0,0h1e9\"/>"),
          Pictures::Svg("<text>&b;</text>", laughs),
          Pictures::Svg("<text>&a;</text>", file),
          Pictures::Svg("<text>&a;</text>"),
          Pictures::Svg("<g>"),
          Pictures::Svg("<!--" + QByteArray(300 * 1024, 'x') + "-->"),
          QByteArray("<svg"),
          QByteArray("<x/>"),
          QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"0\"/>")}) {
        EXPECT_FALSE(RequestAgainst(Body(svg)).succeeded) << svg.left(300).toStdString();
    }
    EXPECT_EQ(Files(), QStringList());
}

TEST_F(VXImageCacheTest, BodiesThatAreNoPicturesAreRefused)
{
    const QByteArray png = Pictures::Png(Qt::red, QSize(100, 100));
    for (const QByteArray& body :
         {QByteArray(), QByteArray(" "), QByteArray("GIF89a"), QByteArray("BM"), QByteArray("\xff\xd8\xff"),
          QByteArray("\0\0\1\0", 4), QByteArray("\0\0\1\0\xff\xff", 6), png.left(8), png.left(60),
          png.left(png.size() - 12), QByteArray("not a picture"), QByteArray(1000, '\0'),
          QByteArray("%PDF-1.4"), QByteArray("\x1f\x8b\x08")}) {
        EXPECT_FALSE(RequestAgainst(Body(body)).succeeded) << body.left(20).toHex().toStdString();
    }
    QByteArray broken = png;
    broken[60] = char(broken[60] ^ 0x55);
    EXPECT_FALSE(RequestAgainst(Body(broken)).succeeded);
    EXPECT_EQ(Files(), QStringList());
}

TEST_F(VXImageCacheTest, PicturesThatPromiseToFillTheMemoryAreRefusedByTheirHeads)
{
    const QByteArray huge = Pictures::PngThatPromises(QSize(100000, 100000));
    QByteArray bitmap = Pictures::File(Pictures::Image(QSize(4, 4), Qt::red), "BMP");
    bitmap.replace(18, 8, Pictures::LittleEndian(50000) + Pictures::LittleEndian(50000));
    QByteArray upsideDown = bitmap;
    upsideDown.replace(22, 4, Pictures::LittleEndian(quint32(-50000)));
    QByteArray icon = Pictures::File(Pictures::Image(QSize(4, 4), Qt::red), "ICO");
    icon.replace(6, 2, QByteArray(2, '\0'));
    icon.replace(22 + 4, 8, Pictures::LittleEndian(50000) + Pictures::LittleEndian(100000));
    for (const QByteArray& body :
         {huge, Pictures::PngThatPromises(QSize(2049, 2048)), Pictures::PngThatPromises(QSize(0x7fffffff, 1)),
          Pictures::PngThatPromises(QSize(-1, -1)), Pictures::Ico(huge, 16, 16), Pictures::Gif(60000, 60000),
          Pictures::Gif(0, 0), bitmap, upsideDown, icon}) {
        EXPECT_FALSE(RequestAgainst(Body(body)).succeeded) << body.left(40).toHex().toStdString();
    }
}

TEST_F(VXImageCacheTest, AWholePictureOfMorePixelsThanAllowedIsRefused)
{
    limits.pixels = 100;
    MakeCache();
    for (const char* const format : {"PNG", "JPG", "BMP", "ICO"}) {
        const QByteArray allowed = Pictures::File(Pictures::Image(QSize(10, 10), Qt::red), format);
        EXPECT_TRUE(RequestAgainst(Body(allowed)).succeeded) << format;
        const QByteArray larger = Pictures::File(Pictures::Image(QSize(11, 10), Qt::red), format);
        EXPECT_FALSE(RequestAgainst(Body(larger)).succeeded) << format;
    }
}

TEST_F(VXImageCacheTest, TextsInsideAPictureAreDropped)
{
    QByteArray file = Pictures::Png(Qt::red);
    // A compressed text of 6 MB.
    const QByteArray text = QByteArray("Comment\0\0", 9) + qCompress(QByteArray(6000000, 'x'), 9).mid(4);
    file.insert(Pictures::PngHeadEnd, Pictures::PngChunk("zTXt", text).repeated(50));
    const Answer answer = RequestAgainst(Body(file));
    ASSERT_TRUE(answer.succeeded);
    EXPECT_EQ(QImage(answer.local).textKeys(), QStringList());
    EXPECT_LT(QFileInfo(answer.local).size(), 1000);
}

TEST_F(VXImageCacheTest, LargePicturesAreMadeSmaller)
{
    const Answer wide = RequestAgainst(Body(Pictures::Png(Qt::red, QSize(1024, 256))));
    EXPECT_EQ(QImage(wide.local).size(), QSize(512, 128));
    const Answer line = RequestAgainst(Body(Pictures::Png(Qt::red, QSize(1, 3000))));
    EXPECT_EQ(QImage(line.local).size(), QSize(1, 512));
    const Answer fits = RequestAgainst(Body(Pictures::Png(Qt::red, QSize(512, 512))));
    EXPECT_EQ(QImage(fits.local).size(), QSize(512, 512));
}

TEST_F(VXImageCacheTest, AnswersThatAreNoSuccessAreRefused)
{
    ScriptedReply missing = Body(Pictures::Png());
    for (const int status : {204, 206, 304, 400, 401, 403, 404, 407, 500, 503}) {
        missing.status = status;
        EXPECT_FALSE(RequestAgainst(missing).succeeded) << status;
    }
    for (const ScriptedReply::Kind kind : {ScriptedReply::Kind::Cut, ScriptedReply::Kind::Close}) {
        EXPECT_FALSE(RequestAgainst(ScriptedReply::Of(kind, Pictures::Png())).succeeded) << int(kind);
    }
    EXPECT_FALSE(RequestAgainst(ScriptedReply::Of(ScriptedReply::Kind::Raw, "no HTTP\r\n\r\n")).succeeded);
    EXPECT_TRUE(RequestAgainst(ScriptedReply::Of(ScriptedReply::Kind::NoLength, Pictures::Png())).succeeded);
}

TEST_F(VXImageCacheTest, AnAddressWhereNobodyListensFails)
{
    QString url;
    {
        const ScriptedHttpServer gone;
        url = gone.GetUrl(QStringLiteral("/x")).toString();
    }
    EXPECT_FALSE(Request(url).succeeded);
}

TEST_F(VXImageCacheTest, FollowsThePictureToAnotherAddress)
{
    ScriptedReply moved;
    moved.status = 302;
    server.Enqueue(moved.With("Location", "/elsewhere"));
    server.Enqueue(Body(Pictures::Png()));
    const Answer answer = Request();
    EXPECT_TRUE(answer.succeeded);
    EXPECT_EQ(answer.url, Url());
    EXPECT_EQ(server.GetRequestCount(), 2);
    EXPECT_EQ(server.GetRequests().last().target, "/elsewhere");
}

TEST_F(VXImageCacheTest, DoesNotFollowInACircleNorOffTheWeb)
{
    ScriptedReply moved;
    moved.status = 302;
    server.SetStanding(moved.With("Location", "/again"));
    EXPECT_FALSE(Request().succeeded);
    EXPECT_EQ(server.GetRequestCount(), 6);

    const QString local = temporary.filePath(QStringLiteral("picture.png"));
    Write(local, Pictures::Png());
    for (const QByteArray& target :
         {QUrl::fromLocalFile(local).toEncoded(), QByteArray("qrc:/x.png"), QByteArray(),
          QByteArray("http://user:secret@127.0.0.1/x"), QByteArray("http://"),
          QByteArray("data:image/png;base64," + Pictures::Png().toBase64())}) {
        EXPECT_FALSE(RequestAgainst(moved.With("Location", target)).succeeded)
            << target.left(30).toStdString();
    }
}

TEST_F(VXImageCacheTest, ABodyWithoutEndIsDroppedAtTheLimit)
{
    limits.bodySize = 100000;
    MakeCache();
    EXPECT_FALSE(RequestAgainst(ScriptedReply::Of(ScriptedReply::Kind::Endless)).succeeded);
    EXPECT_TRUE(WaitUntil([this] { return server.GetOpenCount() == 0; })) << "still connected";
}

TEST_F(VXImageCacheTest, ABodyOfFiftyMegabytesIsNotWaitedForWhenItIsAnnounced)
{
    limits.timeout = 3600000;
    MakeCache();
    QTcpServer patient;
    ASSERT_TRUE(patient.listen(QHostAddress::LocalHost));
    QObject::connect(&patient, &QTcpServer::newConnection, &patient, [&patient] {
        patient.nextPendingConnection()->write("HTTP/1.1 200 OK\r\nContent-Length: 52428800\r\n\r\n");
    });
    EXPECT_FALSE(Request(QStringLiteral("http://127.0.0.1:%1/x").arg(patient.serverPort())).succeeded);
}

TEST_F(VXImageCacheTest, ABodyAtTheLimitIsTakenAndOneByteMoreIsNot)
{
    const QByteArray file = Pictures::Png();
    limits.bodySize = file.size();
    MakeCache();
    EXPECT_TRUE(RequestAgainst(Body(file)).succeeded);
    EXPECT_TRUE(RequestAgainst(ScriptedReply::Of(ScriptedReply::Kind::NoLength, file)).succeeded);
    EXPECT_FALSE(RequestAgainst(Body(file + ' ')).succeeded);
    EXPECT_FALSE(RequestAgainst(ScriptedReply::Of(ScriptedReply::Kind::NoLength, file + ' ')).succeeded);
}

TEST_F(VXImageCacheTest, AServerThatNeverAnswersIsGivenUpAndTheOthersGoOn)
{
    limits.timeout = 4000;
    limits.downloads = 1;
    MakeCache();
    ScriptedHttpServer silent;
    silent.SetStanding(ScriptedReply::Of(ScriptedReply::Kind::Never));
    server.SetStanding(Body(Pictures::Png()));
    const QString never = silent.GetUrl(QStringLiteral("/never")).toString();
    cache->RequestImage(never, false);
    cache->RequestImage(Url(QStringLiteral("/good")), false);
    ASSERT_TRUE(WaitUntil([this] { return answers.size() == 2; }));
    EXPECT_EQ(answers[0].url, never);
    EXPECT_FALSE(answers[0].succeeded);
    EXPECT_EQ(answers[1].url, Url(QStringLiteral("/good")));
    EXPECT_TRUE(answers[1].succeeded);
}

TEST_F(VXImageCacheTest, AsManyDownloadsAsAllowedRunAtOnce)
{
    limits.downloads = 3;
    MakeCache();
    server.SetStanding(Body(Pictures::Png()).Held());
    for (int i = 0; i < 10; ++i) {
        cache->RequestImage(Url(QStringLiteral("/%1").arg(i)), false);
    }
    // Another one's whole round trip, in which too many requests would have come.
    ScriptedHttpServer elsewhere;
    elsewhere.SetStanding(Body(Pictures::Png()));
    VXImageCache other(QString(), limits, [this] { return now; });
    int rounds = 0;
    for (int asked = 3; asked <= 12; asked += 3) {
        ASSERT_TRUE(WaitUntil([&] { return server.GetRequestCount() >= std::min(asked, 10); }));
        bool isBack = false;
        other.FetchImage(elsewhere.GetUrl(QStringLiteral("/%1").arg(++rounds)).toString(), &other,
                         [&isBack](const QImage&) { isBack = true; });
        ASSERT_TRUE(WaitUntil([&isBack] { return isBack; }));
        EXPECT_EQ(server.GetRequestCount(), std::min(asked, 10));
        server.Release();
    }
    EXPECT_TRUE(WaitUntil([this] { return answers.size() == 10; }));
}

TEST_F(VXImageCacheTest, AFailedAddressIsLeftAloneForAWhile)
{
    server.Enqueue(Body("broken"));
    server.SetStanding(Body(Pictures::Png()));
    EXPECT_FALSE(Request().succeeded);
    now += Minute - 1;
    EXPECT_FALSE(Request().succeeded);
    EXPECT_TRUE(Fetch(Url()).isNull());
    EXPECT_EQ(server.GetRequestCount(), 1);
    now += 1;
    EXPECT_TRUE(Request().succeeded);
    EXPECT_EQ(server.GetRequestCount(), 2);
}

TEST_F(VXImageCacheTest, AFailedAddressIsAskedAgainAtOnceWhenTheCallerInsists)
{
    server.Enqueue(Body("broken"));
    server.SetStanding(Body(Pictures::Png()));
    EXPECT_FALSE(Request().succeeded);
    EXPECT_TRUE(Request(Url(), true).succeeded);
    EXPECT_TRUE(Request().succeeded);
    EXPECT_EQ(server.GetRequestCount(), 2);
}

TEST_F(VXImageCacheTest, AClockThatIsSetBackKeepsNobodyWaiting)
{
    server.Enqueue(Body("broken"));
    server.SetStanding(Body(Pictures::Png()));
    EXPECT_FALSE(Request().succeeded);
    now -= Day;
    EXPECT_TRUE(Request().succeeded);
    now -= Day;
    EXPECT_TRUE(Request().succeeded);
    EXPECT_EQ(server.GetRequestCount(), 3);
}

TEST_F(VXImageCacheTest, APictureOfYesterdayIsFetchedAgain)
{
    server.Enqueue(Body(Pictures::Png(Qt::red)));
    server.Enqueue(Body(Pictures::Png(Qt::blue)));
    EXPECT_EQ(ColorOf(Request().local), QColor(Qt::red));
    now += Day - 1;
    EXPECT_EQ(ColorOf(Request().local), QColor(Qt::red));
    MakeCache();
    EXPECT_EQ(ColorOf(Request().local), QColor(Qt::red));
    EXPECT_EQ(server.GetRequestCount(), 1);
    now += 1;
    EXPECT_EQ(ColorOf(Request().local), QColor(Qt::blue));
    EXPECT_EQ(Fetch(Url()).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(server.GetRequestCount(), 2);
}

TEST_F(VXImageCacheTest, AnOlderPictureServesWhenFetchingFails)
{
    server.Enqueue(Body(Pictures::Png(Qt::red)));
    EXPECT_TRUE(Request().succeeded);
    now += Day;
    server.SetStanding(Body("broken"));
    const Answer answer = Request();
    EXPECT_TRUE(answer.succeeded);
    EXPECT_EQ(ColorOf(answer.local), QColor(Qt::red));
    EXPECT_EQ(server.GetRequestCount(), 2);
    EXPECT_EQ(Fetch(Url()).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(server.GetRequestCount(), 2) << "left alone for a while";
    EXPECT_TRUE(Request(Url(), true).succeeded);
    EXPECT_EQ(server.GetRequestCount(), 3);
}

TEST_F(VXImageCacheTest, RefreshFetchesWhatIsThereAlready)
{
    server.Enqueue(Body(Pictures::Png(Qt::red)));
    server.Enqueue(Body(Pictures::Png(Qt::blue)));
    EXPECT_EQ(ColorOf(Request().local), QColor(Qt::red));
    EXPECT_EQ(ColorOf(Request(Url(), true).local), QColor(Qt::blue));
    EXPECT_EQ(ColorOf(Request().local), QColor(Qt::blue));
    EXPECT_EQ(server.GetRequestCount(), 2);
}

TEST_F(VXImageCacheTest, TheFileNotUsedForLongestGoesWhenThereAreTooMany)
{
    limits.diskCount = 3;
    MakeCache();
    server.SetStanding(Body(Pictures::Png()));
    QStringList local;
    for (const char name : {'a', 'b', 'c'}) {
        now += 1000;
        local += Request(Url(QStringLiteral("/%1").arg(QLatin1Char(name)))).local;
    }
    now += 1000;
    Request(Url(QStringLiteral("/a")));
    // A later run knows what was used.
    MakeCache();
    now += 1000;
    EXPECT_TRUE(Request(Url(QStringLiteral("/d"))).succeeded);
    EXPECT_EQ(Files().size(), 3);
    EXPECT_TRUE(QFile::exists(local[0]));
    EXPECT_FALSE(QFile::exists(local[1]));
    EXPECT_TRUE(QFile::exists(local[2]));
}

TEST_F(VXImageCacheTest, TheFilesAreBoundedInSizeAsWell)
{
    QImage noise(100, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            noise.setPixel(x, y, uint(x * 7919 + y * 104729) * 2654435761U);
        }
    }
    limits.diskSize = qint64(3) * Pictures::File(noise).size();
    MakeCache();
    server.SetStanding(Body(Pictures::File(noise)));
    for (int i = 0; i < 10; ++i) {
        now += 1000;
        EXPECT_TRUE(QFile::exists(Request(Url(QStringLiteral("/%1").arg(i))).local));
    }
    qint64 size = 0;
    for (const QString& file : Files()) {
        size += QFileInfo(folder + QLatin1Char('/') + file).size();
    }
    EXPECT_LE(size, limits.diskSize);
    EXPECT_GE(Files().size(), 2);
}

TEST_F(VXImageCacheTest, ASmallerLimitTakesEffectAtTheNextStart)
{
    server.SetStanding(Body(Pictures::Png()));
    for (int i = 0; i < 5; ++i) {
        now += 1000;
        Request(Url(QStringLiteral("/%1").arg(i)));
    }
    limits.diskCount = 2;
    MakeCache();
    EXPECT_TRUE(Request(Url(QStringLiteral("/4"))).succeeded);
    EXPECT_EQ(Files().size(), 2);
    EXPECT_EQ(server.GetRequestCount(), 5);
}

TEST_F(VXImageCacheTest, MemoryServesUntilOthersTookThePlace)
{
    limits.memoryCount = 2;
    MakeCache();
    server.SetStanding(Body(Pictures::Png()));
    for (const char name : {'a', 'b', 'c'}) {
        EXPECT_FALSE(Fetch(Url(QStringLiteral("/%1").arg(QLatin1Char(name)))).isNull());
    }
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_FALSE(Fetch(Url(QStringLiteral("/b"))).isNull());
    EXPECT_FALSE(Fetch(Url(QStringLiteral("/c"))).isNull());
    EXPECT_EQ(server.GetRequestCount(), 3);
    EXPECT_FALSE(Fetch(Url(QStringLiteral("/a"))).isNull());
    EXPECT_EQ(server.GetRequestCount(), 4);
}

TEST_F(VXImageCacheTest, AFetchedPictureIsHandedOverWithoutASignal)
{
    server.Enqueue(Body(Pictures::Png(Qt::blue, QSize(24, 16))));
    const QImage image = Fetch(Url());
    EXPECT_EQ(image.size(), QSize(24, 16));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(Fetch(Url()).size(), QSize(24, 16));
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(server.GetRequestCount(), 1);
}

TEST_F(VXImageCacheTest, APictureThatCannotBeHadIsHandedOverAsNone)
{
    EXPECT_TRUE(Fetch(Url()).isNull());
    EXPECT_TRUE(Fetch(QStringLiteral("file:///x")).isNull());
}

TEST_F(VXImageCacheTest, NobodyIsCalledForAContextThatIsGone)
{
    server.Enqueue(Body(Pictures::Png()).Held());
    auto gone = std::make_unique<QObject>();
    bool called = false;
    cache->FetchImage(Url(), gone.get(), [&called](const QImage&) { called = true; });
    cache->RequestImage(Url(), false);
    ASSERT_TRUE(WaitUntil([this] { return server.GetRequestCount() == 1; }));
    gone.reset();
    server.Release();
    ASSERT_TRUE(WaitUntil([this] { return !answers.empty(); }));
    EXPECT_TRUE(answers.front().succeeded);
    EXPECT_FALSE(called);

    // The same when the memory has it.
    gone = std::make_unique<QObject>();
    cache->FetchImage(Url(), gone.get(), [&called](const QImage&) { called = true; });
    gone.reset();
    EXPECT_FALSE(Fetch(Url()).isNull());
    EXPECT_FALSE(called);
}

TEST_F(VXImageCacheTest, LetsGoOfWhatCallersGaveWhenTheirRequestsAreDropped)
{
    server.Enqueue(Body(Pictures::Png()));
    ASSERT_FALSE(Fetch(Url(QStringLiteral("/known"))).isNull());
    server.SetStanding(ScriptedReply::Of(ScriptedReply::Kind::Never));
    const auto given = std::make_shared<int>(0);
    const auto done = [given](const QImage&) { ++*given; };
    for (const char* const path : {"/known", "/on-its-way", "/on-its-way"}) {
        cache->FetchImage(Url(QLatin1String(path)), cache.get(), done);
    }
    cache->FetchImage(QStringLiteral("file:///x"), cache.get(), done);
    ASSERT_EQ(given.use_count(), 6);
    cache->DropRequests();
    EXPECT_EQ(given.use_count(), 2) << "code that is unloaded now would be called when these go";

    // Everything else goes on.
    EXPECT_FALSE(Fetch(Url(QStringLiteral("/known"))).isNull());
    EXPECT_TRUE(Fetch(QStringLiteral("file:///y")).isNull());
    EXPECT_EQ(*given, 0);
}

TEST_F(VXImageCacheTest, OneWhoIsToldMayDestroyAnotherOne)
{
    server.Enqueue(Body(Pictures::Png()));
    auto other = std::make_unique<QObject>();
    bool called = false;
    cache->FetchImage(Url(), cache.get(), [&other](const QImage&) { other.reset(); });
    cache->FetchImage(Url(), other.get(), [&called](const QImage&) { called = true; });
    EXPECT_TRUE(Request().succeeded);
    EXPECT_FALSE(called);
}

TEST_F(VXImageCacheTest, MayBeDestroyedInItsOwnAnswer)
{
    server.SetStanding(Body(Pictures::Png()));
    auto before = answers.size(); // the other picture may have been quicker
    cache->FetchImage(Url(), &server, [this, &before](const QImage&) {
        before = answers.size();
        cache.reset();
    });
    cache->RequestImage(Url(), false);
    cache->RequestImage(Url(QStringLiteral("/other")), false);
    EXPECT_TRUE(WaitUntil([this] { return !cache; }));
    EXPECT_EQ(answers.size(), before);

    MakeCache();
    QObject::connect(cache.get(), &VXImageCache::SigRequestImageFinished, &server, [this] { cache.reset(); });
    cache->RequestImage(Url(QStringLiteral("/third")), false);
    EXPECT_TRUE(WaitUntil([this] { return !cache; }));
}

TEST_F(VXImageCacheTest, HangsUpWhenItIsDestroyed)
{
    server.SetStanding(ScriptedReply::Of(ScriptedReply::Kind::Never));
    for (int i = 0; i < 20; ++i) {
        cache->RequestImage(Url(QStringLiteral("/%1").arg(i)), false);
    }
    ASSERT_TRUE(WaitUntil([this] { return server.GetRequestCount() == 6; }));
    cache.reset();
    EXPECT_TRUE(WaitUntil([this] { return server.GetOpenCount() == 0; }));
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(server.GetRequestCount(), 6);
}

TEST_F(VXImageCacheTest, MayBeDestroyedWithWorkWaitingInItsThread)
{
    server.SetStanding(Body(Pictures::Png(Qt::red, QSize(500, 500))));
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 10; ++i) {
            cache->RequestImage(Url(QStringLiteral("/%1").arg(i)), true);
        }
        if (round % 2 == 0) {
            ASSERT_TRUE(WaitUntil([this] { return !answers.empty(); }));
        }
        answers.clear();
        MakeCache();
    }
    EXPECT_TRUE(Request().succeeded);
}

TEST_F(VXImageCacheTest, TellsTheServerNothingButTheAddress)
{
    server.Enqueue(Body(Pictures::Png()).With("Set-Cookie", "who=1; Path=/"));
    server.Enqueue(Body(Pictures::Png()));
    Request(Url(QStringLiteral("/a")));
    Request(Url(QStringLiteral("/b")));
    ASSERT_EQ(server.GetRequestCount(), 2);
    const auto headers = server.GetRequests().last().headers;
    EXPECT_FALSE(headers.contains("cookie"));
    EXPECT_FALSE(headers.contains("authorization"));
    EXPECT_FALSE(headers.contains("referer"));
    EXPECT_EQ(headers.value("accept-encoding"), "identity");
}

TEST_F(VXImageCacheTest, WhatMayBeASecretInAnAddressIsNotLogged)
{
    static QStringList lines;
    lines.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { lines += message; });
    EXPECT_FALSE(Request(Url() + QStringLiteral("?token=secret#secret")).succeeded);
    EXPECT_FALSE(Request(QStringLiteral("http://a:secret@127.0.0.1/x")).succeeded);
    server.Enqueue(ScriptedReply::Of(ScriptedReply::Kind::Close));
    EXPECT_FALSE(Request(Url() + QStringLiteral("/2?token=secret")).succeeded);
    server.Enqueue(ScriptedReply::Html("<html>secret</html>"));
    EXPECT_FALSE(Request(Url() + QStringLiteral("/3?token=secret")).succeeded);
    qInstallMessageHandler(before);
    EXPECT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.filter(QStringLiteral("secret")), QStringList());
}

TEST_F(VXImageCacheTest, ThereIsAlwaysAnInstance)
{
    VXImageCache* const fallback = VXImageCache::Instance();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(VXImageCache::Instance(), fallback);
    {
        const Provided<VXImageCache> provided(cache.get());
        EXPECT_EQ(VXImageCache::Instance(), cache.get());
    }
    EXPECT_EQ(VXImageCache::Instance(), fallback);

    server.Enqueue(Body(Pictures::Png()));
    QString local;
    QObject::connect(fallback, &VXImageCache::SigRequestImageFinished, cache.get(),
                     [&local](bool, const QString&, const QString& file) { local = file; });
    fallback->RequestImage(Url(), false);
    ASSERT_TRUE(WaitUntil([&local] { return !local.isEmpty(); }));
    EXPECT_TRUE(QFile::exists(local));
}

#ifdef Q_OS_UNIX
TEST_F(VXImageCacheTest, OnlyTheOwnerMayReadThePictures)
{
    server.Enqueue(Body(Pictures::Png()));
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_EQ(QFile::permissions(Request().local) & others, QFile::Permissions());
}
#endif

} // namespace
