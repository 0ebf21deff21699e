/*
 * Reads the text of a device settings file in the older layout into a Device and gathers in a
 * Result what was taken, refused or left. importText goes through the text twice: a probe pass
 * checks the OEM code and the file's identity before the device is touched, then a second pass
 * offers each start element to Reader::element and, when that returns false, to the current
 * layout. Elements of one setting are matched by name in single(); a run is entered at its first
 * element, and its method moves the shared XML reader on through the rest, so the order of
 * elements in the file matters. Numbers go through numberOf, which sets the field or records a
 * refusal.
 */
#include "legacyimport.h"

#include "devicefilewriter.h"
#include "filevalues.h"
#include "model/wire/artaddress.h"
#include "model/wire/codetables.h"
#include "model/wire/portblock.h"
#include "model/wire/settingslayout.h"
#include "model/devices/products.h"
#include "model/devices/producttable.h"
#include "model/wire/version.h"
#include "files/core/controllimits.h"

#include <QScopeGuard>
#include <QXmlStreamReader>

#include <cmath>
#include <type_traits>
#include <vector>

namespace LegacyImport {

namespace {

using FileValues::Read;
using FileValues::oneByte;
using FileValues::oneSignedByte;
using FileValues::toByte;
using FileValues::toSignedByte;
using FileValues::toInt;
using FileValues::toInt32;
using FileValues::toSignedFlag;
using FileValues::toUInt;
using FileValues::toWord;
using FileValues::twoBytes;
// The older layout's "..._Off" switches.
Read<quint8> notFlag(QStringView v)
{
    // The switch says "off" while the field says "on", so the flag is turned round: "1" gives 0
    // and "0" gives 1. A text that is no number stays without a value.
    Read<quint8> off = toSignedFlag(v);
    if (off)
        off.emplace(*off ? 0 : 1);
    // emplace replaces the value alone, so the verdict toSignedFlag gave travels on with the
    // inverted flag.
    return off;
}

using ControlLimits::Group;
using ControlLimits::narrowed;

// A code of a box's list, as the older layout holds it: only a code the
// box has an item for, never the decoder's default in its place.
struct ListCode
{
    // Must point to a row: operator() follows it as soon as the text gives a byte, and numberOf
    // follows it again to list the allowed codes in a refusal.
    const ControlLimits::Row *row;
    Read<qint64> operator()(QStringView v) const
    {
        // Two tests in a row: the text must first be a number from 0 to 255, then a code of the
        // row's list. A text that fails the first skips the second and keeps the verdict it got
        // there.
        Read<qint64> code = oneByte(v);
        if (code && !ControlLimits::codeInList(*row, *code)) {
            // reset() empties the optional but leaves the verdict as it was, so the verdict is
            // changed by hand. Without that, a code missing from the list would come back with no
            // value and no matching reason.
            code.reset();
            code.verdict = FileValues::Verdict::OutOfRange;
        }
        return code;
    }
};

// The attribute is the current layout's name of the field, not the older element's name, because
// the row is looked up under it. It must be one the group has a row for.
ListCode listCode(Group group, const char *attribute)
{
    return {ControlLimits::of(group, QString::fromLatin1(attribute))};
}

// The one-digit mark of a switched-off PIN, as the replies read "0".
constexpr char PinOffMark[] = "0";

QString upToBlank(QStringView v)
{
    // "176 us" gives "176", and a text without a blank comes back whole. A text that begins with a
    // blank gives an empty text, which the number rules then refuse.
    const qsizetype blank = v.indexOf(u' ');
    return (blank < 0 ? v : v.left(blank)).toString();
}

// "DMX_tx_Breaklen", "DMX_tx_Marklen": with a unit ("176 us") the number
// before the blank, of a field of `range`.
struct LengthValue
{
    FileValues::Whole<qint64> field;
    // The letter "s" anywhere in the text is what marks a unit. "176 us" is cut to "176" and read,
    // "176" is read as it stands, and "176us" has no blank to cut at, so it reaches the field
    // whole and is refused.
    Read<qint64> operator()(QStringView v) const { return v.contains(u's') ? field(upToBlank(v)) : field(v); }
};

// A time-out of a port run: "hold" is 0; the gateway's and the rail
// controller's runs give the number before a blank.
struct TimeoutValue
{
    // The range of the time-out itself. The word "hold" does not pass through it, while numbers
    // do, with or without the cut at the blank.
    FileValues::Whole<qint64> field;
    bool beforeBlank = false;
    Read<qint64> operator()(QStringView v) const
    {
        if (v == u"hold") {
            // A fresh Read starts with the verdict NoNumber, so Taken has to be set along with the
            // value 0.
            Read<qint64> hold;
            hold.emplace(0);
            hold.verdict = FileValues::Verdict::Taken;
            return hold;
        }
        // With beforeBlank "10 s" is read as 10. Without it the whole text must be a number, so
        // "10 s" is refused and "10" is taken.
        return beforeBlank ? field(upToBlank(v)) : field(v);
    }
};

// A record element of the current layout, for the words of a refusal.
QString record(const char *name, qsizetype index)
{
    // The index counts from 0 and the record names from 1, so record("PortConfig_", 0) gives
    // "PortConfig_1".
    return QLatin1String(name) + QString::number(index + 1);
}

using ProductTable::Family;
using ProductTable::family;

// Both the product type and the class have to fit. Callers use the result of a later cast to
// Quennic without a null test, and that rests on the class test here. Dravin products pass too, so
// callers that treat them differently test for Dravin themselves.
bool quennicFamily(const Device *d)
{
    const QString p = d->getProduct_type();
    return qobject_cast<const Quennic *>(d)
        && (family(p) == Family::Quennic || family(p) == Family::QuennicPsu || family(p) == Family::Dravin);
}

// Gives null when either the product type belongs to another family or the object is of another
// class. This is stricter than a plain qobject_cast, which some methods use on purpose to accept
// the class whatever its product type.
template <typename T>
T *productOf(Device *d, ProductTable::Family family)
{
    return ProductTable::family(d->getProduct_type()) == family ? qobject_cast<T *>(d) : nullptr;
}

void setSingleUniverse(PortConfig *p, uint universe)
{
    // The list holds 16-bit universes, high byte first. An empty list becomes 32 bytes, room for
    // 16 entries. The whole list is cleared and the universe goes into the first entry: 300 is
    // 0x012C, so the first two bytes become 0x01 and 0x2C.
    QByteArray u = p->getUniverses();
    if (u.isEmpty())
        u = QByteArray(32, '\0');
    u.fill('\0');
    // A list of a single byte has no room for an entry; it is stored back cleared, without the
    // universe.
    if (u.size() >= 2) {
        u[0] = char((universe >> 8) & 0xFF);
        u[1] = char(universe & 0xFF);
    }
    p->setUniverses(u);
}

// Applies the elements of one file to one device. It keeps references to the XML reader and the
// result and a plain pointer to the device, so the three must outlive it. Callers hand it the name
// of the start element the XML reader stands on; a run method may leave that reader many elements
// further on, and the caller must simply ask for the next one.
class Reader
{
public:
    Reader(QXmlStreamReader &xml, Device *device, bool replaceIP, DeviceImport::Result &result)
        : xml(xml), d(device), replaceIP(replaceIP), result(result)
    {
    }

    // True when the element is this layout's; false hands it to the
    // current layout.
    bool element(QStringView name);

private:
    // Shared with the loop in importText. Moving it on here consumes elements that the loop will
    // then not see.
    QXmlStreamReader &xml;
    Device *d;
    // When false, the rows that carry addresses return false from single(), which passes them to
    // the current layout instead of applying them here.
    bool replaceIP;
    DeviceImport::Result &result;

    // Looks at the element the reader stands on now, so a value needed after moveOn() must be
    // fetched before it. nwProt does this with the send protocol.
    std::optional<QString> at(int pos) const { return FileValues::attributeAt(xml.attributes(), pos); }

    // The part of the device the element being read fills (its runs read
    // without record numbers).
    using Kind = ElementRules::Part::Kind;
    // Every value taken is credited to this part, so it has to be set with reads() before a value
    // is applied. single() changes it on its way down through its blocks, and the PSU outputs
    // replace it with a numbered one.
    ElementRules::Part part;
    void reads(Kind kind) { part = {kind, 0}; }
    // A value was applied: the device took the part.
    void took()
    {
        // The list of parts holds each part once, however many of its values were applied. The
        // applied flag goes up with the first value.
        result.applied = true;
        if (!result.taken.contains(part))
            result.taken.append(part);
    }

    // Applies fn to the value at pos when the element has it.
    template <typename Fn>
    void with(int pos, Fn fn)
    {
        // For texts that need no number rule. Nothing happens when the element has too few
        // attributes. The view points into a string that ends with this block, so fn must copy
        // what it wants to keep.
        if (const std::optional<QString> v = at(pos)) {
            fn(QStringView(*v));
            // A run that is read into scratch records must not count as taken, since the device
            // gets nothing of it.
            if (!leavingPorts)
                took();
        }
    }

    // The one door of this layout's numbers: `text`, read by the field's
    // `read`, goes to `set`. A text that is no number of it never lands as
    // 0: it is not taken, and is named as the current layout's `element` and
    // `attribute` of the field with the value `kept` gives (a run read into
    // records no one keeps names nothing). True when taken.
    template <typename Reader, typename Set, typename Kept>
    bool numberOf(QStringView text, const Reader &read, const QString &element, const char *attribute, Set set,
                  Kept kept)
    {
        // The order is read, then set or refuse. kept() is called on the refusal path alone, when
        // set has not run, so it reports the value the device still holds.
        const auto x = read(text);
        if (x) {
            set(*x);
            if (!leavingPorts)
                took();
            // True means that the text was a number the field accepts. Some setters go on to look
            // the code up in a table and leave the field when the table has no text for it; that
            // still returns true.
            return true;
        }
        if (!leavingPorts) {
            ElementRules::Refusal r{element, QString::fromLatin1(attribute), text.toString(),
                                    ElementRules::keptText(kept())};
            ElementRules::judged(r, x);
            // ListCode is the one reader with a row, so this branch must be compiled for it alone.
            // The refusal then lists the allowed codes in place of the byte range. A text such as
            // "300", already outside the byte, gets the same words as a byte the list lacks.
            if constexpr (std::is_same_v<Reader, ListCode>) {
                if (x.verdict == FileValues::Verdict::OutOfRange) {
                    r.why = ElementRules::Refusal::Why::NotInList;
                    r.range = {};
                    r.list = ControlLimits::listTexts(*read.row);
                }
            }
            result.refused.append(r);
        }
        return false;
    }

    // A refusal that is no number's: a PIN or a filter the device does not
    // take (a PIN's text and value are never recorded).
    void refuse(const QString &element, const char *attribute, ElementRules::Refusal::Why why, const QString &text,
                const QString &kept)
    {
        // Follows the same rule as numberOf: while a port run is read into scratch records,
        // nothing is recorded against the device.
        if (!leavingPorts)
            result.refused.append({element, QString::fromLatin1(attribute), text, kept, why});
    }

    // The number at pos, when the element has it.
    template <typename Reader, typename Set, typename Kept>
    void number(int pos, const Reader &read, const QString &element, const char *attribute, Set set, Kept kept)
    {
        // A missing attribute is neither a value nor a refusal; the field keeps what it has. Older
        // files with shorter elements therefore pass without a word.
        if (const std::optional<QString> v = at(pos))
            numberOf(*v, read, element, attribute, set, kept);
    }

    // The gateway's records a port run goes to: with the ports left
    // (`Result::portsLeft`) records no one keeps, so the run is still read
    // to its end and nothing of it lands.
    QList<PortConfig *> gatewayRecords(Brontel *b)
    {
        // This sets the flag for the whole run, so each caller must clear it again when the run
        // ends. They do so with a scope guard right after the call. A flag left standing would
        // silence every later value of the file.
        leavingPorts = !result.portsLeft.isEmpty();
        if (!leavingPorts)
            return b->getPortConfig();
        // The scratch records are made once, as many as the gateway has ports, so the run takes
        // the same number of steps as it would with real ones. They are reused by later runs; the
        // vector is not resized again while filled, which keeps the pointers handed out valid.
        if (scratch.empty())
            scratch.resize(size_t(b->getPortConfig().size()));
        QList<PortConfig *> out;
        for (PortConfig &p : scratch)
            out.append(&p);
        return out;
    }
    // While true, took() and the recording of refusals are skipped. True just between
    // gatewayRecords() and the end of the run that called it.
    bool leavingPorts = false;
    // Values set here are dropped with the Reader. They exist so that the run code needs no second
    // path without records.
    std::vector<PortConfig> scratch;

