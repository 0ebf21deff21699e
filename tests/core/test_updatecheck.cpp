// The update check: reading the program's and the feed's release, the
// decision, the feed URL and the download from a server on loopback.

#include "app/core/updatecheck.h"

#include <QtTest>

#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>

using UpdateCheck::Decision;

// Needed so that the enum can be the type of a data column and be fetched back with QFETCH.
Q_DECLARE_METATYPE(UpdateCheck::Decision)

namespace {

// The text holds a second number, Qt 6.4.0, and further paragraphs, so a reader has to find the
// release line rather than just any version. The date is written day first: 11 July 2024.
const QString About123 = QStringLiteral(
    "\r\n<p>Lumivark Release v1.2.3 (11.07.2024)</p>\r\n<p>Built with Qt 6.4.0</p>\r\n<p>Installation:</p>\r\n");

// Builds a feed around one release. Version and date go in unchanged, so a row can pass blanks, an
// empty string or words to test how the elements are read.
QByteArray feed(const QByteArray &version, const QByteArray &date)
{
    return "<Updates>\n <ApplicationName>Lumivark</ApplicationName>\n <PackageUpdate>\n"
           "  <Name>lumivark</Name>\n  <Version>" + version + "</Version>\n  <ReleaseDate>" + date
        + "</ReleaseDate>\n </PackageUpdate>\n</Updates>\n";
}

// Serves one fixed HTTP response to every connection and remembers the
// request lines it saw.
class FeedServer : public QTcpServer
{
public:
    // The complete answer including status line and headers, as http() builds it. It must be set
    // before a request arrives, since it is written as it stands.
    QByteArray response;
    // One entry for each request, without the headers. An empty list is the tests' proof that
    // nothing was sent.
    QList<QByteArray> requestLines;

    FeedServer()
    {
        // The server lives in the test's own thread, so it accepts and answers only while the test
        // runs an event loop, for example inside QSignalSpy::wait().
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // What one readyRead delivers is taken as one request. The line is cut at the
                    // first line end; without one, left(-1) keeps the whole text.
                    const QByteArray head = s->readAll();
                    requestLines.append(head.left(head.indexOf("\r\n")));
                    s->write(response);
                    // Closing waits until the pending bytes are written, so the response is not
                    // cut off.
                    s->disconnectFromHost();
                });
                // Without this the sockets would stay children of the server until it is
                // destroyed. Deletion is deferred because the socket is still emitting its signal.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

    // Builds a response whose Content-Length is taken from the body, so an empty body is announced
    // as 0 bytes. "Connection: close" matches the server, which hangs up after each answer.
    static QByteArray http(int status, const QByteArray &reason, const QByteArray &body)
    {
        return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason
            + "\r\nContent-Type: application/xml\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
};

// Restores the feed variable at the end of a test. As a local object it also does so when a failed
// QVERIFY or QCOMPARE returns early, so one row cannot change the next.
class EnvGuard
{
public:
    EnvGuard() : wasSet(qEnvironmentVariableIsSet(UpdateCheck::UrlVariable)),
                 old(qgetenv(UpdateCheck::UrlVariable)) {}
    ~EnvGuard()
    {
        if (wasSet)
            qputenv(UpdateCheck::UrlVariable, old);
        else
            qunsetenv(UpdateCheck::UrlVariable);
    }
private:
    // qgetenv() gives an empty array both for an unset and for an empty variable. The two mean
    // different things to feedUrl(), so the difference is kept here.
    bool wasSet;
    QByteArray old;
};

} // namespace

class TestUpdateCheck : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test function; the others rely on the settings path
    // and the proxy it sets.
    void initTestCase();

    void parseVersion_data();
    void parseVersion();
    void programRelease();
    void shippedAboutText();
    void decision_data();
    void decision();
    void feedUrl_data();
    void feedUrl();
    void download_data();
    void download();
    void emptyUrlSendsNothing();
    void placeholderSendsNothing_data();
    void placeholderSendsNothing();

private:
    // Holds the settings files. As a member it lasts for all the tests and is removed with the
    // test object.
    QTemporaryDir dir;
};

