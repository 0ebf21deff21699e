/*
 * Builds the table that ties the property dialog's widgets to device fields and answers which rows
 * serve a given device. A row names its widget, tests a device through applies, reads the field
 * into a QVariant and, where the field may be changed, writes one back. addRows fills the list
 * once, rows() keeps it, and rowsFor hands out pointers into it. The same widget name occurs in
 * several rows whose conditions exclude each other, so a device gets at most one row per widget.
 * Helpers such as width and coded amend the row added last and must directly follow it.
 */
#include "fieldrows.h"

#include "inputchecks.h"
#include "propertyrules.h"

#include "model/devices/products.h"
#include "model/wire/codetables.h"
#include "model/wire/portblock.h"
#include "model/wire/quvreply_parts.h"
#include "model/wire/settingslayout.h"
#include "model/wire/version.h"

#include <QCoreApplication>

#include <optional>

using namespace PropertyRules;

namespace FieldRows {

namespace {

using Cond = std::function<bool(const Device &)>;

// A fan speed the device reported with a code other than the one its text
// is sent as (several codes read as one text): the device's own, named with
// its code, so the untouched box sends that code back.
std::optional<QString> ownFanCode(const Device &d, CodeTables::CodedField field, const QString &text)
{
    constexpr int FlagsC = 232;
    const auto *node = qobject_cast<const NetworkNode *>(&d);
    const QByteArray bytes = node ? node->reportedBytes() : QByteArray();
    // The code byte sits at index 232, so at least 233 bytes are needed. A device that is no
    // NetworkNode has none, and its fan text is then shown without a code.
    if (bytes.size() <= FlagsC)
        return std::nullopt;
    // The cast to quint8 keeps a byte above 127 from arriving as a negative number.
    const int code = CodeTables::fanCode(quint8(bytes.at(FlagsC)));
    // Nothing is named in two cases: the byte decodes to another text than the field now holds, so
    // it no longer describes the field, or the text is sent as this very code anyway. If codes 3
    // and 5 both read as one text and that text is sent as 3, a device reporting 5 gets the text
    // with "(5)" behind it, and one reporting 3 gets the plain list item.
    if (CodeTables::decodeField(field, code) != text || CodeTables::encodeField(field, text) == code)
        return std::nullopt;
    return QStringLiteral("%1 (%2)").arg(text).arg(code);
}

// Conditions ask for the product here and not for the class, since one class can serve several
// products. Product::None is the answer that keeps a device out of the rows under allEight().
Product productOfDevice(const Device &d)
{
    return productOf(d.getProduct_type());
}

Cond products(std::initializer_list<Product> list)
{
    // The list is copied because the array behind an initializer_list ends with the call, while
    // the returned condition lives as long as the rows.
    const QList<Product> set(list);
    return [set](const Device &d) { return set.contains(productOfDevice(d)); };
}

// Holds for any product except Product::None. The class test in classRow comes on top of it.
Cond allEight()
{
    return [](const Device &d) { return productOfDevice(d) != Product::None; };
}

// Asks `a` first and `b` only when `a` holds, so a firmware or revision test in second place is
// not evaluated for a device of another product.
Cond both(Cond a, Cond b)
{
    return [a, b](const Device &d) { return a(d) && b(d); };
}

// Turns the float the device keeps into a FirmwareVersion, so that conditions can compare major
// and minor numbers, as in above(2, 4).
FirmwareVersion firmwareOf(const Device &d)
{
    return FirmwareVersion::fromFloat(d.getFirmware_vers());
}

// The counterpart of laterBrontel in addRows: exactly one of the two holds for a gateway, which
// gives its Break, MAB and frames boxes either the writable rows or the display-only ones. Change
// both together, or a gateway ends up with two rows for one box or with none.
Cond firstGenBrontel()
{
    return [](const Device &d) {
        return productOfDevice(d) == Product::Brontel && !SettingsLayout::laterGateway(d);
    };
}

// The start-screen box shows the kind of a screen text ("Big Addr" for
// "Big Addr32"); any other text up to its first "0".
QString shownScreen(const QString &stored)
{
    // Without a known kind the text is cut before its first "0": "Logo0" shows as "Logo", and a
    // text that has no "0" stays whole.
    return CodeTables::screenKind(stored).value_or(stored.section(QLatin1Char('0'), 0, 0));
}

// A chosen kind keeps the upper bits the device reported.
QString writtenScreen(const QString &stored, const QString &kind)
{
    // Where no kind can be exchanged, the choice is stored with one "0" behind it, the form the
    // cut in shownScreen takes apart again: "Logo" is stored as "Logo0".
    return CodeTables::withScreenKind(stored, kind).value_or(kind + QLatin1Char('0'));
}

// Rows for a field every class of a group keeps under its own accessor.
template <typename T>
const T *as(const Device &d)
{
    // Gives null when the device is not a T. Only applies tests for that; the readers and writers
    // built on it dereference the result directly.
    return qobject_cast<const T *>(&d);
}
template <typename T>
T *as(Device &d)
{
    return qobject_cast<T *>(&d);
}

// Builds a row from a typed getter and setter. The casts inside read and write are not checked, so
// both may run only on a device for which applies has returned true.
template <typename T, typename Get, typename Set>
Row classRow(const char *widget, Kind kind, Cond cond, Get get, Set set)
{
    Row row;
    row.widget = QString::fromLatin1(widget);
    row.kind = kind;
    // The class is tested before the condition. A product alone is not enough: a device whose
    // object is not a T gets no row, even when its product matches.
    row.applies = [cond](const Device &d) { return as<T>(d) && cond(d); };
    // The getter's return type decides what the QVariant holds, so it has to suit the row's kind:
    // a number for Value, a text for Text, a bool for Check.
    row.read = [get](const Device &d) { return QVariant(get(*as<T>(d))); };
    // With nullptr as the setter this branch is not compiled at all; an ordinary if would fail to
    // build, because nullptr cannot be called. row.write then stays empty, which marks a row that
    // only shows its value.
    if constexpr (!std::is_same_v<Set, std::nullptr_t>)
        row.write = [set](Device &d, const QVariant &v) { set(*as<T>(d), v); };
    return row;
}

// A row without a writer. Rows that need a special reader or writer also start here and have read
// or write assigned afterwards; their getter then only fixes the types and is not called.
template <typename T, typename Get>
Row shownRow(const char *widget, Kind kind, Cond cond, Get get)
{
    return classRow<T>(widget, kind, cond, get, nullptr);
}

// The field width of the row added last.
void width(QList<Row> &rows, Width w)
{
    // Needs a list that is not empty, and changes the wrong row if anything is added between the
    // row and this call.
    rows.last().width = w;
}

// The last row's box shows codes of `field`.
void coded(QList<Row> &rows, CodeTables::CodedField field)
{
    // Lets itemCode and storedText look the box's items up in this field's code table. A row
    // without it has its item texts stored as they are shown.
    rows.last().coded = field;
}

// The same for a box that lists every code of the field's table in table
// order, in the user's language.
void codedInOrder(QList<Row> &rows, CodeTables::CodedField field)
{
    // The recorded codes are found by an item's position, so translated items need no lookup by
    // text. This holds only while the box lists its items in the order of the table's writes().
    coded(rows, field);
    for (const CodeTables::Entry &e : CodeTables::tableOf(field).writes())
        rows.last().itemCodes << e.code;
}

// Spaces around the number are ignored, and a text that is no whole int counts as 0, an empty box
// included: " 88 " gives 88, "8a" gives 0.
int numberText(const QVariant &v)
{
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The signal-loss box's off item, as the form names it.
QString shownSignalLossOff()
{
    // The context and the "signal loss" remark are part of the translation key. Both have to match
    // the form's item, since the behaviour rows recognise the off choice by comparing with this
    // text.
    return QCoreApplication::translate("PropertyConfiguration", "aus", "signal loss");
}

QString levelPercent(int level)
{
    return QString::number(levelToPercent(level));
}

// A value the device reports at the offset every family's full reply keeps
// it at, where its class has no field for it and no packet carries it: the
// greyed box shows what applies on the device, never an empty box or the
// form's default. Invalid where no full reply held the bytes (a device read
// only from a file); `whenShort`, where given, is what the reply's reader
// takes for a reply that ends before them, as the families with a field
// show it.
Row reportedRow(const char *widget, Kind kind, Cond cond, int offset, int size,
                std::optional<int> whenShort = std::nullopt)
{
    // The row gets no writer, so the value can be shown but not changed through it.
    Row row;
    row.widget = QString::fromLatin1(widget);
    row.kind = kind;
    // There is no class test here as in classRow: read makes its own cast to NetworkNode and gives
    // an invalid value when that fails.
    row.applies = cond;
    row.read = [kind, offset, size, whenShort](const Device &d) {
        const auto *node = qobject_cast<const NetworkNode *>(&d);
        const QByteArray bytes = node ? node->reportedBytes() : QByteArray();
        // whenShort counts only when some reply exists; with no bytes at all the value stays
        // invalid. It is returned as an int whatever the kind, which suits its one user, the frame
        // length row of kind Value.
        if (bytes.size() < offset + size)
            return whenShort && !bytes.isEmpty() ? QVariant(*whenShort) : QVariant();
        int n = 0;
        // The high byte comes first: 0x02 followed by 0x00 gives 512. The cast to quint8 keeps
        // bytes above 127 from spreading their sign over the bits already collected.
        for (int i = 0; i < size; ++i)
            n = (n << 8) | quint8(bytes.at(offset + i));
        if (kind == Kind::Text)
            return QVariant(QString::number(n));
        // A start screen is reported as a code, so it takes the same way to its shown kind as a
        // screen text held in a class.
        if (kind == Kind::SelectText)
            return QVariant(shownScreen(CodeTables::screenText(quint8(n))));
        return QVariant(n);
    };
    // Any size other than 1 gets the 16-bit width, so a field of more than two bytes would need a
    // width of its own.
    row.width = size == 1 ? U8 : U16;
    return row;
}

// Appends the rows page by page, and rowsFor keeps that order. The helper lambdas in here may
// capture `rows` by reference because they run only during this call. Lambdas stored in a row must
// capture by value, since they outlive it.
void addRows(QList<Row> &rows)
{
    // These three share the rows written for class Quennic. The cast in classRow still decides, so
    // the rows reach a product only where its object really is a Quennic.
    const Cond quennicFamily = products({Product::Quennic, Product::QuennicPSU, Product::Dravin});
    const Cond solvane = products({Product::Solvane});
    const Cond ostavi = products({Product::Ostavi});
    const Cond brontel = products({Product::Brontel});
    const Cond caldrix = products({Product::Caldrix});
    const Cond dravin = products({Product::Dravin});
    const Cond psu = products({Product::QuennicPSU});
    const Cond rm = products({Product::QuennicRM});

    // DMX page.
    rows << classRow<Brontel>(
        "Break_edit", Kind::Text, firstGenBrontel(), [](const Brontel &b) { return QString::number(b.getBreak()); },
        [](Brontel &b, const QVariant &v) { b.setBreak(numberText(v)); });
    width(rows, U16);
    rows << classRow<Brontel>(
        "MAB_edit", Kind::Text, firstGenBrontel(), [](const Brontel &b) { return QString::number(b.getMAB()); },
        [](Brontel &b, const QVariant &v) { b.setMAB(numberText(v)); });
    width(rows, U16);
    rows << classRow<Brontel>(
        "Frames_spin", Kind::Value, firstGenBrontel(), [](const Brontel &b) { return b.getDMX_Frames(); },
        [](Brontel &b, const QVariant &v) { b.setDMX_Frames(v.toInt()); });
    width(rows, U8);
    // The later gateways report the three but take them in no packet: their
    // greyed boxes show the device's values.
    const Cond laterBrontel = [](const Device &d) {
        return productOfDevice(d) == Product::Brontel && SettingsLayout::laterGateway(d);
    };
    rows << shownRow<Brontel>("Break_edit", Kind::Text, laterBrontel,
                              [](const Brontel &b) { return QString::number(b.getBreak()); });
    width(rows, U16);
    rows << shownRow<Brontel>("MAB_edit", Kind::Text, laterBrontel,
                              [](const Brontel &b) { return QString::number(b.getMAB()); });
    width(rows, U16);
    rows << shownRow<Brontel>("Frames_spin", Kind::Value, laterBrontel, [](const Brontel &b) { return b.getDMX_Frames(); });
    width(rows, U8);

    // The tag is an empty object that only carries a type. A generic lambda is called without
    // template arguments, so this is how one body serves classes with equally named accessors.
    const auto timing = [&rows](auto tag, Cond cond) {
        using T = typename decltype(tag)::type;
        rows << classRow<T>(
            "Break_edit", Kind::Text, cond, [](const T &n) { return QString::number(n.getBreaktime()); },
            [](T &n, const QVariant &v) { n.setBreaktime(numberText(v)); });
        rows << classRow<T>(
            "MAB_edit", Kind::Text, cond, [](const T &n) { return QString::number(n.getMAB()); },
            [](T &n, const QVariant &v) { n.setMAB(numberText(v)); });
    };
    timing(std::type_identity<Quennic>(), quennicFamily);
    timing(std::type_identity<Solvane>(), solvane);
    timing(std::type_identity<Ostavi>(), ostavi);
    rows << classRow<Quennic>(
        "Frames_spin", Kind::Value, quennicFamily, [](const Quennic &q) { return q.getDMX_frames(); },
        [](Quennic &q, const QVariant &v) { q.setDMX_frames(v.toInt()); });
    width(rows, U8);
    rows << classRow<Quennic>(
        "dmxtxprotlen_spin", Kind::Value, quennicFamily, [](const Quennic &q) { return q.getDMX_len(); },
        [](Quennic &q, const QVariant &v) { q.setDMX_len(v.toInt()); });
    width(rows, U16);
    // The switch device reports both; its greyed boxes show them, and the
    // dialog writes neither (its settings packet sends them back as held).
    rows << shownRow<Solvane>("Frames_spin", Kind::Value, solvane, [](const Solvane &s) { return s.getDMX_frames(); });
    width(rows, U8);
    rows << shownRow<Solvane>("dmxtxprotlen_spin", Kind::Value, solvane, [](const Solvane &s) { return s.getDMX_len(); });
    width(rows, U16);

    // Reads and writes the signal-loss choice inside the outgoing ports block. Only with `written`
    // does the row get a writer, so the Quennic family just shows the text.
    const auto behaviour = [&rows](auto tag, Cond cond, bool written) {
        using T = typename decltype(tag)::type;
        Row row = shownRow<T>("Behav2_cb", Kind::SelectText, cond, [](const T &) { return QString(); });
        // The off item reads in the user's language; the block keeps the
        // device's word.
        row.read = [](const Device &d) {
            // A block that yields no signal-loss text leads to an invalid value instead of a
            // guessed item.
            const auto text = signalLossText(as<T>(d)->getPorts_Out());
            // The off state is recognised by its decoded meaning and not by its wording. The other
            // texts reach the box exactly as the block gives them.
            if (text && PortBlock::signalLossFromText(*text) == PortBlock::SignalLoss::Off)
                return QVariant(shownSignalLossOff());
            return text ? QVariant(*text) : QVariant();
        };
        if (written) {
            row.write = [](Device &d, const QVariant &v) {
                T *n = as<T>(d);
                // The change is made on the block as the device holds it now, so the rest of its
                // bytes goes back along with it.
                QByteArray ports = n->getPorts_Out();
                // Undoes the translation made in read. The block's own word for off has to be put
                // back before the text is encoded, or the translated item would be handed to the
                // block.
                const QString text = v.toString() == shownSignalLossOff()
                    ? PortBlock::signalLossText(PortBlock::SignalLoss::Off)
                    : v.toString();
                // The block is stored only when the text could be set, so a refused text leaves
                // the device's ports as they were.
                if (setSignalLossText(ports, text))
                    n->setPorts_Out(ports);
            };
        }
        rows << row;
    };
    behaviour(std::type_identity<Quennic>(), quennicFamily, false);
    behaviour(std::type_identity<Solvane>(), solvane, true);
    behaviour(std::type_identity<Ostavi>(), ostavi, true);

    // Whether the two RDM option boxes exist depends on type and revision together. The discovery
    // interval above them all needs only a known product.
    const Cond rdm = [](const Device &d) { return rdmShown(d.getProduct_type(), d.getRevision()); };
    rows << classRow<RDMDevice>(
        "discinterv_spin", Kind::Value, allEight(), [](const RDMDevice &r) { return r.getDiscovery_interv(); },
        [](RDMDevice &r, const QVariant &v) { r.setDiscovery_interv(v.toInt()); });
    width(rows, U16);
    // This row and the next share one option byte, with bit 0 here and bit 1 there.
    rows << classRow<RDMDevice>(
        "rdmincr_check", Kind::Check, both(allEight(), rdm),
        [](const RDMDevice &r) { return bool(r.getRDMoption() & 0x01); },
        [](RDMDevice &r, const QVariant &v) {
            // The byte is read again and only bit 0 replaced, so the other flags survive whichever
            // box is written first: 0x07 with the box cleared becomes 0x06.
            r.setRDMoption(quint8((r.getRDMoption() & ~0x01) | (v.toBool() ? 0x01 : 0)));
        });
    rows << classRow<RDMDevice>(
        "rdmback_check", Kind::Check, both(allEight(), rdm),
        [](const RDMDevice &r) { return bool(r.getRDMoption() & 0x02); },
        [](RDMDevice &r, const QVariant &v) {
            // The same for bit 1: 0x05 with the box ticked becomes 0x07.
            r.setRDMoption(quint8((r.getRDMoption() & ~0x02) | (v.toBool() ? 0x02 : 0)));
        });
    rows << classRow<Brontel>(
        "rangingBL_check", Kind::Check, brontel, [](const Brontel &b) { return b.getRanging() != 0; },
        [](Brontel &b, const QVariant &v) { b.setRanging(v.toBool()); });
    rows << classRow<Brontel>(
        "port6term_check", Kind::Check, brontel, [](const Brontel &b) { return b.getPort6Termination() != 0; },
        [](Brontel &b, const QVariant &v) { b.setPort6Termination(v.toBool()); });
    rows << classRow<Brontel>(
        "port7term_check", Kind::Check, brontel, [](const Brontel &b) { return b.getPort7Termination() != 0; },
        [](Brontel &b, const QVariant &v) { b.setPort7Termination(v.toBool()); });
    rows << classRow<Brontel>(
        "filter_check", Kind::Check, brontel, [](const Brontel &b) { return b.getStaticFilter() != 0; },
        [](Brontel &b, const QVariant &v) { b.setStaticFilter(v.toBool()); });

    // Ethernet page. The protocol list is extended by the dialog before the
    // row selects.
    rows << classRow<NetworkNode>(
        "Protocol_cb", Kind::SelectText, allEight(), [](const NetworkNode &n) { return n.getProtocol(); },
        [](NetworkNode &n, const QVariant &v) { n.setProtocol(v.toString()); });
    // The device keeps the time as a text with its unit. The box works on the bare number, and
    // writing puts the "s" back: 30 is stored as "30s".
    rows << classRow<NetworkNode>(
        "Timeout_spin", Kind::Value, allEight(), [](const NetworkNode &n) { return timeoutSeconds(n.getTimeout()); },
        [](NetworkNode &n, const QVariant &v) { n.setTimeout(QString::number(v.toInt()) + QLatin1Char('s')); });
    width(rows, U16);
    rows << classRow<NetworkNode>(
        "Txrate_cb", Kind::SelectText, allEight(), [](const NetworkNode &n) { return n.getNet_rate(); },
        [](NetworkNode &n, const QVariant &v) { n.setNet_rate(v.toString()); });
    // The items have no recorded codes here, so itemCode finds a rate by its text.
    coded(rows, CodeTables::CodedField::Net_rate);
    // Only the manual mode is translated. The device's word "Manual" is shown in the user's
    // language, and any other mode passes through unchanged in both directions.
    rows << classRow<NetworkNode>(
        "ipmode_cb", Kind::SelectText, allEight(),
        [](const NetworkNode &n) {
            return n.getIPmode() == QLatin1String("Manual") ? QCoreApplication::translate("PropertyConfiguration", "manuell")
                                                            : n.getIPmode();
        },
        [](NetworkNode &n, const QVariant &v) {
            const QString text = v.toString();
            // This has to use the same translation key as the reader. With a different one the
            // translated word itself would be stored as the mode.
            n.setIPmode(text == QCoreApplication::translate("PropertyConfiguration", "manuell") ? QStringLiteral("Manual")
                                                                                                 : text);
        });
    // Shows the pending address while there is one, and otherwise the address in use, so reopening
    // the page does not hide a change that has not been sent.
    rows << classRow<NetworkNode>(
        "IP_edit", Kind::Text, allEight(),
        [](const NetworkNode &n) { return n.getNew_IP().isEmpty() ? n.getIP() : n.getNew_IP(); },
        [](NetworkNode &n, const QVariant &v) {
            // The address itself changes only through a send; an address
            // equal to the present one withdraws a pending change.
            const QString text = v.toString();
            n.setNew_IP(text == n.getIP() ? QString() : text);
        });
    rows << classRow<NetworkNode>(
        "Subnet_edit", Kind::Text, allEight(), [](const NetworkNode &n) { return n.getSubnet(); },
        [](NetworkNode &n, const QVariant &v) { n.setSubnet(v.toString()); });
    rows << classRow<NetworkNode>(
        "Gateway_edit", Kind::Text, allEight(), [](const NetworkNode &n) { return n.getGateway(); },
        [](NetworkNode &n, const QVariant &v) { n.setGateway(v.toString()); });
    rows << classRow<NetworkNode>(
        "DNS_edit", Kind::Text, allEight(), [](const NetworkNode &n) { return n.getDNS(); },
        [](NetworkNode &n, const QVariant &v) { n.setDNS(v.toString()); });
    rows << classRow<NetworkNode>(
        "Mdns_cb", Kind::Check, allEight(), [](const NetworkNode &n) { return n.getMDNS() != 0; },
        [](NetworkNode &n, const QVariant &v) { n.setMDNS(v.toBool()); });
    rows << classRow<NetworkNode>(
        "Domain_edit", Kind::Text, allEight(),
        [](const NetworkNode &n) {
            return shownDomain(n.getDomain(), n.getDeviceInfo().getSoftware_date().date().year());
        },
        [](NetworkNode &n, const QVariant &v) {
            // Fetched before anything is written, because the hidden second part can only come
            // from the old text.
            const QString old = n.getDomain();
            // Newer firmware keeps a second part after ";" that the page
            // does not show; an old text without one gets no tail.
            if (n.getDeviceInfo().getSoftware_date().date().year() > 2021 && old.contains(QLatin1Char(';')))
                n.setDomain(v.toString() + QLatin1Char(';') + old.section(QLatin1Char(';'), 1));
            else
                n.setDomain(v.toString());
        });
    rows << classRow<Brontel>(
        "multimergeBL_check", Kind::Check, brontel, [](const Brontel &b) { return b.getMultimerge() != 0; },
        [](Brontel &b, const QVariant &v) { b.setMultimerge(v.toBool()); });

    // Options page.
    const Cond notCaldrix = [](const Device &d) {
        const Product p = productOfDevice(d);
        return p != Product::None && p != Product::Caldrix;
    };
    // The row applies to the rail controller too and shows its value there, but the writer ignores
    // that product. A filled row.write therefore does not mean that a write changes the device;
    // the same goes for the next two rows.
    rows << classRow<NetworkNode>(
        "Menutime_cb", Kind::SelectText, allEight(), [](const NetworkNode &n) { return n.getMenutimeout(); },
        [](NetworkNode &n, const QVariant &v) {
            if (productOfDevice(n) != Product::Caldrix)
                n.setMenutimeout(v.toString());
        });
    codedInOrder(rows, CodeTables::CodedField::Menutimeout);
    rows << classRow<NetworkNode>(
        "Screentime_cb", Kind::SelectText, allEight(), [](const NetworkNode &n) { return n.getScreentimeout(); },
        [](NetworkNode &n, const QVariant &v) {
            if (productOfDevice(n) != Product::Caldrix)
                n.setScreentimeout(v.toString());
        });
    codedInOrder(rows, CodeTables::CodedField::Screentimeout);
    rows << classRow<NetworkNode>(
        "Screenevents_check", Kind::Check, allEight(), [](const NetworkNode &n) { return n.getScreenevents() != 0; },
        [](NetworkNode &n, const QVariant &v) {
            if (productOfDevice(n) != Product::Caldrix)
                n.setScreenevents(v.toBool());
        });
    Q_UNUSED(notCaldrix);

    // Adds contrast, start screen and front LED for classes with the same accessor names. Without
    // `written` all three only show their values, as for Ostavi.
    const auto display = [&rows](auto tag, Cond cond, bool written) {
        using T = typename decltype(tag)::type;
        Row contrast = shownRow<T>("Contrast_spin", Kind::Value, cond, [](const T &n) { return n.getContrast(); });
        contrast.width = U8;
        Row screen = shownRow<T>("Standardscr_cb", Kind::SelectText, cond,
                                 [](const T &n) { return shownScreen(n.getDef_screen()); });
        Row led = shownRow<T>("LED_check", Kind::Check, cond, [](const T &n) { return n.getFrontLED() != 0; });
        if (written) {
            contrast.write = [](Device &d, const QVariant &v) { as<T>(d)->setContrast(v.toInt()); };
            screen.write = [](Device &d, const QVariant &v) {
                // The stored text is read first because writtenScreen takes the upper bits from
                // it. Passing only the new kind would lose them.
                as<T>(d)->setDef_screen(writtenScreen(as<T>(d)->getDef_screen(), v.toString()));
            };
            led.write = [](Device &d, const QVariant &v) { as<T>(d)->setFrontLED(v.toBool()); };
        }
        // Appending copies the rows, so their width and writers have to be set before this point.
        rows << contrast << screen << led;
    };
    display(std::type_identity<Quennic>(), quennicFamily, true);
    display(std::type_identity<Solvane>(), solvane, true);
    display(std::type_identity<Ostavi>(), ostavi, false);
    // The families whose class keeps no field for these: the device's own
    // value from its reply (no packet of theirs carries one).
    using namespace QuvReply::Parts;
    const Cond noTimingField = products({Product::QuennicRM, Product::Caldrix});
    // Two bytes from the reply, shown as decimal text like the Break value of the classes that
    // have a field for it.
    rows << reportedRow("Break_edit", Kind::Text, noTimingField, BreakOffset, 2);
    rows << reportedRow("MAB_edit", Kind::Text, noTimingField, MabOffset, 2);
    rows << reportedRow("Frames_spin", Kind::Value, products({Product::Ostavi, Product::QuennicRM, Product::Caldrix}),
                        DmxFramesOffset, 1);
    // The only reported row with a value for short replies. A device that sent a reply too short
    // to hold the length shows the default, and one without any reply shows nothing.
    rows << reportedRow("dmxtxprotlen_spin", Kind::Value,
                        products({Product::Ostavi, Product::QuennicRM, Product::Brontel, Product::Caldrix}),
                        FrameLengthOffset, 2, DefaultFrameLength);
    rows << reportedRow("Contrast_spin", Kind::Value, products({Product::QuennicRM, Product::Brontel, Product::Caldrix}),
                        ContrastOffset, 1);
    // QuennicRM is left out here although it is in the contrast row above. Its class does keep the
    // start screen, and the row below reads it; listing it in both would give the box two rows.
    rows << reportedRow("Standardscr_cb", Kind::SelectText, products({Product::Brontel, Product::Caldrix}),
                        ScreenOffset, 1);

    // The rail-mount node reports its start screen under its own accessor;
    // its box is greyed and shows it only (Update sends the byte as read).
    rows << shownRow<QuennicRM>("Standardscr_cb", Kind::SelectText, rm,
                                [](const QuennicRM &q) { return shownScreen(q.getDef_Screen()); });

    // On this class the box named for LED sync carries the display rotation, whereas the Ostavi
    // row further down uses the same box for its LED_sync field. A change to the box affects both
    // meanings. A Quennic product whose object is no Quennic3 gets no row.
    rows << classRow<Quennic3>(
        "LEDsync_check", Kind::Check, products({Product::Quennic}),
        [](const Quennic3 &q) { return q.getDisplayRotate() != 0; },
        [](Quennic3 &q, const QVariant &v) { q.setDisplayRotate(v.toBool()); });
    // Shared in the same way: encoder inversion here, LED_linear for Ostavi.
    rows << classRow<Quennic3>(
        "LEDlinear_check", Kind::Check, products({Product::Quennic}),
        [](const Quennic3 &q) { return q.getEncoderInvert() != 0; },
        [](Quennic3 &q, const QVariant &v) { q.setEncoderInvert(v.toBool()); });
    // The firmware test is part of applies, so with firmware that fails it rowsFor leaves the row
    // out altogether and the box is neither read nor written.
    rows << classRow<QuennicRM>(
        "beep_check", Kind::Check, both(rm, [](const Device &d) { return firmwareOf(d).above(2, 4); }),
        [](const QuennicRM &q) { return q.getBeep() != 0; },
        [](QuennicRM &q, const QVariant &v) { q.setBeep(v.toBool()); });
    rows << classRow<QuennicRM>(
        "LED_check", Kind::Check, rm, [](const QuennicRM &q) { return q.getFront_LED() != 0; },
        [](QuennicRM &q, const QVariant &v) { q.setFront_LED(v.toBool() ? 1 : 0); });
    rows << classRow<Caldrix>(
        "demo_check", Kind::Check, caldrix, [](const Caldrix &c) { return c.getDemo() != 0; },
        [](Caldrix &c, const QVariant &v) { c.setDemo(v.toBool()); });
    rows << classRow<Dravin>(
        "demo_check", Kind::Check, dravin, [](const Dravin &c) { return c.getDemo() != 0; },
        [](Dravin &c, const QVariant &v) { c.setDemo(v.toBool()); });
    rows << classRow<Ostavi>(
        "demo_check", Kind::Check, ostavi, [](const Ostavi &c) { return c.getDemo() != 0; },
        [](Ostavi &c, const QVariant &v) { c.setDemo(v.toBool()); });
    rows << classRow<Ostavi>(
        "LEDsync_check", Kind::Check, ostavi, [](const Ostavi &c) { return c.getLED_sync() != 0; },
        [](Ostavi &c, const QVariant &v) { c.setLED_sync(v.toBool()); });
    rows << classRow<Ostavi>(
        "LEDlinear_check", Kind::Check, ostavi, [](const Ostavi &c) { return c.getLED_linear() != 0; },
        [](Ostavi &c, const QVariant &v) { c.setLED_linear(v.toBool()); });
    // Shown and stored PIN are different forms, so both directions have to go through their
    // InputChecks function.
    rows << classRow<NetworkNode>(
        "PIN_edit", Kind::Text, allEight(), [](const NetworkNode &n) { return InputChecks::pinShown(n.getPIN()); },
        [](NetworkNode &n, const QVariant &v) { n.setPIN(InputChecks::pinStored(v.toString())); });
    rows << classRow<NetworkNode>(
        "Debug_check", Kind::Check, allEight(), [](const NetworkNode &n) { return n.getDebug() != 0; },
        [](NetworkNode &n, const QVariant &v) { n.setDebug(v.toBool()); });
    rows << classRow<NetworkNode>(
        "Logprio_cb", Kind::SelectText, allEight(), [](const NetworkNode &n) { return n.getLog_prio(); },
        [](NetworkNode &n, const QVariant &v) { n.setLog_prio(v.toString()); });
    coded(rows, CodeTables::CodedField::Log_prio);
    // The mask is edited as hexadecimal text. Text that parseMask cannot read is stored as 0, and
    // the cast cuts a larger value to its low 16 bits: 0x12345 would be stored as 0x2345.
    rows << classRow<NetworkNode>(
        "Logtar_edit", Kind::Text, allEight(), [](const NetworkNode &n) { return hexMask(n.getLog_target()); },
        [](NetworkNode &n, const QVariant &v) { n.setLog_target(quint16(parseMask(v.toString()).value_or(0))); });
    // Spells the width out because the limits go with base 16 here: 0 to 0xFFFF, typed in
    // hexadecimal.
    width(rows, (Width{0, 0xFFFF, 16}));
    // The class keeps this mask in a signed int. The cast to quint32 makes a mask with its top bit
    // set read as 0x80000000 and not as a negative number.
    rows << classRow<NetworkNode>(
        "Logsrc_edit", Kind::Text, allEight(), [](const NetworkNode &n) { return hexMask(quint32(n.getLog_src())); },
        [](NetworkNode &n, const QVariant &v) { n.setLog_src(int(parseMask(v.toString()).value_or(0))); });
    // The upper limit does not fit into a signed 32-bit number, hence the long long literal.
    width(rows, (Width{0, 0xFFFFFFFFLL, 16}));
    rows << classRow<NetworkNode>(
        "syslogip_edit", Kind::Text, allEight(), [](const NetworkNode &n) { return n.getSyslog_IP(); },
        [](NetworkNode &n, const QVariant &v) { n.setSyslog_IP(v.toString()); });
    rows << classRow<NetworkNode>(
        "syslogport_spin", Kind::Value, allEight(), [](const NetworkNode &n) { return n.getSyslog_port(); },
        [](NetworkNode &n, const QVariant &v) { n.setSyslog_port(v.toInt()); });
    width(rows, U16);
    // The gateway has this box only between two firmware limits, while the rail-mount node's beep
    // row has just the lower one.
    const Cond beepRange = [](const Device &d) {
        const FirmwareVersion f = firmwareOf(d);
        return f.above(2, 4) && f.below(3, 0);
    };
    rows << classRow<Brontel>(
        "beep_check", Kind::Check, both(brontel, beepRange), [](const Brontel &b) { return b.getBeep() != 0; },
        [](Brontel &b, const QVariant &v) { b.setBeep(v.toBool()); });
    {
        Row fan = shownRow<Brontel>("fanBL_cb", Kind::Index, brontel, [](const Brontel &) { return 0; });
        // Can return two types: an int is the position in the fan list, a text is a speed that has
        // no plain item there.
        fan.read = [](const Device &d) {
            const QString text = as<Brontel>(d)->getFanspeed();
            // Asked before the list. The text may well be in the list, but returning its position
            // would lose the device's own code, and sending it would change that code.
            if (const std::optional<QString> own = ownFanCode(d, CodeTables::CodedField::Brontel_Fanspeed, text))
                return QVariant(*own);
            const auto i = indexOfText(fanTextsBrontel(), text);
            return i ? QVariant(*i) : QVariant(text);
        };
        fan.write = [](Device &d, const QVariant &v) {
            const int i = v.toInt();
            // An index outside the list, such as the -1 of a box without a selection, leaves the
            // stored speed alone.
            if (i >= 0 && i < fanTextsBrontel().size())
                as<Brontel>(d)->setFanspeed(fanTextsBrontel().at(i));
        };
        rows << fan;
    }

    // PSU page.
    rows << classRow<QuennicPSU>(
        "warntemp_spin", Kind::Value, psu, [](const QuennicPSU &p) { return p.getTemp_Warn(); },
        [](QuennicPSU &p, const QVariant &v) { p.setTemp_Warn(v.toInt()); });
    width(rows, U8);
    rows << classRow<QuennicPSU>(
        "offtemp_spin", Kind::Value, psu, [](const QuennicPSU &p) { return p.getTemp_Shut(); },
        [](QuennicPSU &p, const QVariant &v) { p.setTemp_Shut(v.toInt()); });
    width(rows, U8);
    // The class keeps the time as a float and the box works with double, so both directions
    // convert.
    rows << classRow<QuennicPSU>(
        "overcurr_spin", Kind::Double, psu, [](const QuennicPSU &p) { return double(p.getOverload_Shuttime()); },
        [](QuennicPSU &p, const QVariant &v) { p.setOverload_Shuttime(float(v.toDouble())); });
    rows << shownRow<QuennicPSU>("voltageIn1_lbl", Kind::Label, psu, [](const QuennicPSU &p) {
        // The whole label is built here, with two decimals: 47.5 ends the text as "47.50V".
        return QCoreApplication::translate("PropertyConfiguration", "Inputspannung 1: ")
               + QString::number(p.getVoltage_In1(), 'f', 2) + QLatin1Char('V');
    });
    rows << shownRow<QuennicPSU>("voltageIn2_lbl", Kind::Label, psu, [](const QuennicPSU &p) {
        return QCoreApplication::translate("PropertyConfiguration", "Inputspannung 2: ")
               + QString::number(p.getVoltage_In2(), 'f', 2) + QLatin1Char('V');
    });
    for (int output = 1; output <= 4; ++output) {
        Cond cond = psu;
        // The first output keeps the plain product condition, so it is shown for models of any
        // revision.
        if (output > 1) {
            // Models with one output (revision 05 or 06) show only the first.
            cond = both(psu, [](const Device &d) {
                return !d.getRevision().contains(QLatin1String("05")) && !d.getRevision().contains(QLatin1String("06"));
            });
        }
        // Picks the output's supply record at the time of reading, so the row does not hold on to
        // a pointer from an earlier device. The result can be null, which the readers below test.
        const auto record = [output](const Device &d) -> const PSUSetup * {
            const auto *p = as<QuennicPSU>(d);
            switch (output) {
            case 1:
                return p->getPSU1();
            case 2:
                return p->getPSU2();
            case 3:
                return p->getPSU3();
            default:
                return p->getPSU4();
            }
        };
        // classRow copies the name into a QString before the temporary behind qPrintable ends with
        // this statement; the pointer must not be kept longer.
        Row cur = shownRow<QuennicPSU>(qPrintable(QStringLiteral("cur%1_lbl").arg(output)), Kind::Label, cond,
                                       [](const QuennicPSU &) { return QString(); });
        cur.widget = QStringLiteral("cur%1_lbl").arg(output);
        cur.read = [record](const Device &d) {
            const PSUSetup *s = record(d);
            // A missing record gives an invalid value, so the label does not claim a current of
            // 0.00A.
            return s ? QVariant(QString::number(s->getCurrent_PSU(), 'f', 2) + QLatin1Char('A')) : QVariant();
        };
        // The copy takes over kind and condition, so both labels of an output apply to the same
        // devices. Only the name and the reader differ.
        Row vol = cur;
        vol.widget = QStringLiteral("vol%1_lbl").arg(output);
        vol.read = [record](const Device &d) {
            const PSUSetup *s = record(d);
            return s ? QVariant(QString::number(s->getSec_voltage(), 'f', 2) + QLatin1Char('V')) : QVariant();
        };
        rows << cur << vol;
    }

    // Dimmer page: flags, then the first channel (the channel lists are
    // built by the dialog).
    rows << classRow<Dravin>(
        "joinaddr_check", Kind::Check, dravin, [](const Dravin &d) { return d.getJoin_DMX() != 0; },
        [](Dravin &d, const QVariant &v) { d.setJoin_DMX(v.toBool()); });
    rows << classRow<Dravin>(
        "joinsetting_check", Kind::Check, dravin, [](const Dravin &d) { return d.getJoin_Setting() != 0; },
        [](Dravin &d, const QVariant &v) { d.setJoin_Setting(v.toBool()); });
    // Makes a display-only row for one field of the first dimmer channel. `get` is called on the
    // channel and not on the device, and may return any type that fits the row's kind.
    const auto channel = [&rows, dravin](const char *widget, Kind kind, auto get, Width w = {}) {
        Row row = shownRow<Dravin>(widget, kind, dravin, [](const Dravin &) { return 0; });
        row.width = w;
        row.read = [get](const Device &d) {
            const QList<DimmerSetup *> setups = as<Dravin>(d)->getDimmerSetup();
            // A dimmer without channels gives an invalid value; first() on the empty list would be
            // an error.
            return setups.isEmpty() ? QVariant() : QVariant(get(*setups.first()));
        };
        rows << row;
    };
    // Turns the mode flag into an item position: 0 when clear, 1 when set.
    channel("mode_cb", Kind::Index, [](const DimmerSetup &s) { return s.getMode_Dim() ? 1 : 0; });
    // A level shows as a percentage of its byte.
    const Width percent{0, 100};
    // The start address is shown as it is, whereas the levels below are converted to percent,
    // hence the different widths.
    channel("dmx_spin", Kind::Value, [](const DimmerSetup &s) { return s.getDMX_Addr(); }, U16);
    channel("backup_spin", Kind::Value, [](const DimmerSetup &s) { return levelToPercent(s.getBackup_Lvl()); }, percent);
    channel("manual_spin", Kind::Value, [](const DimmerSetup &s) { return levelToPercent(s.getManual_Lvl()); }, percent);
    channel("bit16_check", Kind::Check, [](const DimmerSetup &s) { return s.getFlag16Bit() != 0; });
    channel("prio_check", Kind::Check, [](const DimmerSetup &s) { return s.getPriority() != 0; });
    channel("baseload_check", Kind::Check, [](const DimmerSetup &s) { return s.getBaseload() != 0; });
    channel("bypass_check", Kind::Check, [](const DimmerSetup &s) { return s.getBypass() != 0; });
    // The fade times and the curve are texts from code tables, so each gets its table in the line
    // that follows.
    channel("fadeIn_cb", Kind::SelectText, [](const DimmerSetup &s) { return s.getFade_In(); });
    coded(rows, CodeTables::CodedField::Fade_In);
    channel("fadeOut_cb", Kind::SelectText, [](const DimmerSetup &s) { return s.getFade_Out(); });
    coded(rows, CodeTables::CodedField::Fade_Out);
    channel("curve_cb", Kind::SelectText, [](const DimmerSetup &s) { return s.getDim_Curve(); });
    coded(rows, CodeTables::CodedField::Dim_Curve);
    channel("min_spin", Kind::Value, [](const DimmerSetup &s) { return levelToPercent(s.getMin_Lvl()); }, percent);
    channel("max_spin", Kind::Value, [](const DimmerSetup &s) { return levelToPercent(s.getMax_Lvl()); }, percent);
    // An optional relay's switch level is a 16-bit number of its own.
    channel("switchlvl_spin", Kind::Value, [](const DimmerSetup &s) { return levelToPercent(s.getSwitch_Lvl()); }, U16);

    // Rail-mount node page.
    rows << classRow<QuennicRM>(
        "ranging_check", Kind::Check, rm, [](const QuennicRM &q) { return q.getRanging() != 0; },
        [](QuennicRM &q, const QVariant &v) { q.setRanging(v.toBool()); });
    {
        Row fan = shownRow<QuennicRM>("fan_cb", Kind::Index, rm, [](const QuennicRM &) { return 0; });
        // Works like the gateway's fan row, with this product's own code field and text list. The
        // two must stay paired: a list of the other product would select the wrong speed.
        fan.read = [](const Device &d) {
            const QString text = as<QuennicRM>(d)->getFanspeed();
            if (const std::optional<QString> own = ownFanCode(d, CodeTables::CodedField::QuennicRM_Fanspeed, text))
                return QVariant(*own);
            const auto i = indexOfText(fanTextsRM(), text);
            return i ? QVariant(*i) : QVariant(text);
        };
        fan.write = [](Device &d, const QVariant &v) {
            const int i = v.toInt();
            // Here too an index outside the list changes nothing.
            if (i >= 0 && i < fanTextsRM().size())
                as<QuennicRM>(d)->setFanspeed(fanTextsRM().at(i));
        };
        rows << fan;
    }
    rows << classRow<QuennicRM>(
        "multimerge_check", Kind::Check, rm, [](const QuennicRM &q) { return q.getMultimerge() != 0; },
        [](QuennicRM &q, const QVariant &v) { q.setMultimerge(v.toBool()); });

    // Gateway Profibus/SLX page (the SL-mode list is extended by the dialog).
    rows << classRow<Brontel>(
        "pb_spin", Kind::Value, brontel, [](const Brontel &b) { return b.getPB_Address(); },
        [](Brontel &b, const QVariant &v) { b.setPB_Address(v.toInt()); });
    width(rows, U8);
    // The setting has two states, so any index other than 0 is stored as 1.
    rows << classRow<Brontel>(
        "dpbuffer_cb", Kind::Index, brontel, [](const Brontel &b) { return int(b.getPB_Buffermode()); },
        [](Brontel &b, const QVariant &v) { b.setPB_Buffermode(v.toInt() != 0 ? 1 : 0); });
    width(rows, U8);
    rows << classRow<Brontel>(
        "slmode_cb", Kind::SelectText, brontel, [](const Brontel &b) { return b.getSLMode(); },
        [](Brontel &b, const QVariant &v) { b.setSLMode(v.toString()); });
    coded(rows, CodeTables::CodedField::SLMode);
    {
        Row save = shownRow<Brontel>("slxsavebuf_cb", Kind::Index, brontel, [](const Brontel &) { return 0; });
        // The buffer is kept as a text while the box works by position. A text that is not in the
        // list is returned as it is, so it can still be shown.
        save.read = [](const Device &d) {
            const QString text = as<Brontel>(d)->getSLXSavebuffer();
            const auto i = indexOfText(saveBufferTexts(), text);
            return i ? QVariant(*i) : QVariant(text);
        };
        save.write = [](Device &d, const QVariant &v) {
            const int i = v.toInt();
            // Only a position inside the list is written; anything else leaves the stored text in
            // place.
            if (i >= 0 && i < saveBufferTexts().size())
                as<Brontel>(d)->setSLXSavebuffer(saveBufferTexts().at(i));
        };
        rows << save;
    }
    rows << classRow<Brontel>(
        "intime_spin", Kind::Value, brontel, [](const Brontel &b) { return b.getSLXTime_In(); },
        [](Brontel &b, const QVariant &v) { b.setSLXTime_In(v.toInt()); });
    width(rows, U8);
    rows << classRow<Brontel>(
        "outtime_spin", Kind::Value, brontel, [](const Brontel &b) { return b.getSLXTime_Out(); },
        [](Brontel &b, const QVariant &v) { b.setSLXTime_Out(v.toInt()); });
    width(rows, U8);
    rows << classRow<Brontel>(
        "dimintime_spin", Kind::Value, brontel, [](const Brontel &b) { return b.getSLXDimTime_In(); },
        [](Brontel &b, const QVariant &v) { b.setSLXDimTime_In(v.toInt()); });
    width(rows, U8);
    rows << classRow<Brontel>(
        "dimouttime_spin", Kind::Value, brontel, [](const Brontel &b) { return b.getSLXDimTime_Out(); },
        [](Brontel &b, const QVariant &v) { b.setSLXDimTime_Out(v.toInt()); });
    width(rows, U8);
    // Uses recorded item codes, like the page timeout below it. The order of the items in both
    // boxes must therefore stay that of their tables.
    rows << classRow<Brontel>(
        "slxdimtmo_cb", Kind::SelectText, brontel, [](const Brontel &b) { return b.getSLXDim_Timeout(); },
        [](Brontel &b, const QVariant &v) { b.setSLXDim_Timeout(v.toString()); });
    codedInOrder(rows, CodeTables::CodedField::SLXDim_Timeout);
    rows << classRow<Brontel>(
        "pagetmo_cb", Kind::SelectText, brontel, [](const Brontel &b) { return b.getSLXPageTimeout(); },
        [](Brontel &b, const QVariant &v) { b.setSLXPageTimeout(v.toString()); });
    codedInOrder(rows, CodeTables::CodedField::SLXPageTimeout);
    // Reduced to 0 or 1 in the same way as the Profibus buffer mode.
    rows << classRow<Brontel>(
        "slxdimmode_cb", Kind::Index, brontel, [](const Brontel &b) { return int(b.getSLXDimmode()); },
        [](Brontel &b, const QVariant &v) { b.setSLXDimmode(v.toInt() != 0 ? 1 : 0); });
    width(rows, U8);
    // Eight boxes show one mask, box n standing for bit n - 1: "outbuf3_check" is ticked when 0x04
    // is set. They have no writer.
    for (int n = 1; n <= 8; ++n) {
        Row box = shownRow<Brontel>("outbuf1_check", Kind::Check, brontel, [](const Brontel &) { return false; });
        // shownRow was given the first box's name, so each pass has to put in its own; the reader
        // is replaced because it depends on n.
        box.widget = QStringLiteral("outbuf%1_check").arg(n);
        box.read = [n](const Device &d) { return bool(as<Brontel>(d)->getSLXOutbuffer() & (1u << (n - 1))); };
        rows << box;
    }

    // Rail controller: light page.
    // Accessors as lambdas, not member pointers: the fields live in a second
    // base of the class, where a member-pointer call trips the sanitizer's
    // type check.
    const auto caldrixValue = [&rows, caldrix](const char *widget, auto get, auto set, Width w = S8) {
        rows << classRow<Caldrix>(
            widget, Kind::Value, caldrix, [get](const Caldrix &c) { return get(c); },
            [set](Caldrix &c, const QVariant &v) { set(c, v.toInt()); });
        rows.last().width = w;
    };
    caldrixValue("devcnt_spin", [](const Caldrix &c) { return c.getSlaveCount(); }, [](Caldrix &c, int v) { c.setSlaveCount(v); });
    caldrixValue("axcnt_spin", [](const Caldrix &c) { return c.getYoke_Axis(); }, [](Caldrix &c, int v) { c.setYoke_Axis(v); });
    caldrixValue("dmxstart_spin", [](const Caldrix &c) { return c.getDMX_Start(); }, [](Caldrix &c, int v) { c.setDMX_Start(v); });
    caldrixValue("dmxcnt_spin", [](const Caldrix &c) { return c.getDMX_Channel(); }, [](Caldrix &c, int v) { c.setDMX_Channel(v); });
    caldrixValue("yokestart_spin", [](const Caldrix &c) { return c.getYoke_Start(); }, [](Caldrix &c, int v) { c.setYoke_Start(v); });
    caldrixValue("MAtrig_spin", [](const Caldrix &c) { return c.getMA_Buffer(); }, [](Caldrix &c, int v) { c.setMA_Buffer(v); });
    caldrixValue("triggersend_spin", [](const Caldrix &c) { return c.getMA_TriggerSend(); }, [](Caldrix &c, int v) { c.setMA_TriggerSend(v); }, U16);
    caldrixValue("triggerrec_spin", [](const Caldrix &c) { return c.getMA_TriggerRec(); }, [](Caldrix &c, int v) { c.setMA_TriggerRec(v); }, U16);
    // The position of a name in controlMaskBoxes() is the number of its bit, so the reader, the
    // writer and the name all come from the same index.
    for (int bit = 0; bit < controlMaskBoxes().size(); ++bit) {
        rows << classRow<Caldrix>(
            "telescopev_check", Kind::Check, caldrix,
            [bit](const Caldrix &c) { return bool(c.getControlMask() & (1u << bit)); },
            [bit](Caldrix &c, const QVariant &v) {
                // Clears this box's bit and bit 15 and keeps the rest, so writing one box leaves
                // the other fourteen as they are. With bit 2 unticked, 0x8005 becomes 0x0001.
                const quint16 mask = quint16(c.getControlMask() & ~(1u << bit) & 0x7fff);
                c.setControlMask(quint16(mask | (v.toBool() ? (1u << bit) : 0)));
            });
        // The row was created under the first box's name; this gives it the name that belongs to
        // its bit.
        rows.last().widget = controlMaskBoxes().at(bit);
    }

    // Rail controller: ranging page, first sub-device (the device list and
    // the no-device state are set by the dialog).
    const auto patch = [&rows, caldrix](const char *widget, Kind kind, auto get, Width w = {}) {
        Row row = shownRow<Caldrix>(widget, kind, caldrix, [](const Caldrix &) { return 0; });
        row.width = w;
        row.read = [get](const Device &d) {
            const QList<PatchDevice *> list = as<Caldrix>(d)->getPatchDevice();
            // Without any sub-device the value is invalid, and `get` is not called.
            return list.isEmpty() ? QVariant() : QVariant(get(*list.first()));
        };
        rows << row;
    };
    // The set's number counts from 1 in the box.
    patch("paramnum_spin", Kind::Value, [](const PatchDevice &p) { return p.getParam_Set() + 1; }, Width{-127, 128});
    patch("paramname_lbl", Kind::Label, [](const PatchDevice &p) { return p.getParam_Name(); });
    patch("yokechStart_spin", Kind::Value, [](const PatchDevice &p) { return p.getYokeStartAddress(); }, U16);
    patch("extrachStart_spin", Kind::Value, [](const PatchDevice &p) { return p.getExtraChannelStart(); }, U16);
    patch("yokebuf_cb", Kind::Index, [](const PatchDevice &p) { return p.getYokeBuffer(); }, S8);
    rows.last().meaning = bufferMeaning;
    patch("extrabuf_cb", Kind::Index, [](const PatchDevice &p) { return p.getExtraCh_Buffer(); }, S8);
    rows.last().meaning = bufferMeaning;
    // The count goes into a text box, so it is converted to decimal text, but it keeps the limits
    // of a signed byte.
    patch("extrachcnt_edit", Kind::Text, [](const PatchDevice &p) { return QString::number(p.getExtraChannelCount()); }, S8);
    patch("iotype_cb", Kind::Index, [](const PatchDevice &p) { return p.getIO_Type(); }, S8);
    patch("telescopenum_lbl", Kind::Label, [](const PatchDevice &p) {
        return QCoreApplication::translate("PropertyConfiguration", "Teleskopnummer ")
               + QString::number(p.getTelescopeNumber());
    });
    patch("telescopediag_lbl", Kind::Label, [](const PatchDevice &p) {
        return QCoreApplication::translate("PropertyConfiguration", "Teleskopdiagnose: ")
               + uptoNul(p.getTelescopeDiag());
    });

    // Rail controller: Profibus page.
    rows << classRow<Caldrix>(
        "profimaster_spin", Kind::Value, caldrix, [](const Caldrix &c) { return c.getProfibusMaster(); },
        [](Caldrix &c, const QVariant &v) { c.setProfibusMaster(v.toInt()); });
    width(rows, U8);
    rows << classRow<Caldrix>(
        "baud_cb", Kind::SelectText, caldrix, [](const Caldrix &c) { return c.getBaud(); },
        [](Caldrix &c, const QVariant &v) { c.setBaud(v.toString()); });
    coded(rows, CodeTables::CodedField::Baud);
    // An entry that is no number is stored as 0, by way of numberText; the same holds for the
    // watchdog time below.
    rows << classRow<Caldrix>(
        "ttr_edit", Kind::Text, caldrix, [](const Caldrix &c) { return QString::number(c.getTargetRotationTime()); },
        [](Caldrix &c, const QVariant &v) { c.setTargetRotationTime(numberText(v)); });
    width(rows, S32);
    rows << classRow<Caldrix>(
        "watchdog_edit", Kind::Text, caldrix, [](const Caldrix &c) { return QString::number(c.getWatchdogTime()); },
        [](Caldrix &c, const QVariant &v) { c.setWatchdogTime(numberText(v)); });
    width(rows, U16);
    Q_UNUSED(&levelPercent);
}

} // namespace

// The order is part of the device's data and not a matter of layout, because addRows uses each
// index as a bit number: "telescopev_check" is bit 0 and "helixsw_check" bit 14. Moving a name
// changes which bit its box sets, and a sixteenth name would meet the 0x7fff mask in the writer,
// which drops bit 15.
const QStringList &controlMaskBoxes()
{
    static const QStringList boxes = {
        QStringLiteral("telescopev_check"),        QStringLiteral("telescopeh_check"),
        QStringLiteral("yokePAN_check"),           QStringLiteral("yokeTILT_check"),
        QStringLiteral("focus_check"),             QStringLiteral("gaterotation_check"),
        QStringLiteral("gate1_check"),             QStringLiteral("gate2_check"),
        QStringLiteral("gate3_check"),             QStringLiteral("gate4_check"),
        QStringLiteral("dimmer_check"),            QStringLiteral("colorchange_color_check"),
        QStringLiteral("colorchange_speed_check"), QStringLiteral("colorchange_fan_check"),
        QStringLiteral("helixsw_check"),
    };
    return boxes;
}

// The list is built on the first call and not changed afterwards, which keeps the pointers from
// rowsFor valid. Translations are looked up inside the readers and writers, not while the table is
// built, so the shown texts follow the language in force at the time of reading.
const QList<Row> &rows()
{
    static const QList<Row> all = [] {
        QList<Row> list;
        addRows(list);
        return list;
    }();
    return all;
}

// Finds the code behind a box item, or nothing for a row without a code table and for a box
// without a selection.
std::optional<int> itemCode(const Row &row, int index, const QString &text)
{
    if (!row.coded || index < 0)
        return std::nullopt;
    // The position comes first because the shown text may be translated and then missing from the
    // table. Rows without recorded codes, and items placed behind the recorded ones, go on to the
    // lookup by text.
    if (index < row.itemCodes.size())
        return row.itemCodes.at(index);
    return CodeTables::tableOf(*row.coded).code(text);
}

// Gives the text a device field should hold for the chosen item. A translated item at position 2
// leads to the third recorded code and from there to the table's own wording.
QString storedText(const Row &row, int index, const QString &text)
{
    if (const std::optional<int> code = itemCode(row, index, text)) {
        if (const std::optional<QString> own = CodeTables::tableOf(*row.coded).text(*code))
            return *own;
    }
    // Items without a code, or with a code the table has no text for, are stored as shown.
    return text;
}

// Returns pointers into the shared table in the order the rows were added. The caller does not own
// them and must not delete them. A device with no matching row gets an empty list.
QList<const Row *> rowsFor(const Device &device)
{
    QList<const Row *> out;
    for (const Row &row : rows()) {
        if (row.applies(device))
            out << &row;
    }
    return out;
}

} // namespace FieldRows
