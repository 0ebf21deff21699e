/*
 * Lays the attributes of device-file XML elements onto device objects and refuses values a field
 * or its control could not hold. Callers either use applyElement, which picks the part of the
 * device by the element's name, or call the functions for single parts themselves, as the list
 * reader does while it builds objects. Those functions walk the attributes in file order; a
 * refused value leaves the field as it was and goes into the caller's list, where the element name
 * is filled in afterwards. Order counts: port, filter and domain values are judged by what the
 * object holds at that moment. Over a listed device, keepDevicesOwn runs last and puts back what
 * stays the device's.
 */
#include "elementrules.h"

#include "filevalues.h"
#include "model/devices/products.h"
#include "model/devices/producttable.h"
#include "model/wire/artaddress.h"
#include "model/wire/codetables.h"
#include "model/wire/portblock.h"
#include "model/wire/settingslayout.h"
#include "model/wire/version.h"
#include "files/core/controllimits.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

using namespace FileValues;
using ControlLimits::Group;

namespace ElementRules {

namespace {

QString str(QStringView v)
{
    return v.toString();
}

// The one door of every number attribute: the field's reader says whether
// the text is a number of the field. One that is not is never taken as 0
// (a device's setting corrupted without a word): the field keeps its
// value, and the refusal is recorded with it.
template <typename Reader, typename Object, typename Fields, typename Value>
void number(Refusals *refused, QStringView name, QStringView text, const Reader &read, Object *object,
            void (Fields::*set)(const Value &), Value (Fields::*get)() const)
{
    // The reader's answer is kept whole rather than reduced to a bool, because judged needs it
    // again when the text is refused.
    const auto value = read(text);
    if (value) {
        (object->*set)(Value(*value));
        // A taken value leaves nothing in the list, so an empty list after a call means that no
        // number was turned down.
        return;
    }
    // A null list is allowed: the field still keeps its value, and the refusal is simply not
    // reported.
    if (refused) {
        // The element name stays empty because this function knows just the attribute.
        // applyElement and the list reader's element() fill it in for the entries added since they
        // started. The kept text is read from the object here, so it shows the value that remains
        // in force.
        Refusal r{QString(), name.toString(), text.toString(), keptText((object->*get)())};
        judged(r, value);
        refused->append(r);
    }
}

// The object's own value: no change, it stays without a word (also where
// the device reported one no control sets).
template <typename Reader, typename Object, typename Fields, typename Value>
bool heldAlready(const Reader &read, QStringView text, const Object *object, Value (Fields::*get)() const)
{
    // Parsed with the field's own reader and not with the control's narrower one. If a control
    // ended at 100 and the device had reported 120, the text "120" must still be recognised here
    // as the device's own value, or a file saved from the device would be refused on its way back.
    const auto same = read(text);
    // Compared after the same conversion to Value that number makes before it sets, so both sides
    // have the field's type. A text that is no number is never "the same": the caller goes on and
    // refuses it.
    return same && Value(*same) == (object->*get)();
}

// A number a control edits: taken only when the control could have set it
// (its range, or its bits of a shared word), else refused in the control's
// range.
template <typename Reader, typename Object, typename Fields, typename Value>
void limited(Refusals *refused, ControlLimits::Group group, QStringView name, QStringView text, const Reader &read,
             Object *object, void (Fields::*set)(const Value &), Value (Fields::*get)() const)
{
    // The row may be null when the group has no entry for this attribute; both kind tests below
    // check for that, and the call then ends in the last branch with narrowed.
    const ControlLimits::Row *row = ControlLimits::of(group, name);
    // This has to come before the range checks: the object may hold a value outside the control's
    // range, and the same value in the file is no change and no refusal.
    if (heldAlready(read, text, object, get))
        return;
    // For a Bits row and a Percent row the control's own reader replaces the one passed in, which
    // has then served just the comparison above. In the remaining case the field's reader is still
    // used, held to the control's range.
    if (row && row->kind == ControlLimits::Kind::Bits)
        number(refused, name, text, ControlLimits::bitsOf(*row), object, set, get);
    else if (row && row->kind == ControlLimits::Kind::Percent)
        number(refused, name, text, ControlLimits::OnPercentStep{int(row->lowest), int(row->highest)}, object, set, get);
    else
        number(refused, name, text, ControlLimits::narrowed(group, name, read), object, set, get);
}

// A dimmer channel's or relay's DMX address: as far as the channel page
// reaches for the record (`ControlLimits::highestAddress`).
template <typename Reader, typename Object, typename Fields>
void address(Refusals *refused, ControlLimits::Channel channel, int record, QStringView name, QStringView text,
             const Reader &read, Object *object, void (Fields::*set)(const int &), int (Fields::*get)() const)
{
    // As in limited, an address the object already holds passes even if it lies beyond what the
    // channel page reaches for this record.
    if (heldAlready(read, text, object, get))
        return;
    // The upper end depends on the channel kind and on the record number, so the same address can
    // be taken for one record and refused for another. Zero is within the range. The reader passed
    // in must offer in(), which rules out readers that are plain functions.
    number(refused, name, text, read.in(0, ControlLimits::highestAddress(channel, record)), object, set, get);
}

// A text a control's box stores: taken only when it is one of the box's,
// never sent as a default in its place. The object's own text is no
// change and stays.
template <typename Object, typename Fields>
void listed(Refusals *refused, ControlLimits::Group group, QStringView name, QStringView text, Object *object,
            void (Fields::*set)(const QString &), QString (Fields::*get)() const)
{
    // Without a row there is no list to judge by, and the text is taken as it stands. With a row
    // the text must equal the object's own or be in the row's list.
    const ControlLimits::Row *row = ControlLimits::of(group, name);
    if (!row || text == (object->*get)() || ControlLimits::inList(*row, text)) {
        (object->*set)(text.toString());
        // If the text was the object's own, the set above wrote the same text again, so the three
        // accepted cases can share one path.
        return;
    }
    if (refused) {
        // The refusal carries the text the object keeps and, in the next line, the texts the box
        // offers, so whoever shows it can name the valid choices without looking up the row again.
        Refusal r{QString(), name.toString(), text.toString(), (object->*get)(), Refusal::Why::NotInList};
        r.list = ControlLimits::listTexts(*row);
        refused->append(r);
    }
}

// A field the caller leaves as the object holds it: its text is judged
// and named like any other, never set.
struct Left
{
    // Must start as the device's value, as applyNetworkNode does with the syslog port: heldAlready
    // compares the file's text with it, and a refusal names it as the value kept. The set and get
    // below have the signatures the number templates expect, so a Left can stand where a device
    // object would.
    int value = 0;
    void set(const int &) {}
    int get() const { return value; }
};

// The nine settings the four-port nodes share. Ostavi lacks DMX_len and
// DMX_frames, which the caller's object type decides.
template <typename T>
bool applyPortNodeKey(T *q, QStringView n, QStringView v, const Context &ctx, Refusals *refused)
{
    // Break and MAB in µs, two bytes in the device's unit (tens of µs on
    // the nodes that count so).
    const auto timing = toInt32.in(0, SettingsLayout::breakInTens(*q) ? 655359 : 65535);
    // The branch for ctx.overDevice must come before the plain Ports_Out branch, or it would never
    // be reached. It reads the object's present blocks before they are overwritten, to merge them
    // with the file's. The upper limit of timing follows from the unit: 655359 counts 65535 whole
    // tens and still fits two bytes, while 655360 would count 65536.
    if (n == u"Ports_In")
        q->setPorts_In(fromBase64(v));
    else if (n == u"Ports_Out" && ctx.overDevice)
        q->setPorts_Out(PortBlocks::withDeviceOutputPriorities(fromBase64(v), q->getPorts_Out()));
    else if (n == u"Ports_Out")
        q->setPorts_Out(fromBase64(v));
    else if (n == u"Breaktime")
        number(refused, n, v, timing, q, &T::setBreaktime, &T::getBreaktime);
    else if (n == u"MAB")
        number(refused, n, v, timing, q, &T::setMAB, &T::getMAB);
    else if (n == u"FrontLED")
        number(refused, n, v, toFlag, q, &T::setFrontLED, &T::getFrontLED);
    else if (n == u"Def_screen")
        listed(refused, Group::PortNode, n, v, q, &T::setDef_screen, &T::getDef_screen);
    else if (n == u"Contrast")
        limited(refused, Group::PortNode, n, v, oneByte, q, &T::setContrast, &T::getContrast);
    else
        return false;
    // True says that the attribute belongs to the shared settings, not that its value was taken. A
    // refused number also ends here, so the caller does not try the name against its own keys.
    return true;
}

// Adds the DMX length and frame count to the shared keys for the classes that have both, and
// adjusts imported output blocks. Returns true when the name was one of its keys, so callers go on
// with their own keys just for the rest.
template <typename T>
bool applyQuennicKey(T *q, QStringView n, QStringView v, const Context &ctx, Refusals *refused)
{
    // The shared keys come first because the import step below works on bytes that this call has
    // already stored in the object.
    if (applyPortNodeKey(q, n, v, ctx, refused)) {
        // An import may bring output blocks whose merge bits mean something else on the device's
        // firmware. The bytes are read back from the object, adjusted and stored again. This
        // depends on the firmware the object holds now, so the firmware has to be set before the
        // ports arrive.
        if (ctx.import && n == u"Ports_Out")
            q->setPorts_Out(adjustModeBytes(q->getPorts_Out(), q->getFirmware_vers(), ctx.fileFirmware));
        return true;
    }
    // These two are no part of applyPortNodeKey because a template body must compile for every
    // type it is used with, and Ostavi has no such setters. Solvane repeats the same two lines for
    // itself.
    if (n == u"DMX_len")
        limited(refused, Group::PortNode, n, v, twoBytes, q, &T::setDMX_len, &T::getDMX_len);
    else if (n == u"DMX_frames")
        limited(refused, Group::PortNode, n, v, oneByte, q, &T::setDMX_frames, &T::getDMX_frames);
    else
        return false;
    return true;
}

// The rail-mount node's and the gateway's port tables part.
bool applyRailPortTableKey(RailPortTableFields *t, QStringView n, QStringView v, Refusals *refused)
{
    // Works on the base class that holds the port table fields, so applyQuennicRM and applyBrontel
    // can both pass their own object. The two table attributes are Base64 text and replace the
    // whole table; they are the ones applyElement filters out when the ports are to be left alone.
    if (n == u"Fanspeed")
        t->setFanspeed(str(v));
    else if (n == u"Universetable")
        t->setUniversetable(fromBase64(v));
    else if (n == u"Universeindex")
        t->setUniverseindex(fromBase64(v));
    else if (n == u"Multimerge")
        number(refused, n, v, toFlag, t, &RailPortTableFields::setMultimerge, &RailPortTableFields::getMultimerge);
    else
        return false;
    // As with the other key functions, true means the name was recognised, also when the flag in
    // it was refused.
    return true;
}

} // namespace

// Tells whether a filter text is in the form this gateway uses. The answer follows from what the
// gateway object holds now, so the same text can fit before a firmware or software change on the
// object and not after it.
bool isFilterOf(const Brontel &gateway, QStringView text)
{
    // The first generation names its filter by its table's text, the later
    // ones by the byte's number.
    if (SettingsLayout::laterGateway(gateway))
        return bool(toByte(text));
    // The text must be found in the code table; a bare number from a later gateway's file is
    // accepted here just if the table happens to hold that text.
    return CodeTables::FilterCode.code(text.toString()).has_value();
}

// The year in the "NetworkNode" element tells which form its domain text has. Callers read it from
// the attributes before anything is applied, as the year is needed while Domain is handled and the
// attributes may come in any order.
int softwareYearOf(const QXmlStreamAttributes &networkNode)
{
    // A missing attribute gives an empty text, which parses to an invalid date, so an absent and
    // an unreadable date both take the same way out.
    const QDateTime date =
        QDateTime::fromString(networkNode.value(QLatin1String("Software_date")).toString(), Qt::TextDate);
    // The -1 means "year unknown". domainInObjectsForm tests for a negative year and then leaves
    // the text as it is, so this must stay below any real year.
    return date.isValid() ? date.date().year() : -1;
}

// Brings a domain text from the form of the file's software into the form of the object's
// software. From 2022 on the text holds two parts split by ";", before that one. With a 2023 file
// and a 2019 object, "a;b" becomes "a". With a 2019 file and a 2023 object that holds "x;y", "a"
// becomes "a;y".
QString domainInObjectsForm(const QString &fileText, int fileYear, const NetworkNode &object)
{
    constexpr int TwoPartYear = 2022;
    // With an unknown file year the form of the text cannot be told, so it is not touched. A
    // Dravin takes the text unchanged whatever the years are.
    if (fileYear < 0 || qobject_cast<const Dravin *>(&object))
        return fileText;
    const QDateTime date = object.getDeviceInfo().getSoftware_date();
    // An object without a valid software date counts as one that holds a single domain. The year
    // 2022 itself already belongs to the two-part form, on this side and in the comparison with
    // the file's year below.
    const bool twoParts = date.isValid() && date.date().year() >= TwoPartYear;
    // Both sides use the same form, so there is nothing to cut or add. After this line exactly one
    // of them has two parts.
    if ((fileYear >= TwoPartYear) == twoParts)
        return fileText;
    // Two parts go into one: the part before the first ";" is taken. A text without ";" is its own
    // first part and comes through whole. What is cut here is what domainPartLeft reports.
    if (!twoParts)
        return fileText.section(QLatin1Char(';'), 0, 0);
    // The file's one domain is the first part; the second is the device's,
    // which the file never held (a text without ";" stands for both parts).
    const QString own = object.getDomain();
    // Looks for the split in the object's present domain, so the object must still hold its own
    // value. If it holds "x;y", the "y" is carried over; if it holds "x" without a split, "x"
    // serves as the second part. An empty file text gives ";y": the first part is cleared and the
    // second survives.
    const qsizetype cut = own.indexOf(QLatin1Char(';'));
    return fileText + QLatin1Char(';') + (cut < 0 ? own : own.mid(cut + 1));
}

// Finds out what domainInObjectsForm cuts off by running it and comparing, so the rule for the
// years exists in one place. "a;b" from a 2023 file gives "b" for a one-domain object and an empty
// text for an object that takes both parts.
QString domainPartLeft(const QString &fileText, int fileYear, const NetworkNode &object)
{
    const qsizetype cut = fileText.indexOf(QLatin1Char(';'));
    // Without a ";" there is no second part to lose, and the conversion is not even tried. If the
    // converted text is anything but the first part, it was kept whole or extended, and again
    // nothing is left out.
    if (cut < 0 || domainInObjectsForm(fileText, fileYear, object) != fileText.left(cut))
        return {};
    // All that follows the first ";" is returned, further separators included: "a;b;c" gives
    // "b;c".
    return fileText.mid(cut + 1);
}

// Clears merge bits from an older file's output blocks when the device's firmware is above 2.9.
// The bytes come by value, so the caller's array is untouched and the result must be stored by the
// caller. A fileFirmware of 0 means it is not known, and the blocks are then treated like those of
// an older file.
QByteArray adjustModeBytes(QByteArray ports, float firmware, float fileFirmware)
{
    // Firmware that is not above 2.9 still uses these bits, so its blocks go back as they came.
    if (!FirmwareVersion::fromFloat(firmware).above(2, 9))
        return ports;
    // Bit 1 is no merge setting of the later form, but a device may still
    // report it: its own file brings it back.
    if (fileFirmware != 0.0f && FirmwareVersion::fromFloat(fileFirmware).above(2, 9))
        return ports;
    // The array holds up to four output blocks, each read, changed and written back on its own.
    for (int index = 0; index < 4; ++index) {
        // A block that cannot be read ends the loop: a short array is adjusted as far as it goes
        // and returned with its length unchanged, instead of being filled up.
        std::optional<PortBlock> block = PortBlock::read(ports, index);
        if (!block)
            break;
        const quint8 mode = block->mergeMode();
        // Bit 1 decides whether the byte is changed at all. A mode of 0x09 has it clear and stays
        // 0x09, although the mask below would have changed it.
        if (mode & 0x02) {
            // The mask clears bits 1 to 3 together and keeps bit 0 and the upper four: 0x0B
            // becomes 0x01, and 0x43 becomes 0x41.
            block->setMergeMode(mode & 0xF1);
            // The block is a copy taken out of the array, so without this write the change would
            // be lost.
            block->writeTo(ports, index);
        }
    }
    return ports;
}

// Applies the "Device" element, in one of two ways. From a list file nearly all values are taken,
// as they describe the device itself. On an import the file is laid onto another device: identity,
// addresses, firmware, MAC and revision then follow the flags in ctx or fill in just what the
// device does not know.
void applyDevice(Device *d, const QXmlStreamAttributes &attrs, const Context &ctx, Refusals *refused)
{
    const bool import = ctx.import;
    // The attributes are taken in the order the file gives them, and a name that matches no branch
    // is passed over without a word, so files with additional attributes still load.
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        // Checked before the chain so that the three identity texts need no test of their own in
        // their branches.
        if (ctx.keepIdentity && (n == u"Shortname" || n == u"Longname" || n == u"Location"))
            continue;
        if (n == u"Shortname") d->setShortname(str(v));
        else if (n == u"IP") {
            // An import writes New_IP and leaves IP alone, because the program still has to reach
            // the device under its present address to send the change. A list file sets IP itself.
            const QString ip = str(v);
            if (import) {
                // Without replaceIP the address is skipped before it is checked, so a bad address
                // in the file is not logged when nobody wanted it.
                if (!ctx.replaceIP)
                    continue;
                // The next transfer's destination: only an address a device can have.
                if (isUnicastIPv4(ip))
                    d->setNew_IP(ip);
                else
                    qInfo("Device file: address \"%s\" is no unicast IPv4 address, not taken", qPrintable(ip));
            } else if (isDottedIPv4(ip) && !isUnicastIPv4(ip)) {
                // The loaded address becomes a poll and configuration
                // destination; placeholders ("Added Device3") stay as they are.
                qInfo("Device list: address \"%s\" is no unicast address, device kept as \"ip unknown\"", qPrintable(ip));
                // The unusable address is replaced by the placeholder text instead of being
                // dropped, as otherwise the object would keep whatever address it had before.
                d->setIP(QStringLiteral("ip unknown"));
            } else {
                // Reached by a unicast address and by any text that is not a dotted address, such
                // as a placeholder name.
                d->setIP(ip);
            }
        }
        else if (n == u"Longname") d->setLongname(str(v));
        else if (n == u"Artnet3") number(refused, n, v, toFlag, d, &Device::setArtnet3, &Device::getArtnet3);
        else if (n == u"Bootmode") number(refused, n, v, toByte, d, &Device::setBootmode, &Device::getBootmode);
        else if (n == u"DHCP") number(refused, n, v, toFlag, d, &Device::setDHCP, &Device::getDHCP);
        else if (n == u"Firmware_vers") {
            // On an import the file's firmware is taken just while the device's is unknown, which
            // 0.0 stands for. It must not replace a reported one, because later steps choose byte
            // layouts by it. MAC and Revision below follow the same pattern with "mac unknown" and
            // the empty text.
            if (!import || d->getFirmware_vers() == 0.0f)
                number(refused, n, v, toFloat, d, &Device::setFirmware_vers, &Device::getFirmware_vers);
        }
        else if (n == u"Devicetype") d->setDevicetype(str(v));
        else if (n == u"ESTA") number(refused, n, v, toInt32, d, &Device::setESTA, &Device::getESTA);
        else if (n == u"IPconfig") {
            // An imported address is a fixed one, so with replaceIP the configuration becomes
            // "manual" whatever the file says. Without replaceIP the device's setting is not
            // touched.
            if (!import)
                d->setIPconfig(str(v));
            else if (ctx.replaceIP)
                d->setIPconfig(QStringLiteral("manual"));
        }
        else if (n == u"Last_conf") number(refused, n, v, toByte, d, &Device::setLast_conf, &Device::getLast_conf);
        // A file of a device without a location, perhaps saved in another
        // language, holds the placeholder: it stays "no location".
        else if (n == u"Location") d->setLocation(ArtNet::isNoLocation(str(v)) ? ArtNet::noLocation() : str(v));
        else if (n == u"Port_cnt") number(refused, n, v, toInt32, d, &Device::setPort_cnt, &Device::getPort_cnt);
        else if (n == u"MAC") { if (!import || d->getMAC() == QLatin1String("mac unknown")) d->setMAC(str(v)); }
        else if (n == u"Port") number(refused, n, v, toInt32, d, &Device::setPort, &Device::getPort);
        else if (n == u"Product_type") d->setProduct_type(str(v));
        else if (n == u"RDM") number(refused, n, v, toFlag, d, &Device::setRDM, &Device::getRDM);
        else if (n == u"Report") d->setReport(str(v));
        else if (n == u"Revision") { if (!import || d->getRevision().isEmpty()) d->setRevision(str(v)); }
        else if (n == u"Screen_stat") number(refused, n, v, toByte, d, &Device::setScreen_stat, &Device::getScreen_stat);
        else if (n == u"UBEA") number(refused, n, v, toFlag, d, &Device::setUBEA, &Device::getUBEA);
        else if (n == u"Webconf") number(refused, n, v, toFlag, d, &Device::setWebconf, &Device::getWebconf);
    }
}