// The order matters: names and paths must be set before the first QSettings object is made,
// because a default-constructed one takes its file from them.
void TestUpdateCheck::initTestCase()
{
    // The settings file is the test's own.
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_updatecheck"));
    // The path is set for both formats, so the settings land in the temporary directory whichever
    // of the two file formats is used.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    // Starts from no settings at all; the rows without a setting depend on that.
    QSettings().clear();
    // A proxy from the environment must not take the loopback requests.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

// The rule behind the rows: blanks around the text are skipped, the number must then come first,
// and whatever follows it is ignored.
void TestUpdateCheck::parseVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("version");  // empty: none
    QTest::newRow("three parts") << "1.2.3" << "1.2.3";
    QTest::newRow("trailing blank") << "1.2.3 " << "1.2.3";
    QTest::newRow("leading blank") << " 1.2.3" << "1.2.3";
    QTest::newRow("date after it") << "1.2.3 (11.07.2024)" << "1.2.3";
    // The number ends at the first character that cannot belong to it, so no blank is needed
    // before the bracket.
    QTest::newRow("bracket without blank") << "1.2.3(11.07.2024)" << "1.2.3";
    QTest::newRow("two-digit parts") << "10.20.30" << "10.20.30";
    QTest::newRow("four parts") << "1.2.3.4" << "1.2.3.4";
    QTest::newRow("one part") << "2" << "2";
    QTest::newRow("suffix ignored") << "1.2.4-beta" << "1.2.4";
    QTest::newRow("line break inside element") << "\n  1.3.0\n" << "1.3.0";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("no number") << "latest" << "";
    // A letter in front makes the text unreadable here, although programRelease() accepts the v in
    // its release line.
    QTest::newRow("v prefix") << "v1.2.3" << "";
}

void TestUpdateCheck::parseVersion()
{
    QFETCH(QString, text);
    QFETCH(QString, version);
    const QVersionNumber v = UpdateCheck::parseVersion(text);
    // An empty expectation stands for a null version. It is checked apart, so that it does not
    // depend on what fromString() makes of an empty string.
    if (version.isEmpty())
        QVERIFY(v.isNull());
    else
        QCOMPARE(v, QVersionNumber::fromString(version));
}

// Reads version and date together from the about text, and gives an empty result when there is no
// release line.
void TestUpdateCheck::programRelease()
{
    const auto r = UpdateCheck::programRelease(About123);
    QVERIFY(r);
    QCOMPARE(r->version, QVersionNumber(1, 2, 3));
    // Day first: 11.07.2024 is 11 July. A reader that took the month first would get 7 November,
    // which is also a valid date, so the exact value is compared.
    QCOMPARE(r->date, QDate(2024, 7, 11));

    // Two-digit parts must be read in full, and the later bracket "(other)" must not be taken for
    // the date or stretch the match beyond the first one.
    const auto longer = UpdateCheck::programRelease(
        QStringLiteral("<p>Lumivark Release v1.10.12 (01.02.2025)</p><p>(other)</p>"));
    QVERIFY(longer);
    QCOMPARE(longer->version, QVersionNumber(1, 10, 12));
    QCOMPARE(longer->date, QDate(2025, 2, 1));

    QVERIFY(!UpdateCheck::programRelease(QStringLiteral("<p>Lumivark</p>")));
    QVERIFY(!UpdateCheck::programRelease(QString()));
}

void TestUpdateCheck::shippedAboutText()
{
    // The release line the program ships with must be readable, or the
    // check would never say anything.
    QFile file(QStringLiteral(LV_SOURCE_DIR "/resources/text/about_info"));
    // Text mode turns line ends into a plain line feed, while About123 has carriage returns, so
    // both kinds of line end are covered.
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const auto r = UpdateCheck::programRelease(QString::fromUtf8(file.readAll()));
    QVERIFY(r);
    QVERIFY(!r->version.isNull());
    QVERIFY(r->date.isValid());
}

