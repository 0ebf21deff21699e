// The port-page controller without a window: an edit of a row of each page
// layout on an editable copy, with the row's widgets as values. Each case
// says what the record holds afterwards, what the row shows and whether the
// entry becomes pending; handlers a widget change would run (a box unticked
// by a direction) run on the same copy.

#include "portpagefixtures.h"

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/wire/portblock.h"
#include "model/wire/replyview.h"
#include "pages/core/portpagecontroller.h"
#include "pages/core/railmountedits.h"
#include "pages/core/recordstatus.h"
#include "pages/core/shownportgroups.h"

#include <QtTest>

#include <functional>
#include <memory>

using PortPageFixtures::gateway;
using PortPageFixtures::railMount;
using PortPageFixtures::setBlock;
using ProductTable::Page;

namespace {

enum class Edit { Switch, Direction, Universe, Rdm };

Quennic *quennic()
{
    auto *q = new Quennic;
    q->setProduct_type(QStringLiteral("OemQuennic"));
    q->setProtocol(QStringLiteral("Art-Net"));
    q->setFirmware_vers(2.1f);
    QByteArray out(80, '\0');
    setBlock(out, 1, 0x01, 0, 0);
    setBlock(out, 2, 0x01, 6, 1);
    q->setPorts_Out(out);
    return q;
}

Quennic3 *quennic3()
{
    auto *third = new Quennic3;
    third->setProduct_type(QStringLiteral("OemQuennic"));
    third->setProtocol(QStringLiteral("Art-Net"));
    third->setFirmware_vers(2.1f);
    third->setRevision(QStringLiteral("6"));
    for (PortConfig *r : third->getPortConfig())
        r->setPort_Conf(1);
    third->getPortConfig()[0]->setPort_Conf(0);
    return third;
}

// Every pair of the table from byte 2 holds a universe some record lists.
QuennicRM *railMountFullTable()
{
    QuennicRM *rm = railMount();
    const QList<PortConfig *> r = rm->getPortConfig();
    QByteArray table(66, '\0');
    for (int k = 0; k < 32; ++k) {
        PortConfig *record = r[k < 16 ? 11 : 10];
        QByteArray universes = record->getUniverses();
        universes[2 * (k % 16) + 1] = char(200 + k);
        record->setUniverses(universes);
        table[2 + 2 * k + 1] = char(200 + k);
    }
    rm->setUniversetable(table);
    return rm;
}

const PortConfig &record(const Device &d, int index)
{
    return *PortPage::portRecords(d)[index];
}

PortPage::RowState row(bool enabled, int direction, const QString &text, bool modified = true, bool rdm = false)
{
    PortPage::RowState state;
    state.enabled = enabled;
    state.direction = direction;
    state.universe = text;
    state.universeModified = modified;
    state.rdm = rdm;
    return state;
}

struct Case
{
    const char *name;
    Page page;
    std::function<Device *()> make;
    int group;
    int row;
    Edit edit;
    int value;
    PortPage::RowState before;
    // The field the edit is about, read from the copy afterwards.
    std::function<QVariant(const Device &)> field;
    QVariant expected;
    // The row afterwards.
    bool enabled;
    int direction;
    QString text;
    // One entry per handler that ran: did it change the copy.
    QList<bool> finishes;
    QList<quint16> tableFull;
    bool copyAsked = true;
};

QList<Case> cases()
{
    using R = const Device &;
    return {
        // Four-port nodes.
        {"four-port: 256 on a raw block becomes 1, ticked quietly", Page::FourPort, quennic, 0, 1, Edit::Universe, 0,
         row(false, 0, "256"), [](R d) { return QVariant(PortBlock::readOrZero(qobject_cast<const Quennic *>(&d)->getPorts_Out(), 0).universe()); },
         QVariant(quint16(1)), true, 0, "1", {true}, {}},
        {"four-port: Abc becomes 0 and the switch takes the port off", Page::FourPort, quennic, 0, 2, Edit::Universe, 0,
         row(true, 0, "Abc"), [](R d) { return QVariant(PortBlock::readOrZero(qobject_cast<const Quennic *>(&d)->getPorts_Out(), 1).toBytes()); },
         QVariant(QByteArray::fromHex("01000000000000000000")), false, 0, "0", {true, false}, {}},
        // Mended: the port comes back an output (no device lists it), which
        // runs on its first universe entry; the transmit field stays.
        {"four-port: a record's universe on an off port goes to the output's entry", Page::FourPort, quennic3, 0, 1,
         Edit::Universe, 0, row(false, 0, "5"),
         [](R d) {
             return QVariant(QList<QVariant>{record(d, 0).getTX_Uni(), int(record(d, 0).getPort_Conf()),
                                             record(d, 0).getUniverses().left(2)});
         },
         QVariant(QList<QVariant>{0, 1, QByteArray::fromHex("0005")}), true, 0, "5", {true}, {}},
        {"four-port: an untouched off port stays off", Page::FourPort, quennic3, 0, 1, Edit::Universe, 0,
         row(false, 0, "0", false), [](R d) { return QVariant(record(d, 0).getTX_Uni()); }, QVariant(0), false, 0, "0", {false}, {}},
        {"four-port: switch off a record", Page::FourPort, quennic3, 0, 2, Edit::Switch, 0, row(false, 0, "7"),
         [](R d) { return QVariant(record(d, 1).getPort_Conf()); }, QVariant(quint8(0)), false, 0, "0", {true}, {}},
        {"four-port: RDM on a record", Page::FourPort, quennic3, 0, 3, Edit::Rdm, 2, row(true, 0, "7"),
         [](R d) { return QVariant(record(d, 2).getrdm()); }, QVariant(1), true, 0, "7", {true}, {}},
        {"four-port: a partial RDM state asks for no copy", Page::FourPort, quennic3, 0, 3, Edit::Rdm, 1, row(true, 0, "7"),
         [](R d) { return QVariant(record(d, 2).getrdm()); }, QVariant(0), true, 0, "7", {false}, {}, false},

        // Rail-mount node.
        {"rail-mount: switch off runs the direction handler", Page::RailMount, railMount, 0, 1, Edit::Switch, 0,
         row(false, 1, "101"), [](R d) { return QVariant(record(d, 0).getPort_Conf()); }, QVariant(quint8(0)), false, 0,
         "0", {true, false}, {}},
        // The edit shows the universe the port has as an output (the device
        // reports it so), not a "1" that never reaches it.
        {"rail-mount: switch on makes an output with its universe", Page::RailMount,
         [] { QuennicRM *rm = railMount(); rm->getPortConfig()[1]->setPort_Conf(0); return rm; }, 0, 2, Edit::Switch, 2,
         row(true, 0, "0"), [](R d) { return QVariant(record(d, 1).getPort_Conf()); }, QVariant(quint8(1)), true, 1,
         "102", {true}, {}},
        // An input shows its own universe, not the output's it showed before.
        {"rail-mount: direction IN", Page::RailMount,
         [] { QuennicRM *rm = railMount(); rm->getPortConfig()[2]->setTX_Uni(303); return rm; }, 0, 3,
         Edit::Direction, 2, row(true, 2, "103"), [](R d) { return QVariant(record(d, 2).getPort_Conf()); }, QVariant(quint8(3)), true, 2,
         "303", {true}, {}},
        {"rail-mount: a code 2 port takes its shown universe", Page::RailMount,
         [] { QuennicRM *rm = railMount(); rm->getPortConfig()[4]->setPort_Conf(2); return rm; }, 0, 5,
         Edit::Universe, 0, row(true, 2, "444"), [](R d) { return QVariant(record(d, 4).getTX_Uni()); }, QVariant(444), true, 2, "444",
         {true}, {}},
        // Firmware 2.x: the universe goes into the first universe entry,
        // which the long records carry; `RX_Uni` stays as it was.
        {"rail-mount: 70000 becomes 1", Page::RailMount, railMount, 0, 3, Edit::Universe, 0, row(true, 1, "70000"),
         [](R d) { return QVariant(QList<QVariant>{record(d, 2).getRX_Uni(), RailMountPage::firstUniverse(record(d, 2))}); },
         QVariant(QList<QVariant>{103, quint16(1)}), true, 1, "1", {true}, {}},
        // The box the correction ticks shows the port's old universe on the
        // way; the edit ends on the one stored.
        {"rail-mount: 70000 on an off port shows the universe stored", Page::RailMount,
         [] { QuennicRM *rm = railMount(); rm->getPortConfig()[3]->setPort_Conf(0); return rm; }, 0, 4, Edit::Universe,
         0, row(false, 0, "70000"),
         [](R d) { return QVariant(QList<QVariant>{record(d, 3).getRX_Uni(), RailMountPage::firstUniverse(record(d, 3))}); },
         QVariant(QList<QVariant>{104, quint16(1)}), true, 1, "1", {true, true}, {}},
        {"rail-mount: a universe on an off port makes it an output", Page::RailMount,
         [] { QuennicRM *rm = railMount(); rm->getPortConfig()[3]->setPort_Conf(0); return rm; }, 0, 4, Edit::Universe, 0,
         row(false, 0, "44"), [](R d) { return QVariant(record(d, 3).getPort_Conf()); }, QVariant(quint8(1)), true, 1, "44",
         {false, true, true}, {}},
        {"rail-mount: the full table is reported", Page::RailMount, railMountFullTable, 0, 1, Edit::Universe, 0,
         row(true, 1, "500"),
         [](R d) { return QVariant(QList<QVariant>{record(d, 0).getRX_Uni(), RailMountPage::firstUniverse(record(d, 0))}); },
         QVariant(QList<QVariant>{101, quint16(500)}), true, 1, "500", {true}, {500}},
        {"rail-mount: group 7-12 edits port 7", Page::RailMount, railMount, 1, 1, Edit::Rdm, 2, row(true, 1, "107"),
         [](R d) { return QVariant(QList<QVariant>{record(d, 0).getrdm(), record(d, 6).getrdm()}); },
         QVariant(QList<QVariant>{0, 1}), true, 1, "107", {true}, {}},
        {"rail-mount: group 13 edits port 13", Page::RailMount, railMount, 2, 1, Edit::Switch, 0, row(false, 1, "113"),
         [](R d) { return QVariant(QList<QVariant>{record(d, 0).getPort_Conf(), record(d, 12).getPort_Conf()}); },
         QVariant(QList<QVariant>{quint8(1), quint8(0)}), false, 0, "0", {true, false}, {}},
        {"rail-mount: another class has no record", Page::RailMount, quennic3, 0, 1, Edit::Switch, 0, row(false, 1, "1"),
         [](R d) { return QVariant(record(d, 0).getPort_Conf()); }, QVariant(quint8(0)), false, 0, "0", {false, false}, {}},

        // Gateway.
        {"gateway: box off", Page::Gateway, [] { return gateway("Brontel2"); }, 0, 3, Edit::Switch, 0,
         row(false, 0, "12"), [](R d) { return QVariant(record(d, 2).getPort_Conf()); }, QVariant(quint8(0)), false, 0,
         "0", {true}, {}},
        // The edit shows the universe the port has, not a 1 no field holds.
        {"gateway: box on with an empty edit shows the port's universe", Page::Gateway,
         [] { Brontel *gw = gateway("Brontel2"); gw->getPortConfig()[3]->setPort_Conf(0); return gw; }, 1, 4,
         Edit::Switch, 2, row(true, 0, ""), [](R d) { return QVariant(record(d, 3).getPort_Conf()); },
         QVariant(quint8(1)), true, 0, "13", {true}, {}},
        {"gateway: later model's top row edits record 7", Page::Gateway, [] { return gateway("Brontel2"); }, 0, 4,
         Edit::Universe, 0, row(true, 0, "50"),
         [](R d) { return QVariant(QList<QVariant>{record(d, 3).getRX_Uni(), record(d, 7).getRX_Uni(), RailMountPage::firstUniverse(record(d, 7))}); },
         QVariant(QList<QVariant>{13, 17, quint16(50)}), true, 0, "50", {true}, {}},
        {"gateway: the zone's input takes TX_Uni and ticks through the box", Page::Gateway,
         [] { return gateway("Brontel", 1.7f); }, 0, 1, Edit::Universe, 0, row(false, 0, "30"),
         [](R d) { return QVariant(record(d, 0).getTX_Uni()); }, QVariant(30), true, 0, "30", {false, true}, {}},
        // The zone carries no `rdm` (its RDM is the flag byte's bit 7, set in
        // the block dialog): its box is disabled and writes nothing.
        {"gateway: the zone's RDM box writes nothing", Page::Gateway, [] { return gateway("Brontel", 1.7f); }, 1, 5,
         Edit::Rdm, 2, row(true, 0, "17", true, true), [](R d) { return QVariant(record(d, 7).getrdm()); }, QVariant(0),
         true, 0, "17", {false}, {}},
        // A gateway whose firmware takes no port packet: the copy keeps
        // what it holds.
        {"gateway: firmware 3 takes no port edit", Page::Gateway,
         [] { return gateway("Brontel2", 3.1f); }, 1, 3, Edit::Universe, 0, row(true, 0, "77"),
         [](R d) { return QVariant(record(d, 2).getRX_Uni()); }, QVariant(12), true, 0, "77", {}, {}},
        {"gateway: another class has no record and finishes nothing", Page::Gateway, railMount, 0, 3, Edit::Switch, 0,
         row(false, 0, "12"), [](R d) { return QVariant(record(d, 2).getPort_Conf()); }, QVariant(quint8(1)), false, 0,
         "12", {}, {}},
    };
}

} // namespace

