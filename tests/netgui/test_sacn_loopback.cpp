// The sACN receiver, and both sACN dialogs end to end on the loopback
// adapter: every sender and receiver here uses adapter "lo", so multicast
// goes out on lo (IP_MULTICAST_IF 127.0.0.1) and every join is made on
// 127.0.0.1; unicast goes to 127.0.0.1. Binds UDP 5568.

#include "../gui/mainframeaccess.h"
#include "../gui/sacnsenderaccess.h"
#include "ui_lichtsenden.h" // named here so that the form headers are generated for this test
#include "ui_mainframe.h"
#include "ui_receiveacn.h"
#include "model/net/udpartnetlink.h"

#include "sacn/core/levelformat.h"
#include "sacn/receiveacn.h"

#include <QtTest>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QNetworkDatagram>
#include <QProgressBar>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUdpSocket>
#include <QUuid>

// Lets the tests reach the dialog's inner state and hand it datagrams without a socket. Slots are
// counted from 1 here, as on screen, while the dialog's own bar() and valueLabel() count from 0,
// so the accessors subtract 1.
struct ReceiveACNAccess
{
    static Ui_ReceiveACN &ui(ReceiveACN &d) { return *d.ui; }
    static const QStringList &sources(ReceiveACN &d) { return d.sources; }
    static SacnReceiver *receiver(ReceiveACN &d) { return d.socket; }
    // Hands a batch straight to the dialog's processing, so a test decides what arrives together,
    // in what order and from which address. One call stands for one batch, which matters wherever
    // batches are drawn once.
    static void take(ReceiveACN &d, const QList<SacnDatagram> &datagrams) { d.takeDatagrams(datagrams); }
    static QProgressBar *bar(ReceiveACN &d, int slot) { return d.bar(slot - 1); }
    static QLabel *value(ReceiveACN &d, int slot) { return d.valueLabel(slot - 1); }
    static QLabel *number(ReceiveACN &d, int slot)
    {
        // The channel number has no accessor of its own: it is the first item in the layout inside
        // the bar. If the order of the items in a cell changes, this finds the wrong label, or
        // null when the first widget is no QLabel.
        return qobject_cast<QLabel *>(d.bar(slot - 1)->layout()->itemAt(0)->widget());
    }
    static QByteArray cid(ReceiveACN &d, int index) { return d.states.at(index).cid; }
    static bool lost(ReceiveACN &d, int index) { return d.states.at(index).lost; }
    // The receiver's clock, replaced: tests move time by hand.
    static void useClock(ReceiveACN &d, const qint64 *now)
    {
        // The lambda keeps the pointer and reads through it at each call, so a test moves the
        // receiver's time just by changing its own variable afterwards.
        d.clock = [now] { return *now; };
    }
    // Runs the check for silent sources at once, so that a test can judge a moment of its
    // hand-moved clock without waiting for the dialog's own check.
    static void check(ReceiveACN &d) { d.checkSources(); }
};

using R = ReceiveACNAccess;
using A = LichtSendenAccess;

namespace {

// On a host without an adapter of this name the interface is invalid. initTestCase() checks for
// that, and when it fails QtTest runs none of the tests.
const QNetworkInterface lo = QNetworkInterface::interfaceFromName(QStringLiteral("lo"));

// Builds a full data packet with the given levels from slot 1 on and patches the source name
// afterwards. The levels not given keep the value a fresh DataPacket has, which the tests expect
// to be 0.
QByteArray packet(int universe, const QString &name = QStringLiteral("QUV Lumivark"),
                  std::initializer_list<quint8> first = {})
{
    E131::DataPacket p;
    p.universe = universe;
    int i = 0;
    for (quint8 v : first)
        p.levels[size_t(i++)] = v;
    QByteArray b = E131::build(p);
    // The name field as another sender would fill it.
    QByteArray field = name.toUtf8().left(64);
    // The name field has a fixed 64 bytes. The text is cut to that length first, so the padding
    // count is never negative, and replacing 64 bytes with 64 keeps the later offsets (options at
    // 112, start code at 125, levels from 126) in place.
    field.append(QByteArray(64 - field.size(), '\0'));
    b.replace(44, 64, field);
    return b;
}

// Pairs the data with a sender address of the test's choice, so one test can play many hosts that
// do not exist on the network.
SacnDatagram from(const QString &ip, const QByteArray &data)
{
    return {data, QHostAddress(ip)};
}

// Sends on the loopback adapter only.
class LoopbackSender
{
public:
    LoopbackSender()
    {
        socket.bind(QHostAddress::LocalHost, 0);
        socket.setMulticastInterface(lo);
        // Multicast sent from this host has to be handed back to sockets on the same host, since
        // the receivers under test run in this very process.
        socket.setSocketOption(QAbstractSocket::MulticastLoopbackOption, QVariant(1));
    }
    void toGroup(int universe, const QByteArray &data)
    {
        socket.writeDatagram(data, E131::groupAddress(universe), E131::Port);
    }
    void unicast(const QByteArray &data) { socket.writeDatagram(data, QHostAddress::LocalHost, E131::Port); }

private:
    QUdpSocket socket;
};

// The source text expected for packets that really travelled over lo, hence the fixed 127.0.0.1.
// Tests that hand datagrams in directly use invented addresses and spell the text out or replace
// the address.
QString sourceOf(int universe, const QString &name = QStringLiteral("QUV Lumivark"))
{
    return E131::sourceText(QStringLiteral("127.0.0.1"), name, universe);
}

// Turns a built packet into one of another source. The CID must be exactly 16 bytes, otherwise the
// bytes behind it shift and the options byte is no longer at 112.
QByteArray withCid(QByteArray packet, const QByteArray &cid, bool terminated = false)
{
    packet.replace(22, 16, cid);
    // The whole options byte is written: 0x40 is the Stream_Terminated bit alone, 0x00 marks live
    // data with no option set.
    packet[112] = char(terminated ? 0x40 : 0x00);
    return packet;
}

// The dialog adds this to the combo box entry of a lost source. It is no part of
// E131::sourceText(), so the tests append it to the expected text themselves.
const QString Lost = QStringLiteral(" (verloren)");

} // namespace

// QtTest runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for the one it is named after. The early tests hand datagrams in through
// R::take(); the later ones send them over lo and wait with the event loop running, which is what
// lets the dialog read its sockets.
class TestSacnLoopback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void sources();
    void sourceCap();
    void display_data();
    void display();
    void viewRoundTrip();
    void darkMode();
    void selection();
    void drainsBacklogOnce();

    void windowReceives();
    void eachDatagramOnce();
    void windowMoves();
    void windowAtMaximum();
    void unicastListed();

    void form_data();
    void form();
    void formEnglish();

    void mainFrameOpensReceivers();

    void senderToTestSocket();
    void senderToReceiver();

    void sourcesByCid();
    void terminatedPackets();
    void twoSendersOneReceiver();
    void stopSendsThreeTerminated();
    void terminatedSourceLost();
    void silentSourceLost();
    void twoSocketsThenOne_data();
    void twoSocketsThenOne();
    void universeChangeOnTheWire_data();
    void universeChangeOnTheWire();

private:
    // A member, so the directory with the settings lives as long as the test object and is removed
    // with it.
    QTemporaryDir dir;
};