    // Reads on to the next start element with attributes; false at the end
    // of the document or at a reader error.
    bool moveOn()
    {
        // Elements without attributes are passed over, since a record of a run carries its values
        // in attributes. The name of the element found is not compared with anything, so a run
        // method must ask for exactly as many elements as its run has; one step too many would
        // read a foreign element as a record.
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType t = xml.readNext();
            if (t == QXmlStreamReader::Invalid)
                return false;
            if (t == QXmlStreamReader::StartElement && !xml.attributes().isEmpty())
                return true;
        }
        return false;
    }

    // Exactly one token, whatever it is.
    bool singleStep()
    {
        // Unlike moveOn() this does not look for a start element: an end tag or the white space
        // between two elements uses up a step as well. It returns false when the token read was
        // the last one.
        if (xml.atEnd())
            return false;
        return xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd();
    }

    bool single(QStringView name);
    void nwProt();
    void dmxInput();
    void dmxOutBehaviour();
    void dmxOutput();
    void timeoutIn();
    void timeoutOut();
    void slxMenu();
    void dimmerRun();
    void optRelayRun();
    void rmPortRun();
    void paramSetRun();
    void lightConfigRun();
    void inputBlock(QByteArray &ports, int k);
    void outputBlock(QByteArray &ports, int k);
    void rmPort(PortConfig *p, const QString &element);
};

// The blocks are the four-port nodes' port tables: a refusal names the
// table.
QString portNode()
{
    return QStringLiteral("Quennic");
}

// Reads one element into input block k: position 0 is the priority, 1 the block's byte 1, 2 the
// universe, 3 the RDM switch. The setters work on b, and the block goes back into ports once at
// the end. Values that are refused leave their bytes, so the block stays whole even with a bad
// text in the middle.
void Reader::inputBlock(QByteArray &ports, int k)
{
    // No block k in the table means that the element is passed over without a refusal.
    std::optional<PortBlock> b = PortBlock::read(ports, k);
    if (!b)
        return;
    // The number 1 alone turns RDM on; 0, 2 or a negative number turn it off.
    number(3, toInt, portNode(), "Ports_In", [&](int x) { b->setRdm(x == 1); }, [&] { return int(b->rdm()); });
    number(1, oneByte, portNode(), "Ports_In", [&](qint64 x) { b->setByte(1, quint8(x)); }, [&] { return b->byte(1); });
    number(2, twoBytes, portNode(), "Ports_In", [&](qint64 x) { b->setUniverse(quint16(x)); }, [&] { return b->universe(); });
    // The priority spans two bytes, high byte first: 300 is 0x012C, so byte 8 becomes 0x01 and
    // byte 9 becomes 0x2C. Both must be written together, or the block would mix the old and the
    // new number.
    number(0, twoBytes, portNode(), "Ports_In", [&](qint64 prio) {
        b->setByte(8, quint8((prio >> 8) & 0xFF));
        b->setByte(9, quint8(prio & 0xFF));
    }, [&] { return b->priority(); });
    b->writeTo(ports, k);
}

// The counterpart of inputBlock for the output table. Here position 0 is a single byte that goes
// to byte 5 of the block, and position 4 adds the RDM discovery switch. The caller stores ports in
// the device after the last block.
void Reader::outputBlock(QByteArray &ports, int k)
{
    std::optional<PortBlock> b = PortBlock::read(ports, k);
    if (!b)
        return;
    number(3, toInt, portNode(), "Ports_Out", [&](int x) { b->setRdm(x == 1); }, [&] { return int(b->rdm()); });
    number(4, toInt, portNode(), "Ports_Out", [&](int x) { b->setRdmDiscovery(x == 1); },
           [&] { return int(b->rdmDiscovery()); });
    number(1, oneByte, portNode(), "Ports_Out", [&](qint64 x) { b->setByte(1, quint8(x)); }, [&] { return b->byte(1); });
    number(2, twoBytes, portNode(), "Ports_Out", [&](qint64 x) { b->setUniverse(quint16(x)); }, [&] { return b->universe(); });
    number(0, oneByte, portNode(), "Ports_Out", [&](qint64 x) { b->setByte(5, quint8(x)); }, [&] { return b->byte(5); });
    b->writeTo(ports, k);
}

// A gateway's input and output elements are read here as one run of up to ten records, two inputs
// and then the outputs. The four-port nodes read their input table instead: four elements for
// blocks 0 to 3, or for a Dravin a single element for block 3. Other products leave the element
// without effect.
void Reader::dmxInput()
{
    if (auto *b = productOf<Brontel>(d, ProductTable::Family::Gateway)) {
        const QList<PortConfig *> ports = gatewayRecords(b);
        // The run has several early returns, at the end of the document or at a reader error. The
        // guard clears the flag on each of them.
        const auto done = qScopeGuard([this] { leavingPorts = false; });
        // The device may have fewer records than the run has elements, so the smaller number
        // bounds the loop and the index into ports.
        const int count = std::min(10, int(ports.size()));
        for (int i = 0; i < count; ++i) {
            if (i > 0) {
                if (!moveOn())
                    return;
                // The outputs follow in elements named "...DMX_Output...".
                if (i == 2) {
                    // moveOn() stands on the next element with attributes, which need not be an
                    // output yet. This loop goes on until one is found and takes no step when it
                    // already stands there. Without it, an element between inputs and outputs
                    // would be read as the first output.
                    while (!(xml.isStartElement() && xml.name().contains(u"DMX_Output"))) {
                        if (xml.atEnd() || xml.readNext() == QXmlStreamReader::Invalid)
                            return;
                    }
                }
            }
            PortConfig *p = ports[i];
            const QString element = record("PortConfig_", i);
            if (i < 2) {
                number(0, toSignedByte, element, "DMXInPriority", [&](quint8 x) { p->setDMXInPriority(x); },
                       [&] { return p->getDMXInPriority(); });
                number(1, oneSignedByte, element, "TX_Sub", [&](qint64 x) { p->setTX_Sub(int(x)); }, [&] { return p->getTX_Sub(); });
                number(2, twoBytes, element, "TX_Uni", [&](qint64 x) { p->setTX_Uni(int(x)); }, [&] { return p->getTX_Uni(); });
            } else {
                number(0, toWord, element, "Mergemode", [&](quint16 x) { p->setMergemode(x); },
                       [&] { return p->getMergemode(); });
                number(1, oneSignedByte, element, "RX_Sub", [&](qint64 x) { p->setRX_Sub(int(x)); }, [&] { return p->getRX_Sub(); });
                // The universe is kept twice, as RX_Uni and as the first entry of the universe
                // list. The number 0 goes into RX_Uni alone and leaves the list as it was; any
                // other number clears the list and becomes its one entry.
                number(2, twoBytes, element, "RX_Uni", [&](qint64 x) {
                    p->setRX_Uni(int(x));
                    if (x != 0)
                        setSingleUniverse(p, x);
                }, [&] { return p->getRX_Uni(); });
            }
        }
        return;
    }
    if (!quennicFamily(d))
        return;
    auto *q = qobject_cast<Quennic *>(d);
    // The table is a copy here. inputBlock changes the copy, and the device sees nothing of it
    // until setPorts_In at the end.
    QByteArray ports = q->getPorts_In();
    if (qobject_cast<Dravin *>(d)) {
        inputBlock(ports, 3);
    } else {
        for (int k = 0; k < 4; ++k) {
            // break and not return: when the document ends early, the blocks read so far must
            // still reach setPorts_In below.
            if (k > 0 && !moveOn())
                break;
            inputBlock(ports, k);
        }
    }
    q->setPorts_In(ports);
}

// Reads what each output does when its signal is lost. For a Dravin the run goes on past the
// behaviours: three behaviour elements, then three output elements, six in all. The other nodes
// have four behaviours here and read their outputs in dmxOutput.
void Reader::dmxOutBehaviour()
{
    if (!quennicFamily(d))
        return;
    auto *q = qobject_cast<Quennic *>(d);
    const bool dravin = qobject_cast<Dravin *>(d);
    QByteArray ports = q->getPorts_Out();
    const int behaviours = dravin ? 3 : 4;
    // Remembers whether the behaviours were read to their end. If the document stopped within
    // them, there are no Dravin outputs to look for.
    bool more = true;
    for (int k = 0; k < behaviours; ++k) {
        if (k > 0 && !(more = moveOn()))
            break;
        // "off" and "hold" have a setting of their own, while "zero" and "backup" share one. Any
        // other word leaves the block as it is. The block is read, changed and written back within
        // this step, so the other bytes of the table are not disturbed.
        with(0, [&](QStringView v) {
            using Loss = PortBlock::SignalLoss;
            std::optional<Loss> loss;
            if (v == u"off") loss = Loss::Off;
            else if (v == u"hold") loss = Loss::Hold;
            else if (v == u"zero" || v == u"backup") loss = Loss::Zero;
            std::optional<PortBlock> b = PortBlock::read(ports, k);
            if (loss && b) {
                b->setSignalLoss(*loss);
                b->writeTo(ports, k);
            }
        });
    }
    if (dravin && more) {
        // The file gives the Dravin's outputs in this order of blocks: the first element fills
        // block 2, the next block 0, the last block 1. Sorting the numbers would put each output's
        // values into another output's block.
        for (int k : {2, 0, 1}) {
            if (!moveOn())
                break;
            outputBlock(ports, k);
        }
    }
    q->setPorts_Out(ports);
}

// Takes the outputs of the four-port nodes and the buffers of the rail controller. A Dravin is
// kept out because dmxOutBehaviour reads its outputs, and a gateway's outputs are read as part of
// dmxInput, so neither gets anything here.
void Reader::dmxOutput()
{
    const QString p = d->getProduct_type();
    if ((family(p) == Family::Quennic || family(p) == Family::QuennicPsu) && qobject_cast<Quennic *>(d)
        && !qobject_cast<Dravin *>(d)) {
        auto *q = qobject_cast<Quennic *>(d);
        QByteArray ports = q->getPorts_Out();
        for (int k = 0; k < 4; ++k) {
            if (k > 0 && !moveOn())
                break;
            outputBlock(ports, k);
        }
        q->setPorts_Out(ports);
        return;
    }
    if (auto *c = productOf<Caldrix>(d, ProductTable::Family::Caldrix)) {
        const QList<PortConfig *> buffers = c->getBuffer();
        // Eight buffers at most, fewer when the device has fewer. Each element gives merge mode,
        // subnet and universe by position, and the universe list is not touched for a buffer.
        const int count = std::min(8, int(buffers.size()));
        for (int i = 0; i < count; ++i) {
            if (i > 0 && !moveOn())
                return;
            PortConfig *p = buffers[i];
            const QString element = record("Buffer_", i);
            number(0, toWord, element, "Mergemode", [&](quint16 x) { p->setMergemode(x); },
                   [&] { return p->getMergemode(); });
            number(1, oneSignedByte, element, "RX_Sub", [&](qint64 x) { p->setRX_Sub(int(x)); }, [&] { return p->getRX_Sub(); });
            number(2, twoBytes, element, "RX_Uni", [&](qint64 x) { p->setRX_Uni(int(x)); }, [&] { return p->getRX_Uni(); });
        }
    }
}

// A gateway's time-outs come as one run: the first two records set the input time-out, the
// following ones the output time-out. On the nodes the number goes into byte 7 of the input block,
// so it is limited to 0..255 and its text may not carry a unit.
void Reader::timeoutIn()
{
    if (auto *b = productOf<Brontel>(d, ProductTable::Family::Gateway)) {
        const QList<PortConfig *> ports = gatewayRecords(b);
        const auto done = qScopeGuard([this] { leavingPorts = false; });
        const int count = std::min(10, int(ports.size()));
        for (int i = 0; i < count; ++i) {
            if (i > 0 && !moveOn())
                return;
            PortConfig *p = ports[i];
            const QString element = record("PortConfig_", i);
            if (i < 2)
                number(0, TimeoutValue{twoBytes, true}, element, "In_Timeout", [&](qint64 x) { p->setIn_Timeout(int(x)); },
                       [&] { return p->getIn_Timeout(); });
            else
                number(0, TimeoutValue{twoBytes, true}, element, "Out_Timeout", [&](qint64 x) { p->setOut_Timeout(int(x)); },
                       [&] { return p->getOut_Timeout(); });
        }
        return;
    }
    if (!quennicFamily(d))
        return;
    auto *q = qobject_cast<Quennic *>(d);
    QByteArray ports = q->getPorts_In();
    // Reads, changes and writes back one block, as inputBlock does. A refused text rewrites the
    // block unchanged.
    auto one = [&](int k) {
        std::optional<PortBlock> b = PortBlock::read(ports, k);
        if (!b)
            return;
        number(0, TimeoutValue{oneByte}, portNode(), "Ports_In", [&](qint64 x) { b->setByte(7, quint8(x)); },
               [&] { return b->byte(7); });
        b->writeTo(ports, k);
    };
    // The Dravin has its input in block 3, the same block dmxInput fills, so its single element
    // goes there and no further element is read.
    if (qobject_cast<Dravin *>(d)) {
        one(3);
    } else {
        for (int k = 0; k < 4; ++k) {
            if (k > 0 && !moveOn())
                break;
            one(k);
        }
    }
    q->setPorts_In(ports);
}

// This run belongs to the rail controller's buffers. For another product the method returns
// without moving the reader, and the elements that follow are offered one by one to element()
// again.
void Reader::timeoutOut()
{
    auto *c = productOf<Caldrix>(d, ProductTable::Family::Caldrix);
    if (!c)
        return;
    const QList<PortConfig *> buffers = c->getBuffer();
    const int count = std::min(8, int(buffers.size()));
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !moveOn())
            return;
        PortConfig *p = buffers[i];
        number(0, TimeoutValue{twoBytes, true}, record("Buffer_", i), "Out_Timeout", [&](qint64 x) { p->setOut_Timeout(int(x)); },
               [&] { return p->getOut_Timeout(); });
    }
}

