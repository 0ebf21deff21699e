#include "legacyimport.h"

#include "filevalues.h"
#include "model/wire/artaddress.h"
#include "model/wire/codetables.h"
#include "model/wire/portblock.h"
#include "model/wire/settingslayout.h"
#include "model/devices/products.h"
#include "model/devices/producttable.h"
#include "model/wire/version.h"

#include <QScopeGuard>
#include <QXmlStreamReader>

#include <cmath>
#include <vector>

using namespace CodeTables;

namespace LegacyImport {

namespace {

using FileValues::toInt;
using FileValues::toSignedFlag;
using FileValues::toUInt;
// The older layout's "..._Off" switches.
quint8 notFlag(QStringView v) { return toSignedFlag(v) ? 0 : 1; }

// The one-digit mark of a switched-off PIN, as the replies read "0".
constexpr char PinOffMark[] = "0";

// Percent factor of the property dialog (100 / 255).
constexpr double PercentFactor = 0.39215686274;

QString upToBlank(QStringView v)
{
    const qsizetype blank = v.indexOf(u' ');
    return (blank < 0 ? v : v.left(blank)).toString();
}

// "DMX_tx_Breaklen", "DMX_tx_Marklen": with a unit ("176 us") the number
// before the blank.
uint lengthValue(QStringView v)
{
    return v.contains(u's') ? toUInt(upToBlank(v)) : toUInt(v);
}

// A time-out of a port run: "hold" is 0.
int timeoutValue(QStringView v, bool cutAtBlank)
{
    if (v == u"hold")
        return 0;
    return cutAtBlank ? toInt(upToBlank(v)) : toInt(v);
}

using ProductTable::Family;
using ProductTable::family;

bool quennicFamily(const Device *d)
{
    const QString p = d->getProduct_type();
    return qobject_cast<const Quennic *>(d)
        && (family(p) == Family::Quennic || family(p) == Family::QuennicPsu || family(p) == Family::Dravin);
}

template <typename T>
T *productOf(Device *d, ProductTable::Family family)
{
    return ProductTable::family(d->getProduct_type()) == family ? qobject_cast<T *>(d) : nullptr;
}

void setSingleUniverse(PortConfig *p, uint universe)
{
    QByteArray u = p->getUniverses();
    if (u.isEmpty())
        u = QByteArray(32, '\0');
    u.fill('\0');
    if (u.size() >= 2) {
        u[0] = char((universe >> 8) & 0xFF);
        u[1] = char(universe & 0xFF);
    }
    p->setUniverses(u);
}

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
    QXmlStreamReader &xml;
    Device *d;
    bool replaceIP;
    DeviceImport::Result &result;

    std::optional<QString> at(int pos) const { return FileValues::attributeAt(xml.attributes(), pos); }

    // The part of the device the element being read fills (its runs read
    // without record numbers).
    using Kind = ElementRules::Part::Kind;
    ElementRules::Part part;
    void reads(Kind kind) { part = {kind, 0}; }
    // A value was applied: the device took the part.
    void took()
    {
        result.applied = true;
        if (!result.taken.contains(part))
            result.taken.append(part);
    }

    // Applies fn to the value at pos when the element has it.
    template <typename Fn>
    void with(int pos, Fn fn)
    {
        if (const std::optional<QString> v = at(pos)) {
            fn(QStringView(*v));
            if (!leavingPorts)
                took();
        }
    }

    // The gateway's records a port run goes to: with the ports left
    // (`Result::portsLeft`) records no one keeps, so the run is still read
    // to its end and nothing of it lands.
    QList<PortConfig *> gatewayRecords(Brontel *b)
    {
        leavingPorts = !result.portsLeft.isEmpty();
        if (!leavingPorts)
            return b->getPortConfig();
        if (scratch.empty())
            scratch.resize(size_t(b->getPortConfig().size()));
        QList<PortConfig *> out;
        for (PortConfig &p : scratch)
            out.append(&p);
        return out;
    }
    bool leavingPorts = false;
    std::vector<PortConfig> scratch;