// The chain has two gates on the way down, and the place of a branch decides when it is reached:
// behind the import test stand settings taken from list files alone, and behind the info test the
// device information. A null info is valid and means that this information stays as it is;
// applyElement passes null, the list reader a record that it stores afterwards.
void applyNetworkNode(NetworkNode *d, const QXmlStreamAttributes &attrs, const Context &ctx, DeviceInfo *info,
                      Refusals *refused)
{
    // One switch for the whole address group: list files always bring it, an import just with
    // replaceIP. IP mode, subnet, gateway, DNS and the syslog address all hang on it, so that a
    // device does not end up with half of another one's network settings.
    const bool ip = !ctx.import || ctx.replaceIP;
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (n == u"Protocol") d->setProtocol(str(v));
        else if (n == u"Timeout") d->setTimeout(str(v));
        else if (n == u"Net_rate") d->setNet_rate(str(v));
        else if (n == u"Net_len") number(refused, n, v, twoBytes, d, &NetworkNode::setNet_len, &NetworkNode::getNet_len);
        else if (n == u"IPmode") { if (ip) d->setIPmode(ctx.import ? QStringLiteral("Manual") : str(v)); }
        else if (n == u"Subnet") { if (ip) d->setSubnet(str(v)); }
        else if (n == u"Gateway") { if (ip) d->setGateway(str(v)); }
        else if (n == u"DNS") {
            if (ctx.import) {
                if (ip) d->setDNS(v == u"none" ? QStringLiteral("0.0.0.0") : str(v));
            } else if (v != u"none") {
                d->setDNS(str(v));
            }
        } else if (n == u"Domain") {
            // On an import "none" becomes an empty domain before the conversion, so the form rules
            // still apply: an object with two domain parts keeps its second one, and "x;y" becomes
            // ";y". The object is passed along because the conversion reads its software date and
            // its present domain.
            if (ctx.import)
                d->setDomain(domainInObjectsForm(v == u"none" ? QString() : str(v), ctx.fileSoftwareYear, *d));
            else if (v != u"none")
                d->setDomain(domainInObjectsForm(str(v), ctx.fileSoftwareYear, *d));
        }
        else if (n == u"MDNS") number(refused, n, v, toFlag, d, &NetworkNode::setMDNS, &NetworkNode::getMDNS);
        else if (n == u"Telnet") number(refused, n, v, toFlag, d, &NetworkNode::setTelnet, &NetworkNode::getTelnet);
        else if (n == u"DNS_discovery") number(refused, n, v, toFlag, d, &NetworkNode::setDNS_discovery, &NetworkNode::getDNS_discovery);
        else if (n == u"FTP") {
            // A file of firmware that keeps no FTP holds none of the device's:
            // a device that keeps FTP keeps its own.
            const bool noneOfTheDevices = ctx.import && ctx.fileFirmware != 0.0f
                && SettingsLayout::ftpInDnsBit(*d) && !SettingsLayout::ftpInDnsBit(d->getProduct_type(), ctx.fileFirmware);
            // All three conditions must hold to skip the value: an import, a file firmware that is
            // known, and a difference between device and file in whether FTP is kept. A file
            // firmware of 0 proves nothing, so the file's flag is then taken.
            if (!noneOfTheDevices)
                number(refused, n, v, toFlag, d, &NetworkNode::setFTP, &NetworkNode::getFTP);
        }
        else if (n == u"Artnet3_net") number(refused, n, v, oneSignedByte, d, &NetworkNode::setArtnet3_net, &NetworkNode::getArtnet3_net);
        else if (n == u"Artnet_broad") number(refused, n, v, toFlag, d, &NetworkNode::setArtnet_broad, &NetworkNode::getArtnet_broad);
        else if (n == u"ACNdraft") number(refused, n, v, toFlag, d, &NetworkNode::setACNdraft, &NetworkNode::getACNdraft);
        else if (n == u"Artnet4") number(refused, n, v, toFlag, d, &NetworkNode::setArtnet4, &NetworkNode::getArtnet4);
        else if (n == u"ChPrio") number(refused, n, v, toFlag, d, &NetworkNode::setChPrio, &NetworkNode::getChPrio);
        else if (n == u"Artnet2ip_index") { if (ip) number(refused, n, v, toInt32.in(0, 2), d, &NetworkNode::setArtnet2ip_index, &NetworkNode::getArtnet2ip_index); }
        else if (n == u"Artnet_remote") number(refused, n, v, toFlag, d, &NetworkNode::setArtnet_remote, &NetworkNode::getArtnet_remote);
        else if (n == u"TX_checksum") number(refused, n, v, toFlag, d, &NetworkNode::setTX_checksum, &NetworkNode::getTX_checksum);
        else if (n == u"RX_checksum") number(refused, n, v, toFlag, d, &NetworkNode::setRX_checksum, &NetworkNode::getRX_checksum);
        else if (n == u"Ethspeed_auto") number(refused, n, v, toFlag, d, &NetworkNode::setEthspeed_auto, &NetworkNode::getEthspeed_auto);
        else if (n == u"Ethduplex") number(refused, n, v, toFlag, d, &NetworkNode::setEthduplex, &NetworkNode::getEthduplex);
        else if (n == u"Ethspeed") number(refused, n, v, toInt32, d, &NetworkNode::setEthspeed, &NetworkNode::getEthspeed);
        else if (n == u"Menutimeout") listed(refused, Group::Network, n, v, d, &NetworkNode::setMenutimeout, &NetworkNode::getMenutimeout);
        else if (n == u"Screentimeout") listed(refused, Group::Network, n, v, d, &NetworkNode::setScreentimeout, &NetworkNode::getScreentimeout);
        else if (n == u"Screenevents") number(refused, n, v, toFlag, d, &NetworkNode::setScreenevents, &NetworkNode::getScreenevents);
        else if (n == u"PIN") {
            // A broken PIN never reaches the device: as no number it would
            // switch the protection off, as a text become the PIN. Neither
            // the file's text nor the PIN kept is recorded.
            if (d->takesPin(str(v)))
                d->setPIN(str(v));
            else if (refused)
                refused->append({QString(), n.toString(), QString(), QString(), Refusal::Why::NoPin});
        }
        else if (n == u"Debug") number(refused, n, v, toFlag, d, &NetworkNode::setDebug, &NetworkNode::getDebug);
        else if (n == u"Log_prio") listed(refused, Group::Network, n, v, d, &NetworkNode::setLog_prio, &NetworkNode::getLog_prio);
        else if (n == u"Log_target") limited(refused, Group::Network, n, v, toSignedWord, d, &NetworkNode::setLog_target, &NetworkNode::getLog_target);
        else if (n == u"Log_src") number(refused, n, v, toInt32, d, &NetworkNode::setLog_src, &NetworkNode::getLog_src);
        else if (n == u"Syslog_IP") { if (ip) d->setSyslog_IP(str(v)); }
        else if (n == u"Syslog_port") {
            // Without the address group the import leaves the port to the
            // device, but names a text no control could have set, as the
            // list does.
            Left left{d->getSyslog_port()};
            // Both branches judge the text by the same row and reader, and differ in where an
            // accepted number goes: to the device, or into the local left, which is thrown away.
            // Refusals come out alike, since left started with the device's port.
            if (ip)
                limited(refused, Group::Network, n, v, toInt32, d, &NetworkNode::setSyslog_port, &NetworkNode::getSyslog_port);
            else
                limited(refused, Group::Network, n, v, toInt32, &left, &Left::set, &Left::get);
        }
        // Broker settings only from list files.
        else if (ctx.import) continue;
        else if (n == u"Brokermode") number(refused, n, v, toSignedByte, d, &NetworkNode::setBrokermode, &NetworkNode::getBrokermode);
        else if (n == u"Broker_IP") d->setBroker_IP(str(v));
        else if (n == u"Broker_port") number(refused, n, v, toInt32, d, &NetworkNode::setBroker_port, &NetworkNode::getBroker_port);
        else if (n == u"Scope") d->setScope(str(v));
        // The device information only where the caller takes it.
        else if (!info) continue;
        else if (n == u"Board_vers") info->setBoard_vers(str(v));
        else if (n == u"Component_info") info->setComponent_info(str(v));
        else if (n == u"CPUboard") info->setCPUboard(str(v));
        else if (n == u"Flashsize") number(refused, n, v, toInt32, info, &DeviceInfo::setFlashsize, &DeviceInfo::getFlashsize);
        else if (n == u"Serial") info->setSerial(str(v));
        else if (n == u"Software_date") info->setSoftware_date(QDateTime::fromString(str(v), Qt::TextDate));
        else if (n == u"Software_ver") info->setSoftware_ver(str(v));
        else if (n == u"Firmware") info->setFirmware(fromBase64(v));
        else if (n == u"Battery") number(refused, n, v, toFloat, info, &DeviceInfo::setBattery, &DeviceInfo::getBattery);
        else if (n == u"BIOS_ver") info->setBIOS_ver(str(v));
        else if (n == u"DOS_ver") info->setDOS_ver(str(v));
        else if (n == u"Voltage") number(refused, n, v, toFloat, info, &DeviceInfo::setVoltage, &DeviceInfo::getVoltage);
        else if (n == u"Board_temp") number(refused, n, v, toFloat, info, &DeviceInfo::setBoard_temp, &DeviceInfo::getBoard_temp);
        else if (n == u"CMOSram") number(refused, n, v, toInt32, info, &DeviceInfo::setCMOSram, &DeviceInfo::getCMOSram);
        else if (n == u"Cnt_failstart") number(refused, n, v, toInt32, info, &DeviceInfo::setCnt_failstart, &DeviceInfo::getCnt_failstart);
        else if (n == u"Cnt_poweron") number(refused, n, v, toInt32, info, &DeviceInfo::setCnt_poweron, &DeviceInfo::getCnt_poweron);
        else if (n == u"Cnt_uptime") info->setCnt_uptime(str(v));
        else if (n == u"Compiledate") info->setCompiledate(QDate::fromString(str(v), Qt::TextDate));
        else if (n == u"Compiletime") info->setCompiletime(QTime::fromString(str(v), Qt::TextDate));
        else if (n == u"Compile_vers") info->setCompile_vers(str(v));
        else if (n == u"CPUmanufact") info->setCPUmanufact(str(v));
        else if (n == u"CPUtemp") number(refused, n, v, toFloat, info, &DeviceInfo::setCPUtemp, &DeviceInfo::getCPUtemp);
        else if (n == u"EEPROM") number(refused, n, v, toInt32, info, &DeviceInfo::setEEPROM, &DeviceInfo::getEEPROM);
        else if (n == u"Maxtemp") number(refused, n, v, toFloat, info, &DeviceInfo::setMaxtemp, &DeviceInfo::getMaxtemp);
        else if (n == u"Mem_free") number(refused, n, v, toInt32, info, &DeviceInfo::setMem_free, &DeviceInfo::getMem_free);
        else if (n == u"Mem_used") number(refused, n, v, toInt32, info, &DeviceInfo::setMem_used, &DeviceInfo::getMem_used);
        else if (n == u"Prod_date") info->setProd_date(QDate::fromString(str(v), Qt::TextDate));
        else if (n == u"Rep_date") info->setRep_date(QDate::fromString(str(v), Qt::TextDate));
        else if (n == u"XPR_date") info->setXPR_date(QDate::fromString(str(v), Qt::TextDate));
        else if (n == u"Part_nr") info->setPart_nr(str(v));
        else if (n == u"Prog_size") number(refused, n, v, toInt32, info, &DeviceInfo::setProg_size, &DeviceInfo::getProg_size);
        else if (n == u"RAM") number(refused, n, v, toInt32, info, &DeviceInfo::setRAM, &DeviceInfo::getRAM);
    }
}