class TestPortPageController : public QObject
{
    Q_OBJECT
private slots:
    void layouts();
    void edits_data();
    void edits();
    void rowViews();
    void switchedOnAsReported_data();
    void switchedOnAsReported();
    void portsUnread_data();
    void portsUnread();
    void buttonDialogs();
    void recordPlans();
    void railMountDialogFormat_data();
    void railMountDialogFormat();
    void takeRecord();
    void gatewayBlock();
    void portContent_data();
    void portContent();
    void shownGroups_data();
    void shownGroups();
};

void TestPortPageController::layouts()
{
    const PortPageLayout *four = PortPageLayout::of(Page::FourPort);
    const PortPageLayout *rail = PortPageLayout::of(Page::RailMount);
    const PortPageLayout *gw = PortPageLayout::of(Page::Gateway);
    QVERIFY(four && rail && gw);
    QCOMPARE(four->rows, 4);
    QCOMPARE(rail->rows, 6);
    QCOMPARE(gw->rows, 6);
    QVERIFY(!PortPageLayout::of(Page::Buffers));
    QVERIFY(!PortPageLayout::of(Page::None));
    // Only the rail-mount rows have a direction combo.
    QVERIFY(!four->direction && rail->direction && !gw->direction);
    QCOMPARE(QLatin1String(four->names[3].universe), QLatin1String("Uni4_edit"));
    QCOMPARE(QLatin1String(rail->names[5].direction), QLatin1String("rminout6_cb"));
    QCOMPARE(QLatin1String(gw->names[2].button), QLatin1String("blout1_btn"));
    QCOMPARE(QLatin1String(gw->names[1].rdm), QLatin1String("blrdmin2_check"));
    // Every named widget exists once across the three pages.
    QSet<QString> seen;
    for (const PortPageLayout *layout : {four, rail, gw}) {
        for (int r = 0; r < layout->rows; ++r) {
            const PortPage::RowNames &n = layout->names[size_t(r)];
            for (const char *name : {n.enable, n.direction, n.universe, n.rdm, n.button}) {
                if (!name)
                    continue;
                QVERIFY2(!seen.contains(QLatin1String(name)), name);
                seen.insert(QLatin1String(name));
            }
        }
    }
    QCOMPARE(seen.size(), 4 * 4 + 6 * 5 + 6 * 4);
}