    // Reads on to the next start element with attributes; false at the end
    // of the document or at a reader error.
    bool moveOn()
    {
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
    void rmPort(PortConfig *p);
};

void Reader::inputBlock(QByteArray &ports, int k)
{
    std::optional<PortBlock> b = PortBlock::read(ports, k);
    if (!b)
        return;
    with(3, [&](QStringView v) { b->setRdm(toInt(v) == 1); });
    with(1, [&](QStringView v) { b->setByte(1, quint8(toUInt(v))); });
    with(2, [&](QStringView v) { b->setUniverse(quint16(toUInt(v))); });
    with(0, [&](QStringView v) {
        const uint prio = toUInt(v);
        b->setByte(8, quint8((prio >> 8) & 0xFF));
        b->setByte(9, quint8(prio & 0xFF));
    });
    b->writeTo(ports, k);
}

void Reader::outputBlock(QByteArray &ports, int k)
{
    std::optional<PortBlock> b = PortBlock::read(ports, k);
    if (!b)
        return;
    with(3, [&](QStringView v) { b->setRdm(toInt(v) == 1); });
    with(4, [&](QStringView v) { b->setRdmDiscovery(toInt(v) == 1); });
    with(1, [&](QStringView v) { b->setByte(1, quint8(toUInt(v))); });
    with(2, [&](QStringView v) { b->setUniverse(quint16(toUInt(v))); });
    with(0, [&](QStringView v) { b->setByte(5, quint8(toUInt(v))); });
    b->writeTo(ports, k);
}

void Reader::dmxInput()
{
    if (auto *b = productOf<Brontel>(d, ProductTable::Family::Gateway)) {
        const QList<PortConfig *> ports = gatewayRecords(b);
        const auto done = qScopeGuard([this] { leavingPorts = false; });
        const int count = std::min(10, int(ports.size()));
        for (int i = 0; i < count; ++i) {
            if (i > 0) {
                if (!moveOn())
                    return;
                // The outputs follow in elements named "...DMX_Output...".
                if (i == 2) {
                    while (!(xml.isStartElement() && xml.name().contains(u"DMX_Output"))) {
                        if (xml.atEnd() || xml.readNext() == QXmlStreamReader::Invalid)
                            return;
                    }
                }
            }
            PortConfig *p = ports[i];
            if (i < 2) {
                with(0, [&](QStringView v) { p->setDMXInPriority(quint8(toUInt(v))); });
                with(1, [&](QStringView v) { p->setTX_Sub(int(toUInt(v))); });
                with(2, [&](QStringView v) { p->setTX_Uni(int(toUInt(v))); });
            } else {
                with(0, [&](QStringView v) { p->setMergemode(quint16(toUInt(v))); });
                with(1, [&](QStringView v) { p->setRX_Sub(int(toUInt(v))); });
                with(2, [&](QStringView v) {
                    p->setRX_Uni(int(toUInt(v)));
                    if (toUInt(v) != 0)
                        setSingleUniverse(p, toUInt(v));
                });
            }
        }
        return;
    }
    if (!quennicFamily(d))
        return;
    auto *q = qobject_cast<Quennic *>(d);
    QByteArray ports = q->getPorts_In();
    if (qobject_cast<Dravin *>(d)) {
        inputBlock(ports, 3);
    } else {
        for (int k = 0; k < 4; ++k) {
            if (k > 0 && !moveOn())
                break;
            inputBlock(ports, k);
        }
    }
    q->setPorts_In(ports);
}

void Reader::dmxOutBehaviour()
{
    if (!quennicFamily(d))
        return;
    auto *q = qobject_cast<Quennic *>(d);
    const bool dravin = qobject_cast<Dravin *>(d);
    QByteArray ports = q->getPorts_Out();
    const int behaviours = dravin ? 3 : 4;
    bool more = true;
    for (int k = 0; k < behaviours; ++k) {
        if (k > 0 && !(more = moveOn()))
            break;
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
        for (int k : {2, 0, 1}) {
            if (!moveOn())
                break;
            outputBlock(ports, k);
        }
    }
    q->setPorts_Out(ports);
}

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
        const int count = std::min(8, int(buffers.size()));
        for (int i = 0; i < count; ++i) {
            if (i > 0 && !moveOn())
                return;
            with(0, [&](QStringView v) { buffers[i]->setMergemode(quint16(toUInt(v))); });
            with(1, [&](QStringView v) { buffers[i]->setRX_Sub(int(toUInt(v))); });
            with(2, [&](QStringView v) { buffers[i]->setRX_Uni(int(toUInt(v))); });
        }
    }
}

void Reader::timeoutIn()
{
    if (auto *b = productOf<Brontel>(d, ProductTable::Family::Gateway)) {
        const QList<PortConfig *> ports = gatewayRecords(b);
        const auto done = qScopeGuard([this] { leavingPorts = false; });
        const int count = std::min(10, int(ports.size()));
        for (int i = 0; i < count; ++i) {
            if (i > 0 && !moveOn())
                return;
            with(0, [&](QStringView v) {
                if (i < 2)
                    ports[i]->setIn_Timeout(timeoutValue(v, true));
                else
                    ports[i]->setOut_Timeout(timeoutValue(v, true));
            });
        }
        return;
    }
    if (!quennicFamily(d))
        return;
    auto *q = qobject_cast<Quennic *>(d);
    QByteArray ports = q->getPorts_In();
    auto one = [&](int k) {
        with(0, [&](QStringView v) {
            std::optional<PortBlock> b = PortBlock::read(ports, k);
            if (b) {
                b->setByte(7, quint8(timeoutValue(v, false)));
                b->writeTo(ports, k);
            }
        });
    };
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
        with(0, [&](QStringView v) { buffers[i]->setOut_Timeout(timeoutValue(v, true)); });
    }
}

void Reader::slxMenu()
{
    auto *b = qobject_cast<Brontel *>(d);
    if (!b)
        return;
    for (int i = 0; i < 10; ++i) {
        if (i > 0 && !moveOn())
            return;
        with(0, [&](QStringView v) {
            const int n = toInt(v);
            const int low = n & 0xFF;
            switch (i) {
            case 0: b->setSLXDimmode(n != 0 ? 1 : 0); break;
            case 1: if (auto t = DisplayTimeoutCode.text(low)) b->setSLXDim_Timeout(*t); break;
            case 2: b->setSLXDimTime_In(n); break;
            case 3: b->setSLXDimTime_Out(n); break;
            case 4: b->setSLXOutbuffer(quint8(n)); break;
            case 5: if (auto t = SaveBufferCode.text(low)) b->setSLXSavebuffer(*t); break;
            case 6: break; // not read
            case 7: if (auto t = DisplayTimeoutCode.text(low)) b->setSLXPageTimeout(*t); break;
            case 8: b->setSLXTime_In(n); break;
            case 9: b->setSLXTime_Out(n); break;
            }
        });
    }
}