// The discovery interval is the one value here that is held to a control's range; the flag bytes
// take whatever their signed reader accepts. When the object is laid over a device whose page does
// not offer the RDM group, keepDevicesOwn later puts the interval and RDMoption back.
void applyRDMDevice(RDMDevice *r, const QXmlStreamAttributes &attrs, Refusals *refused)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (n == u"RDMoE") number(refused, n, v, toSignedByte, r, &RDMDevice::setRDMoE, &RDMDevice::getRDMoE);
        else if (n == u"RDMflags") number(refused, n, v, toSignedByte, r, &RDMDevice::setRDMflags, &RDMDevice::getRDMflags);
        else if (n == u"RDMflags2") number(refused, n, v, toSignedByte, r, &RDMDevice::setRDMflags2, &RDMDevice::getRDMflags2);
        else if (n == u"Discovery_interv") limited(refused, Group::Rdm, n, v, twoBytes, r, &RDMDevice::setDiscovery_interv, &RDMDevice::getDiscovery_interv);
        else if (n == u"RDMoption") number(refused, n, v, toSignedByte, r, &RDMDevice::setRDMoption, &RDMDevice::getRDMoption);
    }
}

// All attributes of this element belong to the shared keys, so the answer of applyQuennicKey is
// not needed: a name it does not know is passed over.
void applyQuennic(Quennic *q, const QXmlStreamAttributes &attrs, const Context &ctx, Refusals *refused)
{
    for (const QXmlStreamAttribute &a : attrs)
        applyQuennicKey(q, a.name(), a.value(), ctx, refused);
}