void TestSacnLoopback::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY2(lo.isValid(), "the loopback adapter lo is needed");
    // From here to the end of the function the settings are led into the temporary directory. This
    // must happen before the first QSettings object is made, as setPath() does not affect existing
    // ones; otherwise the clear() in init() would wipe settings outside the test.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_sacn_loopback"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void TestSacnLoopback::init()
{
    // Runs before each test function and each data row. Without it the enableDarkmode value
    // written by darkMode() would change the style of the dialogs in the tests after it.
    QSettings().clear();
}

// --- Sources and drawing (datagrams handed in directly) ---------------------------------

void TestSacnLoopback::sources()
{
    ReceiveACN d(nullptr, QStringLiteral("lo"));
    QComboBox *cb = R::ui(d).source_cb;
    QCOMPARE(cb->placeholderText(), QStringLiteral("Keine Daten empfangen"));

    R::take(d, {from(QStringLiteral("10.0.0.5"), QByteArray(700, 'x'))});
    QVERIFY(R::sources(d).isEmpty()); // junk is no source
    QCOMPARE(cb->placeholderText(), QStringLiteral("Keine Daten empfangen"));

    // A well-formed packet except for the start code at byte 125: with a value other than 0 it
    // carries no plain levels, and its sender must not be listed.
    QByteArray alternate = packet(3);
    alternate[125] = char(0xDD);
    R::take(d, {from(QStringLiteral("10.0.0.5"), alternate)});
    QVERIFY(R::sources(d).isEmpty());

    // The same source twice in one batch and once more in the next gives one entry, and the
    // entries stand in the order of first arrival. A source without a name is shown without the
    // square brackets.
    R::take(d, {from(QStringLiteral("192.168.0.20"), packet(7, QStringLiteral("Desk A"))),
                from(QStringLiteral("192.168.0.20"), packet(7, QStringLiteral("Desk A"))),
                from(QStringLiteral("10.0.0.5"), packet(1, QString()))});
    R::take(d, {from(QStringLiteral("192.168.0.20"), packet(7, QStringLiteral("Desk A")))});
    QCOMPARE(R::sources(d), QStringList({QStringLiteral("192.168.0.20 [Desk A] Universe 7"),
                                         QStringLiteral("10.0.0.5 Universe 1")}));
    QCOMPARE(cb->placeholderText(), QStringLiteral("Daten empfangen! (Quelle auswählen)"));

    // A new name or universe from the same sender is a further source.
    R::take(d, {from(QStringLiteral("192.168.0.20"), packet(7, QStringLiteral("Desk B"))),
                from(QStringLiteral("192.168.0.20"), packet(8, QStringLiteral("Desk A")))});
    QCOMPARE(R::sources(d).size(), 4);
    QCOMPARE(cb->count(), 4);
    for (int i = 0; i < cb->count(); ++i)
        QCOMPARE(cb->itemText(i), R::sources(d).at(i));
    // Sources are listed but none is chosen by itself; the user has to pick one, which is also
    // what the placeholder text asks for.
    QCOMPARE(cb->currentIndex(), -1);
}

void TestSacnLoopback::sourceCap()
{
    ReceiveACN d(nullptr, QStringLiteral("lo"));
    QList<SacnDatagram> many;
    for (int i = 0; i < 1010; ++i)
        many.append(from(QStringLiteral("10.1.%1.%2").arg(i / 250).arg(i % 250 + 1), packet(5)));
    R::take(d, many);
    QCOMPARE(R::sources(d).size(), 1000);
    QCOMPARE(R::ui(d).source_cb->count(), 1000);
    // A known source still draws when selected.
    R::ui(d).source_cb->setCurrentIndex(999);
    // The sender with index 999, the last one that was let in. Reaching the limit stops new
    // entries, not the drawing of known ones.
    R::take(d, {from(QStringLiteral("10.1.3.250"), packet(5, QStringLiteral("QUV Lumivark"), {9}))});
    QCOMPARE(R::bar(d, 1)->value(), 9);
}

void TestSacnLoopback::display_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<bool>("before"); // switched before the data arrive
    QTest::addColumn<QStringList>("texts");
    // The texts expected for the levels 255, 128, 10 and 0. Percentages are rounded to the nearest
    // whole number: 10 / 255 is 3.92 percent and shows 4, 128 / 255 is 50.2 percent and shows 50.
    const QStringList hex = {"FF", "80", "0A", "00"};
    const QStringList dec = {"255", "128", "10", "0"};
    const QStringList perc = {"100", "50", "4", "0"};
    // Hexadecimal is the view a new dialog starts with, so this click changes nothing and a row
    // with a later click would add nothing.
    QTest::newRow("hex") << "hex_radio" << true << hex;
    QTest::newRow("dec before") << "dec_radio" << true << dec;
    QTest::newRow("dec after") << "dec_radio" << false << dec;
    QTest::newRow("perc before") << "perc_radio" << true << perc;
    QTest::newRow("perc after") << "perc_radio" << false << perc;
}

void TestSacnLoopback::display()
{
    QFETCH(QString, radio);
    QFETCH(bool, before);
    QFETCH(QStringList, texts);
    ReceiveACN d(nullptr, QStringLiteral("lo"));
    auto *button = d.findChild<QRadioButton *>(radio);
    QVERIFY(button);
    if (before)
        button->click();
    // This packet only makes the source known. Choosing an entry draws nothing by itself, so the
    // levels come with a second packet after the selection.
    R::take(d, {from(QStringLiteral("10.0.0.9"), packet(2))});
    R::ui(d).source_cb->setCurrentIndex(0);
    R::take(d, {from(QStringLiteral("10.0.0.9"), packet(2, QStringLiteral("QUV Lumivark"), {255, 128, 10}))});
    // The other order: the levels are already drawn as hexadecimal, and the click has to convert
    // the texts on screen. The bars checked below hold the raw level in either case.
    if (!before)
        button->click();
    for (int slot = 1; slot <= 4; ++slot)
        QCOMPARE(R::value(d, slot)->text(), texts.at(slot - 1));
    QCOMPARE(R::value(d, 512)->text(), texts.at(3));
    QCOMPARE(R::bar(d, 1)->value(), 255);
    QCOMPARE(R::bar(d, 2)->value(), 128);
    QCOMPARE(R::bar(d, 3)->value(), 10);
    QCOMPARE(R::bar(d, 4)->value(), 0);
    QCOMPARE(R::number(d, 1)->text(), QStringLiteral("1"));
    QCOMPARE(R::number(d, 512)->text(), QStringLiteral("512"));
    // Cell i stands at row i / 32, column i % 32.
    auto *grid = qobject_cast<QGridLayout *>(R::ui(d).Channels_widget->layout());
    QVERIFY(grid);
    // Slot 512 has index 511: 511 / 32 is row 15 and 511 % 32 is column 31, the last cell of 16
    // rows by 32 columns. Slot 33 has index 32 and so opens the second row.
    QCOMPARE(grid->itemAtPosition(15, 31)->widget(), R::bar(d, 512));
    QCOMPARE(grid->itemAtPosition(1, 0)->widget(), R::bar(d, 33));
}