// Ten elements in a fixed order, told apart by their position i and not by name. The cast tests
// the class alone, so a Brontel of a product type outside the gateway family is read as well.
void Reader::slxMenu()
{
    auto *b = qobject_cast<Brontel *>(d);
    if (!b)
        return;
    // Every pass stands for one element, including the one whose value is not used. A case that is
    // dropped or moved shifts the meaning of the elements after it.
    for (int i = 0; i < 10; ++i) {
        if (i > 0 && !moveOn())
            return;
        const QString element = QStringLiteral("Brontel");
        // Codes, times and the buffer mask: one byte each at the device.
        const auto put = [&](const char *attribute, auto set, auto kept) {
            number(0, narrowed(Group::Gateway, QString::fromLatin1(attribute), oneByte), element, attribute, set, kept);
        };
        switch (i) {
        case 0:
            // The field holds 0 or 1, while the file may hold any 32-bit number: 5 and -1 are both
            // stored as 1.
            number(0, toInt, element, "SLXDimmode", [&](int n) { b->setSLXDimmode(n != 0 ? 1 : 0); },
                   [&] { return b->getSLXDimmode(); });
            break;
        case 1:
            // The file holds a code and the device object a text. A code within the range for
            // which the table has no text leaves the time-out unchanged; the same holds for the
            // save buffer and the page time-out below.
            put("SLXDim_Timeout", [&](qint64 n) { if (auto t = CodeTables::DisplayTimeoutCode.text(int(n))) b->setSLXDim_Timeout(*t); },
                [&] { return b->getSLXDim_Timeout(); });
            break;
        case 2: put("SLXDimTime_In", [&](qint64 n) { b->setSLXDimTime_In(int(n)); }, [&] { return b->getSLXDimTime_In(); }); break;
        case 3: put("SLXDimTime_Out", [&](qint64 n) { b->setSLXDimTime_Out(int(n)); }, [&] { return b->getSLXDimTime_Out(); }); break;
        case 4:
            number(0, toSignedByte, element, "SLXOutbuffer", [&](quint8 n) { b->setSLXOutbuffer(n); },
                   [&] { return b->getSLXOutbuffer(); });
            break;
        case 5:
            put("SLXSavebuffer", [&](qint64 n) { if (auto t = CodeTables::SaveBufferCode.text(int(n))) b->setSLXSavebuffer(*t); },
                [&] { return b->getSLXSavebuffer(); });
            break;
        case 6: with(0, [](QStringView) {}); break; // not read
        case 7:
            put("SLXPageTimeout", [&](qint64 n) { if (auto t = CodeTables::DisplayTimeoutCode.text(int(n))) b->setSLXPageTimeout(*t); },
                [&] { return b->getSLXPageTimeout(); });
            break;
        case 8: put("SLXTime_In", [&](qint64 n) { b->setSLXTime_In(int(n)); }, [&] { return b->getSLXTime_In(); }); break;
        case 9: put("SLXTime_Out", [&](qint64 n) { b->setSLXTime_Out(int(n)); }, [&] { return b->getSLXTime_Out(); }); break;
        }
    }
}

// The protocol comes in two neighbouring elements, first the one for sending, then the one for
// receiving. The first alone already sets the protocol; the second refines it when the two differ.
void Reader::nwProt()
{
    auto *n = qobject_cast<NetworkNode *>(d);
    // Must be read before moveOn(), which replaces the attributes of the current element.
    const std::optional<QString> sendText = at(0);
    if (!n || !sendText)
        return;
    const QString element = QStringLiteral("NetworkNode");
    // Outlives the first lambda because the second one compares the receive code with it. It stays
    // 0 when the send text is refused, and then sent keeps the second step from using it.
    int send = 0;
    const bool sent = numberOf(*sendText, oneByte, element, "Protocol", [&](qint64 code) {
        send = int(code);
        if (auto t = CodeTables::NetProtocolCode.text(send))
            n->setProtocol(*t);
    }, [&] { return n->getProtocol(); });
    // The receive element belongs to this method whether the send code was taken or not, so the
    // reader moves on to it before sent is looked at.
    if (!moveOn())
        return;
    const std::optional<QString> receiveText = at(0);
    if (!receiveText || !sent)
        return;
    numberOf(*receiveText, oneByte, element, "Protocol", [&](qint64 code) {
        const int receive = int(code);
        // Equal codes need no second text, as the send step has set it. A receive code unknown to
        // the table leaves the protocol as the first step left it.
        if (receive != send && CodeTables::NetProtocolCode.text(receive))
            n->setProtocol(CodeTables::protocolText(n->getProtocol(), send, receive));
    }, [&] { return n->getProtocol(); });
}

// Reads up to 24 channel elements, here by attribute name instead of position. One element carries
// the settings of a dimmer and of the relay with the same number, so its attributes are split
// between two records.
void Reader::dimmerRun()
{
    auto *q = qobject_cast<Dravin *>(d);
    if (!q)
        return;
    const QList<DimmerSetup *> dimmers = q->getDimmerSetup();
    const QList<RelaySetup *> relays = q->getRelaySetup();
    // The longer list sets the count. A device may have more relays than dimmers or the other way
    // round, so inside the loop either record may be missing for a given i.
    const int count = std::min(24, int(std::max(dimmers.size(), relays.size())));
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !moveOn())
            return;
        // Null where the list is shorter than i. The helpers channel and ofRelay test this; code
        // that goes round them, such as the bits and the fade-out time, has to test for itself.
        DimmerSetup *ds = i < dimmers.size() ? dimmers[i] : nullptr;
        RelaySetup *rs = i < relays.size() ? relays[i] : nullptr;
        const QString dimmer = record("DimmerSetup_", i);
        const QString relay = record("RelaySetup_", i);
        const QXmlStreamAttributes attrs = xml.attributes();
        for (int a = 0; a < attrs.size(); ++a) {
            const QStringView n = attrs[a].name();
            const QStringView v = attrs[a].value();
            // A number of the dimmer channel's or of its relay's.
            // Addresses take two bytes, codes one; levels are percent.
            const auto channel = [&](const char *attribute, auto read, auto set, auto kept) {
                // An attribute for a record the device does not have is dropped without a refusal,
                // as there is no kept value to name.
                if (ds)
                    numberOf(v, read, dimmer, attribute, set, kept);
            };
            const auto ofRelay = [&](const char *attribute, auto read, auto set, auto kept) {
                if (rs)
                    numberOf(v, read, relay, attribute, set, kept);
            };
            // Levels in whole percent, within what their spin boxes show.
            const auto percent = toInt.in(0, 100);
            const auto percentOf = [&](const char *attribute) {
                // The spin box limits come from the row of the same attribute, which must exist.
                // They are percent, like the text, so the range is tested before percentLevel
                // turns the number into a level.
                const ControlLimits::Row *row = ControlLimits::of(Group::DimmerChannel, QString::fromLatin1(attribute));
                return toInt.in(row->lowest, row->highest);
            };
            if (n == u"Out1")
                channel("DMX_Addr", twoBytes.in(0, ControlLimits::highestAddress(ControlLimits::Channel::Dimmer, i + 1)),
                        [&](qint64 x) { ds->setDMX_Addr(int(x)); }, [&] { return ds->getDMX_Addr(); });
            else if (n == u"Out2")
                ofRelay("DMX_Addr", twoBytes.in(0, ControlLimits::highestAddress(ControlLimits::Channel::Relay, i + 1)),
                        [&](qint64 x) { rs->setDMX_Addr(int(x)); }, [&] { return rs->getDMX_Addr(); });
            else if (n == u"Mode") {
                // Any number other than 0 switches the channel to 1. The element attribute is
                // called "Mode", but a refusal names it "Mode_Dim", as the current layout does.
                if (ds)
                    numberOf(v, toSignedFlag, dimmer, "Mode_Dim", [&](quint8 x) { ds->setMode_Dim(x); },
                             [&] { return ds->getMode_Dim(); });
            }
            else if (n == u"Curve")
                channel("Dim_Curve", oneByte, [&](qint64 x) { if (auto t = CodeTables::DimCurveCode.text(int(x))) ds->setDim_Curve(*t); },
                        [&] { return ds->getDim_Curve(); });
            else if (n == u"Swlvl1")
                channel("Switch_Lvl", percent, [&](int x) { ds->setSwitch_Lvl(percentLevel(x)); },
                        [&] { return ds->getSwitch_Lvl(); });
            else if (n == u"Swlvl2")
                ofRelay("Switch_Lvl", percent, [&](int x) { rs->setSwitch_Lvl(percentLevel(x)); },
                        [&] { return rs->getSwitch_Lvl(); });
            else if (n == u"Minlvl")
                channel("Min_Lvl", percentOf("Min_Lvl"), [&](int x) { ds->setMin_Lvl(percentLevel(x)); }, [&] { return ds->getMin_Lvl(); });
            else if (n == u"Maxlvl")
                channel("Max_Lvl", percentOf("Max_Lvl"), [&](int x) { ds->setMax_Lvl(percentLevel(x)); }, [&] { return ds->getMax_Lvl(); });
            else if (n == u"Tin") {
                // Needed in spite of the test in channel, since the fade-out below sets the dimmer
                // record directly.
                if (!ds)
                    continue;
                channel("Fade_In", oneByte, [&](qint64 x) { if (auto t = CodeTables::FadeTimeCode.text(int(x))) ds->setFade_In(*t); },
                        [&] { return ds->getFade_In(); });
                // The fade-out time is the attribute after "Tin", whatever its name.
                if (a + 1 < attrs.size())
                    numberOf(attrs[a + 1].value(), oneByte, dimmer, "Fade_Out",
                             [&](qint64 x) { if (auto t = CodeTables::FadeTimeCode.text(int(x))) ds->setFade_Out(*t); },
                             [&] { return ds->getFade_Out(); });
            }
            else if (n == u"Backlvl")
                channel("Backup_Lvl", percent, [&](int x) { ds->setBackup_Lvl(percentLevel(x)); },
                        [&] { return ds->getBackup_Lvl(); });
            else if (n == u"Manlvl")
                channel("Manual_Lvl", percent, [&](int x) { ds->setManual_Lvl(percentLevel(x)); },
                        [&] { return ds->getManual_Lvl(); });
            else if (n == u"Bits" || n == u"BitsWM") {
                if (!ds && !rs)
                    continue;
                // One byte carries flags of both records. The number 37 is 0x25, so bits 0x01,
                // 0x04 and 0x20 are set: baseload and priority of the dimmer go on, bypass and the
                // 16-bit flag go off, and the relay's backup level becomes 1. Bit 0x08 is not
                // looked at.
                const auto setBits = [&](int bits) {
                    if (ds) {
                        ds->setBaseload((bits & 0x01) ? 1 : 0);
                        ds->setBypass((bits & 0x02) ? 1 : 0);
                        ds->setPriority((bits & 0x04) ? 1 : 0);
                        ds->setFlag16Bit((bits & 0x10) ? 1 : 0);
                    }
                    if (rs)
                        rs->setBackup_Lvl((bits & 0x20) ? 1 : 0);
                };
                // The bits as the file holds them, of what the channel has.
                const auto bitsKept = [&] {
                    // The reverse of setBits with the same masks; the two must be changed
                    // together, or a refusal would name a number the device does not hold.
                    int bits = 0;
                    if (ds)
                        bits |= (ds->getBaseload() ? 0x01 : 0) | (ds->getBypass() ? 0x02 : 0)
                            | (ds->getPriority() ? 0x04 : 0) | (ds->getFlag16Bit() ? 0x10 : 0);
                    if (rs)
                        bits |= rs->getBackup_Lvl() ? 0x20 : 0;
                    return bits;
                };
                // The refusal names the dimmer record when there is one and the relay record
                // otherwise. The text is read once for both, so the two records take their bits
                // together or not at all.
                numberOf(v, oneByte, ds ? dimmer : relay, "Bits", setBits, bitsKept);
            }
        }
    }
}