// Takes the settings that Quennic3 has beyond the "Quennic" element. Port blocks are not handled
// here, which is why the list reader has to carry them over when it promotes the object. On an
// import the port records come as elements of their own.
void applyQuennic3(Quennic3 *q, const QXmlStreamAttributes &attrs, const Context &ctx, Refusals *refused)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        // The second MAC address belongs to the device's identity and is held back under
        // keepIdentity, like the names and the location in applyDevice.
        if (n == u"MAC2") { if (!ctx.keepIdentity) q->setMAC2(str(v)); }
        else if (n == u"Netmedia") q->setNetmedia(str(v));
        else if (n == u"EncoderInvert") number(refused, n, v, toSignedFlag, q, &Quennic3::setEncoderInvert, &Quennic3::getEncoderInvert);
        else if (n == u"DisplayRotate") number(refused, n, v, toSignedFlag, q, &Quennic3::setDisplayRotate, &Quennic3::getDisplayRotate);
        else if (n == u"TFTP") number(refused, n, v, toSignedFlag, q, &Quennic3::setTFTP, &Quennic3::getTFTP);
    }
}

void applyQuennicPSU(QuennicPSU *q, const QXmlStreamAttributes &attrs, const Context &ctx, Refusals *refused)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        // The shared keys are tried first, and a name they own ends the step here even when its
        // value was refused. The outputs PSU1 to PSU4 are no attributes but separate elements,
        // applied by applyPSU.
        if (applyQuennicKey(q, n, v, ctx, refused)) continue;
        if (n == u"Voltage_In1") number(refused, n, v, toFloat, q, &QuennicPSU::setVoltage_In1, &QuennicPSU::getVoltage_In1);
        else if (n == u"Voltage_In2") number(refused, n, v, toFloat, q, &QuennicPSU::setVoltage_In2, &QuennicPSU::getVoltage_In2);
        else if (n == u"Temp_Warn") limited(refused, Group::Supply, n, v, oneByte, q, &QuennicPSU::setTemp_Warn, &QuennicPSU::getTemp_Warn);
        else if (n == u"Temp_Shut") limited(refused, Group::Supply, n, v, oneByte, q, &QuennicPSU::setTemp_Shut, &QuennicPSU::getTemp_Shut);
        else if (n == u"Overload_Shuttime") number(refused, n, v, toFloat.in(0, 127.5), q, &QuennicPSU::setOverload_Shuttime, &QuennicPSU::getOverload_Shuttime);
    }
}

// Changes just the fields whose attributes are present. The list reader passes a new record, so
// absent attributes end up as defaults there; applyElement passes the device's own output, and
// absent ones keep the device's values.
void applyPSU(PSUSetup *p, const QXmlStreamAttributes &attrs, Refusals *refused)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (n == u"Max_Current") number(refused, n, v, toFloat.in(0, 25.5), p, &PSUSetup::setMax_Current, &PSUSetup::getMax_Current);
        else if (n == u"Ctrlmode") number(refused, n, v, toSignedByte, p, &PSUSetup::setCtrlmode, &PSUSetup::getCtrlmode);
        else if (n == u"Channel") number(refused, n, v, twoBytes, p, &PSUSetup::setChannel, &PSUSetup::getChannel);
        else if (n == u"Sec_voltage") number(refused, n, v, toFloat, p, &PSUSetup::setSec_voltage, &PSUSetup::getSec_voltage);
        else if (n == u"Current_PSU") number(refused, n, v, toFloat, p, &PSUSetup::setCurrent_PSU, &PSUSetup::getCurrent_PSU);
    }
}

// Takes the settings of the whole dimmer unit. Its channels and relays arrive in elements of their
// own and go through applyDimmer and applyRelay, which need the record number from the element's
// name.
void applyDravin(Dravin *q, const QXmlStreamAttributes &attrs, const Context &ctx, Refusals *refused)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        // Port blocks, break times, display settings, DMX length and frame count are dealt with
        // here, together with the import adjustment of the merge bits. The chain below sees just
        // the names that remain.
        if (applyQuennicKey(q, n, v, ctx, refused)) continue;
        if (n == u"Demo") number(refused, n, v, toFlag, q, &Dravin::setDemo, &Dravin::getDemo);
        else if (n == u"Freq_Adjust") number(refused, n, v, toFlag, q, &Dravin::setFreq_Adjust, &Dravin::getFreq_Adjust);
        else if (n == u"Join_Setting") number(refused, n, v, toFlag, q, &Dravin::setJoin_Setting, &Dravin::getJoin_Setting);
        else if (n == u"Join_DMX") number(refused, n, v, toFlag, q, &Dravin::setJoin_DMX, &Dravin::getJoin_DMX);
        else if (n == u"Offset") number(refused, n, v, toFlag, q, &Dravin::setOffset, &Dravin::getOffset);
        else if (n == u"Temp_Warn") number(refused, n, v, toInt32, q, &Dravin::setTemp_Warn, &Dravin::getTemp_Warn);
        else if (n == u"Temp_Shut") number(refused, n, v, toInt32, q, &Dravin::setTemp_Shut, &Dravin::getTemp_Shut);
        else if (n == u"Dim_type") q->setDim_type(str(v));
        else if (n == u"Phase_con1") number(refused, n, v, toWord, q, &Dravin::setPhase_con1, &Dravin::getPhase_con1);
        else if (n == u"Phase_con2") number(refused, n, v, toWord, q, &Dravin::setPhase_con2, &Dravin::getPhase_con2);
        else if (n == u"Phase_con3") number(refused, n, v, toWord, q, &Dravin::setPhase_con3, &Dravin::getPhase_con3);
        else if (n == u"Voltage_calib1") number(refused, n, v, twoBytes, q, &Dravin::setVoltage_calib1, &Dravin::getVoltage_calib1);
        else if (n == u"Voltage_calib2") number(refused, n, v, twoBytes, q, &Dravin::setVoltage_calib2, &Dravin::getVoltage_calib2);
        else if (n == u"Voltage_calib3") number(refused, n, v, twoBytes, q, &Dravin::setVoltage_calib3, &Dravin::getVoltage_calib3);
        else if (n == u"Voltage_nom") limited(refused, Group::Dimmer, n, v, twoBytes, q, &Dravin::setVoltage_nom, &Dravin::getVoltage_nom);
        else if (n == u"Max_Current1") number(refused, n, v, oneByte, q, &Dravin::setMax_Current1, &Dravin::getMax_Current1);
        else if (n == u"Max_Current2") number(refused, n, v, oneByte, q, &Dravin::setMax_Current2, &Dravin::getMax_Current2);
        else if (n == u"Max_Current3") number(refused, n, v, oneByte, q, &Dravin::setMax_Current3, &Dravin::getMax_Current3);
        else if (n == u"Max_Current") number(refused, n, v, oneByte, q, &Dravin::setMax_Current, &Dravin::getMax_Current);
        else if (n == u"Failmask") number(refused, n, v, toByte, q, &Dravin::setFailmask, &Dravin::getFailmask);
        else if (n == u"Failinvert") number(refused, n, v, toSignedByte, q, &Dravin::setFailinvert, &Dravin::getFailinvert);
        else if (n == u"Max_CurPerCube") number(refused, n, v, oneSignedByte, q, &Dravin::setMax_CurPerCube, &Dravin::getMax_CurPerCube);
        else if (n == u"Bypass_Time") number(refused, n, v, twoBytes, q, &Dravin::setBypass_Time, &Dravin::getBypass_Time);
        else if (n == u"Bypass_lvl") number(refused, n, v, twoBytes, q, &Dravin::setBypass_lvl, &Dravin::getBypass_lvl);
        else if (n == u"Sync_Time") limited(refused, Group::Dimmer, n, v, toInt32, q, &Dravin::setSync_Time, &Dravin::getSync_Time);
        else if (n == u"Jit_Time") limited(refused, Group::Dimmer, n, v, toInt32, q, &Dravin::setJit_Time, &Dravin::getJit_Time);
        else if (n == u"Fan_Control") q->setFan_Control(str(v));
        else if (n == u"Voltage_Now1") number(refused, n, v, toFloat, q, &Dravin::setVoltage_Now1, &Dravin::getVoltage_Now1);
        else if (n == u"Voltage_Now2") number(refused, n, v, toFloat, q, &Dravin::setVoltage_Now2, &Dravin::getVoltage_Now2);
        else if (n == u"Voltage_Now3") number(refused, n, v, toFloat, q, &Dravin::setVoltage_Now3, &Dravin::getVoltage_Now3);
        else if (n == u"Freq_Now1") number(refused, n, v, toFloat, q, &Dravin::setFreq_Now1, &Dravin::getFreq_Now1);
        else if (n == u"Freq_Now2") number(refused, n, v, toFloat, q, &Dravin::setFreq_Now2, &Dravin::getFreq_Now2);
        else if (n == u"Freq_Now3") number(refused, n, v, toFloat, q, &Dravin::setFreq_Now3, &Dravin::getFreq_Now3);
        else if (n == u"Current_NowAll") number(refused, n, v, toFloat, q, &Dravin::setCurrent_NowAll, &Dravin::getCurrent_NowAll);
    }
}