void TestSacnLoopback::viewRoundTrip()
{
    ReceiveACN d(nullptr, QStringLiteral("lo"));
    R::take(d, {from(QStringLiteral("10.0.0.9"), packet(2))});
    R::ui(d).source_cb->setCurrentIndex(0);
    // 127 is chosen because it does not survive the way through percent. 127 / 255 is 49.8 percent
    // and shows 50; going back, 50 percent of 255 is 127.5 and becomes 128, hexadecimal 80.
    R::take(d, {from(QStringLiteral("10.0.0.9"), packet(2, QStringLiteral("QUV Lumivark"), {127}))});
    QCOMPARE(R::value(d, 1)->text(), QStringLiteral("7F"));
    R::ui(d).perc_radio->click();
    QCOMPARE(R::value(d, 1)->text(), QStringLiteral("50"));
    R::ui(d).hex_radio->click();
    // 80 and not 7F: a switch starts from the rounded number of the view before, not from the
    // level received. The decimal view then agrees with it and shows 128.
    QCOMPARE(R::value(d, 1)->text(), QStringLiteral("80"));
    R::ui(d).dec_radio->click();
    QCOMPARE(R::value(d, 1)->text(), QStringLiteral("128"));
}

void TestSacnLoopback::darkMode()
{
    {
        ReceiveACN d(nullptr, QStringLiteral("lo"));
        // The style sheets are compared as whole strings, so even a changed space fails here. Slot
        // 7 stands in for the 512 cells.
        QCOMPARE(R::number(d, 7)->styleSheet(), QStringLiteral("border: none;"));
        QCOMPARE(R::value(d, 7)->styleSheet(), QStringLiteral("border: none; color: black;"));
        QCOMPARE(R::bar(d, 7)->styleSheet(),
                 QStringLiteral("QProgressBar::chunk {background: #DB484B;border: .px solid black;}"));
        QCOMPARE(R::value(d, 7)->text(), QStringLiteral("00"));
    }
    // Written before the second dialog is built, so that it has the dark style from its first
    // moment. The light dialog above is already gone by then, its scope having ended.
    QSettings().setValue(QStringLiteral("enableDarkmode"), true);
    ReceiveACN d(nullptr, QStringLiteral("lo"));
    QCOMPARE(R::number(d, 7)->styleSheet(),
             QStringLiteral("font: 11px Arial; border: none; background-color: none; color: white;"));
    QCOMPARE(R::value(d, 7)->styleSheet(), QStringLiteral("font: 12px bold Arial; background-color: none; color: white;"));
}

void TestSacnLoopback::selection()
{
    ReceiveACN d(nullptr, QStringLiteral("lo"));
    R::take(d, {from(QStringLiteral("10.0.0.1"), packet(1, QStringLiteral("A"), {200}))});
    QCOMPARE(R::ui(d).source_cb->currentIndex(), -1);
    QCOMPARE(R::bar(d, 1)->value(), 0);
    QCOMPARE(R::value(d, 1)->text(), QStringLiteral("00"));

    R::take(d, {from(QStringLiteral("10.0.0.2"), packet(1, QStringLiteral("B"), {50}))});
    // Index 0 is "A" because entries stand in the order of arrival. Its level 200 came before the
    // selection and is not drawn later; the next packet of "A" brings the first drawing.
    R::ui(d).source_cb->setCurrentIndex(0); // "A": no redraw by itself
    QCOMPARE(R::bar(d, 1)->value(), 0);
    R::take(d, {from(QStringLiteral("10.0.0.1"), packet(1, QStringLiteral("A"), {201}))});
    QCOMPARE(R::bar(d, 1)->value(), 201);
    QCOMPARE(R::value(d, 1)->text(), QStringLiteral("C9"));
    // Data of a source that is not selected must leave the display alone: the bar stays at 201 and
    // does not take the 60.
    R::take(d, {from(QStringLiteral("10.0.0.2"), packet(1, QStringLiteral("B"), {60}))});
    QCOMPARE(R::bar(d, 1)->value(), 201);

    // A short packet of the selected source draws what it carries, the rest 0.
    QByteArray shortPacket = packet(1, QStringLiteral("A"), {9, 8, 7});
    // Bytes 123 and 124 hold the number of values, high byte first, with the start code counted
    // in: 3 means the start code and two levels.
    shortPacket[123] = 0;
    shortPacket[124] = 3; // two slots
    // Cut to 130 bytes, the packet still holds four level bytes (126 to 129), the third of them 7.
    // Slot 3 must show 0 all the same, so the count in the packet decides and not the length of
    // the datagram.
    R::take(d, {from(QStringLiteral("10.0.0.1"), shortPacket.left(130))});
    QCOMPARE(R::bar(d, 1)->value(), 9);
    QCOMPARE(R::bar(d, 2)->value(), 8);
    QCOMPARE(R::bar(d, 3)->value(), 0);
}

void TestSacnLoopback::drainsBacklogOnce()
{
    ReceiveACN d(nullptr, QStringLiteral("lo"));
    R::take(d, {from(QStringLiteral("10.0.0.1"), packet(1, QStringLiteral("A")))});
    R::ui(d).source_cb->setCurrentIndex(0);
    // Set up after the first batch and the selection, so it counts just the signals of the batch
    // below.
    QSignalSpy drawn(&d, &ReceiveACN::datachanged);
    R::take(d, {from(QStringLiteral("10.0.0.1"), packet(1, QStringLiteral("A"), {1})),
                from(QStringLiteral("10.0.0.1"), packet(1, QStringLiteral("A"), {2})),
                from(QStringLiteral("10.0.0.2"), packet(1, QStringLiteral("B"), {3}))});
    // Two packets of the selected source in one batch give one redraw with the later one. A
    // backlog therefore costs a single drawing, while the packet of "B" still gets its source
    // listed.
    QCOMPARE(drawn.count(), 1);
    QCOMPARE(R::bar(d, 1)->value(), 2); // the newest of the selected source
    QCOMPARE(R::sources(d).size(), 2);
}

// --- The window on lo -------------------------------------------------------------------

void TestSacnLoopback::windowReceives()
{
    ReceiveACN d(nullptr, QStringLiteral("lo"));
    QCOMPARE(R::receiver(d)->joinedUniverses().size(), 64);
    // 64 groups at no more than 20 a socket need 64 / 20, rounded up, so 4 sockets at least.
    QVERIFY(R::receiver(d)->socketCount() >= 4); // at most 20 memberships a socket
    LoopbackSender s;
    // The two ends of the window, and 20 and 21, which lie on either side of the limit of a first
    // socket filled in order. A gap or overlap in sharing out the groups would show there.
    for (int u : {1, 20, 21, 64})
        s.toGroup(u, packet(u));
    // The time is an upper limit for a busy machine: the wait ends as soon as the condition holds.
    // It runs the event loop meanwhile, without which the dialog would not read its sockets.
    QTRY_COMPARE_WITH_TIMEOUT(R::sources(d).size(), 4, 60000);
    for (int u : {1, 20, 21, 64})
        QVERIFY2(R::sources(d).contains(sourceOf(u)), qPrintable(sourceOf(u)));
    // Each datagram once, although several sockets share the port. (A
    // wait too short for a busy machine can only let this pass wrongly.)
    QTest::qWait(100);
    QCOMPARE(R::ui(d).source_cb->count(), 4);
}