// Up to three elements, read by position: address, switch level, backup level, manual level. The
// last two are flags, so any number other than 0 is stored as 1.
void Reader::optRelayRun()
{
    auto *q = qobject_cast<Dravin *>(d);
    if (!q)
        return;
    const QList<RelaySetup *> relays = q->getOptRelaySetup();
    const int count = std::min(3, int(relays.size()));
    for (int i = 0; i < count; ++i) {
        // Returning at once loses nothing here, since every value goes straight into its record
        // and no table has to be stored at the end.
        if (i > 0 && !moveOn())
            return;
        RelaySetup *r = relays[i];
        const QString element = record("OptRelaySetup_", i);
        // An optional relay's address goes as far as the channel page
        // reaches, its level takes two bytes.
        number(0, toInt.in(0, int(ControlLimits::highestAddress(ControlLimits::Channel::OptionRelay, i + 1))), element,
               "DMX_Addr", [&](int x) { r->setDMX_Addr(x); }, [&] { return r->getDMX_Addr(); });
        number(1, twoBytes, element, "Switch_Lvl", [&](qint64 x) { r->setSwitch_Lvl(int(x)); }, [&] { return r->getSwitch_Lvl(); });
        number(2, toSignedFlag, element, "Backup_Lvl", [&](quint8 x) { r->setBackup_Lvl(x); },
               [&] { return r->getBackup_Lvl(); });
        number(3, toSignedFlag, element, "Manual_Lvl", [&](quint8 x) { r->setManual_Lvl(x); },
               [&] { return r->getManual_Lvl(); });
    }
}

// Fills one port record from the element the reader stands on, going by attribute name. Several
// settings have two spellings, and both lead to the same field. Attributes with names not listed
// here are passed over.
void Reader::rmPort(PortConfig *p, const QString &element)
{
    const QXmlStreamAttributes attrs = xml.attributes();
    // The long records keep the newer merge word; the short ones the older.
    const bool newerMerge = SettingsLayout::portRecords(*d) == SettingsLayout::PortRecords::Long;
    // Timing: value, blank, unit from the attribute four places on; no
    // timing where the unit is no number.
    auto timing = [&](int a, const char *attribute, const QString &kept) -> std::optional<QString> {
        if (a + 4 >= attrs.size())
            return std::nullopt;
        // Stays empty when the unit is refused, and the caller then leaves the record's timing
        // alone. The refusal carries the kept text the caller passed in.
        std::optional<QString> out;
        numberOf(attrs[a + 4].value(), toInt, element, attribute, [&](int unit) {
            const QString u = unit == 1 ? QStringLiteral("ms") : unit == 2 ? QStringLiteral("s") : QStringLiteral("\u00b5s");
            out = attrs[a].value().toString() + QLatin1Char(' ') + u;
        }, [&] { return kept; });
        return out;
    };
    for (int a = 0; a < attrs.size(); ++a) {
        const QStringView n = attrs[a].name();
        const QStringView v = attrs[a].value();
        const auto put = [&](auto read, const char *attribute, auto set, auto kept) {
            numberOf(v, read, element, attribute, set, kept);
        };
        // The file's configuration number is recoded: 1 becomes 3, 5 becomes 1 and any other
        // number becomes 0.
        if (n == u"DMXConfig" || n == u"Config")
            put(toInt, "Port_Conf", [&](int c) { p->setPort_Conf(c == 1 ? 3 : c == 5 ? 1 : 0); },
                [&] { return p->getPort_Conf(); });
        else if (n == u"DMXInTimeout")
            put(oneSignedByte, "In_Timeout", [&](qint64 x) { p->setIn_Timeout(int(x)); }, [&] { return p->getIn_Timeout(); });
        else if (n == u"DMXOutSubnet" || n == u"RX_Subnet")
            put(twoBytes, "RX_Sub", [&](qint64 x) { p->setRX_Sub(int(x)); }, [&] { return p->getRX_Sub(); });
        else if (n == u"DMXOutUniverse" || n == u"RX_Ethline") {
            // Works as on the gateway: a universe other than 0 also clears the list and becomes
            // its first entry. A list attribute later in the same element then starts from that
            // state.
            put(toWord, "RX_Uni", [&](quint16 x) {
                p->setRX_Uni(int(x));
                if (x != 0)
                    setSingleUniverse(p, x);
            }, [&] { return p->getRX_Uni(); });
        } else if (n == u"DMXOutUniverse_0") {
            // A run inside one element: the universes stand in consecutive attributes from this
            // one on. A device without a list gets 32 zero bytes first, so there is something to
            // write into.
            QByteArray u = p->getUniverses();
            if (u.isEmpty())
                u = QByteArray(32, '\0');
            // Three limits hold at once: at most 15 entries, no attribute past the last one, and
            // both bytes of the entry inside the list. For a list of 20 bytes the loop stops after
            // j = 9, because entry 10 would need bytes 20 and 21.
            for (int j = 0; j < 15 && a + j < attrs.size() && 2 * j + 1 < u.size(); ++j) {
                // A universe that is no number leaves the list's entry.
                const auto entry = [&u, j] { return quint8(u[2 * j]) * 256 + quint8(u[2 * j + 1]); };
                // Each entry is written as high byte and low byte, so 300 becomes 1 and 44. The
                // attributes are taken by place; their names are not compared.
                numberOf(attrs[a + j].value(), toWord, element, "Universes", [&](quint16 uni) {
                    u[2 * j] = char((uni >> 8) & 0xFF);
                    u[2 * j + 1] = char(uni & 0xFF);
                }, entry);
            }
            // Stored after the loop, so the record changes once, with refused entries still
            // holding their old universe.
            p->setUniverses(u);
        } else if (n == u"DMXOutMergemodeRM" || n == u"Mergemode") {
            if (newerMerge) {
                put(toUInt, "Mergev2", [&](uint m) {
                    // 8191 is 0x1FFF, the largest number in the low 13 bits. A "Mergemode" above
                    // it has its bits 13 to 15 cleared and bit 16 set: 8197 is 0x2005 and becomes
                    // 0x10005. Numbers up to 8191, and those from "DMXOutMergemodeRM", are stored
                    // as they are.
                    if (m > 8191 && n == u"Mergemode")
                        m = (m & ~0xE000u) | 0x10000u;
                    // The field is signed, but the file's number is unsigned; the cast keeps the
                    // bits, and the kept value is turned back the same way for a refusal.
                    p->setMergev2(qint32(m));
                }, [&] { return quint32(p->getMergev2()); });
            } else {
                put(toWord, "Mergemode", [&](quint16 m) { p->setMergemode(m); }, [&] { return p->getMergemode(); });
            }
        } else if (n.contains(u"TX_Subnet"))
            put(twoBytes, "TX_Sub", [&](qint64 x) { p->setTX_Sub(int(x)); }, [&] { return p->getTX_Sub(); });
        else if (n.contains(u"TX_Ethline") || n == u"NetTXUniverse")
            put(twoBytes, "TX_Uni", [&](qint64 x) { p->setTX_Uni(int(x)); }, [&] { return p->getTX_Uni(); });
        else if (n.contains(u"TX_Priority") || n == u"NetTXPriority")
            put(toWord, "Priority", [&](quint16 x) { p->setPriority(x); }, [&] { return p->getPriority(); });
        else if (n.contains(u"Startcode"))
            put(toSignedByte, "DMX_startcode", [&](quint8 x) { p->setDMX_startcode(x); }, [&] { return p->getDMX_startcode(); });
        else if (n.contains(u"Prot_len"))
            put(twoBytes, "Prot_len", [&](qint64 x) { p->setProt_len(int(x)); }, [&] { return p->getProt_len(); });
        else if (n == u"DMXOutBreak_lengthRM" || n == u"Break_length") {
            // The current text is passed along because timing() does not know which of the four
            // fields it works for and needs it in case of a refusal.
            if (auto t = timing(a, "Break", p->getBreak())) p->setBreak(*t);
        } else if (n == u"DMXOutMAB_lengthRM" || n == u"MAB_length") {
            if (auto t = timing(a, "MAB", p->getMAB())) p->setMAB(*t);
        } else if (n == u"DMXOutMBB_lengthRM" || n == u"MBB_length") {
            if (auto t = timing(a, "MBB", p->getMBB())) p->setMBB(*t);
        } else if (n == u"DMXOutMBSL_lengthRM" || n == u"MBSL_length") {
            if (auto t = timing(a, "Prot_stretch", p->getProt_stretch())) p->setProt_stretch(*t);
        } else if (n == u"RDMOut_Enable" || n == u"RDMIn_Enable" || n == u"RDM_Enable")
            put(toSignedFlag, "rdm", [&](quint8 x) { p->setrdm(x); }, [&] { return p->getrdm(); });
        else if (n == u"RDM_Discovery_Enable")
            put(toSignedFlag, "rdm_disc", [&](quint8 x) { p->setrdm_disc(x); }, [&] { return p->getrdm_disc(); });
        else if (n == u"DMXOutTimeout" || n == u"DMXTimeout")
            put(oneSignedByte, "Out_Timeout", [&](qint64 x) { p->setOut_Timeout(int(x)); }, [&] { return p->getOut_Timeout(); });
        else if (n == u"NetTXMode" || n == u"DMXInMode")
            put(toSignedByte, "TX_Mode", [&](quint8 x) { p->setTX_Mode(x); }, [&] { return p->getTX_Mode(); });
    }
}

// Here the number of records is the device's own, without a fixed upper limit. The caller stands
// on the first element; the loop moves on before each later record.
void Reader::rmPortRun()
{
    auto *rm = productOf<QuennicRM>(d, ProductTable::Family::RailMount);
    if (!rm)
        return;
    const QList<PortConfig *> ports = rm->getPortConfig();
    for (int i = 0; i < ports.size(); ++i) {
        if (i > 0) {
            // From record 12 on the elements follow one another directly.
            if (!(i > 12 ? singleStep() : moveOn()))
                return;
        }
        rmPort(ports[i], record("PortConfig_", i));
    }
}

// Up to ten sets, each with a name, a channel count and its bytes as Base64. The class alone is
// tested, not the product family.
void Reader::paramSetRun()
{
    auto *c = qobject_cast<Caldrix *>(d);
    if (!c)
        return;
    const QList<ParameterSet *> sets = c->getParameterSet();
    const int count = std::min(10, int(sets.size()));
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !moveOn())
            return;
        ParameterSet *set = sets[i];
        with(0, [&](QStringView v) { set->setName(v.toString()); });
        number(1, oneSignedByte, record("ParameterSet_", i), "DMXCount", [&](qint64 x) { set->setDMXCount(int(x)); },
               [&] { return set->getDMXCount(); });
        // Taken as text, since the Base64 reader skips characters outside its alphabet and so has
        // no refusal to give. A missing third attribute leaves the old bytes.
        with(2, [&](QStringView v) { sets[i]->setParameterBytes(FileValues::fromBase64(v)); });
    }
}