// Applies one dimmer channel. The record number counts from 1, as in the element's name, while the
// list index is one less. It is needed for the address check alone, because the highest start
// address differs by channel.
void applyDimmer(DimmerSetup *s, const QXmlStreamAttributes &attrs, Refusals *refused, int record)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        // The address is judged by the reach of the channel page for this record. Levels that a
        // control edits are held to that control's range, and the remaining numbers to what their
        // reader accepts.
        if (n == u"DMX_Addr") address(refused, ControlLimits::Channel::Dimmer, record, n, v, twoBytes, s, &DimmerSetup::setDMX_Addr, &DimmerSetup::getDMX_Addr);
        else if (n == u"Mode_Dim") number(refused, n, v, toFlag, s, &DimmerSetup::setMode_Dim, &DimmerSetup::getMode_Dim);
        else if (n == u"Dim_Curve") s->setDim_Curve(str(v));
        else if (n == u"Backup_Lvl") limited(refused, Group::DimmerChannel, n, v, oneByte, s, &DimmerSetup::setBackup_Lvl, &DimmerSetup::getBackup_Lvl);
        else if (n == u"Manual_Lvl") limited(refused, Group::DimmerChannel, n, v, oneByte, s, &DimmerSetup::setManual_Lvl, &DimmerSetup::getManual_Lvl);
        else if (n == u"Flag16Bit") number(refused, n, v, toFlag, s, &DimmerSetup::setFlag16Bit, &DimmerSetup::getFlag16Bit);
        else if (n == u"Baseload") number(refused, n, v, toFlag, s, &DimmerSetup::setBaseload, &DimmerSetup::getBaseload);
        else if (n == u"Bypass") number(refused, n, v, toFlag, s, &DimmerSetup::setBypass, &DimmerSetup::getBypass);
        else if (n == u"Priority") number(refused, n, v, toFlag, s, &DimmerSetup::setPriority, &DimmerSetup::getPriority);
        else if (n == u"Min_Lvl") limited(refused, Group::DimmerChannel, n, v, oneByte, s, &DimmerSetup::setMin_Lvl, &DimmerSetup::getMin_Lvl);
        else if (n == u"Max_Lvl") limited(refused, Group::DimmerChannel, n, v, oneByte, s, &DimmerSetup::setMax_Lvl, &DimmerSetup::getMax_Lvl);
        else if (n == u"Fade_In") s->setFade_In(str(v));
        else if (n == u"Fade_Out") s->setFade_Out(str(v));
        else if (n == u"Dimctrl_msg") number(refused, n, v, toSignedByte, s, &DimmerSetup::setDimctrl_msg, &DimmerSetup::getDimctrl_msg);
        else if (n == u"Dimctrl_fail") number(refused, n, v, toSignedByte, s, &DimmerSetup::setDimctrl_fail, &DimmerSetup::getDimctrl_fail);
        else if (n == u"PWM") number(refused, n, v, toInt32, s, &DimmerSetup::setPWM, &DimmerSetup::getPWM);
        else if (n == u"Switch_Lvl") limited(refused, Group::DimmerChannel, n, v, oneByte, s, &DimmerSetup::setSwitch_Lvl, &DimmerSetup::getSwitch_Lvl);
        else if (n == u"IOffset") number(refused, n, v, toInt32, s, &DimmerSetup::setIOffset, &DimmerSetup::getIOffset);
        else if (n == u"Cur_Reduct") number(refused, n, v, toInt32, s, &DimmerSetup::setCur_Reduct, &DimmerSetup::getCur_Reduct);
        else if (n == u"Cubetemp") number(refused, n, v, toFloat, s, &DimmerSetup::setCubetemp, &DimmerSetup::getCubetemp);
        else if (n == u"Current_Out") number(refused, n, v, toInt32, s, &DimmerSetup::setCurrent_Out, &DimmerSetup::getCurrent_Out);
    }
}

// Serves both kinds of relay. The optional flag picks the width of the switch level, the control
// group it is judged by and the channel kind for the address check, so it must match the list the
// record came from. A switch level of 300 can pass for an optional relay but not for a normal one.
void applyRelay(RelaySetup *s, const QXmlStreamAttributes &attrs, Refusals *refused, bool optional, int record)
{
    // An optional relay's switch level takes two bytes, a relay's one, each
    // held to what the switch level's spin box sets; an address no more
    // than the channel page reaches.
    const auto level = optional ? toInt32.in(0, 65535) : toInt32.in(0, 255);
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        // Backup_Lvl and Manual_Lvl are flags here, whereas a dimmer channel holds one-byte levels
        // under the same attribute names. The two chains therefore cannot share their branches.
        if (n == u"DMX_Addr") address(refused, optional ? ControlLimits::Channel::OptionRelay : ControlLimits::Channel::Relay, record, n, v, twoBytes, s, &RelaySetup::setDMX_Addr, &RelaySetup::getDMX_Addr);
        else if (n == u"Switch_Lvl") limited(refused, optional ? Group::OptionRelay : Group::Relay, n, v, level, s, &RelaySetup::setSwitch_Lvl, &RelaySetup::getSwitch_Lvl);
        else if (n == u"Backup_Lvl") number(refused, n, v, toFlag, s, &RelaySetup::setBackup_Lvl, &RelaySetup::getBackup_Lvl);
        else if (n == u"Manual_Lvl") number(refused, n, v, toFlag, s, &RelaySetup::setManual_Lvl, &RelaySetup::getManual_Lvl);
        else if (n == u"Max_Current") number(refused, n, v, toFloat.in(0, 65535), s, &RelaySetup::setMax_Current, &RelaySetup::getMax_Current);
        else if (n == u"Out_Current") number(refused, n, v, toFloat, s, &RelaySetup::setOut_Current, &RelaySetup::getOut_Current);
        else if (n == u"Flag16Bit") number(refused, n, v, toFlag, s, &RelaySetup::setFlag16Bit, &RelaySetup::getFlag16Bit);
        else if (n == u"Dimctrl_Fail") s->setDimctrl_Fail(str(v));
    }
}

void applyQuennicRM(QuennicRM *q, const QXmlStreamAttributes &attrs, Refusals *refused)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        // The port tables live in a base class shared with the gateway, so their names are tried
        // there first and the chain below holds what is this class's own.
        if (applyRailPortTableKey(q, n, v, refused))
            continue;
        // The attribute names are compared letter by letter and are spelled differently from the
        // four-port nodes: Front_LED and Def_Screen here, FrontLED and Def_screen in
        // applyPortNodeKey. Changing a spelling would make existing files lose the value without a
        // word.
        if (n == u"Ranging") number(refused, n, v, toFlag, q, &QuennicRM::setRanging, &QuennicRM::getRanging);
        else if (n == u"Dev_Profile") q->setDev_Profile(str(v));
        else if (n == u"Front_LED") number(refused, n, v, toFlag, q, &QuennicRM::setFront_LED, &QuennicRM::getFront_LED);
        else if (n == u"Beep") number(refused, n, v, toFlag, q, &QuennicRM::setBeep, &QuennicRM::getBeep);
        // Over the device, its box only shows the device's own
        // (`keepDevicesOwn`).
        else if (n == u"Def_Screen") q->setDef_Screen(str(v));
    }
}

namespace {

// One value the device keeps (`keepDevicesOwn`), by the element that
// names it: what the file put in its place goes back and is named.
template <typename Record, typename Value>
void keepRecordOwn(Record *out, const Record &device, const QString &element, const char *attribute,
                   Value (Record::*get)() const, void (Record::*set)(const Value &), Refusals *refused)
{
    // Both values are copied before anything is set, since the refusal below has to name the
    // file's value after it has been replaced in the object.
    const Value own = (device.*get)();
    const Value file = (out->*get)();
    // Equal values need no entry: the file asked for nothing that the device does not already
    // have.
    if (file == own)
        return;
    (out->*set)(own);
    // Unlike number, this fills in the element name itself. These calls do not run inside
    // applyElement, so nobody would add the name afterwards.
    if (refused)
        refused->append({element, QString::fromLatin1(attribute), keptText(file), keptText(own), Refusal::Why::NoControl});
}

// The same for a field of the device's own class.
template <typename Object, typename Fields, typename Value>
void keepOwn(Device *out, const Device &device, const char *element, const char *attribute,
             Value (Fields::*get)() const, void (Fields::*set)(const Value &), Refusals *refused)
{
    // Object is the class the device must have, and Fields is the class that declares the getter,
    // deduced from the member pointer. They may differ when the field comes from a base class, and
    // so keepRecordOwn is called with Fields named outright.
    auto *o = qobject_cast<Object *>(out);
    const auto *d = qobject_cast<const Object *>(&device);
    // If either object is of another class, nothing happens. That lets the caller list several
    // classes for one control without asking which of them it has.
    if (o && d)
        keepRecordOwn<Fields>(o, *d, QString::fromLatin1(element), attribute, get, set, refused);
}

} // namespace