void Reader::nwProt()
{
    auto *n = qobject_cast<NetworkNode *>(d);
    const std::optional<QString> sendText = at(0);
    if (!n || !sendText)
        return;
    const int send = int(toUInt(*sendText) & 0xFF);
    if (auto t = NetProtocolCode.text(send))
        n->setProtocol(*t);
    took();
    if (!moveOn())
        return;
    const std::optional<QString> receiveText = at(0);
    if (!receiveText)
        return;
    const int receive = int(toUInt(*receiveText) & 0xFF);
    if (receive == send || !NetProtocolCode.text(receive))
        return;
    n->setProtocol(protocolText(n->getProtocol(), send, receive));
}

void Reader::dimmerRun()
{
    auto *q = qobject_cast<Dravin *>(d);
    if (!q)
        return;
    const QList<DimmerSetup *> dimmers = q->getDimmerSetup();
    const QList<RelaySetup *> relays = q->getRelaySetup();
    const int count = std::min(24, int(std::max(dimmers.size(), relays.size())));
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !moveOn())
            return;
        DimmerSetup *ds = i < dimmers.size() ? dimmers[i] : nullptr;
        RelaySetup *rs = i < relays.size() ? relays[i] : nullptr;
        const QXmlStreamAttributes attrs = xml.attributes();
        for (int a = 0; a < attrs.size(); ++a) {
            const QStringView n = attrs[a].name();
            const QStringView v = attrs[a].value();
            if (n == u"Out1") { if (ds) ds->setDMX_Addr(toInt(v)); }
            else if (n == u"Out2") { if (rs) rs->setDMX_Addr(toInt(v)); }
            else if (n == u"Mode") { if (ds) ds->setMode_Dim(toSignedFlag(v)); }
            else if (n == u"Curve") { if (ds) if (auto t = DimCurveCode.text(toInt(v))) ds->setDim_Curve(*t); }
            else if (n == u"Swlvl1") { if (ds) ds->setSwitch_Lvl(percentLevel(toInt(v))); }
            else if (n == u"Swlvl2") { if (rs) rs->setSwitch_Lvl(percentLevel(toInt(v))); }
            else if (n == u"Minlvl") { if (ds) ds->setMin_Lvl(percentLevel(toInt(v))); }
            else if (n == u"Maxlvl") { if (ds) ds->setMax_Lvl(percentLevel(toInt(v))); }
            else if (n == u"Tin") {
                if (!ds)
                    continue;
                if (auto t = FadeTimeCode.text(toInt(v)))
                    ds->setFade_In(*t);
                // The fade-out time is the attribute after "Tin", whatever its name.
                if (a + 1 < attrs.size())
                    if (auto t = FadeTimeCode.text(toInt(attrs[a + 1].value())))
                        ds->setFade_Out(*t);
            }
            else if (n == u"Backlvl") { if (ds) ds->setBackup_Lvl(percentLevel(toInt(v))); }
            else if (n == u"Manlvl") { if (ds) ds->setManual_Lvl(percentLevel(toInt(v))); }
            else if (n == u"Bits" || n == u"BitsWM") {
                const int bits = toInt(v);
                if (ds) {
                    ds->setBaseload((bits & 0x01) ? 1 : 0);
                    ds->setBypass((bits & 0x02) ? 1 : 0);
                    ds->setPriority((bits & 0x04) ? 1 : 0);
                    ds->setFlag16Bit((bits & 0x10) ? 1 : 0);
                }
                if (rs)
                    rs->setBackup_Lvl((bits & 0x20) ? 1 : 0);
            }
            else
                continue;
            took();
        }
    }
}

void Reader::optRelayRun()
{
    auto *q = qobject_cast<Dravin *>(d);
    if (!q)
        return;
    const QList<RelaySetup *> relays = q->getOptRelaySetup();
    const int count = std::min(3, int(relays.size()));
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !moveOn())
            return;
        with(0, [&](QStringView v) { relays[i]->setDMX_Addr(int(toUInt(v))); });
        with(1, [&](QStringView v) { relays[i]->setSwitch_Lvl(toInt(v)); });
        with(2, [&](QStringView v) { relays[i]->setBackup_Lvl(toSignedFlag(v)); });
        with(3, [&](QStringView v) { relays[i]->setManual_Lvl(toSignedFlag(v)); });
    }
}

