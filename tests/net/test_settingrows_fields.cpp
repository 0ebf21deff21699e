// Every setting the property dialog, its Ethernet dialog, a port's
// universe list and the rail controller's buffer page can change is held
// by rows of its own. For each simulated
// variant and drawn states of each family, decoded by the program's
// readers, each field is set alone to another state's value, as the
// editor would, and the rows a pending edit holds for it
// (`SettingRows::differing` of the edited object and the one it was opened
// on) are judged by the packets: taken into the opened object they build
// the edited object's packets (no change is left without a row), and taken
// into the device after it changed every other setting itself they build
// that device's packets with the one field changed (no row carries the
// value of a field the user did not touch). No sockets.

#include "net/restoreround.h"

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "pages/core/bufferpage.h"
#include "property/core/fieldrows.h"
#include "transfer/core/packetchange.h"
#include "transfer/core/settingrows.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

// One edit: `name` and how it sets `into`'s field(s) to `from`'s value, as
// the control that shows them would.
struct Edit
{
    QString name;
    std::function<void(Device &into, const Device &from)> set;
    // Whether the editor offers the edit on the object it opened (none:
    // always).
    std::function<bool(const Device &opened)> offered = {};
    // Whether the rows laid over the moved device are judged (none:
    // always). A buffer direction the device itself switched on or off
    // since the page showed it is not: the page gives a direction it uses
    // flags of its own, as it showed it, and those stay the edit's.
    std::function<bool(const Device &opened, const Device &moved)> laidJudged = {};
};

// The Ethernet dialog offers the broker's mode and the scope only with
// RDMnet on, its address and port only with a static broker.
bool rdmnetOn(const Device &d)
{
    const auto *r = qobject_cast<const RDMDevice *>(&d);
    return r && r->getRDMoE() == 2;
}

bool staticBroker(const Device &d)
{
    const auto *n = qobject_cast<const NetworkNode *>(&d);
    return rdmnetOn(d) && n && n->getBrokermode() == 1;
}

template <typename T, auto Get, auto Set>
void copyField(Device &into, const Device &from)
{
    auto *t = qobject_cast<T *>(&into);
    const auto *f = qobject_cast<const T *>(&from);
    if (t && f)
        (t->*Set)((f->*Get)());
}

#define NODE(Key) {QStringLiteral(#Key), copyField<NetworkNode, &NetworkNode::get##Key, &NetworkNode::set##Key>}

// The fields the Ethernet dialog writes (AdvancedEthernetConfig), each as
// the dialog stores it; the broker as switched on in it: RDMnet, static
// mode, the address and port shown.
QList<Edit> ethernetEdits()
{
    QList<Edit> out = {
        NODE(Protocol),     NODE(Net_len),       NODE(Telnet),      NODE(FTP),          NODE(DNS_discovery),
        NODE(Artnet3_net),  NODE(Artnet_broad),  NODE(ACNdraft),    NODE(Artnet4),      NODE(ChPrio),
        NODE(Artnet2ip_index), NODE(RX_checksum), NODE(TX_checksum), NODE(Ethspeed_auto), NODE(Ethspeed),
        NODE(Ethduplex),
        {QStringLiteral("RDMoE"), copyField<RDMDevice, &RDMDevice::getRDMoE, &RDMDevice::setRDMoE>},
    };
    out.append({QStringLiteral("Brokermode"), copyField<NetworkNode, &NetworkNode::getBrokermode, &NetworkNode::setBrokermode>,
                rdmnetOn});
    out.append({QStringLiteral("Scope"), copyField<NetworkNode, &NetworkNode::getScope, &NetworkNode::setScope>, rdmnetOn});
    out.append({QStringLiteral("Broker_IP"), copyField<NetworkNode, &NetworkNode::getBroker_IP, &NetworkNode::setBroker_IP>,
                staticBroker});
    out.append({QStringLiteral("Broker_port"),
                copyField<NetworkNode, &NetworkNode::getBroker_port, &NetworkNode::setBroker_port>, staticBroker});
    // The broker switched on as the dialog does it from where the opened
    // object stands: RDMnet and the static mode where they are off, then
    // the address or the port.
    for (const bool rdmnet : {true, false}) {
        for (const bool mode : {true, false}) {
            if (!rdmnet && !mode)
                continue;
            for (const bool address : {true, false}) {
                out.append({QStringLiteral("broker switched on (RDMnet %1, static mode %2), its %3")
                                .arg(rdmnet ? "switched on" : "on", mode ? "chosen" : "chosen before",
                                     address ? "address" : "port"),
                            [rdmnet, mode, address](Device &into, const Device &from) {
                                auto *t = qobject_cast<NetworkNode *>(&into);
                                auto *r = qobject_cast<RDMDevice *>(&into);
                                const auto *f = qobject_cast<const NetworkNode *>(&from);
                                if (!t || !r || !f)
                                    return;
                                if (rdmnet)
                                    r->setRDMoE(2);
                                if (mode)
                                    t->setBrokermode(1);
                                if (address)
                                    t->setBroker_IP(QStringLiteral("127.0.0.99"));
                                else
                                    t->setBroker_port(quint16(f->getBroker_port() ^ 0x5A5A));
                            },
                            [rdmnet, mode](const Device &opened) {
                                const auto *n = qobject_cast<const NetworkNode *>(&opened);
                                return n && rdmnetOn(opened) != rdmnet && (n->getBrokermode() == 1) != mode;
                            }});
            }
        }
    }
    return out;
}