// Undoes those file values for which the device's page has no working control, so that a copy sent
// back does not change something the user can neither see nor edit. It compares with the listed
// device and must run after all elements have been applied, as a value applied later would stay.
void keepDevicesOwn(Device *out, const Device &device, Refusals *refused)
{
    if (!out)
        return;
    // A patched device's telescope number and diagnosis are the device's
    // report: the page shows them as text, no control sets them.
    auto *rail = qobject_cast<Caldrix *>(out);
    // The listed device must be a Caldrix too, as its patch records are the source of the values
    // put back.
    const auto *railOwn = qobject_cast<const Caldrix *>(&device);
    if (rail && railOwn) {
        const QList<PatchDevice *> patch = rail->getPatchDevice();
        const QList<PatchDevice *> own = railOwn->getPatchDevice();
        // Goes as far as the shorter list. With three patch records in the copy and two on the
        // device, the third has no counterpart and keeps what the file gave it.
        for (qsizetype i = 0; i < qMin(patch.size(), own.size()); ++i) {
            // Element names count from 1 and the list from 0, so index 0 is reported as
            // "PatchDevice_1", the name the file uses.
            const QString element = QStringLiteral("PatchDevice_%1").arg(i + 1);
            keepRecordOwn(patch[i], *own[i], element, "TelescopeNumber", &PatchDevice::getTelescopeNumber,
                          &PatchDevice::setTelescopeNumber, refused);
            keepRecordOwn(patch[i], *own[i], element, "TelescopeDiag", &PatchDevice::getTelescopeDiag,
                          &PatchDevice::setTelescopeDiag, refused);
        }
    }
    // keptControls names the controls whose values stay the device's for this very device. A name
    // that matches no branch below has no effect, so a control added there needs its branch here
    // as well.
    for (const char *control : ControlLimits::keptControls(device)) {
        // The view makes the comparisons below look at the characters. Comparing the bare pointers
        // would test addresses, and equal names could fail to match.
        const QByteArrayView w(control);
        if (w == "Frames_spin") {
            keepOwn<Solvane>(out, device, "Solvane", "DMX_frames", &Solvane::getDMX_frames, &Solvane::setDMX_frames, refused);
        } else if (w == "dmxtxprotlen_spin") {
            keepOwn<Solvane>(out, device, "Solvane", "DMX_len", &Solvane::getDMX_len, &Solvane::setDMX_len, refused);
        } else if (w == "RDM_group") {
            // This control is a group that covers two fields, so both are put back together.
            keepOwn<RDMDevice>(out, device, "RDMDevice", "Discovery_interv", &RDMDevice::getDiscovery_interv,
                               &RDMDevice::setDiscovery_interv, refused);
            keepOwn<RDMDevice>(out, device, "RDMDevice", "RDMoption", &RDMDevice::getRDMoption,
                               &RDMDevice::setRDMoption, refused);
        } else if (w == "Contrast_spin") {
            // One control name can serve several classes. Both calls are made, and keepOwn acts
            // for the class that the copy and the device share.
            keepOwn<Solvane>(out, device, "Solvane", "Contrast", &Solvane::getContrast, &Solvane::setContrast, refused);
            keepOwn<Ostavi>(out, device, "Ostavi", "Contrast", &Ostavi::getContrast, &Ostavi::setContrast, refused);
        } else if (w == "Standardscr_cb") {
            keepOwn<Solvane>(out, device, "Solvane", "Def_screen", &Solvane::getDef_screen, &Solvane::setDef_screen, refused);
            keepOwn<Ostavi>(out, device, "Ostavi", "Def_screen", &Ostavi::getDef_screen, &Ostavi::setDef_screen, refused);
            // The rail-mount node spells the attribute with a capital S, and the refusal has to
            // name it as the file does.
            keepOwn<QuennicRM>(out, device, "QuennicRM", "Def_Screen", &QuennicRM::getDef_Screen,
                               &QuennicRM::setDef_Screen, refused);
        } else if (w == "LED_check") {
            // Just Ostavi is handled for this control; on a device of another class the call does
            // nothing and its LED flag stays as the file set it.
            keepOwn<Ostavi>(out, device, "Ostavi", "FrontLED", &Ostavi::getFrontLED, &Ostavi::setFrontLED, refused);
        } else if (w == "Menutime_cb") {
            keepOwn<NetworkNode>(out, device, "NetworkNode", "Menutimeout", &NetworkNode::getMenutimeout,
                                 &NetworkNode::setMenutimeout, refused);
        } else if (w == "Screentime_cb") {
            keepOwn<NetworkNode>(out, device, "NetworkNode", "Screentimeout", &NetworkNode::getScreentimeout,
                                 &NetworkNode::setScreentimeout, refused);
        } else if (w == "Screenevents_check") {
            keepOwn<NetworkNode>(out, device, "NetworkNode", "Screenevents", &NetworkNode::getScreenevents,
                                 &NetworkNode::setScreenevents, refused);
        }
    }
}

// Takes the gateway's own settings. Its ports are separate elements handled by applyPort.
// applyElement may hand over a reduced attribute list, without the port tables or the filter, when
// these are to stay the device's.
void applyBrontel(Brontel *b, const QXmlStreamAttributes &attrs, Refusals *refused)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (applyRailPortTableKey(b, n, v, refused))
            continue;
        if (n == u"Ranging") number(refused, n, v, toFlag, b, &Brontel::setRanging, &Brontel::getRanging);
        else if (n == u"Beep") number(refused, n, v, toFlag, b, &Brontel::setBeep, &Brontel::getBeep);
        else if (n == u"Break") number(refused, n, v, twoBytes, b, &Brontel::setBreak, &Brontel::getBreak);
        else if (n == u"MAB") number(refused, n, v, twoBytes, b, &Brontel::setMAB, &Brontel::getMAB);
        else if (n == u"DMX_Frames") number(refused, n, v, oneByte, b, &Brontel::setDMX_Frames, &Brontel::getDMX_Frames);
        else if (n == u"Filter") {
            // The filter is judged by the generation the object shows now, so what identifies the
            // gateway must be set before this element is applied. A filter in the other form is
            // reported together with the one the gateway keeps.
            if (isFilterOf(*b, v))
                b->setFilter(str(v));
            else if (refused)
                refused->append({QString(), n.toString(), v.toString(), b->getFilter(), Refusal::Why::NoFilter});
        }
        else if (n == u"Timeouts") b->setTimeouts(fromBase64(v));
        else if (n == u"BL_remote") number(refused, n, v, toSignedByte, b, &Brontel::setBL_remote, &Brontel::getBL_remote);
        else if (n == u"RemoteIP") b->setRemoteIP(str(v));
        else if (n == u"RemoteTimeout") number(refused, n, v, toSignedByte, b, &Brontel::setRemoteTimeout, &Brontel::getRemoteTimeout);
        else if (n == u"PB_Address") limited(refused, Group::Gateway, n, v, oneByte, b, &Brontel::setPB_Address, &Brontel::getPB_Address);
        else if (n == u"PB_Buffermode") number(refused, n, v, toFlag, b, &Brontel::setPB_Buffermode, &Brontel::getPB_Buffermode);
        else if (n == u"SLMode") b->setSLMode(str(v));
        else if (n == u"SLXSavebuffer") b->setSLXSavebuffer(str(v));
        else if (n == u"SLXOutbuffer") number(refused, n, v, toSignedByte, b, &Brontel::setSLXOutbuffer, &Brontel::getSLXOutbuffer);
        else if (n == u"SLXTime_In") limited(refused, Group::Gateway, n, v, oneByte, b, &Brontel::setSLXTime_In, &Brontel::getSLXTime_In);
        else if (n == u"SLXTime_Out") limited(refused, Group::Gateway, n, v, oneByte, b, &Brontel::setSLXTime_Out, &Brontel::getSLXTime_Out);
        else if (n == u"SLXDimTime_In") limited(refused, Group::Gateway, n, v, oneByte, b, &Brontel::setSLXDimTime_In, &Brontel::getSLXDimTime_In);
        else if (n == u"SLXDimTime_Out") limited(refused, Group::Gateway, n, v, oneByte, b, &Brontel::setSLXDimTime_Out, &Brontel::getSLXDimTime_Out);
        else if (n == u"SLXDim_Timeout") b->setSLXDim_Timeout(str(v));
        else if (n == u"SLXDimmode") number(refused, n, v, toFlag, b, &Brontel::setSLXDimmode, &Brontel::getSLXDimmode);
        else if (n == u"SLXPageTimeout") b->setSLXPageTimeout(str(v));
        else if (n == u"Port6Termination") number(refused, n, v, toFlag, b, &Brontel::setPort6Termination, &Brontel::getPort6Termination);
        else if (n == u"Port7Termination") number(refused, n, v, toFlag, b, &Brontel::setPort7Termination, &Brontel::getPort7Termination);
        else if (n == u"StaticFilter") number(refused, n, v, toFlag, b, &Brontel::setStaticFilter, &Brontel::getStaticFilter);
    }
}

void applySolvane(Solvane *s, const QXmlStreamAttributes &attrs, const Context &ctx, Refusals *refused)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        // Goes straight to the shared keys and not through applyQuennicKey, so imported output
        // blocks are stored without the merge bit adjustment. Length and frame count are therefore
        // handled here again.
        if (applyPortNodeKey(s, n, v, ctx, refused)) continue;
        if (n == u"DMX_len") limited(refused, Group::PortNode, n, v, twoBytes, s, &Solvane::setDMX_len, &Solvane::getDMX_len);
        else if (n == u"DMX_frames") limited(refused, Group::PortNode, n, v, oneByte, s, &Solvane::setDMX_frames, &Solvane::getDMX_frames);
    }
}

void applyOstavi(Ostavi *o, const QXmlStreamAttributes &attrs, const Context &ctx, Refusals *refused)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        // Names that the shared keys do not know fall to the short chain below. DMX_len and
        // DMX_frames are in neither, so such attributes in an Ostavi element have no effect.
        if (applyPortNodeKey(o, n, v, ctx, refused)) continue;
        if (n == u"Demo") number(refused, n, v, toSignedFlag, o, &Ostavi::setDemo, &Ostavi::getDemo);
        else if (n == u"LED_linear") number(refused, n, v, toSignedFlag, o, &Ostavi::setLED_linear, &Ostavi::getLED_linear);
        else if (n == u"LED_sync") number(refused, n, v, toSignedFlag, o, &Ostavi::setLED_sync, &Ostavi::getLED_sync);
        else if (n == u"Akku") o->setAkku(str(v));
    }
}