void Reader::rmPort(PortConfig *p)
{
    const QXmlStreamAttributes attrs = xml.attributes();
    // The long records keep the newer merge word; the short ones the older.
    const bool newerMerge = SettingsLayout::portRecords(*d) == SettingsLayout::PortRecords::Long;
    // Timing: value, blank, unit from the attribute four places on.
    auto timing = [&](int a) -> std::optional<QString> {
        if (a + 4 >= attrs.size())
            return std::nullopt;
        const int unit = toInt(attrs[a + 4].value());
        const QString u = unit == 1 ? QStringLiteral("ms") : unit == 2 ? QStringLiteral("s") : QStringLiteral("\u00b5s");
        return attrs[a].value().toString() + QLatin1Char(' ') + u;
    };
    for (int a = 0; a < attrs.size(); ++a) {
        const QStringView n = attrs[a].name();
        const QStringView v = attrs[a].value();
        if (n == u"DMXConfig" || n == u"Config") {
            const int c = toInt(v);
            p->setPort_Conf(c == 1 ? 3 : c == 5 ? 1 : 0);
        } else if (n == u"DMXInTimeout") p->setIn_Timeout(toInt(v));
        else if (n == u"DMXOutSubnet" || n == u"RX_Subnet") p->setRX_Sub(toInt(v));
        else if (n == u"DMXOutUniverse" || n == u"RX_Ethline") {
            p->setRX_Uni(int(toUInt(v)));
            if (toUInt(v) != 0)
                setSingleUniverse(p, toUInt(v));
        } else if (n == u"DMXOutUniverse_0") {
            QByteArray u = p->getUniverses();
            if (u.isEmpty())
                u = QByteArray(32, '\0');
            for (int j = 0; j < 15 && a + j < attrs.size() && 2 * j + 1 < u.size(); ++j) {
                const uint uni = toUInt(attrs[a + j].value());
                u[2 * j] = char((uni >> 8) & 0xFF);
                u[2 * j + 1] = char(uni & 0xFF);
            }
            p->setUniverses(u);
        } else if (n == u"DMXOutMergemodeRM" || n == u"Mergemode") {
            if (newerMerge) {
                uint m = toUInt(v);
                if (m > 8191 && n == u"Mergemode")
                    m = (m & ~0xE000u) | 0x10000u;
                p->setMergev2(qint32(m));
            } else {
                p->setMergemode(quint16(toUInt(v)));
            }
        } else if (n.contains(u"TX_Subnet")) p->setTX_Sub(toInt(v));
        else if (n.contains(u"TX_Ethline") || n == u"NetTXUniverse") p->setTX_Uni(int(toUInt(v)));
        else if (n.contains(u"TX_Priority") || n == u"NetTXPriority") p->setPriority(quint16(toInt(v)));
        else if (n.contains(u"Startcode")) p->setDMX_startcode(quint8(toInt(v)));
        else if (n.contains(u"Prot_len")) p->setProt_len(int(toUInt(v)));
        else if (n == u"DMXOutBreak_lengthRM" || n == u"Break_length") { if (auto t = timing(a)) p->setBreak(*t); }
        else if (n == u"DMXOutMAB_lengthRM" || n == u"MAB_length") { if (auto t = timing(a)) p->setMAB(*t); }
        else if (n == u"DMXOutMBB_lengthRM" || n == u"MBB_length") { if (auto t = timing(a)) p->setMBB(*t); }
        else if (n == u"DMXOutMBSL_lengthRM" || n == u"MBSL_length") { if (auto t = timing(a)) p->setProt_stretch(*t); }
        else if (n == u"RDMOut_Enable" || n == u"RDMIn_Enable" || n == u"RDM_Enable") p->setrdm(toSignedFlag(v));
        else if (n == u"RDM_Discovery_Enable") p->setrdm_disc(toSignedFlag(v));
        else if (n == u"DMXOutTimeout" || n == u"DMXTimeout") p->setOut_Timeout(toInt(v));
        else if (n == u"NetTXMode" || n == u"DMXInMode") p->setTX_Mode(quint8(toInt(v)));
        else
            continue;
        took();
    }
}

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
        rmPort(ports[i]);
    }
}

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
        with(0, [&](QStringView v) { sets[i]->setName(v.toString()); });
        with(1, [&](QStringView v) { sets[i]->setDMXCount(toInt(v)); });
        with(2, [&](QStringView v) { sets[i]->setParameterBytes(FileValues::fromBase64(v)); });
    }
}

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
        with(0, [&](QStringView v) { p->setParam_Set(toInt(v)); });
        with(1, [&](QStringView v) { p->setYokeBuffer(toInt(v)); });
        with(2, [&](QStringView v) { p->setYokeStartAddress(toInt(v)); });
        with(3, [&](QStringView v) { p->setExtraCh_Buffer(toInt(v)); });
        with(4, [&](QStringView v) { p->setExtraChannelStart(toInt(v)); });
        with(5, [&](QStringView v) { p->setExtraChannelCount(toInt(v)); });
        with(6, [&](QStringView v) { p->setTelescopeNumber(toInt(v)); });
        with(7, [&](QStringView v) {
            // Stored in German, as the reply decoder stores it.
            if (auto t = telescopeDiagText(qint8(quint8(toInt(v)))))
                p->setTelescopeDiag(*t);
        });
        with(8, [&](QStringView v) { p->setIO_Type(toInt(v)); });
    }
}