// One element for each patched device the object holds, read by position. Its length follows the
// device, so a file with more entries leaves the rest to the main loop.
void Reader::lightConfigRun()
{
    auto *c = qobject_cast<Caldrix *>(d);
    if (!c)
        return;
    const QList<PatchDevice *> patch = c->getPatchDevice();
    for (int i = 0; i < patch.size(); ++i) {
        if (i > 0 && !moveOn())
            return;
        PatchDevice *p = patch[i];
        const QString element = record("PatchDevice_", i);
        // Getter and setter come as member pointers, which lets one line describe one field. The
        // setters take an int, so the number is converted after its range was tested; the ranges
        // used here fit an int.
        const auto put = [&](int pos, auto read, const char *attribute, void (PatchDevice::*set)(const int &),
                             int (PatchDevice::*get)() const) {
            number(pos, read, element, attribute, [&](qint64 x) { (p->*set)(int(x)); }, [&] { return (p->*get)(); });
        };
        // Held to what the patched device's controls set.
        const auto limited = [&](int pos, const auto &read, const char *attribute, void (PatchDevice::*set)(const int &),
                                 int (PatchDevice::*get)() const) {
            // Narrows the byte range to the limits found under the attribute's name in the patch
            // group. The name must therefore be the current layout's, and it is the one a refusal
            // shows.
            put(pos, narrowed(Group::Patch, QString::fromLatin1(attribute), read), attribute, set, get);
        };
        limited(0, oneSignedByte, "Param_Set", &PatchDevice::setParam_Set, &PatchDevice::getParam_Set);
        limited(1, oneSignedByte, "YokeBuffer", &PatchDevice::setYokeBuffer, &PatchDevice::getYokeBuffer);
        limited(2, twoBytes, "YokeStartAddress", &PatchDevice::setYokeStartAddress, &PatchDevice::getYokeStartAddress);
        limited(3, oneSignedByte, "ExtraCh_Buffer", &PatchDevice::setExtraCh_Buffer, &PatchDevice::getExtraCh_Buffer);
        limited(4, twoBytes, "ExtraChannelStart", &PatchDevice::setExtraChannelStart, &PatchDevice::getExtraChannelStart);
        limited(5, oneSignedByte, "ExtraChannelCount", &PatchDevice::setExtraChannelCount, &PatchDevice::getExtraChannelCount);
        // Uses put and not limited: the telescope number may take the full two bytes.
        put(6, twoBytes, "TelescopeNumber", &PatchDevice::setTelescopeNumber, &PatchDevice::getTelescopeNumber);
        // Stored in German, as the reply decoder stores it; the code is a
        // signed byte.
        number(7, oneSignedByte, element, "TelescopeDiag", [&](qint64 x) {
            if (auto t = CodeTables::telescopeDiagText(qint8(quint8(x))))
                p->setTelescopeDiag(*t);
        }, [&] { return p->getTelescopeDiag(); });
        limited(8, oneSignedByte, "IO_Type", &PatchDevice::setIO_Type, &PatchDevice::getIO_Type);
    }
}

// Sorts one element: replies and bind data are swallowed, then single settings are tried, then the
// first elements of runs. True means that the element is dealt with, even if the device took
// nothing from it. False passes it to the current layout, so a name of this layout must not fall
// through to the end.
bool Reader::element(QStringView name)
{
    if (name.contains(u"ArtReply") || name.contains(u"QUVReply") || name.contains(u"Plexivance"))
        return true;
    // Recognised so that the current layout does not see them; their values are not applied.
    if (name == u"BindIndex" || name == u"BindIP" || name == u"FirmwareVersion")
        return true;
    // Comes before the runs. single() changes the part on its way even when it finds nothing,
    // which is why each run below sets its own part again.
    if (single(name))
        return true;
    // The rail controller's outputs are its buffers.
    const Kind outputs = qobject_cast<Caldrix *>(d) ? Kind::Buffer : Kind::Port;
    // The input, behaviour and output runs are matched by a piece of the name, the others by the
    // full name of their first element. The later elements of a run are consumed by its method and
    // do not normally come back here.
    if (name.contains(u"DMX_Input")) { reads(Kind::Port); dmxInput(); return true; }
    if (name.contains(u"DMX_OutBehaviour")) { reads(Kind::Port); dmxOutBehaviour(); return true; }
    if (name.contains(u"DMX_Output")) { reads(outputs); dmxOutput(); return true; }
    if (name == u"Timeout_In1") { reads(Kind::Port); timeoutIn(); return true; }
    if (name == u"Timeout_Out1") { reads(Kind::Buffer); timeoutOut(); return true; }
    if (name == u"Slx_Menucfg_Dimmode") { reads(Kind::Product); slxMenu(); return true; }
    if (name == u"NWProt") { reads(Kind::Network); nwProt(); return true; }
    if (name == u"DimmerSetup_1") { reads(Kind::DimmerChannel); dimmerRun(); return true; }
    if (name == u"OptionRelaySetup_1") { reads(Kind::OptionRelay); optRelayRun(); return true; }
    if (name == u"RMPort_1" || name == u"RMPort_17_1") { reads(Kind::Port); rmPortRun(); return true; }
    if (name == u"SlavePrmSet_1") { reads(Kind::ParameterSet); paramSetRun(); return true; }
    if (name == u"LightConfig_1") { reads(Kind::PatchDevice); lightConfigRun(); return true; }
    return false;
}