#undef NODE

// The property dialog's fields, each written with the value it shows for
// `from`.
QList<Edit> propertyEdits()
{
    QList<Edit> out;
    for (const FieldRows::Row &row : FieldRows::rows()) {
        if (!row.write || row.kind == FieldRows::Kind::Label)
            continue;
        out.append({row.widget, [&row](Device &into, const Device &from) {
                        if (!row.applies(into) || !row.applies(from))
                            return;
                        const QVariant shown = row.read(from);
                        if (shown.isValid())
                            row.write(into, shown);
                    }});
    }
    return out;
}

// Each entry of a port record's universe list (the port's own universe,
// then the merge sources), for the first records.
QList<Edit> universeListEdits()
{
    QList<Edit> out;
    constexpr int Records = 3;
    constexpr int Entries = 16;
    for (int record = 0; record < Records; ++record) {
        for (int entry = 0; entry < Entries; ++entry) {
            out.append({QStringLiteral("port %1 universe list entry %2").arg(record + 1).arg(entry + 1),
                        [record, entry](Device &into, const Device &from) {
                            const PortTableFields *f = portTablesOf(&from);
                            PortTableFields *t = portTablesOf(&into);
                            if (!t || !f)
                                return;
                            const QList<PortConfig *> to = t->getPortConfig(), of = f->getPortConfig();
                            if (record >= to.size() || record >= of.size())
                                return;
                            QByteArray list = to[record]->getUniverses();
                            const QByteArray source = of[record]->getUniverses();
                            const int at = entry * 2;
                            if (list.size() < at + 2 || source.size() < at + 2)
                                return;
                            QByteArray value = source.mid(at, 2);
                            if (value == list.mid(at, 2))
                                value[1] = char(quint8(value[1]) + 1);
                            list.replace(at, 2, value);
                            to[record]->setUniverses(list);
                        }});
        }
    }
    return out;
}

// The rail controller's buffer fields, each written as its page writes the
// text it shows for `from`, and each direction switched off (its universe
// field emptied).
QList<Edit> bufferEdits()
{
    using BufferPage::Field;
    QList<Edit> out;
    const auto bufferOf = [](const Device &d, int buffer) -> PortConfig * {
        const auto *cx = qobject_cast<const Caldrix *>(&d);
        return cx && buffer < cx->getBuffer().size() ? cx->getBuffer().at(buffer) : nullptr;
    };
    const auto sameUse = [bufferOf](int buffer) {
        return [bufferOf, buffer](const Device &opened, const Device &moved) {
            const PortConfig *a = bufferOf(opened, buffer);
            const PortConfig *b = bufferOf(moved, buffer);
            return !a || !b
                || ((a->getPort_Conf() != 0) == (b->getPort_Conf() != 0) && (a->getRX_Mode() != 0) == (b->getRX_Mode() != 0));
        };
    };
    for (int buffer = 0; buffer < BufferPage::BufferRows; ++buffer) {
        for (const Field field : {Field::RxSubnet, Field::RxUniverse, Field::TxSubnet, Field::TxUniverse}) {
            const int get = int(field);
            out.append({QStringLiteral("buffer %1 field %2").arg(buffer + 1).arg(get),
                        [bufferOf, buffer, field](Device &into, const Device &from) {
                            PortConfig *t = bufferOf(into, buffer);
                            const PortConfig *f = bufferOf(from, buffer);
                            if (!t || !f)
                                return;
                            const int value = field == Field::RxSubnet ? f->getRX_Sub()
                                : field == Field::RxUniverse           ? f->getRX_Uni()
                                : field == Field::TxSubnet             ? f->getTX_Sub()
                                                                       : f->getTX_Uni();
                            BufferPage::apply(*t, field, QString::number(value));
                        },
                        {}, sameUse(buffer)});
        }
        for (const Field field : {Field::RxUniverse, Field::TxUniverse}) {
            out.append({QStringLiteral("buffer %1 %2 switched off").arg(buffer + 1).arg(field == Field::RxUniverse ? "output" : "input"),
                        [bufferOf, buffer, field](Device &into, const Device &) {
                            if (PortConfig *t = bufferOf(into, buffer))
                                BufferPage::apply(*t, field, QString());
                        },
                        {}, sameUse(buffer)});
        }
    }
    return out;
}

QList<Edit> allEdits()
{
    return propertyEdits() + ethernetEdits() + universeListEdits() + bufferEdits();
}

std::unique_ptr<Device> decoded(const SimDeviceState &s)
{
    return RestoreRound::decodedReplies(SimDevice(s).pollAnswers());
}

constexpr PacketChange::Part Parts[] = {PacketChange::Names, PacketChange::Settings, PacketChange::Ports,
                                        PacketChange::Dimmer, PacketChange::Bus};

