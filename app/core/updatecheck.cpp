/*
 * Decides whether the update feed announces a newer release than the about text names. requestFeed
 * sends the GET; decide takes a reply's body together with that text, reduces each to a Release
 * and compares the two. No state is kept between calls. A version that cannot be read on either
 * side ends as NoFeed.
 */
#include "updatecheck.h"
#include "model/system/configuredaddresses.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

namespace UpdateCheck {

namespace {

// The text between the first open tag and the first close tag after it.
std::optional<QString> element(const QByteArray &body, const char *name)
{
    // A plain byte search, not XML parsing: an open tag with attributes is not found.
    const QByteArray open = QByteArray("<") + name + '>';
    const QByteArray close = QByteArray("</") + name + '>';
    const qsizetype start = body.indexOf(open);
    if (start < 0)
        return std::nullopt;
    const qsizetype from = start + open.size();
    const qsizetype end = body.indexOf(close, from);
    if (end < 0)
        return std::nullopt;
    return QString::fromUtf8(body.mid(from, end - from));
}

} // namespace

QUrl feedUrl()
{
    if (qEnvironmentVariableIsSet(UrlVariable))
        return QUrl(qEnvironmentVariable(UrlVariable), QUrl::TolerantMode);
    return QUrl(ConfiguredAddresses::value(ConfiguredAddresses::updateFeedKey(), QString::fromLatin1(FeedUrl)),
                QUrl::TolerantMode);
}

QNetworkReply *requestFeed(QNetworkAccessManager &manager)
{
    const QUrl url = feedUrl();
    // An empty URL is not valid either; testing it first keeps a request switched off on purpose
    // from logging the skip line.
    if (url.isEmpty())
        return nullptr;
    // Not even a name lookup for an address nobody has configured.
    if (!url.isValid() || ConfiguredAddresses::isPlaceholder(url)) {
        qInfo("Update check skipped: no feed address configured");
        return nullptr;
    }
    return manager.get(QNetworkRequest(url));
}

QVersionNumber parseVersion(const QString &text)
{
    // Without the trim, a leading blank would be the cut and leave no text.
    QString t = text.trimmed();
    const qsizetype cut = t.indexOf(QRegularExpression(QStringLiteral("[\\s(]")));
    if (cut >= 0)
        t.truncate(cut);
    return QVersionNumber::fromString(t);
}

std::optional<Release> programRelease(const QString &aboutText)
{
    const QString marker = QStringLiteral("Release v");
    const qsizetype start = aboutText.indexOf(marker);
    if (start < 0)
        return std::nullopt;
    const QString rest = aboutText.mid(start + marker.size());
    Release r;
    r.version = parseVersion(rest);
    if (r.version.isNull())
        return std::nullopt;
    const qsizetype open = rest.indexOf(QLatin1Char('('));
    if (open >= 0) {
        const qsizetype close = rest.indexOf(QLatin1Char(')'), open);
        // In "1.4.2 (05.03.2024)" open is 6 and close 17, so 10 characters are taken; without a
        // ")", the -1 takes the rest.
        const QString date = rest.mid(open + 1, close < 0 ? -1 : close - open - 1).trimmed();
        r.date = QDate::fromString(date, QStringLiteral("dd.MM.yyyy"));
    }
    return r;
}

std::optional<Release> feedRelease(const QByteArray &body)
{
    const std::optional<QString> version = element(body, "Version");
    if (!version)
        return std::nullopt;
    Release r;
    r.version = parseVersion(*version);
    if (r.version.isNull())
        return std::nullopt;
    // Without a readable date the release still counts; decide then goes by version alone.
    if (const std::optional<QString> date = element(body, "ReleaseDate"))
        r.date = QDate::fromString(date->trimmed(), QStringLiteral("yyyy-MM-dd"));
    return r;
}

Decision decide(const Release &program, const Release &feed)
{
    // Trailing zeros are dropped first, since compare ranks 2.1.0 above 2.1 and an equal release
    // would be offered as new.
    const int order = QVersionNumber::compare(feed.version.normalized(), program.version.normalized());
    if (order > 0)
        return Decision::NewVersion;
    if (order < 0)
        return Decision::UpToDate;
    if (feed.date.isValid() && program.date.isValid() && program.date < feed.date)
        return Decision::NewVersion;
    return Decision::UpToDate;
}

Decision decide(const QString &aboutText, const QByteArray &body)
{
    const std::optional<Release> feed = feedRelease(body);
    if (!feed)
        return Decision::NoFeed;
    // The about text may lack a readable release too; with nothing to compare, no update is
    // reported.
    const std::optional<Release> program = programRelease(aboutText);
    if (!program)
        return Decision::NoFeed;
    return decide(*program, *feed);
}

} // namespace UpdateCheck