void TestSacnLoopback::eachDatagramOnce()
{
    // Several sockets share the port; each must take only its own groups.
    SacnReceiver receiver(lo);
    receiver.setWindow(1);
    QVERIFY(receiver.socketCount() >= 4);
    // Linux can deliver a multicast datagram to a socket on the port because some other socket of
    // the host has joined its group. This one joins 500 so that such datagrams really reach the
    // host; without it the test would not show that the receiver leaves them out.
    QUdpSocket other; // a group joined elsewhere on the host
    QVERIFY(other.bind(QHostAddress::AnyIPv4, E131::Port, QAbstractSocket::ShareAddress));
    QVERIFY(other.joinMulticastGroup(E131::groupAddress(500), lo));
    LoopbackSender s;
    for (int u : {1, 21, 41, 64, 500})
        s.toGroup(u, packet(u));
    // A plain list, not a set, so that a datagram delivered twice leaves a double entry and fails
    // the comparison at the end.
    QList<int> universes;
    QDeadlineTimer deadline(60000);
    while (universes.size() < 4 && !deadline.hasExpired()) {
        QTest::qWait(20);
        for (const SacnDatagram &d : receiver.readAll())
            universes << E131::parse(d.data)->universe;
    }
    // Any other has its chance to arrive (too short a wait on a busy
    // machine can only let the check pass wrongly).
    QTest::qWait(100);
    for (const SacnDatagram &d : receiver.readAll())
        universes << E131::parse(d.data)->universe;
    // The datagrams come in over several sockets, whose order among each other is not fixed, so
    // the numbers are sorted before they are compared.
    std::sort(universes.begin(), universes.end());
    QCOMPARE(universes, QList<int>({1, 21, 41, 64}));
}

void TestSacnLoopback::windowMoves()
{
    ReceiveACN d(nullptr, QStringLiteral("lo"));
    LoopbackSender s;
    s.toGroup(5, packet(5));
    // Unicast needs no joined group, so universe 330 is listed while the window still shows 1 to
    // 64. That gives the move below a source it has to keep.
    s.unicast(packet(330)); // inside the coming window
    QTRY_COMPARE_WITH_TIMEOUT(R::sources(d).size(), 2, 60000);
    R::ui(d).source_cb->setCurrentIndex(0);

    R::ui(d).range_spin->setValue(300);
    QCOMPARE(R::ui(d).rangemax_lbl->text(), QStringLiteral("bis 363"));
    // The move to 300 to 363 drops universe 5 and keeps 330 without a new packet from it. The
    // combo box has to lose the same entry.
    QCOMPARE(R::sources(d), QStringList({sourceOf(330)}));
    QCOMPARE(R::ui(d).source_cb->count(), 1);
    QCOMPARE(R::receiver(d)->joinedUniverses().first(), 300);
    QCOMPARE(R::receiver(d)->joinedUniverses().last(), 363);

    // Sent ahead of the two universes that must arrive, so it has had its chance by the time those
    // are listed.
    s.toGroup(1, packet(1)); // left: must not arrive
    s.toGroup(300, packet(300));
    s.toGroup(363, packet(363));
    QTRY_COMPARE_WITH_TIMEOUT(R::sources(d).size(), 3, 60000);
    QVERIFY(R::sources(d).contains(sourceOf(300)));
    QVERIFY(R::sources(d).contains(sourceOf(363)));
    QVERIFY(!R::sources(d).contains(sourceOf(1)));
}

void TestSacnLoopback::windowAtMaximum()
{
    ReceiveACN d(nullptr, QStringLiteral("lo"));
    // The highest start the spin box takes. The window is 64 wide, so it ends at 63743 + 63 =
    // 63806.
    R::ui(d).range_spin->setValue(63743);
    QCOMPARE(R::ui(d).range_spin->value(), 63743);
    const QList<int> joined = R::receiver(d)->joinedUniverses();
    QCOMPARE(joined.size(), 64);
    // The last two octets of a group address are the high and low byte of the universe: 63743 is
    // 248 * 256 + 255 and 63806 is 249 * 256 + 62. The window thus crosses a change of the high
    // byte, which must carry over into the third octet.
    QCOMPARE(E131::groupAddress(joined.first()).toString(), QStringLiteral("239.255.248.255"));
    QCOMPARE(E131::groupAddress(joined.last()).toString(), QStringLiteral("239.255.249.62"));
    QCOMPARE(R::ui(d).rangemax_lbl->text(), QStringLiteral("bis 63806"));
    LoopbackSender s;
    s.toGroup(63806, packet(63806));
    QTRY_COMPARE_WITH_TIMEOUT(R::sources(d).size(), 1, 60000);
}

void TestSacnLoopback::unicastListed()
{
    ReceiveACN d(nullptr, QStringLiteral("lo"));
    LoopbackSender s;
    // Universe 60000 is far outside the window and its group is not joined. It is listed
    // nevertheless: what arrives by unicast is taken whatever its universe, and a window move is
    // what sorts out sources by number.
    s.unicast(packet(60000, QStringLiteral("Far")));
    QTRY_COMPARE_WITH_TIMEOUT(R::sources(d), QStringList({sourceOf(60000, QStringLiteral("Far"))}), 60000);
}

// --- Form -------------------------------------------------------------------------------

void TestSacnLoopback::form_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    // Each row names an object of the form, one of its properties and the expected value. Reading
    // by property name keeps the whole table in one test function, and the row name, such as
    // "range_spin.maximum", tells which entry failed.
    auto row = [](const char *o, const char *p, const QVariant &v) {
        QTest::addRow("%s.%s", o, p) << QString::fromLatin1(o) << QByteArray(p) << v;
    };
    row("ReceiveACN", "windowTitle", QStringLiteral("Licht empfangen"));
    row("ReceiveACN", "size", QSize(874, 550));
    row("ReceiveACN", "minimumSize", QSize(580, 320));
    row("hex_radio", "text", QStringLiteral("Hexadezimal"));
    row("hex_radio", "checked", true);
    row("dec_radio", "text", QStringLiteral("Dezimal"));
    row("perc_radio", "text", QStringLiteral("Prozent"));
    row("label", "text", QStringLiteral("Zeige Universes von"));
    row("range_spin", "minimum", 1);
    row("range_spin", "maximum", 63743);
    row("range_spin", "value", 1);
    row("rangemax_lbl", "text", QStringLiteral("bis 64"));
    row("source_cb", "placeholderText", QStringLiteral("Keine Daten empfangen"));
    row("source_cb", "currentText", QString());
}

void TestSacnLoopback::form()
{
    QFETCH(QString, object);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    ReceiveACN d(nullptr, QStringLiteral("lo"));
    // findChild() searches below the dialog and does not find the dialog itself, so its own name
    // is handled apart.
    QObject *o = object == QLatin1String("ReceiveACN") ? &d : d.findChild<QObject *>(object);
    QVERIFY2(o, qPrintable(object));
    QCOMPARE(o->property(property.constData()), value);
    QVERIFY(R::ui(d).range_spin->font().bold());
    QCOMPARE(R::ui(d).source_cb->font().pointSize(), 11);
}