// The rules behind the rows: versions are compared first, part by part as numbers; dates count
// only when the versions are equal; a missing or unreadable date never makes an equal version new;
// without a readable version on either side the result is NoFeed.
void TestUpdateCheck::decision_data()
{
    QTest::addColumn<QString>("about");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Decision>("expected");

    QTest::newRow("same version, same date") << About123 << feed("1.2.3", "2024-07-11") << Decision::UpToDate;
    // The versions tie, so the date decides: 12 July is after 11 July.
    QTest::newRow("same version, later date") << About123 << feed("1.2.3", "2024-07-12") << Decision::NewVersion;
    QTest::newRow("same version, earlier date") << About123 << feed("1.2.3", "2024-07-10") << Decision::UpToDate;
    QTest::newRow("newer patch") << About123 << feed("1.2.4", "2024-01-01") << Decision::NewVersion;
    // A higher version wins even with a date four years before the program's.
    QTest::newRow("newer minor, older date") << About123 << feed("1.3.0", "2020-01-01") << Decision::NewVersion;
    QTest::newRow("newer major") << About123 << feed("2.0.0", "2024-07-11") << Decision::NewVersion;
    QTest::newRow("older patch") << About123 << feed("1.2.2", "2025-01-01") << Decision::UpToDate;
    QTest::newRow("older major, later date") << About123 << feed("0.9.9", "2030-01-01") << Decision::UpToDate;
    QTest::newRow("trailing blank, same date") << About123 << feed("1.2.3 ", "2024-07-11") << Decision::UpToDate;
    // "1.2.30" begins with "1.2.3", so a comparison by prefix would see no difference; as numbers,
    // 30 is greater than 3.
    QTest::newRow("two-digit part is newer") << About123 << feed("1.2.30", "2024-07-11") << Decision::NewVersion;
    // Compared as text, "1.10.0" would sort before "1.9.0" because '1' is less than '9'. The next
    // row checks the opposite direction.
    QTest::newRow("1.10 newer than 1.9")
        << QStringLiteral("<p>Lumivark Release v1.9.0 (11.07.2024)</p>") << feed("1.10.0", "2024-07-11")
        << Decision::NewVersion;
    QTest::newRow("1.9 older than 1.10")
        << QStringLiteral("<p>Lumivark Release v1.10.0 (11.07.2024)</p>") << feed("1.9.9", "2024-07-11")
        << Decision::UpToDate;
    QTest::newRow("fourth part newer") << About123 << feed("1.2.3.1", "2024-07-11") << Decision::NewVersion;
    QTest::newRow("trailing zero part equal") << About123 << feed("1.2.3.0", "2024-07-11") << Decision::UpToDate;
    QTest::newRow("long program version")
        << QStringLiteral("<p>Lumivark Release v12.345.6 (11.07.2024)</p>") << feed("12.345.6", "2024-07-11")
        << Decision::UpToDate;
    QTest::newRow("same version, no release date") << About123 << QByteArray("<Version>1.2.3</Version>")
                                                   << Decision::UpToDate;
    // The feed's date is year first. Read in the program's day-first form this would be 12 July, a
    // day later, and would wrongly announce a new version.
    QTest::newRow("same version, unreadable date") << About123 << feed("1.2.3", "12.07.2024")
                                                   << Decision::UpToDate;
    QTest::newRow("same version, date with blanks") << About123 << feed("1.2.3", " 2024-07-12\n")
                                                    << Decision::NewVersion;
    // No date is needed once the version alone has decided.
    QTest::newRow("newer version, no release date") << About123 << QByteArray("<Version>1.2.4</Version>")
                                                    << Decision::NewVersion;
    QTest::newRow("empty body") << About123 << QByteArray() << Decision::NoFeed;
    // An error page may contain numbers; the 502 must not pass for a version, since only the
    // Version element counts.
    QTest::newRow("no tags") << About123 << QByteArray("<html><body>502 Bad Gateway</body></html>")
                             << Decision::NoFeed;
    // This row and the next one show that both the opening and the closing tag are required.
    QTest::newRow("only closing tag") << About123 << QByteArray("1.2.4</Version>") << Decision::NoFeed;
    QTest::newRow("unclosed tag") << About123 << QByteArray("<Version>1.2.4") << Decision::NoFeed;
    QTest::newRow("empty version") << About123 << feed("", "2030-01-01") << Decision::NoFeed;
    QTest::newRow("version is no number") << About123 << feed("latest", "2030-01-01") << Decision::NoFeed;
    // The second element, 9.9.9, would mean a new version; the first one ties in version and date,
    // which gives UpToDate.
    QTest::newRow("first version element counts")
        << About123 << QByteArray("<Version>1.2.3</Version><ReleaseDate>2024-07-11</ReleaseDate>"
                                  "<Version>9.9.9</Version>")
        << Decision::UpToDate;
    // If the program's own release cannot be read there is nothing to compare with, so even 9.9.9
    // is not announced.
    QTest::newRow("about text without release line")
        << QStringLiteral("<p>Lumivark</p>") << feed("9.9.9", "2030-01-01") << Decision::NoFeed;
}

// decide() gets both texts directly, so these rows need neither network nor settings.
void TestUpdateCheck::decision()
{
    QFETCH(QString, about);
    QFETCH(QByteArray, body);
    QFETCH(Decision, expected);
    QCOMPARE(UpdateCheck::decide(about, body), expected);
}