bool Reader::element(QStringView name)
{
    if (name.contains(u"ArtReply") || name.contains(u"QUVReply") || name.contains(u"Plexivance"))
        return true;
    if (name == u"BindIndex" || name == u"BindIP" || name == u"FirmwareVersion")
        return true;
    if (single(name))
        return true;
    // The rail controller's outputs are its buffers.
    const Kind outputs = qobject_cast<Caldrix *>(d) ? Kind::Buffer : Kind::Port;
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
    if (name == u"ESTAcode") { with(1, [&](QStringView v) { d->setESTA(int(toUInt(v))); }); return true; }
    if (name == u"IP") {
        if (!replaceIP)
            return false;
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
    if (keepIdentity && (name == u"Longname" || name == u"Shortname" || name == u"Standort"))
        return true;
    if (name == u"Longname") { with(0, [&](QStringView v) { d->setLongname(v.toString()); }); return true; }
    if (name == u"MAC") {
        if (d->getMAC() != QLatin1String("mac unknown"))
            return false;
        with(0, [&](QStringView v) { d->setMAC(v.toString()); });
        return true;
    }
    if (name == u"NodeReport") { with(0, [&](QStringView v) { d->setReport(v.toString()); }); return true; }
    if (name == u"NumPorts") { with(1, [&](QStringView v) { d->setPort_cnt(int(toUInt(v))); }); return true; }
    if (name == u"Shortname") { with(0, [&](QStringView v) { d->setShortname(v.toString().simplified()); }); return true; }
    if (name == u"Standort") {
        with(0, [&](QStringView v) { d->setLocation(ArtNet::isNoLocation(v.toString()) ? ArtNet::noLocation() : v.toString()); });
        return true;
    }
    if (name == u"Status1_Indicatorstate") { with(1, [&](QStringView v) { d->setScreen_stat(quint8(toInt(v))); }); return true; }
    if (name == u"Status1_Bootmode") { with(1, [&](QStringView v) { d->setBootmode(quint8(toInt(v))); }); return true; }
    if (name == u"Status1_RDM") { with(1, [&](QStringView v) { d->setRDM(toSignedFlag(v)); }); return true; }
    if (name == u"Status1_UBEA") { with(1, [&](QStringView v) { d->setUBEA(toSignedFlag(v)); }); return true; }
    if (name == u"Status2_BrowserConfig") { with(1, [&](QStringView v) { d->setWebconf(toSignedFlag(v)); }); return true; }
    if (name == u"Status2_DHCP_configured") {
        if (!replaceIP)
            return false;
        d->setIPconfig(QStringLiteral("manual"));
        took();
        return true;
    }
    if (name == u"Status2_DHCP_capable") { with(1, [&](QStringView v) { d->setDHCP(toSignedFlag(v)); }); return true; }
    if (name == u"Status2_ArtNet3_supported") { with(1, [&](QStringView v) { d->setArtnet3(toSignedFlag(v)); }); return true; }

    // NetworkNode. Replace-IP rows without the flag go to the current layout.
    reads(Kind::Network);
    const bool ipRow = name == u"GW" || name == u"Net_IPMode" || name == u"Subn" || name == u"Syslog_IP"
        || name == u"Syslog_Port";
    if (ipRow && !replaceIP)
        return false;
    struct NodeRow
    {
        const char16_t *name;
        void (*apply)(NetworkNode *, QStringView);
    };
    static const NodeRow nodeRows[] = {
        {u"ArtNet_2nd_IP", [](NetworkNode *n, QStringView v) { n->setArtnet2ip_index(toInt(v)); }},
        {u"ArtNet_as_BC", [](NetworkNode *n, QStringView v) { n->setArtnet_broad(toSignedFlag(v)); }},
        {u"ArtNet4", [](NetworkNode *n, QStringView v) { n->setArtnet4(toSignedFlag(v)); }},
        {u"ArtnetRemote_Control", [](NetworkNode *n, QStringView v) { n->setArtnet_remote(toSignedFlag(v)); }},
        {u"ArtNetwork", [](NetworkNode *n, QStringView v) { n->setArtnet3_net(toInt(v)); }},
        {u"Debug_Mode", [](NetworkNode *n, QStringView v) { n->setDebug(toSignedFlag(v)); }},
        {u"Domain", [](NetworkNode *n, QStringView v) { n->setDomain(v.toString()); }},
        {u"Ethmedia", [](NetworkNode *n, QStringView v) {
             const int m = toInt(v);
             n->setEthspeed_auto((m & 0x01) ? 1 : 0);
             n->setEthduplex((m & 0x02) ? 1 : 0);
             n->setEthspeed((m & 0x04) ? 100 : 10);
         }},
        {u"GW", [](NetworkNode *n, QStringView v) { n->setGateway(v.toString()); }},
        {u"Menutmo_Time", [](NetworkNode *n, QStringView v) { n->setMenutimeout(decodeMenutimeout(int(toUInt(v) & 0xFF))); }},
        {u"Net_Timeout", [](NetworkNode *n, QStringView v) { n->setTimeout(v.toString() + QLatin1Char('s')); }},
        {u"Net_txProtlen", [](NetworkNode *n, QStringView v) { n->setNet_len(int(toUInt(v))); }},
        {u"Net_TXRate", [](NetworkNode *n, QStringView v) { n->setNet_rate(decodeNet_rate(int(toUInt(v) & 0xFF))); }},
        {u"Pin", [](NetworkNode *n, QStringView v) { n->setPIN(v == QLatin1String(PinOffMark) ? QStringLiteral("off") : v.toString()); }},
        {u"Scr_Events", [](NetworkNode *n, QStringView v) { n->setScreenevents(toSignedFlag(v)); }},
        {u"Scrsave_Time", [](NetworkNode *n, QStringView v) { n->setScreentimeout(decodeScreentimeout(int(toUInt(v) & 0xFF))); }},
        {u"SendACNDraft", [](NetworkNode *n, QStringView v) { n->setACNdraft(toSignedFlag(v)); }},
        {u"DNS_SD_on", [](NetworkNode *n, QStringView v) { n->setDNS_discovery(toSignedFlag(v)); }},
        {u"valDNS_SD_on", [](NetworkNode *n, QStringView v) { n->setDNS_discovery(toSignedFlag(v)); }},
        {u"Subn", [](NetworkNode *n, QStringView v) { n->setSubnet(v.toString()); }},
        {u"Telnet_on", [](NetworkNode *n, QStringView v) { n->setTelnet(toSignedFlag(v)); }},
        {u"Syslog_IP", [](NetworkNode *n, QStringView v) { n->setSyslog_IP(v.toString()); }},
        {u"Syslog_Port", [](NetworkNode *n, QStringView v) { n->setSyslog_port(int(toUInt(v))); }},
        {u"Log_Priority", [](NetworkNode *n, QStringView v) { if (auto t = SyslogLevelCode.text(toInt(v))) n->setLog_prio(*t); }},
        {u"LogTargets", [](NetworkNode *n, QStringView v) { n->setLog_target(quint16(toInt(v) * 16)); }},
        {u"LogSources", [](NetworkNode *n, QStringView v) { n->setLog_src(int(toUInt(v))); }},
        {u"UDP_Receive_Checksum_Off", [](NetworkNode *n, QStringView v) { n->setRX_checksum(notFlag(v)); }},
        {u"UDP_Send_Checksum_Off", [](NetworkNode *n, QStringView v) { n->setTX_checksum(notFlag(v)); }},
    };
    for (const NodeRow &row : nodeRows) {
        if (name == QStringView(row.name)) {
            if (n)
                with(0, [&](QStringView v) { row.apply(n, v); });
            return true;
        }
    }
    if (name == u"Net_IPMode") {
        if (n) {
            n->setIPmode(QStringLiteral("Manual"));
            took();
        }
        return true;
    }
    // RDMDevice.
    reads(Kind::Rdm);
    if (name == u"RDM_Discovery_Time") { if (r) with(0, [&](QStringView v) { r->setDiscovery_interv(toInt(v)); }); return true; }
    if (name == u"RDM_Options") { if (r) with(0, [&](QStringView v) { r->setRDMoption(quint8(toInt(v))); }); return true; }
    if (name == u"RDM_over_Eth") {
        if (r && (q || rm || os || so))
            with(0, [&](QStringView v) { r->setRDMoE(quint8(toInt(v))); });
        return true;
    }
    // Products.
    reads(Kind::Product);
    if (name == u"Contrast") {
        with(0, [&](QStringView v) {
            if (q) q->setContrast(int(toUInt(v)));
            if (os) os->setContrast(int(toUInt(v)));
            if (so) so->setContrast(int(toUInt(v)));
        });
        return true;
    }
    if (name == u"FrontLED") {
        with(0, [&](QStringView v) {
            if (q) q->setFrontLED(toSignedFlag(v));
            if (rm) rm->setFront_LED(toSignedFlag(v));
            if (os) os->setFrontLED(toSignedFlag(v));
            if (so) so->setFrontLED(toSignedFlag(v));
            if (cx) cx->setFrontLED(toSignedFlag(v));
        });
        return true;
    }
    if (name == u"Slow_DMX") {
        with(0, [&](QStringView v) {
            if (q) q->setDMX_frames(toInt(v));
            if (br) br->setDMX_Frames(toInt(v));
            if (so) so->setDMX_frames(toInt(v));
        });
        return true;
    }
    if (name == u"DMX_tx_Breaklen") {
        with(0, [&](QStringView v) {
            if (q) q->setBreaktime(int(lengthValue(v)));
            if (br) br->setBreak(int(lengthValue(v)));
        });
        return true;
    }
    if (name == u"DMX_tx_Marklen") {
        with(0, [&](QStringView v) {
            if (q) q->setMAB(int(lengthValue(v)));
            if (br) br->setMAB(int(lengthValue(v)));
        });
        return true;
    }
    if (name == u"DMX_tx_Protlen") {
        with(0, [&](QStringView v) {
            if (q) q->setDMX_len(int(toUInt(v)));
            if (so) so->setDMX_len(int(toUInt(v)));
        });
        return true;
    }
    if (name == u"OverCurrent_OffTime_PSU") { if (psu) with(0, [&](QStringView v) { psu->setOverload_Shuttime(FileValues::toFloat(v)); }); return true; }
    if (name == u"PSU_Offtemp") { if (psu) with(0, [&](QStringView v) { psu->setTemp_Shut(toInt(v)); }); return true; }
    if (name == u"PSU_Warntemp") { if (psu) with(0, [&](QStringView v) { psu->setTemp_Warn(toInt(v)); }); return true; }
    if (name == u"PSU_Out1" || name == u"PSU_Out2" || name == u"PSU_Out3" || name == u"PSU_Out4") {
        if (!psu)
            return true;
        PSUSetup *outputs[] = {psu->getPSU1(), psu->getPSU2(), psu->getPSU3(), psu->getPSU4()};
        const int output = name.back().unicode() - u'1';
        PSUSetup *p = outputs[output];
        if (!p)
            return true;
        part = {Kind::PsuOutput, output + 1};
        // Tenths of an ampere, as the reply carries the same field.
        with(0, [&](QStringView v) { p->setMax_Current(float(toInt(v) / 10.0)); });
        with(1, [&](QStringView v) { p->setCtrlmode(quint8(toInt(v))); });
        with(2, [&](QStringView v) { p->setChannel(toInt(v)); });
        return true;
    }
    if (name == u"FanControl") {
        with(0, [&](QStringView v) {
            const int code = (toInt(v) >> 4) & 0x07;
            if (br) if (auto t = LegacyGatewayFanspeedCode.text(code)) br->setFanspeed(*t);
            if (rm) if (auto t = RmFanspeedCode.text(code)) rm->setFanspeed(*t);
            if (dr && ProductTable::family(d->getProduct_type()) == ProductTable::Family::Dravin)
                if (auto t = FanControlCode.text(code)) dr->setFan_Control(*t);
        });
        return true;
    }
    if (name == u"DP_Buffer_Mode") { if (brc) with(0, [&](QStringView v) { brc->setPB_Buffermode(toSignedFlag(v)); }); return true; }
    if (name == u"Filter_config") {
        // The file's filter is the first gateway's code; a later gateway
        // names its filter by number, so it keeps its own and says so.
        const std::optional<QString> v = at(0);
        if (!brc || !v)
            return true;
        const int low = toInt(*v) & 0xFF;
        const QString text = FilterCode.text(low).value_or(QString::number(low));
        if (DeviceImport::leaveFilter(d->getProduct_type(), QString(), *d)) {
            Brontel first;
            first.setProduct_type(d->getProduct_type());
            result.filterLeft = DeviceImport::filterLeft(text, DeviceImport::deviceText(first), *d);
            return true;
        }
        with(0, [&](QStringView) {
            if (FilterCode.text(low))
                brc->setFilter(text);
        });
        return true;
    }
    if (name == u"Remote_IP") {
        if (!replaceIP)
            return false;
        if (brc) with(0, [&](QStringView v) { brc->setRemoteIP(v.toString()); });
        return true;
    }
    if (name == u"Remote_Timeout") {
        with(0, [&](QStringView v) {
            if (br) br->setRemoteTimeout(quint8(toInt(v)));
            if (cx) cx->setRemoteTimeout(toInt(v));
        });
        return true;
    }
    if (name == u"SL_Mode") { if (brc) with(0, [&](QStringView v) { if (auto t = SLModeCode.text(toInt(v) & 0xFF)) brc->setSLMode(*t); }); return true; }
    if (name == u"This_Station") { if (brc) with(0, [&](QStringView v) { brc->setPB_Address(toInt(v)); }); return true; }
    if (name == u"Demo_Mode") {
        with(0, [&](QStringView v) {
            if (dr && ProductTable::family(d->getProduct_type()) == ProductTable::Family::Dravin) dr->setDemo(toSignedFlag(v));
            if (cx) cx->setDemo(toSignedFlag(v));
        });
        return true;
    }
    struct DravinRow
    {
        const char16_t *name;
        void (*apply)(Dravin *, QStringView);
    };
    static const DravinRow dravinRows[] = {
        {u"FrequenceControl_60Hz", [](Dravin *x, QStringView v) { x->setFreq_Adjust(toSignedFlag(v)); }},
        {u"JoinDMX_Adr", [](Dravin *x, QStringView v) { x->setJoin_DMX(toSignedFlag(v)); }},
        {u"JoinSettings", [](Dravin *x, QStringView v) { x->setJoin_Setting(toSignedFlag(v)); }},
        {u"Nom_Line_Voltage1", [](Dravin *x, QStringView v) { x->setVoltage_nom(toInt(v)); }},
        {u"Line_Max_Current1", [](Dravin *x, QStringView v) { x->setMax_Current1(toInt(v)); }},
        {u"Line_Max_Current2", [](Dravin *x, QStringView v) { x->setMax_Current2(toInt(v)); }},
        {u"Line_Max_Current3", [](Dravin *x, QStringView v) { x->setMax_Current3(toInt(v)); }},
        {u"Sum_Max_Current", [](Dravin *x, QStringView v) { x->setMax_Current(toInt(v)); }},
        {u"Channel_Max_Current", [](Dravin *x, QStringView v) { x->setMax_CurPerCube(toInt(v)); }},
        {u"SyncTime", [](Dravin *x, QStringView v) { x->setSync_Time(toInt(v)); }},
        {u"JitterTime", [](Dravin *x, QStringView v) { x->setJit_Time(toInt(v)); }},
        {u"Dimmer_Type", [](Dravin *x, QStringView v) {
             const uint t = toUInt(v);
             if (auto text = dimmerLoadText(quint8((t >> 8) & 0xFF), quint8(t & 0xFF)))
                 x->setDim_type(*text);
         }},
    };
    for (const DravinRow &row : dravinRows) {
        if (name == QStringView(row.name)) {
            if (dr)
                with(0, [&](QStringView v) { row.apply(dr, v); });
            return true;
        }
    }
    if (name == u"Discovery_IP") {
        if (!replaceIP)
            return false;
        if (cxc) with(0, [&](QStringView v) { cxc->setRemoteIP(v.toString()); });
        return true;
    }
    struct CaldrixRow
    {
        const char16_t *name;
        void (*apply)(Caldrix *, QStringView);
    };
    static const CaldrixRow caldrixRows[] = {
        {u"MA_RemoteCtl", [](Caldrix *c, QStringView v) { c->setMAnetRemote(toSignedFlag(v)); }},
        {u"Remote_Protocol", [](Caldrix *c, QStringView v) { c->setCX_remote(toSignedFlag(v)); }},
        {u"Axis_Mask", [](Caldrix *c, QStringView v) { c->setControlMask(quint16(toUInt(v))); }},
        {u"Baudrate", [](Caldrix *c, QStringView v) { if (auto t = BaudCode.text(toInt(v) & 0xFF)) c->setBaud(*t); }},
        {u"BP_Flag", [](Caldrix *c, QStringView v) { c->setBP_Flag(toSignedFlag(v)); }},
        {u"Data_Control_Time", [](Caldrix *c, QStringView v) { c->setDataControlTime(toInt(v)); }},
        {u"DMX_Chan", [](Caldrix *c, QStringView v) { c->setDMX_Channel(toInt(v)); }},
        {u"DMX_Start", [](Caldrix *c, QStringView v) { c->setDMX_Start(toInt(v)); }},
        {u"Gap", [](Caldrix *c, QStringView v) { c->setGAP(toInt(v)); }},
        {u"Hsa", [](Caldrix *c, QStringView v) { c->setHighestStation(toInt(v)); }},
        {u"Master_Address", [](Caldrix *c, QStringView v) { c->setProfibusMaster(toInt(v)); }},
        {u"MA_Buffer", [](Caldrix *c, QStringView v) { c->setMA_Buffer(toInt(v)); }},
        {u"MA_Trigchan_Send", [](Caldrix *c, QStringView v) { c->setMA_TriggerSend(toInt(v)); }},
        {u"MA_Trigchan_Receive", [](Caldrix *c, QStringView v) { c->setMA_TriggerRec(toInt(v)); }},
        {u"Max_Retry", [](Caldrix *c, QStringView v) { c->setMaxRetries(toInt(v)); }},
        {u"Max_Tsdr", [](Caldrix *c, QStringView v) { c->setMax_Tsdr(toInt(v)); }},
        {u"Min_Slave_Int", [](Caldrix *c, QStringView v) { c->setMinSlaveInterval(toInt(v)); }},
        {u"Min_Tsdr", [](Caldrix *c, QStringView v) { c->setMin_Tsdr(toInt(v)); }},
        {u"Poll_Timeout", [](Caldrix *c, QStringView v) { c->setPollTimeout(toInt(v)); }},
        {u"Slave_Count", [](Caldrix *c, QStringView v) { c->setSlaveCount(toInt(v)); }},
        {u"Tqui", [](Caldrix *c, QStringView v) { c->setTquiet(toInt(v)); }},
        {u"Tset", [](Caldrix *c, QStringView v) { c->setTset(toInt(v)); }},
        {u"TSL", [](Caldrix *c, QStringView v) { c->setTSL(toInt(v)); }},
        {u"TTR", [](Caldrix *c, QStringView v) { c->setTargetRotationTime(int(toUInt(v))); }},
        {u"WD_Time", [](Caldrix *c, QStringView v) { c->setWatchdogTime(toInt(v)); }},
        {u"Yoke_Axis", [](Caldrix *c, QStringView v) { c->setYoke_Axis(toInt(v)); }},
        {u"Yoke_Start", [](Caldrix *c, QStringView v) { c->setYoke_Start(toInt(v)); }},
    };
    for (const CaldrixRow &row : caldrixRows) {
        if (name == QStringView(row.name)) {
            if (cxc)
                with(0, [&](QStringView v) { row.apply(cxc, v); });
            return true;
        }
    }
    if (name == u"Default_Screen") {
        with(0, [&](QStringView v) {
            const QString screen = screenText(quint8(toInt(v) & 0x03));
            if (rm) rm->setDef_Screen(screen);
            if (so) so->setDef_screen(screen);
            if (os) os->setDef_screen(screen);
        });
        return true;
    }
    return false;
}

} // namespace