void TestSacnLoopback::formEnglish()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/PlexivanceNova_eng_US.qm")));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    ReceiveACN d(nullptr, QStringLiteral("lo"));
    // Taken while the translator is installed, so the placeholder for received data is set in
    // English too.
    R::take(d, {from(QStringLiteral("10.0.0.1"), packet(1))});
    QCoreApplication::removeTranslator(&translator);
    // Removing a translator brings language change events. They are handled here, before the
    // checks, so that a dialog that translated itself again would be caught.
    QCoreApplication::processEvents();
    QCOMPARE(d.windowTitle(), QStringLiteral("Receive sACN"));
    QCOMPARE(R::ui(d).rangemax_lbl->text(), QStringLiteral("to 64"));
    QCOMPARE(R::ui(d).perc_radio->text(), QStringLiteral("Percentage"));
    QCOMPARE(R::ui(d).source_cb->placeholderText(), QStringLiteral("Data received! (select source)"));
    // Opened in English, it stays English after the switch back.
    R::ui(d).range_spin->setValue(300);
    // This text is made anew after the translator is gone and is still English, so the dialog must
    // hold on to the wording it was opened with and not look it up at each change.
    QCOMPARE(R::ui(d).rangemax_lbl->text(), QStringLiteral("to 363"));
    ReceiveACN fresh(nullptr, QStringLiteral("lo"));
    QCOMPARE(fresh.windowTitle(), QStringLiteral("Licht empfangen"));
    // Installed a second time for a dialog without data, because the first one had already
    // replaced its placeholder for the empty list.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    ReceiveACN english(nullptr, QStringLiteral("lo"));
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(R::ui(english).source_cb->placeholderText(), QStringLiteral("No data received"));
    // The open one keeps its language.
    QCOMPARE(english.windowTitle(), QStringLiteral("Receive sACN"));
}

// --- Main window ------------------------------------------------------------------------

void TestSacnLoopback::mainFrameOpensReceivers()
{
    // Declared before the frame, which is given a reference to it, so that it is destroyed after
    // the frame.
    UdpArtNetLink link;
    MainFrame frame(link, nullptr);
    // The slot is called by name through the meta-object system. The check on the result catches a
    // renamed slot or changed parameters, which the compiler would not notice here.
    QVERIFY(QMetaObject::invokeMethod(&frame, "adapterChosen", Q_ARG(QString, QStringLiteral("lo"))));
    Ui_MainFrame &mui = MainFrameAccess::ui(frame);
    QVERIFY(mui.actionreceiveACN->isEnabled());
    mui.actionreceiveACN->trigger();
    mui.actionreceiveACN->trigger();
    const QList<ReceiveACN *> open = frame.findChildren<ReceiveACN *>();
    // Two triggers open two windows side by side; the action does not bring an open one back to
    // the front.
    QCOMPARE(open.size(), 2);
    for (ReceiveACN *r : open) {
        QVERIFY(!r->isModal());
        QVERIFY(r->isVisible());
        QVERIFY(r->testAttribute(Qt::WA_DeleteOnClose));
    }
    QPointer<ReceiveACN> watch(open.first());
    open.first()->close();
    // A window with WA_DeleteOnClose is deleted later, from the event loop, not inside close().
    // The wait lets that happen, and the QPointer turns null when the object is gone.
    QTRY_VERIFY(watch.isNull());
    QCOMPARE(frame.findChildren<ReceiveACN *>().size(), 1);
    open.last()->close();
}

// --- End to end ---------------------------------------------------------------------------

void TestSacnLoopback::senderToTestSocket()
{
    // The sender's socket goes out on the chosen adapter and holds no sACN port.
    const SacnSocketOutput output(lo);
    QCOMPARE(output.outgoingInterface().name(), QStringLiteral("lo"));
    QVERIFY(output.localPort() != 0);
    // The sender must not take port 5568 itself, or it would stand among the sockets that receive
    // there. A local port other than 0 shows that it is bound.
    QVERIFY(output.localPort() != E131::Port);

    QUdpSocket listener;
    QVERIFY(listener.bind(QHostAddress::AnyIPv4, E131::Port, QAbstractSocket::ShareAddress));
    QVERIFY(listener.joinMulticastGroup(QHostAddress(QStringLiteral("239.255.0.7")), lo));

    LichtSenden sender(nullptr, QStringLiteral("lo"), 7);
    A::ui(sender).Button_Start->click();
    A::slider(sender, 3)->setValue(123);

    // Returns the next packet of the sender for one universe and throws away what comes before it,
    // or an empty datagram after a minute. waitForReadyRead() does not run the event loop, so
    // timers of this thread do not fire while it waits.
    auto next = [&](int universe) -> QNetworkDatagram {
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            while (listener.hasPendingDatagrams()) {
                const QNetworkDatagram d = listener.receiveDatagram();
                const std::optional<E131::Received> r = E131::parse(d.data());
                if (r && r->universe == universe && r->sourceName == QLatin1String("QUV Lumivark"))
                    return d;
            }
            listener.waitForReadyRead(100);
        }
        return {};
    };
    // Start's own packet first, with the levels as they were; then the
    // change.
    const QNetworkDatagram started = next(7);
    // Slot n stands at byte 125 + n, right behind the start code at 125, so slot 3 is byte 128. A
    // full packet has 126 + 512 = 638 bytes.
    QCOMPARE(quint8(started.data().at(125 + 3)), quint8(0));
    const QNetworkDatagram got = next(7);
    QCOMPARE(got.data().size(), 638);
    QCOMPARE(quint8(got.data().at(125 + 3)), quint8(123));
    QCOMPARE(got.destinationAddress().toString(), QStringLiteral("239.255.0.7"));

    // Joined before the universe is changed, otherwise the first packet on the new group could be
    // gone before anyone listens.
    QVERIFY(listener.joinMulticastGroup(QHostAddress(QStringLiteral("239.255.0.8")), lo));
    A::ui(sender).edit_uni->setText(QStringLiteral("8"));
    // setText() alone does not finish an edit; the Return key does, and the sender changes its
    // universe with that.
    QTest::keyClick(A::ui(sender).edit_uni, Qt::Key_Return);
    A::slider(sender, 3)->setValue(124);
    // The new universe starts at once with the levels as they were, then
    // takes the change.
    const QNetworkDatagram moved = next(8);
    QCOMPARE(moved.destinationAddress().toString(), QStringLiteral("239.255.0.8"));
    QCOMPARE(quint8(moved.data().at(125 + 3)), quint8(123));
    QCOMPARE(quint8(next(8).data().at(125 + 3)), quint8(124));
    A::ui(sender).Button_Start->click();
}