// The rows fix the precedence: the environment variable wins whenever it is set, even if empty;
// then comes the setting, unless it is blank; last the built-in address.
void TestUpdateCheck::feedUrl_data()
{
    // Kept apart from the value because a variable that is set but empty means "no feed", while an
    // unset one hands over to the setting.
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("setting"); // addresses/updateFeed; empty: unset
    QTest::addColumn<QString>("url");
    const QString site = QStringLiteral("https://mirror.example.test/lumivark/Updates.xml");
    QTest::newRow("unset, no setting: the placeholder") << false << QString() << QString()
                                                        << QString::fromLatin1(UpdateCheck::FeedUrl);
    QTest::newRow("unset: the configured feed") << false << QString() << site << site;
    QTest::newRow("blank setting: the placeholder") << false << QString() << QStringLiteral("  ")
                                                    << QString::fromLatin1(UpdateCheck::FeedUrl);
    QTest::newRow("set but empty: none") << true << "" << QString() << "";
    QTest::newRow("set but empty beats the setting") << true << "" << site << "";
    QTest::newRow("local server") << true << "http://127.0.0.1:8080/Updates.xml" << site
                                  << "http://127.0.0.1:8080/Updates.xml";
}

void TestUpdateCheck::feedUrl()
{
    QFETCH(bool, set);
    QFETCH(QString, value);
    QFETCH(QString, setting);
    QFETCH(QString, url);
    EnvGuard guard;
    // Runs on every way out, including a failed check, so no row inherits the setting of the one
    // before.
    const auto clear = qScopeGuard([] { QSettings().clear(); });
    if (set)
        qputenv(UpdateCheck::UrlVariable, value.toUtf8());
    else
        qunsetenv(UpdateCheck::UrlVariable);
    // The temporary object is enough: QSettings objects for the same file within one process see
    // each other's changes.
    if (!setting.isEmpty())
        QSettings().setValue(QStringLiteral("addresses/updateFeed"), setting);
    QCOMPARE(UpdateCheck::feedUrl().toString(), url);
    if (url == QString::fromLatin1(UpdateCheck::FeedUrl)) {
        // The shipped address never resolves.
        QCOMPARE(UpdateCheck::feedUrl().scheme(), QStringLiteral("https"));
        // The ending .invalid is what the addresses in placeholderSendsNothing() share, and for
        // those requestFeed() starts no request.
        QVERIFY(UpdateCheck::feedUrl().host().endsWith(QLatin1String(".invalid")));
    }
}

// The rows go through a real HTTP exchange. Failures are expected to end as NoFeed, whether by a
// 404 page or by a success without content.
void TestUpdateCheck::download_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<Decision>("expected");
    QTest::newRow("newer version") << FeedServer::http(200, "OK", feed("1.2.4", "2024-08-01"))
                                   << Decision::NewVersion;
    QTest::newRow("same release") << FeedServer::http(200, "OK", feed("1.2.3", "2024-07-11"))
                                  << Decision::UpToDate;
    QTest::newRow("not found") << FeedServer::http(404, "Not Found", "<html>Not Found</html>")
                               << Decision::NoFeed;
    QTest::newRow("empty body") << FeedServer::http(200, "OK", QByteArray()) << Decision::NoFeed;
}

// Runs the path from the variable through requestFeed() to decide(), with the server in the same
// thread.
void TestUpdateCheck::download()
{
    QFETCH(QByteArray, response);
    QFETCH(Decision, expected);

    FeedServer server;
    server.response = response;
    // No port is given, so the system picks a free one. serverPort() is valid only after this
    // call, which is why the URL is built below it.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    EnvGuard guard;
    qputenv(UpdateCheck::UrlVariable,
            "http://127.0.0.1:" + QByteArray::number(server.serverPort()) + "/repository/Updates.xml");

    QNetworkAccessManager manager;
    // The spy must exist before the request starts, or the signal could be missed.
    QSignalSpy finished(&manager, &QNetworkAccessManager::finished);
    QNetworkReply *reply = UpdateCheck::requestFeed(manager);
    QVERIFY(reply);
    // The wait runs the event loop in which both the manager and the server work; without it no
    // byte would move.
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first().first().value<QNetworkReply *>(), reply);
    // The body is read before the reply is handed over for deletion; the caller has to release the
    // reply.
    const QByteArray body = reply->readAll();
    reply->deleteLater();

    // Exactly one request is expected, for the path of the configured URL, so a repeated download
    // would fail here.
    QCOMPARE(server.requestLines.size(), 1);
    QCOMPARE(server.requestLines.first(), QByteArray("GET /repository/Updates.xml HTTP/1.1"));
    QCOMPARE(UpdateCheck::decide(About123, body), expected);
}