// Takes the settings of the unit and its field bus. Buffers, parameter sets and patch devices are
// records with elements of their own, so this function does not touch the lists.
void applyCaldrix(Caldrix *c, const QXmlStreamAttributes &attrs, const Context &ctx, Refusals *refused)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        // RemoteIP, in the next branch, counts as part of the address group: an import brings it
        // just with replaceIP. The other settings in this chain are taken from list files and
        // imports alike.
        if (n == u"FrontLED") number(refused, n, v, toFlag, c, &Caldrix::setFrontLED, &Caldrix::getFrontLED);
        else if (n == u"RemoteIP") { if (!ctx.import || ctx.replaceIP) c->setRemoteIP(str(v)); }
        else if (n == u"RemoteTimeout") number(refused, n, v, oneByte, c, &Caldrix::setRemoteTimeout, &Caldrix::getRemoteTimeout);
        else if (n == u"CX_remote") number(refused, n, v, toFlag, c, &Caldrix::setCX_remote, &Caldrix::getCX_remote);
        else if (n == u"MAnetRemote") number(refused, n, v, toFlag, c, &Caldrix::setMAnetRemote, &Caldrix::getMAnetRemote);
        else if (n == u"Ranging") number(refused, n, v, toFlag, c, &Caldrix::setRanging, &Caldrix::getRanging);
        else if (n == u"Demo") number(refused, n, v, toFlag, c, &Caldrix::setDemo, &Caldrix::getDemo);
        else if (n == u"ProfibusMaster") limited(refused, Group::Rail, n, v, oneByte, c, &Caldrix::setProfibusMaster, &Caldrix::getProfibusMaster);
        else if (n == u"Baud") c->setBaud(str(v));
        else if (n == u"TSL") number(refused, n, v, twoBytes, c, &Caldrix::setTSL, &Caldrix::getTSL);
        else if (n == u"Min_Tsdr") number(refused, n, v, twoBytes, c, &Caldrix::setMin_Tsdr, &Caldrix::getMin_Tsdr);
        else if (n == u"Max_Tsdr") number(refused, n, v, twoBytes, c, &Caldrix::setMax_Tsdr, &Caldrix::getMax_Tsdr);
        else if (n == u"Tquiet") number(refused, n, v, oneByte, c, &Caldrix::setTquiet, &Caldrix::getTquiet);
        else if (n == u"Tset") number(refused, n, v, oneByte, c, &Caldrix::setTset, &Caldrix::getTset);
        else if (n == u"TargetRotationTime") limited(refused, Group::Rail, n, v, toInt32, c, &Caldrix::setTargetRotationTime, &Caldrix::getTargetRotationTime);
        else if (n == u"GAP") number(refused, n, v, oneByte, c, &Caldrix::setGAP, &Caldrix::getGAP);
        else if (n == u"HighestStation") number(refused, n, v, oneByte, c, &Caldrix::setHighestStation, &Caldrix::getHighestStation);
        else if (n == u"MaxRetries") number(refused, n, v, oneByte, c, &Caldrix::setMaxRetries, &Caldrix::getMaxRetries);
        else if (n == u"BP_Flag") number(refused, n, v, toFlag, c, &Caldrix::setBP_Flag, &Caldrix::getBP_Flag);
        else if (n == u"MinSlaveInterval") number(refused, n, v, twoBytes, c, &Caldrix::setMinSlaveInterval, &Caldrix::getMinSlaveInterval);
        else if (n == u"PollTimeout") number(refused, n, v, twoBytes, c, &Caldrix::setPollTimeout, &Caldrix::getPollTimeout);
        else if (n == u"DataControlTime") number(refused, n, v, twoBytes, c, &Caldrix::setDataControlTime, &Caldrix::getDataControlTime);
        else if (n == u"WatchdogTime") limited(refused, Group::Rail, n, v, twoBytes, c, &Caldrix::setWatchdogTime, &Caldrix::getWatchdogTime);
        else if (n == u"SlaveCount") limited(refused, Group::Rail, n, v, oneSignedByte, c, &Caldrix::setSlaveCount, &Caldrix::getSlaveCount);
        else if (n == u"Yoke_Start") limited(refused, Group::Rail, n, v, oneSignedByte, c, &Caldrix::setYoke_Start, &Caldrix::getYoke_Start);
        else if (n == u"Yoke_Axis") limited(refused, Group::Rail, n, v, oneSignedByte, c, &Caldrix::setYoke_Axis, &Caldrix::getYoke_Axis);
        else if (n == u"DMX_Start") limited(refused, Group::Rail, n, v, oneSignedByte, c, &Caldrix::setDMX_Start, &Caldrix::getDMX_Start);
        else if (n == u"DMX_Channel") limited(refused, Group::Rail, n, v, oneSignedByte, c, &Caldrix::setDMX_Channel, &Caldrix::getDMX_Channel);
        else if (n == u"ControlMask") number(refused, n, v, toWord, c, &Caldrix::setControlMask, &Caldrix::getControlMask);
        else if (n == u"MA_Buffer") limited(refused, Group::Rail, n, v, oneSignedByte, c, &Caldrix::setMA_Buffer, &Caldrix::getMA_Buffer);
        else if (n == u"MA_TriggerSend") limited(refused, Group::Rail, n, v, twoBytes, c, &Caldrix::setMA_TriggerSend, &Caldrix::getMA_TriggerSend);
        else if (n == u"MA_TriggerRec") limited(refused, Group::Rail, n, v, twoBytes, c, &Caldrix::setMA_TriggerRec, &Caldrix::getMA_TriggerRec);
    }
}

// Applies one port record or one buffer, which share a class but not their value ranges. The rules
// passed in say which kind it is, so a caller that leaves them at the wrong kind would refuse good
// numbers or let numbers pass that the record cannot hold.
void applyPort(PortConfig *p, const QXmlStreamAttributes &attrs, const PortRules &rules, Refusals *refused)
{
    // A port record's time-outs are one byte the device reads signed, its
    // sub-nets two bytes; a buffer's and the first gateway's settings zone
    // hold a time-out in two bytes and a sub-net in a signed byte.
    const auto timeout = rules.buffer || rules.zone ? toInt32.in(0, 65535) : toInt32.in(-128, 255);
    // The two ranges are swapped between time-out and sub-net. For a normal port record the
    // time-out accepts both "-1" and "255", two ways to write the same byte, and refuses "300";
    // for a buffer "300" is a valid time-out, but not a valid sub-net.
    const auto subnet = rules.buffer || rules.zone ? toInt32.in(-128, 255) : toInt32.in(0, 65535);
    // Buffers are left out because the special readings of Mergemode and Universes below concern
    // port records.
    const bool fileRules = rules.importRules && !rules.buffer;
    // Worked out once for the record, as two attributes depend on it. applyElement takes the
    // firmware from the device object, so it must be known there before the port elements come.
    const bool midFirmware = FirmwareVersion::fromFloat(rules.firmware).between(2, 0, 3, 0);
    // Set once Mergemode has supplied the newer merge setting, so that a Mergev2 attribute later
    // in the same element does not overwrite it. If Mergev2 comes first, Mergemode overwrites it,
    // and the result is the same in either order.
    bool mergeTaken = false;
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (n == u"Port_Conf") number(refused, n, v, toSignedByte, p, &PortConfig::setPort_Conf, &PortConfig::getPort_Conf);
        else if (n == u"In_Timeout") number(refused, n, v, timeout, p, &PortConfig::setIn_Timeout, &PortConfig::getIn_Timeout);
        else if (n == u"Out_Timeout") number(refused, n, v, timeout, p, &PortConfig::setOut_Timeout, &PortConfig::getOut_Timeout);
        else if (n == u"TX_Mode") number(refused, n, v, toSignedByte, p, &PortConfig::setTX_Mode, &PortConfig::getTX_Mode);
        else if (n == u"Mergemode") {
            // Files of firmware 2.x carry the newer merge setting here; a
            // negative text is none of it, but a merge word.
            const std::optional<uint> m = toUInt(v);
            // A zero says nothing about the newer setting and is stored as a plain merge mode.
            // Negative and unreadable texts also go to the other branch, where number takes or
            // refuses them.
            if (fileRules && midFirmware && m && *m != 0) {
                // Up to 0x1FFF the number is taken as it is. Above that, bits 13 to 15 are cleared
                // and bit 16 is set in their place: 0x2001 becomes 0x10001. The cast is needed
                // because the field is signed.
                p->setMergev2(*m <= 0x1FFF ? qint32(*m) : qint32((*m & ~0xE000u) | 0x10000u));
                mergeTaken = true;
            } else {
                number(refused, n, v, toWord, p, &PortConfig::setMergemode, &PortConfig::getMergemode);
            }
        }
        else if (n == u"RX_Sub") number(refused, n, v, subnet, p, &PortConfig::setRX_Sub, &PortConfig::getRX_Sub);
        else if (n == u"RX_Uni") number(refused, n, v, twoBytes, p, &PortConfig::setRX_Uni, &PortConfig::getRX_Uni);
        else if (n == u"TX_Sub") number(refused, n, v, subnet, p, &PortConfig::setTX_Sub, &PortConfig::getTX_Sub);
        else if (n == u"TX_Uni") number(refused, n, v, twoBytes, p, &PortConfig::setTX_Uni, &PortConfig::getTX_Uni);
        else if (n == u"Break") p->setBreak(str(v));
        else if (n == u"MAB") p->setMAB(str(v));
        else if (n == u"MBB") { if (!rules.buffer) p->setMBB(str(v)); }
        else if (n == u"Prot_len") number(refused, n, v, twoBytes, p, &PortConfig::setProt_len, &PortConfig::getProt_len);
        else if (n == u"Prot_stretch") { if (!rules.buffer) p->setProt_stretch(str(v)); }
        else if (n == u"DMX_startcode") number(refused, n, v, toSignedByte, p, &PortConfig::setDMX_startcode, &PortConfig::getDMX_startcode);
        else if (n == u"rdm") number(refused, n, v, toFlag, p, &PortConfig::setrdm, &PortConfig::getrdm);
        else if (n == u"rdm_disc") number(refused, n, v, toFlag, p, &PortConfig::setrdm_disc, &PortConfig::getrdm_disc);
        else if (n == u"Priority") number(refused, n, v, toWord, p, &PortConfig::setPriority, &PortConfig::getPriority);
        else if (n == u"RX_Mode") number(refused, n, v, toSignedByte, p, &PortConfig::setRX_Mode, &PortConfig::getRX_Mode);
        else if (n == u"Universes") {
            // A buffer has no universe list, so the attribute is dropped here, as MBB and
            // Prot_stretch are in their branches.
            if (rules.buffer)
                continue;
            if (fileRules && midFirmware && v.isEmpty()) {
                // An empty list of a 2.x file: the receive universe first.
                QByteArray u(32, '\0');
                // Reads what the record holds at this moment. The file's RX_Uni counts if its
                // attribute stands before Universes in the element; otherwise the record's earlier
                // value is used.
                const int rx = p->getRX_Uni();
                // Without a receive universe the list stays all zero, which is also what the
                // remaining entries hold in the other case.
                if (rx > 0) {
                    // The high byte goes first: universe 300 is 0x012C and is stored as 0x01,
                    // 0x2C.
                    u[0] = char((rx >> 8) & 0xFF);
                    u[1] = char(rx & 0xFF);
                }
                p->setUniverses(u);
            } else {
                // In all other cases the text is decoded as it stands, and an empty text gives an
                // empty list.
                p->setUniverses(fromBase64(v));
            }
        }
        else if (n == u"Mergev2") { if (!mergeTaken) number(refused, n, v, toInt32, p, &PortConfig::setMergev2, &PortConfig::getMergev2); }
        else if (n == u"Patchflags") number(refused, n, v, toInt32, p, &PortConfig::setPatchflags, &PortConfig::getPatchflags);
        else if (n == u"DMXInPriority") number(refused, n, v, toSignedByte, p, &PortConfig::setDMXInPriority, &PortConfig::getDMXInPriority);
    }
}