void TestSacnLoopback::senderToReceiver()
{
    ReceiveACN receiver(nullptr, QStringLiteral("lo"));
    LichtSenden sender(nullptr, QStringLiteral("lo"), 7);
    A::ui(sender).Button_Start->click();
    A::slider(sender, 1)->setValue(10);
    const QString source = sourceOf(7);
    QTRY_VERIFY_WITH_TIMEOUT(R::sources(receiver).contains(source), 60000);
    // The entry is looked up by its text and not taken as 0, since its place depends on what else
    // has arrived on the port.
    R::ui(receiver).source_cb->setCurrentIndex(int(R::sources(receiver).indexOf(source)));
    A::slider(sender, 1)->setValue(200);
    A::slider(sender, 2)->setValue(17);
    // Slot 2 is changed last and waited for. A packet carries the levels of the whole universe, so
    // once 17 is shown the 200 in slot 1 has come with it and needs no wait of its own.
    QTRY_COMPARE_WITH_TIMEOUT(R::bar(receiver, 2)->value(), 17, 60000);
    QCOMPARE(R::bar(receiver, 1)->value(), 200);
    QCOMPARE(R::value(receiver, 1)->text(), QStringLiteral("C8"));
    A::ui(sender).Button_Start->click();
}

// --- Sources side by side, and their end ----------------------------------------------------

void TestSacnLoopback::sourcesByCid()
{
    ReceiveACN d(nullptr, QStringLiteral("lo"));
    const QByteArray one = QByteArray::fromHex("facc2175152858bf9f048c56d6efc8ee");
    const QByteArray two = QByteArray::fromHex("079b518024dc51b48743386ca9808eb0");
    // The first source keeps the plain text. The second would read the same, so its CID is added
    // in braces, and the third datagram falls back on the first entry instead of making another.
    R::take(d, {from(QStringLiteral("10.0.0.1"), withCid(packet(7), one)),
                from(QStringLiteral("10.0.0.1"), withCid(packet(7), two)),
                from(QStringLiteral("10.0.0.1"), withCid(packet(7), one))});
    // Same address, name and universe: told apart by the CID.
    QCOMPARE(R::sources(d),
             QStringList({QStringLiteral("10.0.0.1 [QUV Lumivark] Universe 7"),
                          QStringLiteral("10.0.0.1 [QUV Lumivark] {079b5180-24dc-51b4-8743-386ca9808eb0} Universe 7")}));
    QCOMPARE(R::cid(d, 0), one);
    QCOMPARE(R::cid(d, 1), two);
    // Each draws its own levels.
    R::ui(d).source_cb->setCurrentIndex(1);
    // Both in one batch, with the source that is not selected coming last: the bar must show 11
    // from the selected CID and not the newer 22.
    R::take(d, {from(QStringLiteral("10.0.0.1"), withCid(packet(7, QStringLiteral("QUV Lumivark"), {11}), two)),
                from(QStringLiteral("10.0.0.1"), withCid(packet(7, QStringLiteral("QUV Lumivark"), {22}), one))});
    QCOMPARE(R::bar(d, 1)->value(), 11);
    // A window move drops both by their universe.
    R::ui(d).range_spin->setValue(100);
    QVERIFY(R::sources(d).isEmpty());
    QCOMPARE(R::ui(d).source_cb->count(), 0);
}

void TestSacnLoopback::terminatedPackets()
{
    ReceiveACN d(nullptr, QStringLiteral("lo"));
    const QByteArray cid = QByteArray::fromHex("facc2175152858bf9f048c56d6efc8ee");
    // A source first heard ending is not listed.
    R::take(d, {from(QStringLiteral("10.0.0.1"), withCid(packet(7), cid, true))});
    QVERIFY(R::sources(d).isEmpty());
    QCOMPARE(R::ui(d).source_cb->placeholderText(), QStringLiteral("Keine Daten empfangen"));

    R::take(d, {from(QStringLiteral("10.0.0.1"), withCid(packet(7), cid))});
    R::ui(d).source_cb->setCurrentIndex(0);
    R::take(d, {from(QStringLiteral("10.0.0.1"), withCid(packet(7, QStringLiteral("QUV Lumivark"), {200}), cid))});
    QCOMPARE(R::bar(d, 1)->value(), 200);
    // The end, in the same batch as live data: its levels are not drawn,
    // and the source's last levels are no longer shown as live.
    R::take(d, {from(QStringLiteral("10.0.0.1"), withCid(packet(7, QStringLiteral("QUV Lumivark"), {201}), cid)),
                from(QStringLiteral("10.0.0.1"), withCid(packet(7, QStringLiteral("QUV Lumivark"), {99}), cid, true))});
    QVERIFY(R::lost(d, 0));
    QCOMPARE(R::ui(d).source_cb->itemText(0), sourceOf(7).replace(QStringLiteral("127.0.0.1"), QStringLiteral("10.0.0.1")) + Lost);
    // A lost source stays in the list, greyed and marked, and its levels go back to 0. The entry
    // keeps its place, so the selection stays valid if the source returns.
    QCOMPARE(R::ui(d).source_cb->itemData(0, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::gray));
    QCOMPARE(R::bar(d, 1)->value(), 0);
    QCOMPARE(R::value(d, 1)->text(), QStringLiteral("00"));
    QCOMPARE(R::sources(d).size(), 1);
    // It comes back with its next data packet.
    R::take(d, {from(QStringLiteral("10.0.0.1"), withCid(packet(7, QStringLiteral("QUV Lumivark"), {5}), cid))});
    QVERIFY(!R::lost(d, 0));
    QCOMPARE(R::ui(d).source_cb->itemText(0), R::sources(d).at(0));
    // On return the colour is taken away, not set to black, so the entry follows the palette
    // again, in light or dark style.
    QVERIFY(!R::ui(d).source_cb->itemData(0, Qt::ForegroundRole).isValid());
    QCOMPARE(R::bar(d, 1)->value(), 5);
}

void TestSacnLoopback::twoSendersOneReceiver()
{
    ReceiveACN receiver(nullptr, QStringLiteral("lo"));
    LichtSenden first(nullptr, QStringLiteral("lo"), 7);
    LichtSenden second(nullptr, QStringLiteral("lo"), 7);
    for (LichtSenden *s : {&first, &second}) {
        A::ui(*s).Button_Start->click();
        A::slider(*s, 1)->setValue(s == &first ? 10 : 20);
    }
    QTRY_COMPARE_WITH_TIMEOUT(R::sources(receiver).size(), 2, 60000);
    QByteArray cids[2] = {R::cid(receiver, 0), R::cid(receiver, 1)};
    QVERIFY(cids[0] != cids[1]);
    for (const QByteArray &bytes : cids) {
        const QUuid cid = QUuid::fromRfc4122(bytes);
        // A sender's CID is a UUID of version 5, made from a name with SHA-1, in the usual DCE
        // variant. Two senders with the same adapter and universe must still get different ones.
        QCOMPARE(cid.version(), QUuid::Sha1);
        QCOMPARE(cid.variant(), QUuid::DCE);
        QVERIFY(cid == first.sourceCid() || cid == second.sourceCid());
    }
    // Each source shows its own levels.
    const int secondIndex = QUuid::fromRfc4122(cids[0]) == second.sourceCid() ? 0 : 1;
    R::ui(receiver).source_cb->setCurrentIndex(secondIndex);
    A::slider(second, 2)->setValue(33);
    QTRY_COMPARE_WITH_TIMEOUT(R::bar(receiver, 2)->value(), 33, 60000);
    QCOMPARE(R::bar(receiver, 1)->value(), 20);
    A::ui(first).Button_Start->click();
    A::ui(second).Button_Start->click();
}