void TestPortPageController::edits_data()
{
    QTest::addColumn<int>("index");
    const QList<Case> all = cases();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all[i].name) << i;
}

void TestPortPageController::edits()
{
    QFETCH(int, index);
    const Case c = cases()[index];
    std::unique_ptr<Device> copy(c.make());
    int asked = 0;
    PortPageController controller(*PortPageLayout::of(c.page), [&] { ++asked; return copy.get(); }, c.group);
    PortPageController::Result result;
    switch (c.edit) {
    case Edit::Switch: result = controller.switchRow(c.row, c.value, c.before); break;
    case Edit::Direction: result = controller.direction(c.row, c.value, c.before); break;
    case Edit::Universe: result = controller.universe(c.row, c.before); break;
    case Edit::Rdm: result = controller.rdm(c.row, c.value, c.before); break;
    }

    QCOMPARE(c.field(*copy), c.expected);
    QCOMPARE(result.row.enabled, c.enabled);
    QCOMPARE(result.row.direction, c.direction);
    QCOMPARE(result.row.universe, c.text);
    QList<bool> finishes;
    QList<quint16> full;
    for (const PortPage::Event &event : result.events) {
        if (event.kind == PortPage::Event::Finish)
            finishes.append(event.changed);
        else
            full.append(event.universe);
    }
    QCOMPARE(finishes, c.finishes);
    QCOMPARE(full, c.tableFull);
    QCOMPARE(result.pending(), c.finishes.contains(true));
    // The copy is asked for once at most, and only where the edit needs it.
    QCOMPARE(asked, c.copyAsked ? 1 : 0);
    QCOMPARE(controller.copyIfAsked(), c.copyAsked ? copy.get() : nullptr);
}

