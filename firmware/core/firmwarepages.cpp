/*
 * Maps a device's product family, revision and firmware version to one of the numbered download
 * pages, and a page number to its address. pageNumber only picks the number. pageAddress and the
 * two link functions pass a settings key and a built-in address to the same lookup, so the
 * built-in text serves while nothing is configured. The password part works on SHA-256 digests in
 * hex, so no plain password appears here. The functions keep no state between calls and can be
 * used in any order.
 */
#include "firmwarepages.h"

#include "model/system/configuredaddresses.h"
#include "model/wire/settingslayout.h"
#include "model/wire/version.h"
#include "model/devices/producttable.h"
#include "model/devices/revisiontext.h"

#include <QCryptographicHash>

namespace FirmwarePages {

namespace {

// One address per page, on the maker's server: a query with the key "p"
// and a four-digit page number. Placeholders on a reserved host until a
// site sets "addresses/firmwarePage<n>" in the settings file.
const char *const Pages[PageCount] = {
    "https://firmware.quv.invalid/index.php?p=1000", "https://firmware.quv.invalid/index.php?p=1011",
    "https://firmware.quv.invalid/index.php?p=1012", "https://firmware.quv.invalid/index.php?p=1013",
    "https://firmware.quv.invalid/index.php?p=1014", "https://firmware.quv.invalid/index.php?p=1015",
    "https://firmware.quv.invalid/index.php?p=1016", "https://firmware.quv.invalid/index.php?p=1021",
    "https://firmware.quv.invalid/index.php?p=1022", "https://firmware.quv.invalid/index.php?p=1023",
    "https://firmware.quv.invalid/index.php?p=1024", "https://firmware.quv.invalid/index.php?p=1025",
    "https://firmware.quv.invalid/index.php?p=1026", "https://firmware.quv.invalid/index.php?p=1031",
    "https://firmware.quv.invalid/index.php?p=1032", "https://firmware.quv.invalid/index.php?p=1033",
    "https://firmware.quv.invalid/index.php?p=1034", "https://firmware.quv.invalid/index.php?p=1035",
    "https://firmware.quv.invalid/index.php?p=1036", "https://firmware.quv.invalid/index.php?p=1037",
    "https://firmware.quv.invalid/index.php?p=1038", "https://firmware.quv.invalid/index.php?p=1039",
    "https://firmware.quv.invalid/index.php?p=1040", "https://firmware.quv.invalid/index.php?p=1041",
    "https://firmware.quv.invalid/index.php?p=1042", "https://firmware.quv.invalid/index.php?p=1043",
    "https://firmware.quv.invalid/index.php?p=1044", "https://firmware.quv.invalid/index.php?p=1045",
    "https://firmware.quv.invalid/index.php?p=1051", "https://firmware.quv.invalid/index.php?p=1052",
    "https://firmware.quv.invalid/index.php?p=1061", "https://firmware.quv.invalid/index.php?p=1062",
};

// SHA-256 of the factory access password.
constexpr char FactoryDigest[] = "b4ac4c94bd8cfc57f49b5928c4b79d05efcb0f1c48656a35730001a63832b6bc";

} // namespace

// Starts at page 1 and lets the branch of the product family overwrite it, so an unlisted family
// or revision ends on page 1. The checks inside a branch are separate ifs, not a chain: if two
// matched, the later one would win.
int pageNumber(const FirmwareDeviceFacts &d)
{
    const QString rev = RevisionText::named(d.revision);
    const FirmwareVersion v = FirmwareVersion::fromFloat(d.firmware);
    const auto is = [&](const char *text) { return rev == QLatin1String(text); };
    int page = 1;
    if (ProductTable::family(d.product) == ProductTable::Family::Quennic) {
        // Equality belongs to the newer page: a version equal to (1, 9) is not below it and gets
        // page 3. The other below() choices here work the same way.
        if (is("11"))
            page = v.below(1, 9) ? 2 : 3;
        if (is("13"))
            page = v.below(1, 9) ? 4 : 5;
        if (is("14"))
            page = 6;
        if (is("15"))
            page = 7;
    } else if (ProductTable::family(d.product) == ProductTable::Family::QuennicPsu) {
        if (is("13"))
            page = v.below(1, 10) ? 8 : 9;
        if (is("13A"))
            page = v.below(1, 10) ? 10 : 11;
        // Unlike the checks above, this searches the raw revision for a substring, so "14"
        // followed by a suffix still gives page 12.
        if (d.revision.contains(QLatin1String("14")))
            page = 12;
        if (d.revision.contains(QLatin1String("15")))
            page = 13;
    } else if (ProductTable::family(d.product) == ProductTable::Family::Dravin) {
        const QString &ci = d.componentInfo;
        const bool rev08 = ci.contains(QLatin1String("Rev. 08"));
        const bool b = rev.contains(QLatin1Char('B'));
        if (is("21")) {
            // Revision 21 alone does not settle the page; the component information does. The loop
            // does not stop at a hit, so the last matching row decides, and with no match the page
            // stays 1.
            const struct { const char *component; int page; } boards[] = {
                {"Rev. 1", 14}, {"Rev. 2", 15}, {"Rev. 4", 16}, {"Rev. 5", 17}};
            for (const auto &board : boards)
                if (ci.contains(QLatin1String(board.component)))
                    page = board.page;
        }
        if (is("22"))
            page = v.below(1, 6) ? 18 : 19;
        // Two yes/no facts select one of four pages. With a "B" in the revision and "Rev. 08" in
        // the component information the result is 23; with neither it is 20. Revision 25 below
        // repeats the pattern with 25 to 28.
        if (rev.contains(QLatin1String("23")))
            page = b ? (rev08 ? 23 : 22) : (rev08 ? 21 : 20);
        if (is("24"))
            page = 24;
        if (rev.contains(QLatin1String("25")))
            page = b ? (rev08 ? 28 : 27) : (rev08 ? 26 : 25);
    } else if (ProductTable::family(d.product) == ProductTable::Family::RailMount) {
        // A version of exactly (2, 0) is not above it and so gets page 30.
        page = v.above(2, 0) ? 29 : 30;
    } else if (ProductTable::family(d.product) == ProductTable::Family::Gateway) {
        page = SettingsLayout::laterGateway(d.softwareVer) ? 31 : 32;
    }
    return page;
}

QString pageAddress(int page)
{
    // Must come before the array access and before the key is built, since both use the corrected
    // number. Page 32 reads Pages[31]; 0 or 33 falls back to page 1.
    if (page < 1 || page > PageCount)
        page = 1;
    return ConfiguredAddresses::value(ConfiguredAddresses::firmwarePageKey(page),
                                      QString::fromLatin1(Pages[page - 1]));
}

QString programDownloadAddress()
{
    return ConfiguredAddresses::value(ConfiguredAddresses::programDownloadKey(),
                                      QStringLiteral("https://www.quv.invalid/lumivark/download"));
}

QString offlineGuideAddress()
{
    return ConfiguredAddresses::value(ConfiguredAddresses::offlineGuideKey(),
                                      QStringLiteral("https://www.quv.invalid/lumivark/ubea-update-guide.pdf"));
}

QString passwordSettingKey()
{
    return QStringLiteral("firmwarePagePasswordSha256");
}

// Hex text in lower case, the same form that passwordMatches produces from the typed text.
QByteArray defaultPasswordDigest()
{
    return QByteArray(FactoryDigest);
}

// The typed text is hashed as UTF-8 without trimming, so a trailing blank makes it a different
// password. Only the stored digest is normalised, which lets a hand-edited value with capitals or
// a line break still match.
bool passwordMatches(const QString &typed, const QByteArray &digestHex)
{
    const QByteArray typedDigest = QCryptographicHash::hash(typed.toUtf8(), QCryptographicHash::Sha256).toHex();
    const QByteArray expected = digestHex.trimmed().toLower();
    // The typed digest has 64 hex characters, so an empty or shortened stored value is refused
    // here. The equal length also keeps the index below valid for both arrays.
    if (typedDigest.size() != expected.size())
        return false;
    // Same time whatever the position of the first difference.
    unsigned char diff = 0;
    // XOR gives 0 for equal characters and OR keeps every difference: 'a' against 'b' gives 3, and
    // later equal characters cannot clear it.
    for (qsizetype i = 0; i < expected.size(); ++i)
        diff |= static_cast<unsigned char>(typedDigest[i] ^ expected[i]);
    return diff == 0;
}

} // namespace FirmwarePages