void TestSacnLoopback::stopSendsThreeTerminated()
{
    QUdpSocket listener;
    QVERIFY(listener.bind(QHostAddress::AnyIPv4, E131::Port, QAbstractSocket::ShareAddress));
    QVERIFY(listener.joinMulticastGroup(E131::groupAddress(9), lo));
    LichtSenden sender(nullptr, QStringLiteral("lo"), 9);
    A::ui(sender).Button_Start->click();
    A::slider(sender, 1)->setValue(42);
    // The same button starts and stops, so this second click is the stop that has to send the
    // ending packets.
    A::ui(sender).Button_Start->click();
    // A packet sent after the stop, on the same path: once it is here,
    // everything the sender sent before it is here too.
    LoopbackSender marker;
    marker.toGroup(9, packet(9, QStringLiteral("marker")));

    QList<QByteArray> own;
    bool markerSeen = false;
    QDeadlineTimer deadline(60000);
    // Reads until the marker is seen. Its name tells it apart, while the sender's packets are
    // picked by CID, so other traffic on the port does not count.
    while (!markerSeen && !deadline.hasExpired()) {
        while (listener.hasPendingDatagrams()) {
            const QByteArray d = listener.receiveDatagram().data();
            const std::optional<E131::Received> r = E131::parse(d);
            if (r && r->sourceName == QLatin1String("marker"))
                markerSeen = true;
            else if (r && r->cid == sender.sourceCid().toRfc4122())
                own.append(d);
        }
        if (!markerSeen)
            listener.waitForReadyRead(100);
    }
    QVERIFY(markerSeen);
    // One live packet at least and the three endings. This also keeps the split below, at size -
    // 3, within the list.
    QVERIFY(own.size() >= 4);
    const QList<QByteArray> ending = own.mid(own.size() - 3);
    for (const QByteArray &d : ending) {
        QCOMPARE(quint8(d.at(112)), quint8(0x40));
        // The ending packets carry the last levels, 42 in slot 1, rather than zeros. The packets
        // before them must not have the terminated bit set.
        QCOMPARE(quint8(d.at(126)), quint8(42));
    }
    for (const QByteArray &d : own.first(own.size() - 3))
        QCOMPARE(quint8(d.at(112)), quint8(0x00));
    QVERIFY(!A::sendTimer(sender)->isActive());
}

void TestSacnLoopback::terminatedSourceLost()
{
    ReceiveACN receiver(nullptr, QStringLiteral("lo"));
    // Time stands still: no silence can mark the source lost, only its end.
    const qint64 now = 1000;
    R::useClock(receiver, &now);
    LichtSenden sender(nullptr, QStringLiteral("lo"), 11);
    A::ui(sender).Button_Start->click();
    A::slider(sender, 1)->setValue(10);
    const QString source = sourceOf(11);
    QTRY_VERIFY_WITH_TIMEOUT(R::sources(receiver).contains(source), 60000);
    const int index = int(R::sources(receiver).indexOf(source));
    R::ui(receiver).source_cb->setCurrentIndex(index);
    A::slider(sender, 1)->setValue(150);
    QTRY_COMPARE_WITH_TIMEOUT(R::bar(receiver, 1)->value(), 150, 60000);
    // With the clock frozen the source has an age of 0, so this check must not mark it. What marks
    // it after the stop can then only be the terminated packets.
    R::check(receiver);
    QVERIFY(!R::lost(receiver, index));

    A::ui(sender).Button_Start->click();
    QTRY_VERIFY_WITH_TIMEOUT(R::lost(receiver, index), 60000);
    QCOMPARE(R::ui(receiver).source_cb->itemText(index), source + Lost);
    QCOMPARE(R::bar(receiver, 1)->value(), 0);
    QCOMPARE(R::value(receiver, 1)->text(), QStringLiteral("00"));

    // A receiver opened now does not list it.
    ReceiveACN reopened(nullptr, QStringLiteral("lo"));
    QVERIFY(R::sources(reopened).isEmpty());
}

void TestSacnLoopback::silentSourceLost()
{
    ReceiveACN receiver(nullptr, QStringLiteral("lo"));
    qint64 now = 1000;
    R::useClock(receiver, &now);
    LoopbackSender s;
    s.toGroup(12, packet(12, QStringLiteral("Desk"), {90}));
    QTRY_COMPARE_WITH_TIMEOUT(R::sources(receiver).size(), 1, 60000);
    R::ui(receiver).source_cb->setCurrentIndex(0);
    s.toGroup(12, packet(12, QStringLiteral("Desk"), {91}));
    QTRY_COMPARE_WITH_TIMEOUT(R::bar(receiver, 1)->value(), 91, 60000);

    // One millisecond below the limit of 2500: the source is still live and keeps its level. The
    // step of 1 below reaches exactly 2500, which already counts as lost.
    now += 2499;
    R::check(receiver);
    QVERIFY(!R::lost(receiver, 0));
    QCOMPARE(R::bar(receiver, 1)->value(), 91);
    now += 1; // 2.5 s without a packet: the receiver's own check finds it
    QTRY_VERIFY_WITH_TIMEOUT(R::lost(receiver, 0), 60000);
    QCOMPARE(R::ui(receiver).source_cb->itemText(0), sourceOf(12, QStringLiteral("Desk")) + Lost);
    QCOMPARE(R::bar(receiver, 1)->value(), 0);

    // Picking it again shows nothing live either.
    R::ui(receiver).dec_radio->click();
    // Deselected first, because setting the index that is already current would change nothing and
    // so would not test a new selection. The expected text is "0" and not "00", as the view was
    // switched to decimal.
    R::ui(receiver).source_cb->setCurrentIndex(-1);
    R::ui(receiver).source_cb->setCurrentIndex(0);
    QCOMPARE(R::value(receiver, 1)->text(), QStringLiteral("0"));

    // It sends again: live again.
    s.toGroup(12, packet(12, QStringLiteral("Desk"), {93}));
    QTRY_COMPARE_WITH_TIMEOUT(R::bar(receiver, 1)->value(), 93, 60000);
    QVERIFY(!R::lost(receiver, 0));
    QCOMPARE(R::ui(receiver).source_cb->itemText(0), sourceOf(12, QStringLiteral("Desk")));
}

void TestSacnLoopback::twoSocketsThenOne_data()
{
    QTest::addColumn<int>("goesOn");  // the universe that keeps sending
    QTest::addColumn<int>("stops");
    // Joined on different sockets: at most 20 groups each.
    QTest::newRow("63 goes on") << 63 << 2;
    QTest::newRow("2 goes on") << 2 << 63;
}