void TestUpdateCheck::emptyUrlSendsNothing()
{
    FeedServer server;
    // The server offers a much newer release, so a request sent by mistake would get a complete
    // answer and leave its request line.
    server.response = FeedServer::http(200, "OK", feed("9.9.9", "2030-01-01"));
    QVERIFY(server.listen(QHostAddress::LocalHost));
    EnvGuard guard;
    // The variable is set to an empty value, not removed; removing it would let the setting or the
    // built-in address take over.
    qputenv(UpdateCheck::UrlVariable, QByteArray());

    QNetworkAccessManager manager;
    QSignalSpy finished(&manager, &QNetworkAccessManager::finished);
    QCOMPARE(UpdateCheck::requestFeed(manager), nullptr);
    // The wait is expected to time out. Its 300 ms keep the event loop running, so a stray request
    // would have time to reach the server.
    QVERIFY(!finished.wait(300));
    QVERIFY(server.requestLines.isEmpty());
}

// The addresses differ in source, scheme, host and letter case. What they have in common is the
// reserved ending .invalid, so a comparison with the one built-in address would not be enough.
void TestUpdateCheck::placeholderSendsNothing_data()
{
    QTest::addColumn<bool>("viaVariable");
    QTest::addColumn<QString>("address"); // empty: none at all
    QTest::newRow("variable unset, no setting") << false << QString();
    QTest::newRow("placeholder in the setting") << false << QStringLiteral("https://feed.quv.invalid/Updates.xml");
    QTest::newRow("placeholder in the variable") << true << QStringLiteral("http://updates.invalid/Updates.xml");
    QTest::newRow("upper-case placeholder") << false << QStringLiteral("http://FEED.QUV.INVALID/Updates.xml");
}

// The fake feed server is also the application's proxy: a request to any
// host would reach it, and nothing else.
void TestUpdateCheck::placeholderSendsNothing()
{
    QFETCH(bool, viaVariable);
    QFETCH(QString, address);
    FeedServer server;
    server.response = FeedServer::http(200, "OK", feed("9.9.9", "2030-01-01"));
    QVERIFY(server.listen(QHostAddress::LocalHost));
    // Replaces the direct connection set in initTestCase(). With an HTTP proxy, the host name goes
    // to the proxy and is not looked up first.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), server.serverPort()));
    EnvGuard guard;
    // Puts back the direct connection and the empty settings even after a failed check; otherwise
    // later tests would send their requests to a server that is gone.
    const auto restore = qScopeGuard([] {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        QSettings().clear();
    });
    // A value inherited from the environment would outrank the setting, so the variable is cleared
    // before the row's address is put in place.
    qunsetenv(UpdateCheck::UrlVariable);
    if (viaVariable)
        qputenv(UpdateCheck::UrlVariable, address.toUtf8());
    else if (!address.isEmpty())
        QSettings().setValue(QStringLiteral("addresses/updateFeed"), address);

    QNetworkAccessManager manager;
    QCOMPARE(UpdateCheck::requestFeed(manager), nullptr);
    // A reply is a child of the manager that created it, so an empty list shows at once that no
    // request was started.
    QVERIFY(manager.findChildren<QNetworkReply *>().isEmpty());
    QVERIFY(server.requestLines.isEmpty());

    // The same proxy takes a configured address: the check would have seen it.
    QSettings().setValue(QStringLiteral("addresses/updateFeed"), QStringLiteral("http://feed.lumivark.test/Updates.xml"));
    // The row may have put its placeholder into the variable, which would outrank the setting just
    // written.
    qunsetenv(UpdateCheck::UrlVariable);
    QSignalSpy finished(&manager, &QNetworkAccessManager::finished);
    QNetworkReply *reply = UpdateCheck::requestFeed(manager);
    QVERIFY(reply);
    QVERIFY(finished.wait(5000));
    reply->deleteLater();
    // A client sends a proxy the full URL in the request line, hence the host in the text. The
    // list holds this one entry, so the calls above sent nothing late either, although the event
    // loop has run since.
    QCOMPARE(server.requestLines, QList<QByteArray>{"GET http://feed.lumivark.test/Updates.xml HTTP/1.1"});
}

// A QCoreApplication supplies the event loop that the sockets and the network manager need; no
// display is required.
QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "test_updatecheck.moc"