// Elements that carry one setting. A row whose class the device lacks is
// recognised and ignored.
bool Reader::single(QStringView name)
{
    // The pointers say what this device can take, and a row tests the ones it needs. q, rm, br,
    // so, os and cx ask for the product family as well as the class; n, r, psu, dr, brc and cxc
    // ask for the class alone. Choosing brc in place of br therefore widens a row to further
    // product types.
    auto *n = qobject_cast<NetworkNode *>(d);
    auto *r = qobject_cast<RDMDevice *>(d);
    auto *q = quennicFamily(d) ? qobject_cast<Quennic *>(d) : nullptr;
    auto *psu = qobject_cast<QuennicPSU *>(d);
    auto *dr = qobject_cast<Dravin *>(d);
    auto *rm = productOf<QuennicRM>(d, ProductTable::Family::RailMount);
    auto *br = productOf<Brontel>(d, ProductTable::Family::Gateway);
    auto *brc = qobject_cast<Brontel *>(d);
    auto *so = productOf<Solvane>(d, ProductTable::Family::Solvane);
    auto *os = productOf<Ostavi>(d, ProductTable::Family::Ostavi);
    auto *cx = productOf<Caldrix>(d, ProductTable::Family::Caldrix);
    auto *cxc = qobject_cast<Caldrix *>(d);

    // Device.
    reads(Kind::Device);
    const QString device = QStringLiteral("Device");
    if (name == u"ESTAcode") {
        // The numbers of the device block stand at position 1 of their element, while the numbers
        // further down and the texts stand at position 0.
        number(1, toUInt, device, "ESTA", [&](uint x) { d->setESTA(int(x)); }, [&] { return d->getESTA(); });
        return true;
    }
    if (name == u"IP") {
        if (!replaceIP)
            return false;
        // The file's address becomes New_IP and leaves the device's current address as it is. An
        // address equal to the current one sets nothing, and one that cannot be a device's own is
        // logged and dropped.
        with(0, [&](QStringView v) {
            if (v == d->getIP())
                return;
            if (FileValues::isUnicastIPv4(v.toString()))
                d->setNew_IP(v.toString());
            else
                qInfo("Older device file: address \"%s\" is no unicast IPv4 address, not taken", qPrintable(v.toString()));
        });
        return true;
    }
    // Another device's file: the device keeps its names and location.
    const bool keepIdentity = result.otherDevice.has_value();
    // True without reading the value, so that the current layout does not apply the name or
    // location in its place.
    if (keepIdentity && (name == u"Longname" || name == u"Shortname" || name == u"Standort"))
        return true;
    if (name == u"Longname") { with(0, [&](QStringView v) { d->setLongname(v.toString()); }); return true; }
    if (name == u"MAC") {
        // The MAC is filled in just where the device has none yet. A known one is not overwritten
        // here; the element goes on to the current layout.
        if (d->getMAC() != QLatin1String("mac unknown"))
            return false;
        with(0, [&](QStringView v) { d->setMAC(v.toString()); });
        return true;
    }
    if (name == u"NodeReport") { with(0, [&](QStringView v) { d->setReport(v.toString()); }); return true; }
    if (name == u"NumPorts") {
        number(1, toUInt, device, "Port_cnt", [&](uint x) { d->setPort_cnt(int(x)); }, [&] { return d->getPort_cnt(); });
        return true;
    }
    // simplified() trims the ends and turns inner runs of white space into single blanks.
    // importText does the same with the name it collects in its probe.
    if (name == u"Shortname") { with(0, [&](QStringView v) { d->setShortname(v.toString().simplified()); }); return true; }
    if (name == u"Standort") {
        // The different spellings of "no location" are brought to the one text noLocation() gives.
        with(0, [&](QStringView v) { d->setLocation(ArtNet::isNoLocation(v.toString()) ? ArtNet::noLocation() : v.toString()); });
        return true;
    }
    if (name == u"Status1_Indicatorstate") {
        number(1, toByte, device, "Screen_stat", [&](quint8 x) { d->setScreen_stat(x); },
               [&] { return d->getScreen_stat(); });
        return true;
    }
    if (name == u"Status1_Bootmode") {
        number(1, toByte, device, "Bootmode", [&](quint8 x) { d->setBootmode(x); }, [&] { return d->getBootmode(); });
        return true;
    }
    if (name == u"Status1_RDM") {
        number(1, toSignedFlag, device, "RDM", [&](quint8 x) { d->setRDM(x); }, [&] { return d->getRDM(); });
        return true;
    }
    if (name == u"Status1_UBEA") {
        number(1, toSignedFlag, device, "UBEA", [&](quint8 x) { d->setUBEA(x); }, [&] { return d->getUBEA(); });
        return true;
    }
    if (name == u"Status2_BrowserConfig") {
        number(1, toSignedFlag, device, "Webconf", [&](quint8 x) { d->setWebconf(x); }, [&] { return d->getWebconf(); });
        return true;
    }
    if (name == u"Status2_DHCP_configured") {
        // The value is not read: once addresses may be replaced, the presence of the row is enough
        // to set the configuration to manual. took() must then be called by hand, as neither
        // with() nor number() is involved.
        if (!replaceIP)
            return false;
        d->setIPconfig(QStringLiteral("manual"));
        took();
        return true;
    }
    if (name == u"Status2_DHCP_capable") {
        number(1, toSignedFlag, device, "DHCP", [&](quint8 x) { d->setDHCP(x); }, [&] { return d->getDHCP(); });
        return true;
    }
    if (name == u"Status2_ArtNet3_supported") {
        number(1, toSignedFlag, device, "Artnet3", [&](quint8 x) { d->setArtnet3(x); }, [&] { return d->getArtnet3(); });
        return true;
    }

    // NetworkNode. Replace-IP rows without the flag go to the current layout.
    reads(Kind::Network);
    // These five rows are tested together before their own branches, so the branches below can
    // rely on replaceIP being true.
    const bool ipRow = name == u"GW" || name == u"Net_IPMode" || name == u"Subn" || name == u"Syslog_IP"
        || name == u"Syslog_Port";
    if (ipRow && !replaceIP)
        return false;
    struct NodeRow
    {
        const char16_t *name;
        void (*apply)(NetworkNode *, QStringView);
    };
    // Rows whose text is stored without a number rule. The lambdas capture nothing, so they fit
    // plain function pointers, and the table is built once. The time-out gets its unit here: "10"
    // is stored as "10s".
    static const NodeRow nodeRows[] = {
        {u"Domain", [](NetworkNode *n, QStringView v) { n->setDomain(v.toString()); }},
        {u"GW", [](NetworkNode *n, QStringView v) { n->setGateway(v.toString()); }},
        {u"Net_Timeout", [](NetworkNode *n, QStringView v) { n->setTimeout(v.toString() + QLatin1Char('s')); }},

        {u"Subn", [](NetworkNode *n, QStringView v) { n->setSubnet(v.toString()); }},
        {u"Syslog_IP", [](NetworkNode *n, QStringView v) { n->setSyslog_IP(v.toString()); }},
    };
    if (name == u"Pin") {
        // This layout's mark of no PIN is "off"; any other text is taken
        // only as a PIN the device takes (a broken one would switch its
        // protection off or become its PIN).
        const std::optional<QString> v = at(0);
        if (!n || !v)
            return true;
        // The mark "0" is turned into the device's own word for no PIN before takesPin() sees it.
        // Other texts reach the test unchanged.
        const QString pin = *v == QLatin1String(PinOffMark) ? QString::fromLatin1(NetworkNode::PinOff) : *v;
        if (n->takesPin(pin)) {
            n->setPIN(pin);
            took();
        } else {
            // The two empty texts keep both the file's PIN and the device's out of the result.
            refuse(QStringLiteral("NetworkNode"), "PIN", ElementRules::Refusal::Why::NoPin, QString(), QString());
        }
        return true;
    }
    // A row that matches returns true even when the device is no network node, so its element is
    // not tried further down or in the current layout.
    for (const NodeRow &row : nodeRows) {
        if (name == QStringView(row.name)) {
            if (n)
                with(0, [&](QStringView v) { row.apply(n, v); });
            return true;
        }
    }
    // The node's numbers, each named as the current layout's attribute of
    // its field.
    using N = NetworkNode;
    const QString node = QStringLiteral("NetworkNode");
    // Returns true in both cases, so a row can be written as one return statement, and a device
    // that is no network node ignores the element. set and kept get the node as an argument and
    // need no capture.
    const auto nodeNumber = [&](const char *attribute, auto read, auto set, auto kept) {
        if (n)
            number(0, read, node, attribute, [&](auto x) { set(*n, x); }, [&] { return kept(*n); });
        return true;
    };
    // An index with three values, 0, 1 and 2; a larger number is refused and not cut down.
    if (name == u"ArtNet_2nd_IP")
        return nodeNumber("Artnet2ip_index", toInt.in(0, 2), [](N &x, int v) { x.setArtnet2ip_index(v); },
                          [](const N &x) { return x.getArtnet2ip_index(); });
    if (name == u"ArtNet_as_BC")
        return nodeNumber("Artnet_broad", toSignedFlag, [](N &x, quint8 v) { x.setArtnet_broad(v); },
                          [](const N &x) { return x.getArtnet_broad(); });
    if (name == u"ArtNet4")
        return nodeNumber("Artnet4", toSignedFlag, [](N &x, quint8 v) { x.setArtnet4(v); },
                          [](const N &x) { return x.getArtnet4(); });
    if (name == u"ArtnetRemote_Control")
        return nodeNumber("Artnet_remote", toSignedFlag, [](N &x, quint8 v) { x.setArtnet_remote(v); },
                          [](const N &x) { return x.getArtnet_remote(); });
    if (name == u"ArtNetwork")
        return nodeNumber("Artnet3_net", oneSignedByte, [](N &x, qint64 v) { x.setArtnet3_net(int(v)); },
                          [](const N &x) { return x.getArtnet3_net(); });
    if (name == u"Debug_Mode")
        return nodeNumber("Debug", toSignedFlag, [](N &x, quint8 v) { x.setDebug(v); },
                          [](const N &x) { return x.getDebug(); });
    // One byte holds three settings. The number 6 is 0x06: bit 0x01 is clear, so automatic speed
    // is off, bit 0x02 sets duplex, and bit 0x04 gives 100 where a clear bit gives 10. The second
    // lambda packs the node's settings into the same bits, so that a refusal can name them in the
    // file's form.
    if (name == u"Ethmedia")
        return nodeNumber("Ethspeed", oneByte, [](N &x, qint64 m) {
            x.setEthspeed_auto((m & 0x01) ? 1 : 0);
            x.setEthduplex((m & 0x02) ? 1 : 0);
            x.setEthspeed((m & 0x04) ? 100 : 10);
        }, [](const N &x) {
            return (x.getEthspeed_auto() ? 0x01 : 0) | (x.getEthduplex() ? 0x02 : 0) | (x.getEthspeed() == 100 ? 0x04 : 0);
        });
    // The list test comes before the decoder, so the decoder sees codes the box has an item for
    // and its default does not replace an unknown one.
    if (name == u"Menutmo_Time")
        return nodeNumber("Menutimeout", listCode(Group::Network, "Menutimeout"), [](N &x, qint64 v) { x.setMenutimeout(CodeTables::decodeMenutimeout(int(v))); },
                          [](const N &x) { return x.getMenutimeout(); });
    if (name == u"Net_txProtlen")
        return nodeNumber("Net_len", twoBytes, [](N &x, qint64 v) { x.setNet_len(int(v)); },
                          [](const N &x) { return x.getNet_len(); });
    if (name == u"Net_TXRate")
        return nodeNumber("Net_rate", oneByte, [](N &x, qint64 v) { x.setNet_rate(CodeTables::decodeNet_rate(int(v))); },
                          [](const N &x) { return x.getNet_rate(); });
    if (name == u"Scr_Events")
        return nodeNumber("Screenevents", toSignedFlag, [](N &x, quint8 v) { x.setScreenevents(v); },
                          [](const N &x) { return x.getScreenevents(); });
    if (name == u"Scrsave_Time")
        return nodeNumber("Screentimeout", listCode(Group::Network, "Screentimeout"),
                          [](N &x, qint64 v) { x.setScreentimeout(CodeTables::decodeScreentimeout(int(v))); },
                          [](const N &x) { return x.getScreentimeout(); });
    if (name == u"SendACNDraft")
        return nodeNumber("ACNdraft", toSignedFlag, [](N &x, quint8 v) { x.setACNdraft(v); },
                          [](const N &x) { return x.getACNdraft(); });
    if (name == u"DNS_SD_on" || name == u"valDNS_SD_on")
        return nodeNumber("DNS_discovery", toSignedFlag, [](N &x, quint8 v) { x.setDNS_discovery(v); },
                          [](const N &x) { return x.getDNS_discovery(); });
    if (name == u"Telnet_on")
        return nodeNumber("Telnet", toSignedFlag, [](N &x, quint8 v) { x.setTelnet(v); },
                          [](const N &x) { return x.getTelnet(); });
    if (name == u"Syslog_Port")
        return nodeNumber("Syslog_port", narrowed(Group::Network, u"Syslog_port", twoBytes), [](N &x, qint64 v) { x.setSyslog_port(int(v)); },
                          [](const N &x) { return x.getSyslog_port(); });
    if (name == u"Log_Priority")
        return nodeNumber("Log_prio", listCode(Group::Network, "Log_prio"), [](N &x, qint64 v) { if (auto t = CodeTables::SyslogLevelCode.text(int(v))) x.setLog_prio(*t); },
                          [](const N &x) { return x.getLog_prio(); });
    if (name == u"LogTargets")
        // The file counts the targets from bit 0; the field holds them from bit 4.
        return nodeNumber("Log_target", ControlLimits::bitsOf(*ControlLimits::of(Group::Network, u"Log_target"), 4),
                          [](N &x, quint16 v) { x.setLog_target(v); },
                          [](const N &x) { return x.getLog_target(); });
    if (name == u"LogSources")
        return nodeNumber("Log_src", toUInt, [](N &x, uint v) { x.setLog_src(qint32(v)); },
                          [](const N &x) { return x.getLog_src(); });
    // The element says that the checksum is off and the field that it is on, hence notFlag: "1" in
    // the file stores 0. The send row below works the same way.
    if (name == u"UDP_Receive_Checksum_Off")
        return nodeNumber("RX_checksum", notFlag, [](N &x, quint8 v) { x.setRX_checksum(v); },
                          [](const N &x) { return x.getRX_checksum(); });
    if (name == u"UDP_Send_Checksum_Off")
        return nodeNumber("TX_checksum", notFlag, [](N &x, quint8 v) { x.setTX_checksum(v); },
                          [](const N &x) { return x.getTX_checksum(); });
    if (name == u"Net_IPMode") {
        // As with the DHCP row, the presence of the element is enough and its value is not read.
        // Without replaceIP this row was already passed on above.
        if (n) {
            n->setIPmode(QStringLiteral("Manual"));
            took();
        }
        return true;
    }
    // RDMDevice.
    reads(Kind::Rdm);
    const QString rdm = QStringLiteral("RDMDevice");
    if (name == u"RDM_Discovery_Time") {
        if (r)
            number(0, narrowed(Group::Rdm, u"Discovery_interv", twoBytes), rdm, "Discovery_interv", [&](qint64 x) { r->setDiscovery_interv(int(x)); },
                   [&] { return r->getDiscovery_interv(); });
        return true;
    }
    if (name == u"RDM_Options") {
        if (r)
            number(0, toSignedByte, rdm, "RDMoption", [&](quint8 x) { r->setRDMoption(x); }, [&] { return r->getRDMoption(); });
        return true;
    }
    // The class is not enough here: the device must also be one of the four product groups,
    // otherwise the row is ignored.
    if (name == u"RDM_over_Eth") {
        if (r && (q || rm || os || so))
            number(0, toSignedByte, rdm, "RDMoE", [&](quint8 x) { r->setRDMoE(x); }, [&] { return r->getRDMoE(); });
        return true;
    }
    // Products.
    reads(Kind::Product);
    // A product setting several classes share: named by the product
    // element of the first class the device has (words alike for each), the
    // value kept by that object.
    const QString product = DeviceFileWriter::productElements(d).value(0);
    // Break and MAB in µs: two bytes, in tens of µs on the nodes that count
    // so.
    const auto timing = twoBytes.in(0, q && SettingsLayout::breakInTens(*q) ? 655359 : 65535);
    if (name == u"Contrast") {
        // The test guards the lambdas as well: the one for the kept value ends in so without a
        // test of its own, which holds because one of the three pointers is set. A product added
        // to a row like this must be added to the test, the setter and the kept value together.
        if (q || os || so)
            number(0, narrowed(Group::PortNode, u"Contrast", oneByte), product, "Contrast", [&](qint64 x) {
                if (q) q->setContrast(int(x));
                if (os) os->setContrast(int(x));
                if (so) so->setContrast(int(x));
            }, [&] { return q ? q->getContrast() : os ? os->getContrast() : so->getContrast(); });
        return true;
    }
    if (name == u"FrontLED") {
        if (q || rm || os || so || cx) {
            // The rail-mount node spells this attribute differently, so the name a refusal uses
            // depends on the product.
            const char *attribute = rm ? "Front_LED" : "FrontLED";
            number(0, toSignedFlag, product, attribute, [&](quint8 x) {
                if (q) q->setFrontLED(x);
                if (rm) rm->setFront_LED(x);
                if (os) os->setFrontLED(x);
                if (so) so->setFrontLED(x);
                if (cx) cx->setFrontLED(x);
            }, [&] {
                return q ? q->getFrontLED() : rm ? rm->getFront_LED() : os ? os->getFrontLED()
                     : so ? so->getFrontLED() : cx->getFrontLED();
            });
        }
        return true;
    }
    if (name == u"Slow_DMX") {
        // A gateway takes the full byte under its own attribute name; the others are held to the
        // limits of their control.
        if (q || br || so)
            number(0, br ? oneByte : narrowed(Group::PortNode, u"DMX_frames", oneByte), product, br ? "DMX_Frames" : "DMX_frames", [&](qint64 x) {
                if (q) q->setDMX_frames(int(x));
                if (br) br->setDMX_Frames(int(x));
                if (so) so->setDMX_frames(int(x));
            }, [&] { return q ? q->getDMX_frames() : br ? br->getDMX_Frames() : so->getDMX_frames(); });
        return true;
    }
    // The text may carry a unit, as in "176 us", which LengthValue cuts off. The same range
    // applies to the mark length below.
    if (name == u"DMX_tx_Breaklen") {
        if (q || br)
            number(0, LengthValue{timing}, product, br ? "Break" : "Breaktime", [&](qint64 x) {
                if (q) q->setBreaktime(int(x));
                if (br) br->setBreak(int(x));
            }, [&] { return q ? q->getBreaktime() : br->getBreak(); });
        return true;
    }
    if (name == u"DMX_tx_Marklen") {
        if (q || br)
            number(0, LengthValue{timing}, product, "MAB", [&](qint64 x) {
                if (q) q->setMAB(int(x));
                if (br) br->setMAB(int(x));
            }, [&] { return q ? q->getMAB() : br->getMAB(); });
        return true;
    }
    if (name == u"DMX_tx_Protlen") {
        if (q || so)
            number(0, narrowed(Group::PortNode, u"DMX_len", twoBytes), product, "DMX_len", [&](qint64 x) {
                if (q) q->setDMX_len(int(x));
                if (so) so->setDMX_len(int(x));
            }, [&] { return q ? q->getDMX_len() : so->getDMX_len(); });
        return true;
    }
    const QString supply = QStringLiteral("QuennicPSU");
    if (name == u"OverCurrent_OffTime_PSU") {
        if (psu)
            number(0, FileValues::toFloat.in(0, 127.5), supply, "Overload_Shuttime", [&](float x) { psu->setOverload_Shuttime(x); },
                   [&] { return psu->getOverload_Shuttime(); });
        return true;
    }
    if (name == u"PSU_Offtemp") {
        if (psu)
            number(0, narrowed(Group::Supply, u"Temp_Shut", oneByte), supply, "Temp_Shut", [&](qint64 x) { psu->setTemp_Shut(int(x)); }, [&] { return psu->getTemp_Shut(); });
        return true;
    }
    if (name == u"PSU_Warntemp") {
        if (psu)
            number(0, narrowed(Group::Supply, u"Temp_Warn", oneByte), supply, "Temp_Warn", [&](qint64 x) { psu->setTemp_Warn(int(x)); }, [&] { return psu->getTemp_Warn(); });
        return true;
    }
    // The last character of the name picks the output: "PSU_Out3" gives index 2, element "PSU3"
    // and part number 3. The name was compared in full before, so the index stays within 0..3.
    if (name == u"PSU_Out1" || name == u"PSU_Out2" || name == u"PSU_Out3" || name == u"PSU_Out4") {
        if (!psu)
            return true;
        PSUSetup *outputs[] = {psu->getPSU1(), psu->getPSU2(), psu->getPSU3(), psu->getPSU4()};
        const int output = name.back().unicode() - u'1';
        PSUSetup *p = outputs[output];
        // An output the supply object does not have is passed over as recognised.
        if (!p)
            return true;
        // Replaces the product part set above, so that each output is credited by its own number.
        // The Max_Current byte is divided by ten: 155 is stored as 15.5.
        part = {Kind::PsuOutput, output + 1};
        const QString element = QStringLiteral("PSU%1").arg(output + 1);
        // Tenths of an ampere, as the reply carries the same field.
        number(0, oneByte, element, "Max_Current", [&](qint64 x) { p->setMax_Current(float(x / 10.0)); },
               [&] { return p->getMax_Current(); });
        number(1, toSignedByte, element, "Ctrlmode", [&](quint8 x) { p->setCtrlmode(x); }, [&] { return p->getCtrlmode(); });
        number(2, twoBytes, element, "Channel", [&](qint64 x) { p->setChannel(int(x)); }, [&] { return p->getChannel(); });
        return true;
    }
    if (name == u"FanControl") {
        // The fan code applies to a Dravin object only when its product type is of the Dravin
        // family as well; the class alone, as in dr, is not enough. "Demo_Mode" repeats this test.
        auto *fanDimmer = dr && ProductTable::family(d->getProduct_type()) == ProductTable::Family::Dravin ? dr : nullptr;
        if (br || rm || fanDimmer)
            number(0, oneByte, product, fanDimmer ? "Fan_Control" : "Fanspeed", [&](qint64 x) {
                // The fan code sits in bits 4 to 6 of the byte: 53 is 0x35, which gives 3. The
                // other bits are dropped. Each product then looks the code up in its own table,
                // and a code without a text leaves the fan setting.
                const int code = int(x >> 4) & 0x07;
                if (br) if (auto t = CodeTables::LegacyGatewayFanspeedCode.text(code)) br->setFanspeed(*t);
                if (rm) if (auto t = CodeTables::RmFanspeedCode.text(code)) rm->setFanspeed(*t);
                if (fanDimmer) if (auto t = CodeTables::FanControlCode.text(code)) fanDimmer->setFan_Control(*t);
            }, [&] { return br ? br->getFanspeed() : rm ? rm->getFanspeed() : fanDimmer->getFan_Control(); });
        return true;
    }
    if (name == u"DP_Buffer_Mode") {
        if (brc)
            number(0, toSignedFlag, QStringLiteral("Brontel"), "PB_Buffermode", [&](quint8 x) { brc->setPB_Buffermode(x); },
                   [&] { return brc->getPB_Buffermode(); });
        return true;
    }
    if (name == u"Filter_config") {
        // The file's filter is the first gateway's code; a later gateway
        // names its filter by number, so it keeps its own and says so.
        const std::optional<QString> v = at(0);
        if (!brc || !v)
            return true;
        const QString gateway = QStringLiteral("Brontel");
        // Asked before the code is judged: on a device whose filter has another meaning, even a
        // valid code must not be set.
        if (DeviceImport::leaveFilter(d->getProduct_type(), QString(), *d)) {
            // Nothing of it is taken: the device keeps its filter and says so.
            const std::optional<int> code = toInt(*v);
            const QString text = code ? CodeTables::FilterCode.text(*code & 0xFF).value_or(QString::number(*code & 0xFF)) : *v;
            // A gateway object with nothing but the product type set stands for the device the
            // file was written for, so that the message can name both sides.
            Brontel first;
            first.setProduct_type(d->getProduct_type());
            result.filterLeft = DeviceImport::filterLeft(text, DeviceImport::deviceText(first), *d);
            return true;
        }
        // Only a code of the filter table: anything else leaves the device's
        // filter and is named.
        const Read<quint8> code = toByte(*v);
        // Two conditions lead to a text: the value is a byte, and the table knows it. Failing
        // either one ends in the same refusal.
        const std::optional<QString> text = code ? CodeTables::FilterCode.text(*code) : std::nullopt;
        if (text) {
            brc->setFilter(*text);
            took();
        } else {
            refuse(gateway, "Filter", ElementRules::Refusal::Why::NoFilter, *v, brc->getFilter());
        }
        return true;
    }
    // Without replaceIP the address goes to the current layout. With it, the text is stored for a
    // gateway as it stands.
    if (name == u"Remote_IP") {
        if (!replaceIP)
            return false;
        if (brc) with(0, [&](QStringView v) { brc->setRemoteIP(v.toString()); });
        return true;
    }
    if (name == u"Remote_Timeout") {
        if (br || cx)
            // The gateway's is a byte held signed, the rail controller's one
            // it holds unsigned.
            number(0, br ? toSignedByte : toByte, product, "RemoteTimeout", [&](quint8 x) {
                if (br) br->setRemoteTimeout(x);
                if (cx) cx->setRemoteTimeout(x);
            }, [&] { return br ? br->getRemoteTimeout() : cx->getRemoteTimeout(); });
        return true;
    }
    if (name == u"SL_Mode") {
        if (brc)
            number(0, oneByte, QStringLiteral("Brontel"), "SLMode",
                   [&](qint64 x) { if (auto t = CodeTables::SLModeCode.text(int(x))) brc->setSLMode(*t); },
                   [&] { return brc->getSLMode(); });
        return true;
    }
    if (name == u"This_Station") {
        if (brc)
            number(0, narrowed(Group::Gateway, u"PB_Address", oneByte), QStringLiteral("Brontel"), "PB_Address", [&](qint64 x) { brc->setPB_Address(int(x)); },
                   [&] { return brc->getPB_Address(); });
        return true;
    }
    if (name == u"Demo_Mode") {
        auto *demoDimmer = dr && ProductTable::family(d->getProduct_type()) == ProductTable::Family::Dravin ? dr : nullptr;
        if (demoDimmer || cx)
            number(0, toSignedFlag, product, "Demo", [&](quint8 x) {
                if (demoDimmer) demoDimmer->setDemo(x);
                if (cx) cx->setDemo(x);
            }, [&] { return demoDimmer ? demoDimmer->getDemo() : cx->getDemo(); });
        return true;
    }
    // The dimmer's and the rail controller's numbers, each named as the
    // current layout's attribute of its field.
    using Dr = Dravin;
    // Does for the dimmer what nodeNumber does for the network node: it tests the object once,
    // names refusals under "DravinCPU" and returns true either way.
    const auto dimmerNumber = [&](const char *attribute, auto read, auto set, auto kept) {
        if (dr)
            number(0, read, QStringLiteral("DravinCPU"), attribute, [&](auto x) { set(*dr, x); },
                   [&] { return kept(*dr); });
        return true;
    };
    if (name == u"FrequenceControl_60Hz")
        return dimmerNumber("Freq_Adjust", toSignedFlag, [](Dr &x, quint8 v) { x.setFreq_Adjust(v); },
                            [](const Dr &x) { return x.getFreq_Adjust(); });
    if (name == u"JoinDMX_Adr")
        return dimmerNumber("Join_DMX", toSignedFlag, [](Dr &x, quint8 v) { x.setJoin_DMX(v); },
                            [](const Dr &x) { return x.getJoin_DMX(); });
    if (name == u"JoinSettings")
        return dimmerNumber("Join_Setting", toSignedFlag, [](Dr &x, quint8 v) { x.setJoin_Setting(v); },
                            [](const Dr &x) { return x.getJoin_Setting(); });
    if (name == u"Nom_Line_Voltage1")
        return dimmerNumber("Voltage_nom", narrowed(Group::Dimmer, u"Voltage_nom", twoBytes), [](Dr &x, qint64 v) { x.setVoltage_nom(int(v)); },
                            [](const Dr &x) { return x.getVoltage_nom(); });
    if (name == u"Line_Max_Current1")
        return dimmerNumber("Max_Current1", oneByte, [](Dr &x, qint64 v) { x.setMax_Current1(int(v)); },
                            [](const Dr &x) { return x.getMax_Current1(); });
    if (name == u"Line_Max_Current2")
        return dimmerNumber("Max_Current2", oneByte, [](Dr &x, qint64 v) { x.setMax_Current2(int(v)); },
                            [](const Dr &x) { return x.getMax_Current2(); });
    if (name == u"Line_Max_Current3")
        return dimmerNumber("Max_Current3", oneByte, [](Dr &x, qint64 v) { x.setMax_Current3(int(v)); },
                            [](const Dr &x) { return x.getMax_Current3(); });
    if (name == u"Sum_Max_Current")
        return dimmerNumber("Max_Current", oneByte, [](Dr &x, qint64 v) { x.setMax_Current(int(v)); },
                            [](const Dr &x) { return x.getMax_Current(); });
    if (name == u"Channel_Max_Current")
        return dimmerNumber("Max_CurPerCube", oneSignedByte, [](Dr &x, qint64 v) { x.setMax_CurPerCube(int(v)); },
                            [](const Dr &x) { return x.getMax_CurPerCube(); });
    if (name == u"SyncTime")
        return dimmerNumber("Sync_Time", narrowed(Group::Dimmer, u"Sync_Time", toInt), [](Dr &x, int v) { x.setSync_Time(v); },
                            [](const Dr &x) { return x.getSync_Time(); });
    if (name == u"JitterTime")
        return dimmerNumber("Jit_Time", narrowed(Group::Dimmer, u"Jit_Time", toInt), [](Dr &x, int v) { x.setJit_Time(v); },
                            [](const Dr &x) { return x.getJit_Time(); });
    // The number joins two codes, the high byte and the low byte: 258 is 0x0102, so dimmerLoadText
    // gets 1 and 2. A pair without a text leaves the type unchanged.
    if (name == u"Dimmer_Type")
        return dimmerNumber("Dim_type", twoBytes, [](Dr &x, qint64 t) {
            if (auto text = CodeTables::dimmerLoadText(quint8((t >> 8) & 0xFF), quint8(t & 0xFF)))
                x.setDim_type(*text);
        }, [](const Dr &x) { return x.getDim_type(); });
    // The file's discovery address and the controller's remote address are the same field. It is
    // an address row like "Remote_IP", so it needs replaceIP.
    if (name == u"Discovery_IP") {
        if (!replaceIP)
            return false;
        if (cxc) with(0, [&](QStringView v) { cxc->setRemoteIP(v.toString()); });
        return true;
    }
    using C = Caldrix;
    // The same helper once more, for the rail controller. It goes by class, so it also serves a
    // Caldrix whose product type is of another family.
    const auto controllerNumber = [&](const char *attribute, auto read, auto set, auto kept) {
        if (cxc)
            number(0, read, QStringLiteral("Caldrix"), attribute, [&](auto x) { set(*cxc, x); },
                   [&] { return kept(*cxc); });
        return true;
    };
    // The rail controller's numbers read signed, each in the bytes the
    // device takes it in; its two texts by code.
    struct Plain
    {
        // The element's name in the older layout; the next field is the current layout's name of
        // the same setting, which finds the control's limits and names a refusal.
        const char16_t *name;
        const char *attribute;
        void (C::*set)(const int &);
        int (C::*get)() const;
        FileValues::Whole<qint64> field;
    };
    // One row for each number that is stored without recoding. The last column is what the
    // device's field holds, and the loop below narrows it further. Settings that need a table or a
    // cast have rows of their own after the loop.
    static const Plain plain[] = {
        {u"Data_Control_Time", "DataControlTime", &C::setDataControlTime, &C::getDataControlTime, twoBytes},
        {u"DMX_Chan", "DMX_Channel", &C::setDMX_Channel, &C::getDMX_Channel, oneSignedByte},
        {u"DMX_Start", "DMX_Start", &C::setDMX_Start, &C::getDMX_Start, oneSignedByte},
        {u"Gap", "GAP", &C::setGAP, &C::getGAP, oneByte},
        {u"Hsa", "HighestStation", &C::setHighestStation, &C::getHighestStation, oneByte},
        {u"Master_Address", "ProfibusMaster", &C::setProfibusMaster, &C::getProfibusMaster, oneByte},
        {u"MA_Buffer", "MA_Buffer", &C::setMA_Buffer, &C::getMA_Buffer, oneSignedByte},
        {u"MA_Trigchan_Send", "MA_TriggerSend", &C::setMA_TriggerSend, &C::getMA_TriggerSend, twoBytes},
        {u"MA_Trigchan_Receive", "MA_TriggerRec", &C::setMA_TriggerRec, &C::getMA_TriggerRec, twoBytes},
        {u"Max_Retry", "MaxRetries", &C::setMaxRetries, &C::getMaxRetries, oneByte},
        {u"Max_Tsdr", "Max_Tsdr", &C::setMax_Tsdr, &C::getMax_Tsdr, twoBytes},
        {u"Min_Slave_Int", "MinSlaveInterval", &C::setMinSlaveInterval, &C::getMinSlaveInterval, twoBytes},
        {u"Min_Tsdr", "Min_Tsdr", &C::setMin_Tsdr, &C::getMin_Tsdr, twoBytes},
        {u"Poll_Timeout", "PollTimeout", &C::setPollTimeout, &C::getPollTimeout, twoBytes},
        {u"Slave_Count", "SlaveCount", &C::setSlaveCount, &C::getSlaveCount, oneSignedByte},
        {u"Tqui", "Tquiet", &C::setTquiet, &C::getTquiet, oneByte},
        {u"Tset", "Tset", &C::setTset, &C::getTset, oneByte},
        {u"TSL", "TSL", &C::setTSL, &C::getTSL, twoBytes},
        {u"WD_Time", "WatchdogTime", &C::setWatchdogTime, &C::getWatchdogTime, twoBytes},
        {u"Yoke_Axis", "Yoke_Axis", &C::setYoke_Axis, &C::getYoke_Axis, oneSignedByte},
        {u"Yoke_Start", "Yoke_Start", &C::setYoke_Start, &C::getYoke_Start, oneSignedByte},
    };
    // The lambdas refer to the row by reference. That holds because the table is static and the
    // lambdas are used up before controllerNumber returns.
    for (const Plain &row : plain) {
        if (name == QStringView(row.name))
            return controllerNumber(row.attribute, narrowed(Group::Rail, QString::fromLatin1(row.attribute), row.field),
                                    [&row](C &x, qint64 v) { (x.*row.set)(int(v)); },
                                    [&row](const C &x) { return (x.*row.get)(); });
    }
    if (name == u"MA_RemoteCtl")
        return controllerNumber("MAnetRemote", toSignedFlag, [](C &x, quint8 v) { x.setMAnetRemote(v); },
                                [](const C &x) { return x.getMAnetRemote(); });
    if (name == u"Remote_Protocol")
        return controllerNumber("CX_remote", toSignedFlag, [](C &x, quint8 v) { x.setCX_remote(v); },
                                [](const C &x) { return x.getCX_remote(); });
    if (name == u"BP_Flag")
        return controllerNumber("BP_Flag", toSignedFlag, [](C &x, quint8 v) { x.setBP_Flag(v); },
                                [](const C &x) { return x.getBP_Flag(); });
    if (name == u"Axis_Mask")
        return controllerNumber("ControlMask", toWord, [](C &x, quint16 v) { x.setControlMask(v); },
                                [](const C &x) { return x.getControlMask(); });
    if (name == u"Baudrate")
        return controllerNumber("Baud", oneByte, [](C &x, qint64 v) { if (auto t = CodeTables::BaudCode.text(int(v))) x.setBaud(*t); },
                                [](const C &x) { return x.getBaud(); });
    // Read unsigned but stored in a signed field of the same width, so the cast keeps the bits.
    if (name == u"TTR")
        return controllerNumber("TargetRotationTime", narrowed(Group::Rail, u"TargetRotationTime", toUInt),
                                [](C &x, uint v) { x.setTargetRotationTime(qint32(v)); },
                                [](const C &x) { return x.getTargetRotationTime(); });
    if (name == u"Default_Screen") {
        if (rm || so || os)
            number(0, oneByte, product, rm ? "Def_Screen" : "Def_screen", [&](qint64 x) {
                // The low two bits choose the screen: 6 is binary 110 and gives screen code 2.
                const QString screen = CodeTables::screenText(quint8(x & 0x03));
                // The rail-mount node's box only shows its start screen: the
                // device keeps it, with the bits this layout does not hold.
                if (rm) {
                    // Compares the low two bits of both codes, as the file holds no more than
                    // these. When they agree nothing is reported; when they differ, the refusal
                    // names the file's number and the screen the device keeps.
                    if ((CodeTables::defScreenCode(rm->getDef_Screen()) & 0x03) != (x & 0x03))
                        refuse(product, "Def_Screen", ElementRules::Refusal::Why::NoControl, QString::number(x),
                               rm->getDef_Screen());
                    return;
                }
                if (so) so->setDef_screen(screen);
                if (os) os->setDef_screen(screen);
            }, [&] { return rm ? rm->getDef_Screen() : so ? so->getDef_screen() : os->getDef_screen(); });
        return true;
    }
    // No single setting of this layout. The part now stands at Product, so the caller must set it
    // before it reads a run.
    return false;
}

} // namespace