// Datagrams on two of the receiver's sockets at once, then on one only: the
// socket that goes on is read whichever socket signalled first, so its
// source stays live with its newest levels; the silent one is lost.
void TestSacnLoopback::twoSocketsThenOne()
{
    QFETCH(int, goesOn);
    QFETCH(int, stops);
    ReceiveACN receiver(nullptr, QStringLiteral("lo"));
    qint64 now = 1000;
    R::useClock(receiver, &now);
    LoopbackSender s;
    // Both queued before the receiver's event loop runs again.
    s.toGroup(2, packet(2, QStringLiteral("Desk"), {10}));
    s.toGroup(63, packet(63, QStringLiteral("Desk"), {10}));
    QTRY_COMPARE_WITH_TIMEOUT(R::sources(receiver).size(), 2, 60000);
    // The order of the two entries depends on which socket was read first, so both are found by
    // text. indexOf() gives -1 for a missing one, which the check below stops before it is used as
    // an index.
    const int index = int(R::sources(receiver).indexOf(sourceOf(goesOn, QStringLiteral("Desk"))));
    const int silent = int(R::sources(receiver).indexOf(sourceOf(stops, QStringLiteral("Desk"))));
    QVERIFY(index >= 0 && silent >= 0);
    R::ui(receiver).source_cb->setCurrentIndex(index);

    // A second apart, past the loss time-out of the first datagram.
    for (quint8 level : {21, 22, 23, 24}) {
        // The clock goes from 1000 to 2000, 3000, 4000 and 5000. The sending universe is refreshed
        // at every step, while the silent one is 3000 ms old at the third and so over the limit of
        // 2500.
        now += 1000;
        // Slot 2 carries the level plus 100, at most 124, so that two slots of the same packet can
        // be checked against each other.
        s.toGroup(goesOn, packet(goesOn, QStringLiteral("Desk"), {level, quint8(level + 100)}));
        QTRY_COMPARE_WITH_TIMEOUT(R::bar(receiver, 1)->value(), int(level), 60000);
        QCOMPARE(R::bar(receiver, 2)->value(), level + 100);
        R::check(receiver);
        QVERIFY(!R::lost(receiver, index));
        QCOMPARE(R::ui(receiver).source_cb->itemText(index), sourceOf(goesOn, QStringLiteral("Desk")));
    }
    QVERIFY(R::lost(receiver, silent));
    QCOMPARE(R::ui(receiver).source_cb->itemText(silent), sourceOf(stops, QStringLiteral("Desk")) + Lost);
}

void TestSacnLoopback::universeChangeOnTheWire_data()
{
    QTest::addColumn<QString>("typed"); // into the universe edit, key by key, after selecting all
    QTest::addColumn<int>("finish");    // the key that ends the edit, 0: none
    // The expected packets as runs: "7" for any number of live ones on universe 7, "7 ended x3"
    // for exactly three terminated ones. An unfinished or emptied edit and the same number typed
    // again must not break the stream.
    QTest::addColumn<QStringList>("runs");
    QTest::addColumn<QString>("shown");
    QTest::newRow("12, Return") << "12" << int(Qt::Key_Return) << QStringList{"7", "7 ended x3", "12"} << "12";
    QTest::newRow("12, Tab") << "12" << int(Qt::Key_Tab) << QStringList{"7", "7 ended x3", "12"} << "12";
    QTest::newRow("12, not finished") << "12" << 0 << QStringList{"7"} << "12";
    QTest::newRow("the same universe") << "7" << int(Qt::Key_Return) << QStringList{"7"} << "7";
    QTest::newRow("emptied, Tab") << "" << int(Qt::Key_Tab) << QStringList{"7"} << "7";
}

// A universe typed while sending, judged on the wire: the old universe's
// stream ends with its three Stream_Terminated packets (the last levels),
// and the new one starts once the number is complete, never with each key
// ("12" is no universe 1 first).
void TestSacnLoopback::universeChangeOnTheWire()
{
    QFETCH(QString, typed);
    QFETCH(int, finish);
    QFETCH(QStringList, runs);
    QFETCH(QString, shown);
    QUdpSocket listener;
    QVERIFY(listener.bind(QHostAddress::AnyIPv4, E131::Port, QAbstractSocket::ShareAddress));
    // Universe 1 is joined as well: if the sender switched after the first key of "12", its
    // packets would show up here.
    for (int u : {1, 7, 12})
        QVERIFY(listener.joinMulticastGroup(E131::groupAddress(u), lo));
    LichtSenden sender(nullptr, QStringLiteral("lo"), 7);
    sender.show();
    // Focus changes need an active window. Without it the Tab key might not take the focus from
    // the edit, and the edit would not be finished.
    QVERIFY(QTest::qWaitForWindowActive(&sender));
    A::ui(sender).Button_Start->click();
    A::slider(sender, 1)->setValue(42);
    QLineEdit *edit = A::ui(sender).edit_uni;
    edit->setFocus();
    edit->selectAll();
    // Typing replaces the selected text, but an empty string types nothing, so the selection has
    // to be deleted by a key of its own.
    if (typed.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
    if (finish)
        QTest::keyClick(edit, Qt::Key(finish));
    // A level change after the edit makes the sender send on whichever universe it now uses. Slot
    // 2 is used so that slot 1 keeps the 42 looked for in the ending packets.
    A::slider(sender, 2)->setValue(43);
    QCOMPARE(edit->text(), shown);
    // Sent after everything above, on the same path: once it is here, all
    // the sender sent before it is here too.
    LoopbackSender marker;
    marker.toGroup(7, packet(7, QStringLiteral("marker")));

    // One word per packet of the sender: "7", or "7 ended" for an end.
    QStringList words;
    bool markerSeen = false;
    QDeadlineTimer deadline(60000);
    while (!markerSeen && !deadline.hasExpired()) {
        while (!markerSeen && listener.hasPendingDatagrams()) {
            const QNetworkDatagram d = listener.receiveDatagram();
            const std::optional<E131::Received> r = E131::parse(d.data());
            if (r && r->sourceName == QLatin1String("marker"))
                markerSeen = true;
            if (!r || r->cid != sender.sourceCid().toRfc4122())
                continue;
            // The group a packet was sent to must fit the universe written in it; a change that
            // reached just one of the two would be caught here.
            QCOMPARE(d.destinationAddress(), E131::groupAddress(r->universe));
            if (r->terminated())
                QCOMPARE(quint8(d.data().at(126)), quint8(42)); // the end carries the last levels
            words << QString::number(r->universe) + (r->terminated() ? QStringLiteral(" ended") : QString());
        }
        if (!markerSeen)
            listener.waitForReadyRead(100);
    }
    QVERIFY(markerSeen);
    // Runs of one word: how many live packets the timer added is its own
    // business, the ends are counted.
    QStringList seen;
    // Gathers equal neighbours into one entry: 7, 7, three times "7 ended", 12, 12 become "7", "7
    // ended x3", "12". j ends up at least one past i, so the loop moves on each time.
    for (qsizetype i = 0; i < words.size();) {
        qsizetype j = i;
        while (j < words.size() && words.at(j) == words.at(i))
            ++j;
        seen << (words.at(i).endsWith(QLatin1String("ended")) ? words.at(i) + QStringLiteral(" x%1").arg(j - i)
                                                               : words.at(i));
        i = j;
    }
    // Joined into one string so that a failure prints both sequences whole, not just the first
    // entry that differs.
    QCOMPARE(seen.join(QLatin1String(", ")), runs.join(QLatin1String(", ")));
    // A change of universe, finished or not, must leave the sender running; only then is the click
    // below a stop and not a start.
    QVERIFY(A::sending(sender));
    A::ui(sender).Button_Start->click();
}

// Makes the application object with its event loop and runs the slots. The moc output is included
// below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestSacnLoopback)
#include "test_sacn_loopback.moc"