void TestPortPageController::switchedOnAsReported_data()
{
    QTest::addColumn<bool>("rail");
    // The device's code for the port (rail-mount port 2, four-port port 2)
    // and the copy's: the port unticked in the copy, or as reported.
    QTest::addColumn<int>("reported");
    QTest::addColumn<bool>("copyOff");
    // Tick (empty text) or the universe typed.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("confAfter");
    // The field the device takes the universe in for that mode afterwards:
    // an input's transmit universe, an output's first entry; -1 neither.
    QTest::addColumn<int>("txAfter");
    QTest::addColumn<int>("firstAfter");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("refused");
    // Mended: the rail-mount box made every port an output (mode 4 -> 1).
    QTest::newRow("rail-mount mode 4: untick, tick") << true << 4 << true << "" << 4 << 33 << 102 << -1 << "" << true << false;
    QTest::newRow("rail-mount input: untick, tick") << true << 3 << true << "" << 3 << 33 << 102 << 2 << "33" << true << false;
    QTest::newRow("rail-mount code 2: untick, tick") << true << 2 << true << "" << 2 << 33 << 102 << 2 << "33" << true << false;
    QTest::newRow("rail-mount reported off: tick") << true << 0 << true << "" << 1 << 33 << 102 << 1 << "102" << true << false;
    QTest::newRow("rail-mount input off: a universe") << true << 3 << true << "77" << 3 << 77 << 102 << 2 << "77" << true << false;
    QTest::newRow("rail-mount output off: a universe") << true << 1 << true << "77" << 1 << 33 << 77 << 1 << "77" << true << false;
    // Mended: a universe typed into a mode without an item was dropped
    // without a word; it is refused with why.
    QTest::newRow("rail-mount mode 4 off: a universe") << true << 4 << true << "77" << 0 << 33 << 102 << 0 << "0" << false << true;
    QTest::newRow("rail-mount mode 4: a universe") << true << 4 << false << "77" << 4 << 33 << 102 << -1 << "" << false << true;
    QTest::newRow("rail-mount mode 4 off: 0 left") << true << 4 << true << "0" << 0 << 33 << 102 << 0 << "0" << false << false;
    // Mended: the four-port node switched every port on as an output and
    // stored a typed universe in the transmit field.
    QTest::newRow("four-port input: untick, tick") << false << 3 << true << "" << 3 << 33 << 102 << 0 << "33" << true << false;
    QTest::newRow("four-port input off: a universe") << false << 3 << true << "77" << 3 << 77 << 102 << 0 << "77" << true << false;
    QTest::newRow("four-port output off: a universe") << false << 1 << true << "77" << 1 << 33 << 77 << 0 << "77" << true << false;
    QTest::newRow("four-port mode 4: untick, tick") << false << 4 << true << "" << 4 << 33 << 102 << 0 << "102" << true << false;
}

// A port switched on by its box or a typed universe comes back as the
// device reports it (its mode, so its direction), and a universe goes to
// the field the device takes for that direction; a mode the page has no
// item for takes none and says why.
void TestPortPageController::switchedOnAsReported()
{
    QFETCH(bool, rail);
    QFETCH(int, reported);
    QFETCH(bool, copyOff);
    QFETCH(QString, typed);
    QFETCH(int, confAfter);
    QFETCH(int, txAfter);
    QFETCH(int, firstAfter);
    QFETCH(int, direction);
    QFETCH(QString, text);
    QFETCH(bool, pending);
    QFETCH(bool, refused);
    const auto make = [&]() -> Device * {
        Device *d = rail ? static_cast<Device *>(railMount()) : static_cast<Device *>(quennic3());
        PortConfig *r = PortPage::portRecords(*d)[1];
        r->setPort_Conf(quint8(reported));
        r->setTX_Uni(33);
        r->setUniverses(QByteArray::fromHex("0066") + QByteArray(rail ? 30 : 6, '\0'));
        return d;
    };
    const std::unique_ptr<Device> listed(make());
    std::unique_ptr<Device> copy(make());
    PortPage::portRecords(*copy)[1]->setPort_Conf(copyOff ? 0 : quint8(reported));
    PortPageController controller(
        *PortPageLayout::of(rail ? Page::RailMount : Page::FourPort), [&] { return copy.get(); }, 0,
        [&] { return std::unique_ptr<Device>(cloneDevice(listed.get())); });
    const int shownDirection = copyOff ? 0 : RailMountPage::directionOf(reported);
    PortPageController::Result result;
    if (typed.isEmpty()) {
        result = controller.switchRow(2, 2, row(false, shownDirection, QStringLiteral("0"), false));
    } else {
        result = controller.universe(2, row(!copyOff, shownDirection, typed));
    }
    const PortConfig &r = record(*copy, 1);
    QCOMPARE(int(r.getPort_Conf()), confAfter);
    QCOMPARE(r.getTX_Uni(), txAfter);
    QCOMPARE(int(ReplyView(r.getUniverses()).u16(0).value_or(0)), firstAfter);
    if (rail)
        QCOMPARE(result.row.direction, direction);
    QCOMPARE(result.row.universe, text);
    QCOMPARE(result.pending(), pending);
    bool said = false;
    for (const PortPage::Event &e : result.events) {
        if (e.kind == PortPage::Event::Refused) {
            said = true;
            QCOMPARE(e.port, 2);
            QCOMPARE(e.reason, QString::fromUtf8("Modus %1: vom Gerät gemeldet, hier nicht einstellbar").arg(reported));
        }
    }
    QCOMPARE(said, refused);
}