// Lays one element onto an existing device. In contrast to the list reader it neither changes the
// object's class nor adds records: a part the device lacks is skipped. The result says whether
// some part took the element, which is also true when all its values were refused. The lists taken
// and refused may each be null.
bool applyElement(Device *d, QStringView name, const QXmlStreamAttributes &attrs, const Context &ctx,
                  QList<Part> *taken, Refusals *refused)
{
    bool applied = false;
    // Marks where this element's refusals begin, because the caller may pass one list for many
    // elements.
    const qsizetype refusedBefore = refused ? refused->size() : 0;
    using K = Part::Kind;
    // Each part applied, records by the number the element names.
    auto apply = [&](K kind, auto *target, auto fn) {
        // A null target is how a failed cast or a missing record arrives here. Nothing is then
        // applied or noted, so the calls below need no checks of their own.
        if (target) {
            fn(target);
            applied = true;
            // Parts that exist once per device are noted with number 0, records with the number in
            // the element's name, which counts from 1.
            const bool record = kind != K::Device && kind != K::Network && kind != K::Rdm && kind != K::Product;
            if (taken)
                taken->append({kind, record ? recordNumber(name) : 0});
        }
    };
    // The names are tested one after another without else. That works because the exact names
    // exclude each other, and the tests with contains look for words that mark records.
    if (name == u"Device")
        apply(K::Device, d, [&](Device *t) { applyDevice(t, attrs, ctx, refused); });
    // The null stands for the device information: the element's settings are applied, but facts
    // such as serial number and software version remain those of the device.
    if (name == u"NetworkNode")
        apply(K::Network, qobject_cast<NetworkNode *>(d), [&](NetworkNode *n) { applyNetworkNode(n, attrs, ctx, nullptr, refused); });
    if (name == u"RDMDevice")
        apply(K::Rdm, qobject_cast<RDMDevice *>(d), [&](RDMDevice *r) { applyRDMDevice(r, attrs, refused); });
    // qobject_cast also succeeds for classes derived from the one asked for, so an element of a
    // base class reaches a more specific device as well.
    if (name == u"Quennic")
        apply(K::Product, qobject_cast<Quennic *>(d), [&](Quennic *q) { applyQuennic(q, attrs, ctx, refused); });
    if (name == u"Quennic3")
        apply(K::Product, qobject_cast<Quennic3 *>(d), [&](Quennic3 *q) { applyQuennic3(q, attrs, ctx, refused); });
    if (name == u"QuennicPSU")
        apply(K::Product, qobject_cast<QuennicPSU *>(d), [&](QuennicPSU *q) { applyQuennicPSU(q, attrs, ctx, refused); });
    if (name == u"PSU1" || name == u"PSU2" || name == u"PSU3" || name == u"PSU4") {
        if (auto *q = qobject_cast<QuennicPSU *>(d)) {
            // The outputs are changed in place, so attributes missing in the element keep the
            // device's values. The list reader instead replaces the whole record.
            PSUSetup *outputs[] = {q->getPSU1(), q->getPSU2(), q->getPSU3(), q->getPSU4()};
            // The last character gives the index: "PSU3" gives 2 and so the third pointer. The
            // name test above guarantees a digit from 1 to 4, which keeps the index inside the
            // array. The number noted in taken is 3 again.
            const int output = name.back().unicode() - u'1';
            // A missing output is treated like a missing record: nothing is applied and the result
            // stays false.
            if (outputs[output]) {
                applyPSU(outputs[output], attrs, refused);
                applied = true;
                if (taken)
                    taken->append({K::PsuOutput, output + 1});
            }
        }
    }
    if (name == u"DravinCPU")
        apply(K::Product, qobject_cast<Dravin *>(d), [&](Dravin *q) { applyDravin(q, attrs, ctx, refused); });
    if (name.contains(u"DimmerSetup") || name.contains(u"RelaySetup")) {
        if (auto *q = qobject_cast<Dravin *>(d)) {
            // Relay is tested before Opt, as optional relays carry both words in their name. The
            // channel lists are not grown here: a channel number beyond the device's own list
            // finds no record, while the list reader would add default ones up to it.
            if (!name.contains(u"Relay"))
                apply(K::DimmerChannel, recordAt(q->getDimmerSetup(), name), [&](DimmerSetup *s) { applyDimmer(s, attrs, refused, recordNumber(name)); });
            else if (name.contains(u"Opt"))
                apply(K::OptionRelay, recordAt(q->getOptRelaySetup(), name), [&](RelaySetup *s) { applyRelay(s, attrs, refused, true, recordNumber(name)); });
            else
                apply(K::Relay, recordAt(q->getRelaySetup(), name), [&](RelaySetup *s) { applyRelay(s, attrs, refused, false, recordNumber(name)); });
        }
    }
    // The universes in use are listed from the ports: they stay with them.
    const auto withoutPortLists = [&ctx](const QXmlStreamAttributes &all) {
        // With neither flag set the attributes go on unchanged, and no list has to be built.
        if (!ctx.leavePorts && !ctx.leaveFilter)
            return all;
        QXmlStreamAttributes kept;
        for (const QXmlStreamAttribute &a : all) {
            const bool portList = a.name() == u"Universetable" || a.name() == u"Universeindex";
            // Each half reads "not asked to leave it, or not the attribute in question". With
            // leavePorts alone the two tables are dropped and Filter passes; with leaveFilter
            // alone it is the other way round.
            if ((!ctx.leavePorts || !portList) && (!ctx.leaveFilter || a.name() != u"Filter"))
                kept.append(a);
        }
        return kept;
    };
    if (name == u"QuennicRM")
        apply(K::Product, qobject_cast<QuennicRM *>(d), [&](QuennicRM *q) { applyQuennicRM(q, withoutPortLists(attrs), refused); });
    if (name == u"Brontel")
        apply(K::Product, qobject_cast<Brontel *>(d), [&](Brontel *b) { applyBrontel(b, withoutPortLists(attrs), refused); });
    if (name == u"Solvane")
        apply(K::Product, qobject_cast<Solvane *>(d), [&](Solvane *s) { applySolvane(s, attrs, ctx, refused); });
    if (name == u"Ostavi")
        apply(K::Product, qobject_cast<Ostavi *>(d), [&](Ostavi *o) { applyOstavi(o, attrs, ctx, refused); });
    if (name == u"Caldrix")
        apply(K::Product, qobject_cast<Caldrix *>(d), [&](Caldrix *c) { applyCaldrix(c, attrs, ctx, refused); });
    // With leavePorts the element is skipped as a whole, and the function returns false for it.
    if (name.contains(u"PortConfig") && !ctx.leavePorts) {
        PortRules rules;
        // These rules make applyPort read Mergemode and an empty universe list in the 2.x manner.
        // The list reader leaves them out and so stores both as written.
        rules.importRules = ctx.import;
        rules.firmware = d->getFirmware_vers();
        // Decides the ranges for time-out and sub-net. It is asked of the device the record goes
        // to, and the list reader asks the same question, so both judge a gateway's ports alike.
        rules.zone = SettingsLayout::gatewayPorts(*d) == SettingsLayout::GatewayPorts::InSettingsZone;
        apply(K::Port, recordAt(portRecords(d), name), [&](PortConfig *p) { applyPort(p, attrs, rules, refused); });
    }
    if (auto *c = qobject_cast<Caldrix *>(d)) {
        // Buffers use the port record class but other ranges, so they need rules of their own
        // instead of those built for the ports.
        PortRules buffer;
        buffer.buffer = true;
        if (name.contains(u"Buffer"))
            apply(K::Buffer, recordAt(c->getBuffer(), name), [&](PortConfig *p) { applyPort(p, attrs, buffer, refused); });
        if (name.contains(u"ParameterSet"))
            apply(K::ParameterSet, recordAt(c->getParameterSet(), name), [&](ParameterSet *s) { applyParameterSet(s, attrs, refused); });
        if (name.contains(u"PatchDevice"))
            apply(K::PatchDevice, recordAt(c->getPatchDevice(), name), [&](PatchDevice *p) { applyPatchDevice(p, attrs, refused); });
    }
    if (refused) {
        // Adds the element name that number, limited and listed could not know. Starting at the
        // mark leaves the names of earlier elements untouched.
        for (qsizetype i = refusedBefore; i < refused->size(); ++i)
            (*refused)[i].element = name.toString();
    }
    return applied;
}

// Finds the port records of a device by its product type first and its class second. The product
// type must therefore be set before port elements are applied, or records would not be found. The
// pointers lead to the device's own records, so changes through them change the device.
QList<PortConfig *> portRecords(Device *d)
{
    const QString p = d->getProduct_type();
    // Once the family matches, a device of another class yields an empty list. It does not fall
    // through to the Brontel test, which is reached just by products outside both families.
    if (ProductTable::family(p) == ProductTable::Family::RailMount) {
        if (auto *q = qobject_cast<QuennicRM *>(d))
            return q->getPortConfig();
    } else if (ProductTable::family(p) == ProductTable::Family::Quennic) {
        if (auto *q = qobject_cast<Quennic3 *>(d))
            return q->getPortConfig();
    } else if (auto *q = qobject_cast<Brontel *>(d)) {
        return q->getPortConfig();
    }
    // An empty list is the normal answer for devices without such records; a lookup in it finds
    // nothing and the port element is skipped.
    return {};
}

// The parameter bytes replace the stored ones as a whole. DMXCount is read on its own and is not
// compared with the length of those bytes.
void applyParameterSet(ParameterSet *s, const QXmlStreamAttributes &attrs, Refusals *refused)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (n == u"Name") s->setName(str(v));
        else if (n == u"DMXCount") number(refused, n, v, oneSignedByte, s, &ParameterSet::setDMXCount, &ParameterSet::getDMXCount);
        else if (n == u"ParameterBytes") s->setParameterBytes(fromBase64(v));
    }
}

// Values that a control edits are held to that control's range. TelescopeNumber and TelescopeDiag
// are taken from the file here too; when the file is laid over a listed device, keepDevicesOwn
// puts the device's own back afterwards.
void applyPatchDevice(PatchDevice *p, const QXmlStreamAttributes &attrs, Refusals *refused)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (n == u"Param_Set") limited(refused, Group::Patch, n, v, oneSignedByte, p, &PatchDevice::setParam_Set, &PatchDevice::getParam_Set);
        else if (n == u"YokeBuffer") limited(refused, Group::Patch, n, v, oneSignedByte, p, &PatchDevice::setYokeBuffer, &PatchDevice::getYokeBuffer);
        else if (n == u"YokeStartAddress") limited(refused, Group::Patch, n, v, twoBytes, p, &PatchDevice::setYokeStartAddress, &PatchDevice::getYokeStartAddress);
        else if (n == u"ExtraCh_Buffer") limited(refused, Group::Patch, n, v, oneSignedByte, p, &PatchDevice::setExtraCh_Buffer, &PatchDevice::getExtraCh_Buffer);
        else if (n == u"ExtraChannelStart") limited(refused, Group::Patch, n, v, twoBytes, p, &PatchDevice::setExtraChannelStart, &PatchDevice::getExtraChannelStart);
        else if (n == u"ExtraChannelCount") limited(refused, Group::Patch, n, v, oneSignedByte, p, &PatchDevice::setExtraChannelCount, &PatchDevice::getExtraChannelCount);
        else if (n == u"TelescopeNumber") number(refused, n, v, twoBytes, p, &PatchDevice::setTelescopeNumber, &PatchDevice::getTelescopeNumber);
        else if (n == u"TelescopeDiag") p->setTelescopeDiag(str(v));
        else if (n == u"IO_Type") limited(refused, Group::Patch, n, v, oneSignedByte, p, &PatchDevice::setIO_Type, &PatchDevice::getIO_Type);
    }
}

} // namespace ElementRules