QString partName(PacketChange::Part part)
{
    switch (part) {
    case PacketChange::Names: return QStringLiteral("names");
    case PacketChange::Settings: return QStringLiteral("settings");
    case PacketChange::Ports: return QStringLiteral("ports");
    case PacketChange::Dimmer: return QStringLiteral("dimmer");
    case PacketChange::Bus: return QStringLiteral("bus");
    }
    return {};
}

// What is wrong with the rows of one edit: `opened` the object the editor
// opened, `source` the state whose value it takes, `moved` the device
// after it changed its other settings itself.
QStringList judge(const Edit &edit, const Device &opened, const Device &source, const Device &moved)
{
    QStringList faults;
    if (edit.offered && !edit.offered(opened))
        return faults;
    std::unique_ptr<Device> edited(cloneDevice(&opened));
    edit.set(*edited, source);
    if (PacketChange::changedParts(*edited, opened) == 0)
        return faults;
    const QList<SettingRow> rows = SettingRows::differing(*edited, opened);
    QStringList keys;
    for (const SettingRow &row : rows)
        keys << row.key;
    // Every change the packets would carry has its row.
    std::unique_ptr<Device> taken(cloneDevice(&opened));
    for (const SettingRow &row : rows)
        row.take(*taken, *edited);
    // The device moved on: the rows carry the edited field alone.
    std::unique_ptr<Device> laid(cloneDevice(&moved));
    for (const SettingRow &row : rows)
        row.take(*laid, *edited);
    std::unique_ptr<Device> expected(cloneDevice(&moved));
    edit.set(*expected, source);
    for (const PacketChange::Part part : Parts) {
        if (!PacketChange::samePacket(part, *edited, *taken, opened))
            faults << QStringLiteral("%1: the rows [%2] leave the %3 packet's change out")
                          .arg(edit.name, keys.join(QStringLiteral(", ")), partName(part));
        if ((!edit.laidJudged || edit.laidJudged(opened, moved)) && !PacketChange::samePacket(part, *expected, *laid, moved))
            faults << QStringLiteral("%1: the rows [%2] carry more than the field into the %3 packet")
                          .arg(edit.name, keys.join(QStringLiteral(", ")), partName(part));
    }
    return faults;
}

// One case: the object an editor opened, the state whose values the edits
// take, and the device after it changed its other settings itself.
struct Case
{
    QByteArray name;
    SimDeviceState opened;
    SimDeviceState source;
    SimDeviceState moved;
};

const QList<Case> &cases()
{
    static const QList<Case> all = [] {
        QList<Case> out;
        QRandomGenerator rng(11011);
        int seed = 0;
        for (const SimVariants::Variant &v : SimVariants::all()) {
            const SimDeviceState opened = RestoreRound::deviceOf(v.state, ++seed % 8);
            const SimVariants::Family family = RestoreRound::familyOf(v.state);
            out.append({v.name, opened,
                        RestoreRound::movedTo(opened, SimVariants::random(family, rng), (seed + 3) % 8),
                        RestoreRound::movedTo(opened, SimVariants::random(family, rng), (seed + 5) % 8)});
        }
        for (const SimVariants::Family family : SimVariants::families()) {
            for (int draw = 0; draw < 3; ++draw) {
                const SimDeviceState opened = RestoreRound::deviceOf(SimVariants::random(family, rng), draw);
                out.append({SimVariants::familyName(family) + " drawn " + QByteArray::number(draw), opened,
                            RestoreRound::movedTo(opened, SimVariants::random(family, rng), (draw + 2) % 8),
                            RestoreRound::movedTo(opened, SimVariants::random(family, rng), (draw + 6) % 8)});
            }
        }
        return out;
    }();
    return all;
}

} // namespace

class TestSettingRowsFields : public QObject
{
    Q_OBJECT

private slots:
    void everyFieldHasItsOwnRows_data();
    void everyFieldHasItsOwnRows();
};

void TestSettingRowsFields::everyFieldHasItsOwnRows_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases().size(); ++i)
        QTest::newRow(cases().at(i).name.constData()) << i;
}

void TestSettingRowsFields::everyFieldHasItsOwnRows()
{
    QFETCH(int, index);
    const Case &c = cases().at(index);
    const std::unique_ptr<Device> opened = decoded(c.opened);
    const std::unique_ptr<Device> source = decoded(c.source);
    const std::unique_ptr<Device> moved = decoded(c.moved);
    QVERIFY(opened && source && moved);
    QCOMPARE(source->metaObject()->className(), opened->metaObject()->className());
    QCOMPARE(moved->metaObject()->className(), opened->metaObject()->className());
    QStringList faults;
    int changing = 0;
    for (const Edit &edit : allEdits()) {
        std::unique_ptr<Device> edited(cloneDevice(opened.get()));
        edit.set(*edited, *source);
        if (PacketChange::changedParts(*edited, *opened) != 0)
            ++changing;
        faults += judge(edit, *opened, *source, *moved);
    }
    // The states differ: edits change packets here.
    QVERIFY(changing > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestSettingRowsFields)
#include "test_settingrows_fields.moc"