void TestPortPageController::rowViews()
{
    const std::unique_ptr<QuennicRM> rm(railMount());
    const PortPageLayout *rail = PortPageLayout::of(Page::RailMount);
    // Group 13 fills its one slot with port 13 and leaves the others.
    const std::optional<PortPage::RowView> slot1 = rail->rowView(*rm, 1, RailMountPage::Port13);
    QVERIFY(slot1);
    QCOMPARE(slot1->universe, std::optional<QString>(QStringLiteral("113")));
    QCOMPARE(slot1->direction, std::optional<int>(1));
    QVERIFY(!rail->rowView(*rm, 2, RailMountPage::Port13));
    // A mode without an item: no item, the mode named, an empty universe,
    // so the slot keeps nothing of what it showed before.
    rm->getPortConfig()[2]->setPort_Conf(4);
    const std::optional<PortPage::RowView> unknown = rail->rowView(*rm, 3, RailMountPage::Ports1To6);
    QVERIFY(unknown);
    QCOMPARE(unknown->direction, std::optional<int>(-1));
    QCOMPARE(unknown->modeText, QString::fromUtf8("Modus 4: vom Gerät gemeldet, hier nicht einstellbar"));
    QCOMPARE(unknown->universe, std::optional<QString>(QString()));
    QCOMPARE(unknown->enabled, std::optional<bool>(true));
    QVERIFY(slot1->modeText.isEmpty());
    QCOMPARE(rail->rowView(*rm, 2, RailMountPage::Ports7To12)->universe, std::optional<QString>(QStringLiteral("108")));

    const std::unique_ptr<Brontel> gw(gateway("Brontel2"));
    const PortPageLayout *gateway = PortPageLayout::of(Page::Gateway);
    // The later models' top row shows the second input and output only.
    QVERIFY(!gateway->rowView(*gw, 1, 0));
    QVERIFY(gateway->rowView(*gw, 2, 0));
    QVERIFY(gateway->rowView(*gw, 1, 1));
    // Another class shows nothing on either page.
    QVERIFY(!rail->rowView(*gw, 1, 0));
    QVERIFY(!gateway->rowView(*rm, 1, 0));
}

// What a port dialog can write: each change makes the content differ, a
// duplicate of the device is equal.
void TestPortPageController::portContent_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("change");
    for (const char *change : {"none", "record", "record 16", "universe table"})
        QTest::newRow(qPrintable(QStringLiteral("rail-mount, ") + QLatin1String(change))) << "rm" << change;
    for (const char *change : {"none", "record", "universe table"})
        QTest::newRow(qPrintable(QStringLiteral("gateway, ") + QLatin1String(change))) << "gw" << change;
    for (const char *change : {"none", "ports in", "ports out", "supply"})
        QTest::newRow(qPrintable(QStringLiteral("supply node, ") + QLatin1String(change))) << "psu" << change;
}

void TestPortPageController::portContent()
{
    QFETCH(QString, device);
    QFETCH(QString, change);
    std::unique_ptr<Device> d;
    if (device == QLatin1String("rm")) {
        d.reset(railMount());
    } else if (device == QLatin1String("gw")) {
        d.reset(gateway("Brontel2"));
    } else {
        auto *psu = new QuennicPSU;
        psu->setPorts_Out(QByteArray(80, '\x01'));
        psu->setPorts_In(QByteArray(80, '\x02'));
        d.reset(psu);
    }
    const PortPage::PortContent before = PortPage::portContent(*d);
    const QList<PortConfig *> records = PortPage::portRecords(*d);
    if (change == QLatin1String("record")) {
        records[0]->setMergemode(records[0]->getMergemode() ^ 0x8000);
    } else if (change == QLatin1String("record 16")) {
        records.last()->setrdm_disc(1);
    } else if (change == QLatin1String("universe table")) {
        QByteArray table = qobject_cast<const QuennicRM *>(d.get()) ? qobject_cast<QuennicRM *>(d.get())->getUniversetable()
                                                                     : qobject_cast<Brontel *>(d.get())->getUniversetable();
        table[table.size() - 1] = char(0x7F);
        PortPage::setUniverseTable(*d, table);
    } else if (auto *psu = qobject_cast<QuennicPSU *>(d.get())) {
        if (change == QLatin1String("ports in")) {
            QByteArray in = psu->getPorts_In();
            in[79] = 0;
            psu->setPorts_In(in);
        } else if (change == QLatin1String("ports out")) {
            QByteArray out = psu->getPorts_Out();
            out[0] = 0;
            psu->setPorts_Out(out);
        } else if (change == QLatin1String("supply")) {
            PSUSetup record = *psu->getPSU3();
            record.setChannel(record.getChannel() + 1);
            psu->setPSU3(&record);
        }
    }
    QCOMPARE(PortPage::portContent(*d) == before, change == QLatin1String("none"));
}