std::optional<uint> oemCode(const QString &p)
{
    const ProductTable::Product &row = ProductTable::of(p);
    if (!row.fileElement)
        return std::nullopt;
    return uint(row.oemHi << 8 | row.oem);
}

int percentLevel(int percent)
{
    const long level = std::lround(double(percent) / PercentFactor);
    return int(std::clamp(level, 0L, 255L));
}

DeviceImport::Result importText(const QString &text, Device *device, bool replaceIP)
{
    DeviceImport::Result result;
    // Product check by the file's OEM code; the search ends with the document.
    std::optional<uint> fileCode;
    bool oemSeen = false;
    DeviceImport::FileDevice fileDevice;
    // The gateway's port runs: records 1 and 2 its inputs, then its
    // outputs, the first gateway's order.
    bool gatewayPortRuns = false;
    // The reader's error, where the file is not well-formed.
    QString damaged;
    {
        QXmlStreamReader probe(text);
        while (!probe.atEnd()) {
            if (probe.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = probe.name();
            const std::optional<QString> first = FileValues::attributeAt(probe.attributes(), 0);
            if (name == u"OEM" && !oemSeen) {
                oemSeen = true;
                if (first)
                    fileCode = toUInt(*first);
            } else if (name == u"MAC" && first && fileDevice.mac.isEmpty()) {
                fileDevice.mac = *first;
            } else if (name == u"Shortname" && first && fileDevice.shortname.isEmpty()) {
                fileDevice.shortname = first->simplified();
            } else if (name.contains(u"DMX_Input") || name == u"Timeout_In1") {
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
        if (probe.hasError())
            damaged = probe.errorString();
    }
    const std::optional<uint> code = oemCode(device->getProduct_type());
    if (!fileCode || !code || *fileCode != *code) {
        result.status = DeviceImport::Status::ProductMismatch;
        QString fileProduct;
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
    if (gatewayPortRuns && productOf<Brontel>(device, ProductTable::Family::Gateway)) {
        // These files are the first gateway's; a later one numbers its ports
        // in its own order, so the runs stay unread and the rest is taken.
        Brontel first;
        first.setProduct_type(device->getProduct_type());
        if (const QString reason = DeviceImport::otherPortMeaning(first, *device); !reason.isEmpty()) {
            result.portsLeft = DeviceImport::portsLeftText(*device, DeviceImport::deviceText(first), reason);
            portsSides = DeviceImport::sides(DeviceImport::deviceText(first), DeviceImport::deviceText(*device));
            portsReason = reason;
        }
    }
    if (DeviceImport::isOtherDevice(fileDevice.mac, *device))
        result.otherDevice = fileDevice;
    // A damaged file of another device is refused whole.
    if (result.otherDevice && !damaged.isEmpty()) {
        result.status = DeviceImport::Status::XmlError;
        result.errorText = damaged;
        return result;
    }

    QXmlStreamReader xml(text);
    Reader reader(xml, device, replaceIP, result);
    while (FileValues::nextStartElement(xml)) {
        const QString name = xml.name().toString();
        if (reader.element(name))
            continue;
        if (!DeviceImport::applyCurrentElement(device, name, xml.attributes(), replaceIP, result))
            return result;
    }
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