// The code is put together from two bytes, high byte first: 0x12 and 0x34 give 0x1234. Products
// without a file element have no code, and importText treats that as a mismatch.
std::optional<uint> oemCode(const QString &p)
{
    const ProductTable::Product &row = ProductTable::of(p);
    if (!row.fileElement)
        return std::nullopt;
    return uint(row.oemHi << 8 | row.oem);
}

int percentLevel(int percent)
{
    return std::clamp(ControlLimits::percentToLevel(percent), 0, 255);
}

// Imports one file in three stages: a probe pass over the text, the checks that may refuse the
// file, and the pass that applies it. The device is first changed in the last stage, so a refusal
// before it leaves the device as it was. An error status after that point can come with values
// already applied.
DeviceImport::Result importText(const QString &text, Device *device, bool replaceIP)
{
    DeviceImport::Result result;
    // Product check by the file's OEM code; the search ends with the document.
    std::optional<uint> fileCode;
    // The first "OEM" element decides, even when it has no usable number. Without this flag a
    // later one could supply the code after the first had failed.
    bool oemSeen = false;
    DeviceImport::FileDevice fileDevice;
    // The gateway's port runs: records 1 and 2 its inputs, then its
    // outputs, the first gateway's order.
    bool gatewayPortRuns = false;
    // The reader's error, where the file is not well-formed.
    QString damaged;
    {
        // A reader of its own, since the second pass has to start at the beginning again. The loop
        // ends at the end of the document or at an error, as atEnd() is true for both.
        QXmlStreamReader probe(text);
        while (!probe.atEnd()) {
            if (probe.readNext() != QXmlStreamReader::StartElement)
                continue;
            // MAC and short name are each taken from the first element that gives a text that is
            // not empty. They serve to tell whether the file came from another device.
            const QStringView name = probe.name();
            const std::optional<QString> first = FileValues::attributeAt(probe.attributes(), 0);
            if (name == u"OEM" && !oemSeen) {
                oemSeen = true;
                // A code that is no number matches no product.
                if (first)
                    fileCode = toUInt(*first);
            } else if (name == u"MAC" && first && fileDevice.mac.isEmpty()) {
                fileDevice.mac = *first;
            } else if (name == u"Shortname" && first && fileDevice.shortname.isEmpty()) {
                fileDevice.shortname = first->simplified();
            } else if (name.contains(u"DMX_Input") || name == u"Timeout_In1") {
                // Noted for any product; whether it matters is decided below, where the device is
                // known to be a gateway.
                gatewayPortRuns = true;
            }
        }
        // Broken before its "OEM": the file's fault, not the product's.
        if (!fileCode && probe.hasError()) {
            qDebug("%s at line %lld", qPrintable(probe.errorString()), static_cast<long long>(probe.lineNumber()));
            result.status = DeviceImport::Status::XmlError;
            result.errorText = probe.errorString();
            return result;
        }
        // The code was found but the text breaks later. What follows from this depends on whose
        // file it is, which is decided below.
        if (probe.hasError())
            damaged = probe.errorString();
    }
    const std::optional<uint> code = oemCode(device->getProduct_type());
    // Three cases end here: the file gives no code, the device's product has none, or the two
    // differ. This runs before any change to the device.
    if (!fileCode || !code || *fileCode != *code) {
        result.status = DeviceImport::Status::ProductMismatch;
        QString fileProduct;
        // Looks for the product the file's code belongs to, for the message. The first match wins,
        // rows without a code cannot match, and the name stays empty when nothing fits.
        for (const ProductTable::Product &row : ProductTable::rows()) {
            if (fileCode && fileProduct.isEmpty() && oemCode(QString::fromLatin1(row.type)) == *fileCode)
                fileProduct = QString::fromLatin1(row.type);
        }
        result.errorText = DeviceImport::sides(DeviceImport::deviceText(fileProduct, QString(), 0.0f),
                                               DeviceImport::deviceText(*device));
        return result;
    }
    QString portsSides;
    QString portsReason;
    // Has to be settled before the Reader runs, because gatewayRecords() looks at portsLeft to
    // choose between the device's records and scratch ones.
    if (gatewayPortRuns && productOf<Brontel>(device, ProductTable::Family::Gateway)) {
        // These files are the first gateway's; a later one numbers its ports
        // in its own order, so the runs stay unread and the rest is taken.
        Brontel first;
        first.setProduct_type(device->getProduct_type());
        // An empty reason means that the ports mean the same on both gateways, and the runs are
        // then read as usual. Otherwise the reason is kept, as the message is worded anew if the
        // file turns out to be damaged.
        if (const QString reason = DeviceImport::otherPortMeaning(first, *device); !reason.isEmpty()) {
            result.portsLeft = DeviceImport::portsLeftText(*device, DeviceImport::deviceText(first), reason);
            portsSides = DeviceImport::sides(DeviceImport::deviceText(first), DeviceImport::deviceText(*device));
            portsReason = reason;
        }
    }
    // Set before the second pass, since single() looks at it to leave names and location alone.
    if (DeviceImport::isOtherDevice(fileDevice.mac, *device))
        result.otherDevice = fileDevice;
    // A damaged file of another device is refused whole.
    if (result.otherDevice && !damaged.isEmpty()) {
        // A damaged file of the same device goes on instead: it is applied up to the error, and
        // the status is set after the loop.
        result.status = DeviceImport::Status::XmlError;
        result.errorText = damaged;
        return result;
    }

    QXmlStreamReader xml(text);
    // Lives for the whole pass, so its part and its scratch records carry over from one element to
    // the next.
    Reader reader(xml, device, replaceIP, result);
    while (FileValues::nextStartElement(xml)) {
        // A copy, because the name the reader gives is a view into its own buffer, and a run
        // method moves that reader on while the name is still in use.
        const QString name = xml.name().toString();
        // The older layout is asked first. Elements it does not know, and address rows it hands
        // back, go to the current layout with the attributes of the element the reader still
        // stands on.
        if (reader.element(name))
            continue;
        // A false here ends the import at once, with the result as it stands and without looking
        // at the remaining elements.
        if (!DeviceImport::applyCurrentElement(device, name, xml.attributes(), replaceIP, result))
            return result;
    }
    // Reached by both ends of the loop, the end of the document and a reader error. Values applied
    // before the error stay in the device, and the status tells the caller that the file was not
    // read to its end.
    if (xml.hasError()) {
        result.status = DeviceImport::Status::XmlError;
        result.errorText = xml.errorString();
        // Nothing after the error was taken.
        if (!result.portsLeft.isEmpty())
            result.portsLeft = DeviceImport::portsLeftUpToErrorText(portsSides, portsReason);
    }
    return result;
}

} // namespace LegacyImport