void TestPortPageController::portsUnread_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("dos");
    QTest::addColumn<float>("firmware");
    // Counters of the listed device: full replies, port replies decoded.
    QTest::addColumn<int>("heard");
    QTest::addColumn<int>("read");
    // The copy the page shows: none, or taken with these counters.
    QTest::addColumn<int>("copyHeard");
    QTest::addColumn<int>("copyRead");
    QTest::addColumn<bool>("unread");
    const auto row = [](const char *name, const char *device, const char *dos, float firmware, int heard, int read,
                        int copyHeard, int copyRead, bool unread) {
        QTest::newRow(name) << QString::fromLatin1(device) << QString::fromLatin1(dos) << firmware << heard << read
                            << copyHeard << copyRead << unread;
    };
    // Never heard: an offline model or a loaded device shows its own records.
    row("rail-mount, never heard", "rm", "", 2.1f, 0, 0, -1, -1, false);
    row("rail-mount, port reply not read", "rm", "", 2.1f, 1, 0, -1, -1, true);
    row("rail-mount, read", "rm", "", 2.1f, 3, 1, -1, -1, false);
    row("Brontel2, port reply not read", "Brontel2 v2.04", "", 2.04f, 1, 0, -1, -1, true);
    row("Brontel2, read", "Brontel2 v2.04", "", 2.04f, 1, 2, -1, -1, false);
    row("Brontel3 with rtems, read", "Brontel3 V3.01", "rtems 4.10", 3.01f, 1, 1, -1, -1, false);
    // No port reply is decoded from it: its records are never the device's.
    row("Brontel3 without rtems", "Brontel3 V3.01", "DOS 6", 3.01f, 1, 1, -1, -1, true);
    // The older gateway's records come with its full reply.
    row("first model 1.90", "1.90 Brontel", "", 1.9f, 1, 0, -1, -1, false);
    row("copy taken before the read", "rm", "", 2.1f, 2, 1, 1, 0, true);
    row("copy taken after the read", "rm", "", 2.1f, 2, 1, 1, 1, false);
    row("reference from a file", "rm", "", 2.1f, 2, 1, 0, 0, false);
    row("Brontel2 copy taken before the read", "Brontel2 v2.04", "", 2.04f, 1, 1, 1, 0, true);
    // Port blocks come with the full reply: nothing to wait for.
    row("four-port node with blocks", "Quennic", "", 2.1f, 1, 0, 1, 0, false);
}

// The rule Update sends port records by, applied to the listed device and
// to the copy a page shows.
void TestPortPageController::portsUnread()
{
    QFETCH(QString, device);
    QFETCH(QString, dos);
    QFETCH(float, firmware);
    QFETCH(int, heard);
    QFETCH(int, read);
    QFETCH(int, copyHeard);
    QFETCH(int, copyRead);
    QFETCH(bool, unread);
    const auto make = [&]() -> std::unique_ptr<Device> {
        if (device == QLatin1String("rm"))
            return std::unique_ptr<Device>(railMount());
        if (device == QLatin1String("Quennic"))
            return std::unique_ptr<Device>(quennic());
        return std::unique_ptr<Device>(gateway(device, firmware, dos));
    };
    const std::unique_ptr<Device> listed = make();
    listed->setQuvReply_decoded(heard);
    listed->setQnrm_decoded(read);
    std::unique_ptr<Device> copy;
    if (copyHeard >= 0) {
        copy = make();
        copy->setQuvReply_decoded(copyHeard);
        copy->setQnrm_decoded(copyRead);
    }
    QCOMPARE(PortPage::portsUnread(listed.get(), copy.get()), unread);
    if (!copy)
        QCOMPARE(PortPage::portsUnread(nullptr, listed.get()), unread);
    QVERIFY(!PortPage::portsUnread(nullptr, nullptr));

    // What a row shows then: nothing the device did not report.
    const PortPage::RowView view = PortPage::unreadView();
    QCOMPARE(view.direction, std::optional<int>(-1));
    QCOMPARE(view.enabled, std::optional<bool>(false));
    QCOMPARE(view.rdm, std::optional<bool>(false));
    QCOMPARE(view.universe, std::optional<QString>(QString(QChar(0x2013))));
    QCOMPARE(view.tooltip, std::optional<QString>(QStringLiteral("Ports nicht gelesen")));
}

void TestPortPageController::buttonDialogs()
{
    using D = PortPage::Dialog;
    const std::unique_ptr<Quennic> q(quennic());
    const std::unique_ptr<Quennic3> third(quennic3());
    const std::unique_ptr<QuennicRM> rm(railMount());
    const std::unique_ptr<Brontel> laterNew(gateway("Brontel2"));
    const std::unique_ptr<Brontel> laterOld(gateway("Brontel2"));
    laterOld->setFirmware_vers(1.7f);
    const std::unique_ptr<Brontel> first(gateway("Brontel"));
    first->setFirmware_vers(1.7f);
    const PortPageLayout *four = PortPageLayout::of(Page::FourPort);
    const PortPageLayout *rail = PortPageLayout::of(Page::RailMount);
    const PortPageLayout *gw = PortPageLayout::of(Page::Gateway);
    QCOMPARE(four->dialogOf(*third), D::Record);
    QCOMPARE(four->dialogOf(*q), D::Block);
    QCOMPARE(four->dialogOf(*rm), D::None);
    QCOMPARE(rail->dialogOf(*rm), D::Record);
    QCOMPARE(rail->dialogOf(*third), D::None);
    QCOMPARE(gw->dialogOf(*laterNew), D::Record);
    QCOMPARE(gw->dialogOf(*laterOld), D::Record);
    QCOMPARE(gw->dialogOf(*first), D::Block);
    QCOMPARE(gw->dialogOf(*rm), D::None);
    // Which page needs its entry, plans on a snapshot or drops a new copy.
    QVERIFY(four->buttonsNeedPageEntry && four->plansFromSnapshot && !four->dropsNewCopy);
    QVERIFY(!rail->buttonsNeedPageEntry && !rail->plansFromSnapshot && !rail->dropsNewCopy);
    QVERIFY(!gw->buttonsNeedPageEntry && !gw->plansFromSnapshot && gw->dropsNewCopy);
}

