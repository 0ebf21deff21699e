#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QUrl>
#include <QVersionNumber>

#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// The start-up check for a newer program version: the feed's version and
// release date against the release line of the about text.
namespace UpdateCheck {

// Replaces the feed URL (tests and scripts point it at a local server or,
// set but empty, switch the request off).
inline constexpr char UrlVariable[] = "LUMIVARK_UPDATE_URL";
// The shipped feed address: a placeholder under ".invalid" until a site
// sets "addresses/updateFeed" in the settings file (ConfiguredAddresses).
inline constexpr char FeedUrl[] =
    "https://www.quv.invalid/wp-content/uploads/software/Lumivark/packages/repository/Updates.xml";
inline constexpr char AboutResource[] = ":/text/about_info";
inline constexpr char UpToDateLine[] = "Version check successful: Application is latest version.";

// The feed to fetch: LUMIVARK_UPDATE_URL when set (set but empty: none,
// an empty URL), else "addresses/updateFeed" of the settings file, else
// the placeholder.
QUrl feedUrl();

// Issues the one GET of the feed on the manager (whose finished signal the
// caller has connected). Null, with nothing sent, when the feed URL is
// empty, not valid or a placeholder under ".invalid".
QNetworkReply *requestFeed(QNetworkAccessManager &manager);

// A version text as a version number: the text up to the first blank or
// "(", leading and trailing blanks ignored; a suffix after the numbers
// (e.g. "-beta") is ignored. Null when it does not start with a number.
QVersionNumber parseVersion(const QString &text);

struct Release
{
    QVersionNumber version;
    QDate date;  // invalid when absent or unreadable
};

// The program's own release from the about text's first "Release v... (dd.MM.yyyy)".
std::optional<Release> programRelease(const QString &aboutText);

// The release the feed announces: the first <Version> element and the first
// <ReleaseDate> element (yyyy-MM-dd). Empty when the feed names no readable
// version (empty body, missing or unclosed tags).
std::optional<Release> feedRelease(const QByteArray &body);

enum class Decision {
    NoFeed,      // nothing to say: no readable version in the reply
    UpToDate,    // log the success line
    NewVersion,  // offer the update
};

// Newer version, or the same version with a later release date, is a new
// version; an older version or an unreadable date never is.
Decision decide(const Release &program, const Release &feed);
Decision decide(const QString &aboutText, const QByteArray &body);

} // namespace UpdateCheck