void TestPortPageController::recordPlans()
{
    const std::unique_ptr<Quennic3> third(quennic3());
    third->getPortConfig()[1]->setPort_Conf(3);
    third->getPortConfig()[3]->setPort_Conf(3);
    std::optional<PortPage::RecordPlan> plan = PortPageLayout::of(Page::FourPort)->recordPlan(*third, 2, 0);
    QVERIFY(plan);
    QCOMPARE(plan->recordIndex, 1);
    QCOMPARE(plan->port, 2);
    QCOMPARE(plan->inputMask, 10);
    QVERIFY(plan->newFirmware);
    QVERIFY(!plan->multimerge);
    QCOMPARE(plan->ranging, 0);

    // The rail-mount group 13: slot 1 is port 13.
    const std::unique_ptr<QuennicRM> rm(railMount());
    rm->setFirmware_vers(2.01f);
    rm->getPortConfig()[0]->setPort_Conf(3);
    rm->getPortConfig()[12]->setPort_Conf(3);
    rm->setMultimerge(1);
    rm->setRanging(1);
    plan = PortPageLayout::of(Page::RailMount)->recordPlan(*rm, 1, RailMountPage::Port13);
    QVERIFY(plan);
    QCOMPARE(plan->port, 13);
    QCOMPARE(plan->recordIndex, 12);
    QCOMPARE(plan->inputMask, 4097);
    QVERIFY(plan->newFirmware);
    QVERIFY(plan->multimerge);
    QCOMPARE(plan->ranging, 1);
    QCOMPARE(plan->record.getRX_Uni(), 113);
    QCOMPARE(plan->universeTable, rm->getUniversetable());
    plan = PortPageLayout::of(Page::RailMount)->recordPlan(*rm, 1, RailMountPage::Ports7To12);
    QCOMPARE(plan->port, 7);

    // The gateway's second output: record 3 in the bottom row, 7 on top.
    const std::unique_ptr<Brontel> gw(gateway("Brontel2"));
    plan = PortPageLayout::of(Page::Gateway)->recordPlan(*gw, 4, 1);
    QVERIFY(plan);
    QCOMPARE(plan->recordIndex, 3);
    QCOMPARE(plan->port, 34);
    QVERIFY(plan->newFirmware);
    plan = PortPageLayout::of(Page::Gateway)->recordPlan(*gw, 4, 0);
    QCOMPARE(plan->recordIndex, 7);
    QCOMPARE(plan->port, 38);
    // Another class has no record to plan on.
    QVERIFY(!PortPageLayout::of(Page::Gateway)->recordPlan(*rm, 4, 0));
}

void TestPortPageController::railMountDialogFormat_data()
{
    QTest::addColumn<float>("firmware");
    QTest::addColumn<QString>("system");
    QTest::addColumn<bool>("newFormat");
    // The merge format of the record dialog is the one the records travel
    // in: the long records of 2.x (2.00 too) carry `Mergev2` and the
    // universe list, the short ones of 1.x and 3.x `Mergemode` and `RX_Uni`.
    QTest::newRow("1.13") << 1.13f << "" << false;
    QTest::newRow("1.50 rtems") << 1.5f << "rtems 4.11" << false;
    QTest::newRow("2.00") << 2.0f << "" << true;
    QTest::newRow("2.00 rtems") << 2.0f << "rtems 4.11" << true;
    QTest::newRow("2.40") << 2.4f << "" << true;
    QTest::newRow("3.20") << 3.2f << "" << false;
    QTest::newRow("3.20 rtems") << 3.2f << "rtems 5.1" << false;
}

void TestPortPageController::railMountDialogFormat()
{
    QFETCH(float, firmware);
    QFETCH(QString, system);
    QFETCH(bool, newFormat);
    const std::unique_ptr<QuennicRM> rm(railMount());
    rm->setFirmware_vers(firmware);
    DeviceInfo info = rm->getDeviceInfo();
    info.setDOS_ver(system);
    rm->setDeviceInfo(info);
    for (const bool multimerge : {false, true}) {
        rm->setMultimerge(multimerge ? 1 : 0);
        const std::optional<PortPage::RecordPlan> plan = PortPageLayout::of(Page::RailMount)->recordPlan(*rm, 2, 0);
        QVERIFY(plan);
        QCOMPARE(plan->newFirmware, newFormat);
        QCOMPARE(plan->multimerge, multimerge);
    }
}

void TestPortPageController::takeRecord()
{
    const std::unique_ptr<QuennicRM> rm(railMount());
    PortConfig *target = rm->getPortConfig()[6];
    target->setPatchflags(5);
    PortConfig accepted = *target;
    accepted.setPort_Conf(3);
    accepted.setTX_Uni(44);
    accepted.setPatchflags(9);
    // The accepted record lists nothing any more: the universe it gave up
    // leaves the table. A pair no record lists (firmware whose records carry
    // no universe words) and another port's stay.
    const QByteArray given = target->getUniverses().left(2);
    QVERIFY(given != QByteArray(2, '\0'));
    accepted.setUniverses(QByteArray(32, '\0'));
    QByteArray table = rm->getUniversetable();
    const QByteArray unlisted = QByteArray::fromHex("0abc");
    table.replace(table.size() - 2, 2, unlisted);
    const QByteArray other = rm->getPortConfig()[8]->getUniverses().left(2);
    QVERIFY(table.contains(given) && table.contains(other));
    QVERIFY(PortPage::takeRecord(*rm, 6, accepted, table));
    QCOMPARE(target->getPort_Conf(), quint8(3));
    QCOMPARE(target->getTX_Uni(), 44);
    // The patch editor's flags stay as the copy holds them.
    QCOMPARE(target->getPatchflags(), 5);
    const QByteArray after = rm->getUniversetable();
    bool givenLeft = true;
    for (qsizetype at = 0; at + 1 < after.size(); at += 2)
        givenLeft = givenLeft && after.mid(at, 2) != given;
    QVERIFY(givenLeft);
    QVERIFY(after.endsWith(unlisted));
    QVERIFY(after.contains(other));
    // Accepted unchanged: the table is as it came in.
    const QByteArray kept = rm->getUniversetable();
    QVERIFY(PortPage::takeRecord(*rm, 6, *target, kept));
    QCOMPARE(rm->getUniversetable(), kept);
    QVERIFY(!PortPage::takeRecord(*rm, 40, accepted, QByteArray()));

    const PortConfig &shown = *target;
    const PortPage::RowView view =
        PortPageLayout::of(Page::RailMount)->recordView(shown, *rm, 1, PortPage::RecordPlan());
    QCOMPARE(view.enabled, std::optional<bool>(true));
    QCOMPARE(view.direction, std::optional<int>(2));
    QCOMPARE(view.universe, std::optional<QString>(QStringLiteral("44")));
}

void TestPortPageController::gatewayBlock()
{
    const std::unique_ptr<Brontel> gw(gateway("Brontel"));
    gw->setFirmware_vers(1.7f);
    // The input's priority word as the zone holds it.
    gw->getPortConfig()[1]->setPriority(150);
    const PortPageLayout *layout = PortPageLayout::of(Page::Gateway);
    const std::optional<PortPage::BlockPlan> plan = layout->blockPlan(*gw, 2, 0);
    QVERIFY(plan);
    QCOMPARE(plan->port, 2);
    QVERIFY(plan->input);
    QCOMPARE(plan->layout, 1);
    QVERIFY(!plan->rdmAsBox);
    QCOMPARE(plan->portBytes.mid(18, 2), QByteArray::fromHex("0096"));
    QByteArray bytes = plan->portBytes;
    bytes[12] = 0;
    bytes[13] = 55;
    bytes[10] = char(0x81);
    std::optional<PortPage::RowView> view;
    QVERIFY(layout->takeBlock(*gw, 2, 0, *plan, bytes, std::nullopt, &view));
    QCOMPARE(gw->getPortConfig()[1]->getTX_Uni(), 55);
    // The RDM bit in the flags byte, which the zone carries; `rdm` is no
    // byte of it and stays as the reply left it.
    QCOMPARE(gw->getPortConfig()[1]->getPort_Conf(), quint8(0x81));
    QCOMPARE(gw->getPortConfig()[1]->getrdm(), quint8(0));
    QVERIFY(view);
    QCOMPARE(view->universe, std::optional<QString>(QStringLiteral("55")));
    QCOMPARE(view->enabled, std::optional<bool>(true));
    // Both pages show the row from the copy that took the block.
    QVERIFY(!layout->blockView);
    QVERIFY(!PortPageLayout::of(Page::FourPort)->blockView);
}

void TestPortPageController::shownGroups_data()
{
    // What was shown last: the rail-mount group asked for (-1: nothing
    // asked yet), the gateway row asked for (-1: nothing asked yet).
    QTest::addColumn<int>("railMount");
    QTest::addColumn<int>("gatewayRow");
    // The group each page's edits then work on.
    QTest::addColumn<int>("railMountGroup");
    QTest::addColumn<int>("gatewayGroup");
    QTest::newRow("as the form starts") << -1 << -1 << int(RailMountPage::Ports1To6) << 0;
    QTest::newRow("group 7-12") << int(RailMountPage::Ports7To12) << -1 << int(RailMountPage::Ports7To12) << 0;
    QTest::newRow("group 13, bottom row") << int(RailMountPage::Port13) << 1 << int(RailMountPage::Port13) << 1;
    QTest::newRow("back to 1-6, top row") << int(RailMountPage::Ports1To6) << 0 << int(RailMountPage::Ports1To6)
                                          << 0;
    QTest::newRow("unknown group") << 3 << 1 << int(RailMountPage::Ports1To6) << 1;
    QTest::newRow("negative group") << -2 << -1 << int(RailMountPage::Ports1To6) << 0;
}

void TestPortPageController::shownGroups()
{
    QFETCH(int, railMount);
    QFETCH(int, gatewayRow);
    QFETCH(int, railMountGroup);
    QFETCH(int, gatewayGroup);
    ShownPortGroups shown;
    if (railMount != -1)
        shown.showRailMount(railMount);
    if (gatewayRow != -1)
        shown.showGatewayRow(gatewayRow == 1);
    QCOMPARE(shown.railMount(), railMountGroup);
    QCOMPARE(shown.gatewayBottomRow(), gatewayGroup == 1);
    QCOMPARE(shown.of(Page::RailMount), railMountGroup);
    QCOMPARE(shown.of(Page::Gateway), gatewayGroup);
    // The other pages have one group.
    for (Page page : {Page::FourPort, Page::Buffers, Page::PortlessNode, Page::None})
        QCOMPARE(shown.of(page), 0);
}

QTEST_GUILESS_MAIN(TestPortPageController)
#include "test_portpagecontroller.moc"
