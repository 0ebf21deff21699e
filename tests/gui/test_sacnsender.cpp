// The sACN test-light sender: edits, Start/Stop, the channel page, the
// effects, the address range and the wave, counted through a recorder that
// keeps the packets; its form; and its menu entry in the main window.

#include "mainframeaccess.h"
#include "sim/fakeartnetlink.h"
#include "sacnsenderaccess.h"
#include "ui_lichtsenden.h" // named here so that the form headers are generated for this test
#include "ui_mainframe.h"

#include <QtTest>

#include <QAction>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUuid>

#include <cstring>

using A = LichtSendenAccess;
using Log = std::shared_ptr<QList<SentPacket>>;

namespace {

// The log is shared between the test and the recorder inside the dialog, so packets sent while the
// dialog is being destroyed can still be read afterwards.
Log newLog()
{
    return std::make_shared<QList<SentPacket>>();
}

// Channels count from 1. The 512 levels fill the last bytes of the 638-byte packet, so channel 1
// is at offset 126 and channel 512 at 637.
quint8 level(const SentPacket &p, int channel)
{
    return quint8(p.data.at(125 + channel));
}

// Text arriving in an edit as the user's typing would deliver it.
void typeInto(QLineEdit *edit, const QString &text)
{
    // setText emits textChanged but not textEdited, so the signal that stands for the user's
    // typing is emitted by hand.
    edit->setText(text);
    emit edit->textEdited(text);
}

// The counterpart of typeInto for slots that wait until the edit is finished. setText alone would
// not emit editingFinished.
void enterInto(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    emit edit->editingFinished();
}

// Compared as an exact string with the style sheet of a running button; a stopped one has an empty
// sheet.
constexpr auto Running = "background-color: #da5858;";

// Slots of the form, counted: the form must bind them only after it has
// set its initial values.
class FormProbe : public QDialog
{
    Q_OBJECT
public:
    // One counter for all slots is enough, since the test looks at the total after setup and after
    // three changes.
    int calls = 0;
public slots:
    // The slot names follow Qt's on_object_signal pattern, through which the form connects them by
    // name. Renaming one would silently leave it unconnected.
    void on_ComboBox_currentIndexChanged(int) { ++calls; }
    void on_ScrollBar_Kanal_valueChanged(int) { ++calls; }
    void on_Slider_DMX_valueChanged(int) { ++calls; }
    void on_DMX_spin_valueChanged(int) { ++calls; }
    void on_SpinBox_KanalVon_valueChanged(int) { ++calls; }
    void on_SpinBox_KanalBis_valueChanged(int) { ++calls; }
    void on_SpinBox_Wavetime_valueChanged(int) { ++calls; }
    void on_Slider_1_valueChanged(int) { ++calls; }
};

} // namespace

class TestSacnSender : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the other tests, so the settings are redirected before a dialog or main
    // window is built.
    void initTestCase();

    void edits_data();
    void edits();
    void packetFields();
    void startStop();
    void closeEndsStream_data();
    void closeEndsStream();
    void ownCid();
    void returnCommitsBox_data();
    void returnCommitsBox();

    void pageLabels();
    void equalPagesSendNothing();
    void levelTyped_data();
    void levelTyped();
    void percentEntered_data();
    void percentEntered();
    void unitRoundTrip();
    void rangeFormats();

    void patterns();
    void laola();
    void fade();
    void chaseAndFadeExcludeEachOther();

    void addressRange();
    void rangeCoupling();
    void rangePercent();
    void rangeAllOn();
    void modeSwitchStopsEffects();

    void waveTiming();
    void waveBounds_data();
    void waveBounds();
    void waveEqualLimits();

    void packetCounts();
    void bulkChangeOnePacket_data();
    void bulkChangeOnePacket();

    void formBindsLast();
    void formProperties_data();
    void formProperties();
    void formRadioGroups();
    void formEnglish();
    void keepsLanguage();

    void rangeSliderDrag();
    void rangeSliderClamps();

    void mainFrameOpensSenders();

private:
    // Holds the settings written during the run and is removed together with the test object.
    QTemporaryDir dir;
};

void TestSacnSender::initTestCase()
{
    QVERIFY(dir.isValid());
    // Standard paths and both settings formats point away from the user's own files, so a run
    // neither reads nor changes the real configuration.
    QStandardPaths::setTestModeEnabled(true);
    // The names are set before a default-constructed QSettings could use them to pick its file.
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_sacnsender"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

// --- Edits and closing ----------------------------------------------------------

void TestSacnSender::edits_data()
{
    // Each row gives the starting universe, what is typed into which edit, and then the text
    // shown, the priority byte, the multicast group and the universe kept before and after
    // closing.
    QTest::addColumn<int>("startUniverse");
    QTest::addColumn<QString>("field"); // "prio", "uni" or "" (nothing typed)
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("priorityByte");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("keptBeforeClose");
    QTest::addColumn<int>("keptAfterClose");

    QTest::newRow("priority 150") << 1 << "prio" << "150" << "150" << 0x96 << "239.255.0.1" << 1 << 1;
    // An empty priority is left empty on screen and goes out as 0.
    QTest::newRow("priority empty") << 1 << "prio" << "" << "" << 0 << "239.255.0.1" << 1 << 1;
    // Priorities stop at 200, in the edit as well as in the packet.
    QTest::newRow("priority 300") << 1 << "prio" << "300" << "200" << 200 << "239.255.0.1" << 1 << 1;
    // The group ends in the two bytes of the universe: 63999 = 249 * 256 + 255 gives
    // 239.255.249.255. Larger numbers are brought down to this one.
    QTest::newRow("universe 64000") << 1 << "uni" << "64000" << "63999" << 100 << "239.255.249.255" << 63999 << 63999;
    QTest::newRow("universe 70000") << 1 << "uni" << "70000" << "63999" << 100 << "239.255.249.255" << 63999 << 63999;
    QTest::newRow("universe 256") << 1 << "uni" << "256" << "256" << 100 << "239.255.1.0" << 256 << 256;
    // A number that is not complete leaves the universe in use, shown again.
    QTest::newRow("universe emptied") << 5 << "uni" << "" << "5" << 100 << "239.255.0.5" << 5 << 5;
    QTest::newRow("universe abc") << 5 << "uni" << "abc" << "5" << 100 << "239.255.0.5" << 5 << 5;
    QTest::newRow("universe 0") << 5 << "uni" << "0" << "5" << 100 << "239.255.0.5" << 5 << 5;
    // The edit shows the 0 it was given, but universe 1 is what gets sent and kept.
    QTest::newRow("constructed with 0") << 0 << "" << "" << "0" << 100 << "239.255.0.1" << 1 << 1;
    QTest::newRow("constructed with 12") << 12 << "" << "" << "12" << 100 << "239.255.0.12" << 12 << 12;
}

// Takes one edit from the typed text through to the packet. Priority acts as it is typed, whereas
// the universe needs Return.
void TestSacnSender::edits()
{
    QFETCH(int, startUniverse);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, priorityByte);
    QFETCH(QString, group);
    QFETCH(int, keptBeforeClose);
    QFETCH(int, keptAfterClose);

    Log log = newLog();
    auto d = recordingSender(log, startUniverse);
    Ui_LichtSenden &ui = A::ui(*d);
    // Rows that type nothing also land on the universe edit, whose text is still compared below.
    QLineEdit *edit = field == QLatin1String("prio") ? ui.edit_prioritaet : ui.edit_uni;
    if (!field.isEmpty())
        typeInto(edit, typed);
    // The universe counts once its number is complete.
    if (field == QLatin1String("uni"))
        QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), shown);

    A::call(*d, "sendACN");
    QCOMPARE(log->size(), 1);
    const SentPacket &p = log->first();
    QCOMPARE(p.group.toString(), group);
    QCOMPARE(p.port, quint16(5568));
    QCOMPARE(int(quint8(p.data.at(108))), priorityByte);
    // The universe is stored high byte first. For 256 the bytes are 1 and 0, and the group derived
    // from them must be the one the packet was sent to.
    const int u = (quint8(p.data.at(113)) << 8) | quint8(p.data.at(114));
    QCOMPARE(E131::groupAddress(u).toString(), group);
    QCOMPARE(d->getKeptUniverse(), keptBeforeClose);

    // Closing must not alter the kept universe once the edit has been committed.
    d->reject();
    QCOMPARE(d->getKeptUniverse(), keptAfterClose);
}

void TestSacnSender::packetFields()
{
    Log log = newLog();
    auto d = recordingSender(log, 7);
    // 256 packets are one more than the sequence byte can number from 1 to 255, so the last shows
    // the wrap.
    A::call(*d, "sendACN", 256);
    QCOMPARE(log->size(), 256);
    // Numbering starts at 1 and returns to 1 after 255; packet 256 does not carry 0.
    QCOMPARE(quint8(log->at(0).data.at(111)), quint8(1));
    QCOMPARE(quint8(log->at(254).data.at(111)), quint8(255));
    QCOMPARE(quint8(log->at(255).data.at(111)), quint8(1));
    const QByteArray &first = log->first().data;
    QCOMPARE(first.size(), 638);
    // Each of the three fields is 0x7000 plus the length from its own offset to the end of the
    // packet: 638 - 16 = 0x26e, 638 - 38 = 0x258 and 638 - 115 = 0x20b.
    QCOMPARE(first.mid(16, 2).toHex(), QByteArray("726e"));
    QCOMPARE(first.mid(38, 2).toHex(), QByteArray("7258"));
    QCOMPARE(first.mid(115, 2).toHex(), QByteArray("720b"));
    // The window's own CID on every packet.
    for (const SentPacket &p : *log)
        QCOMPARE(p.data.mid(22, 16), d->sourceCid().toRfc4122());
    // The name field is 64 bytes, here 12 characters and 52 zero bytes of padding.
    QCOMPARE(first.mid(44, 64), QByteArray("QUV Lumivark") + QByteArray(52, '\0'));

    // No adapter of that name: still a CID of its own.
    Log other = newLog();
    LichtSenden none(nullptr, QStringLiteral("no such adapter"), 1, std::make_unique<RecordingOutput>(other));
    A::call(none, "sendACN");
    // The identifier is read back from the packet, so the accessor and the bytes actually sent are
    // checked against each other.
    const QUuid noneCid = QUuid::fromRfc4122(other->first().data.mid(22, 16));
    QCOMPARE(noneCid, none.sourceCid());
    QCOMPARE(noneCid.version(), QUuid::Sha1);
    QVERIFY(noneCid != d->sourceCid());
}

// Follows the stream from Start to Stop twice, first without levels and then with one set. It
// counts packets without running the event loop, so timers add none.
void TestSacnSender::startStop()
{
    Log log = newLog();
    auto d = recordingSender(log);
    Ui_LichtSenden &ui = A::ui(*d);
    ui.Button_Start->click();
    // The first packet leaves at Start, not one interval later: no timer
    // has fired yet.
    QCOMPARE(log->size(), 1);
    QCOMPARE(quint8(log->first().data.at(112)), quint8(0x00));
    QCOMPARE(log->first().group.toString(), QStringLiteral("239.255.0.1"));
    // The flag, the timer, the button's colour and its text describe one state and have to change
    // together.
    QVERIFY(A::sending(*d));
    QVERIFY(A::sendTimer(*d)->isActive());
    QCOMPARE(A::sendTimer(*d)->interval(), 900);
    QCOMPARE(ui.Button_Start->styleSheet(), QLatin1String(Running));
    QCOMPARE(ui.Button_Start->text(), QStringLiteral("Stop"));
    ui.Button_Start->click();
    QVERIFY(!A::sending(*d));
    QVERIFY(!A::sendTimer(*d)->isActive());
    QCOMPARE(ui.Button_Start->styleSheet(), QString());
    // Clearing the style sheet must leave the button with its own font, not the default one.
    QCOMPARE(ui.Button_Start->font().family(), QStringLiteral("Arial"));
    QCOMPARE(ui.Button_Start->font().pointSize(), 11);
    QVERIFY(ui.Button_Start->font().bold());
    QCOMPARE(ui.Button_Start->text(), QStringLiteral("Start"));
    // Start sent one; Stop ended the stream: three packets, then nothing.
    QCOMPARE(log->size(), 4);

    // With levels: the end of stream carries the last levels.
    log->clear();
    // Start gives packet 0, the slider packet 1 and the direct call packet 2, which makes the
    // three counted below.
    ui.Button_Start->click();
    A::slider(*d, 4)->setValue(77);
    A::call(*d, "sendACN");
    QCOMPARE(log->size(), 3);
    QCOMPARE(level(log->at(0), 4), quint8(0));
    // Taken from the log so that the numbers of the end packets can be checked against it: indexes
    // 3, 4 and 5 must carry this number plus 1, 2 and 3.
    const int lastSequence = quint8(log->last().data.at(111));
    ui.Button_Start->click();
    QCOMPARE(log->size(), 6);
    // Packet 0 left before the slider moved and is skipped. Packets 1 and 2 are ordinary; 3 to 5
    // have the end-of-stream bit 0x40 in the options byte.
    for (int i = 1; i < 6; ++i) {
        const QByteArray &p = log->at(i).data;
        QCOMPARE(quint8(p.at(112)), quint8(i < 3 ? 0x00 : 0x40));
        QCOMPARE(level(log->at(i), 4), quint8(77));
        QCOMPARE(p.mid(22, 16), d->sourceCid().toRfc4122());
        QCOMPARE(log->at(i).group.toString(), QStringLiteral("239.255.0.1"));
    }
    // Consecutive sequence numbers, as for any packet.
    for (int i = 3; i < 6; ++i)
        QCOMPARE(int(quint8(log->at(i).data.at(111))), lastSequence + i - 2);
    QVERIFY(!A::sendTimer(*d)->isActive());
    // An effect step after the stop sends nothing.
    ui.Button_AlleAn->click();
    // With sending off, a changed look stays in the dialog and the log keeps its six packets.
    QCOMPARE(log->size(), 6);
}

// A stream has to end with three packets however the window goes away, and a sender that never
// started must stay silent.
void TestSacnSender::closeEndsStream_data()
{
    QTest::addColumn<bool>("sendingAtClose");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("packets");
    QTest::newRow("closed while sending") << true << "close" << 3;
    QTest::newRow("Escape while sending") << true << "reject" << 3;
    QTest::newRow("deleted while sending") << true << "delete" << 3;
    QTest::newRow("closed while stopped") << false << "close" << 0;
    QTest::newRow("deleted while stopped") << false << "delete" << 0;
}

void TestSacnSender::closeEndsStream()
{
    QFETCH(bool, sendingAtClose);
    QFETCH(QString, how);
    QFETCH(int, packets);
    Log log = newLog();
    auto d = recordingSender(log);
    d->show();
    if (sendingAtClose) {
        A::ui(*d).Button_Start->click();
        // A level other than 0 shows that the end packets carry the last look and not an empty
        // one.
        A::slider(*d, 1)->setValue(9);
        // Drops the packet of Start and that of the slider, so just the packets of closing are
        // counted.
        log->clear();
    }
    if (how == QLatin1String("close"))
        d->close();
    else if (how == QLatin1String("reject"))
        d->reject();
    else
        d.reset();
    QCOMPARE(log->size(), packets);
    for (const SentPacket &p : *log) {
        QCOMPARE(quint8(p.data.at(112)), quint8(0x40));
        QCOMPARE(level(p, 1), quint8(9));
    }
    // After reset the pointer is null and there is no dialog left to ask. In the other cases the
    // later deletion must not end the stream a second time.
    if (d) {
        QVERIFY(!A::sendTimer(*d)->isActive());
        d.reset(); // nothing more on deletion
        QCOMPARE(log->size(), packets);
    }
}

// Both senders use the same adapter, so the adapter's address alone could not tell them apart; the
// serial in the hashed name does.
void TestSacnSender::ownCid()
{
    // Two windows on one adapter: two sources, each with a fixed RFC 4122 CID.
    Log one = newLog();
    Log two = newLog();
    auto a = recordingSender(one);
    auto b = recordingSender(two);
    QVERIFY(a->sourceCid() != b->sourceCid());
    for (const QUuid &cid : {a->sourceCid(), b->sourceCid()}) {
        QVERIFY(!cid.isNull());
        // Version Sha1 marks a name-based UUID, which the same name reproduces.
        QCOMPARE(cid.version(), QUuid::Sha1);
        QCOMPARE(cid.variant(), QUuid::DCE);
    }
    // Two packets from one sender show that the CID stays the same from packet to packet.
    A::call(*a, "sendACN", 2);
    A::call(*b, "sendACN");
    QCOMPARE(QUuid::fromRfc4122(one->at(0).data.mid(22, 16)), a->sourceCid());
    QCOMPARE(QUuid::fromRfc4122(one->at(1).data.mid(22, 16)), a->sourceCid());
    QCOMPARE(QUuid::fromRfc4122(two->at(0).data.mid(22, 16)), b->sourceCid());
    // Name-based: the window's adapter text and serial, not a random number.
    const QString mac = QNetworkInterface::interfaceFromName(QStringLiteral("lo")).hardwareAddress();
    bool found = false;
    // How many senders this process has created before is not known here, so serials are tried
    // from 1 upwards. The hashed text is the process id, a dash and the serial, such as "1234-7".
    for (int serial = 1; serial <= 1000 && !found; ++serial)
        found = E131::senderCid(mac, QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(serial))
            == a->sourceCid();
    QVERIFY(found);
}

// Return in a box commits that box; it must not reach Start/Stop, the
// dialog's default button.
void TestSacnSender::returnCommitsBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("percent"); // channel page in percent units
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("channel3");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ended"); // the universe whose stream Return ends, 0: none
    QTest::newRow("level") << "lineEdit_3" << false << "55" << 55 << "55" << 0;
    // In percent units 50 becomes 50 * 255 / 100 = 127.5, cut to 127.
    QTest::newRow("percent") << "lineEdit_3" << true << "50" << 127 << "50%" << 0;
    // The old universe's stream ends; sending goes on in the new one.
    QTest::newRow("universe") << "edit_uni" << false << "8" << 0 << "8" << 1;
    QTest::newRow("priority") << "edit_prioritaet" << false << "120" << 0 << "120" << 0;
}

// Types into a visible window with real key events, because the question is which widget handles
// Return.
void TestSacnSender::returnCommitsBox()
{
    QFETCH(QString, box);
    QFETCH(bool, percent);
    QFETCH(QString, typed);
    QFETCH(int, channel3);
    QFETCH(QString, text);
    QFETCH(int, ended);
    Log log = newLog();
    auto d = recordingSender(log);
    Ui_LichtSenden &ui = A::ui(*d);
    if (percent)
        ui.ComboBox->setCurrentIndex(1);
    d->show();
    // Focus and key events need a window that is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    ui.Button_Start->click();
    QVERIFY(ui.Button_Start->isDefault()); // what Return would press
    // The box is looked up by object name, which lets one test body serve levels, universe and
    // priority.
    auto *edit = d->findChild<QLineEdit *>(box);
    QVERIFY(edit);
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(A::sending(*d));
    QCOMPARE(ui.Button_Start->text(), QStringLiteral("Stop"));
    QCOMPARE(edit->text(), text);
    QCOMPARE(int(A::channels(*d)[2]), channel3);
    // The keypad key is a separate key code. Sending has to survive it too, and the unchanged
    // universe must not be ended again.
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(A::sending(*d));
    // No packet marks an end, but for the universe left.
    QList<int> endedUniverses;
    // Collects the universe of every packet with a non-zero options byte. Changing from 1 to 8
    // must give 1 three times; the other rows must give nothing.
    for (const SentPacket &p : *log)
        if (quint8(p.data.at(112)) != 0x00)
            endedUniverses << ((quint8(p.data.at(113)) << 8) | quint8(p.data.at(114)));
    QCOMPARE(endedUniverses, ended ? QList<int>(3, ended) : QList<int>{});

    // The range spin boxes commit too.
    ui.RadioButton_Adressbereich->click();
    ui.SpinBox_KanalBis->setFocus();
    // Selecting the old text lets the typed 40 replace it; otherwise the digits would be added to
    // the 2 already there.
    ui.SpinBox_KanalBis->selectAll();
    QTest::keyClicks(ui.SpinBox_KanalBis, QStringLiteral("40"));
    QTest::keyClick(ui.SpinBox_KanalBis, Qt::Key_Return);
    QCOMPARE(ui.SpinBox_KanalBis->value(), 40);
    QVERIFY(A::sending(*d));

    // Start/Stop still answers its own Space.
    ui.Button_Start->setFocus();
    // Space is a press and release on the focused button, so it toggles sending just as a click
    // does.
    QTest::keyClick(ui.Button_Start, Qt::Key_Space);
    QVERIFY(!A::sending(*d));
    QTest::keyClick(ui.Button_Start, Qt::Key_Space);
    QVERIFY(A::sending(*d));
    ui.Button_Start->click();
}

// --- Channel page -------------------------------------------------------------------

void TestSacnSender::pageLabels()
{
    Log log = newLog();
    auto d = recordingSender(log);
    // The scroll bar starts at page 1, where strip and channel numbers agree.
    for (int n = 1; n <= 32; ++n)
        QCOMPARE(A::label(*d, n)->text(), QString::number(n));
    A::ui(*d).ScrollBar_Kanal->setValue(16);
    for (int n = 1; n <= 32; ++n)
        QCOMPARE(A::label(*d, n)->text(), QString::number(480 + n));
    // Page p begins at channel (p - 1) * 32 + 1. Strip 32 of page 16 is 480 + 32 = 512, index 511,
    // while index 31 has to stay untouched.
    A::slider(*d, 32)->setValue(77);
    QCOMPARE(A::channels(*d)[511], quint8(77));
    QCOMPARE(A::channels(*d)[31], quint8(0));
    // Back on page 1 strip 32 shows channel 32 again.
    A::ui(*d).ScrollBar_Kanal->setValue(1);
    QCOMPARE(A::slider(*d, 32)->value(), 0);
    QCOMPARE(A::edit(*d, 32)->text(), QStringLiteral("0"));
}

void TestSacnSender::equalPagesSendNothing()
{
    Log log = newLog();
    auto d = recordingSender(log);
    A::ui(*d).ScrollBar_Kanal->setValue(2);
    // Setting the flag directly makes changes go out as packets without the packet and the timer
    // that Start would bring.
    A::sending(*d) = true;
    // A text that no level produces serves as a marker. It survives the page change because a
    // strip whose slider does not move is not rewritten.
    A::edit(*d, 5)->setText(QStringLiteral("zz"));
    A::ui(*d).ScrollBar_Kanal->setValue(3);
    QCOMPARE(log->size(), 0);
    QCOMPARE(A::edit(*d, 5)->text(), QStringLiteral("zz"));
    // A page with two other levels: one packet per strip that moves.
    A::channels(*d)[64 + 32] = 9;
    A::channels(*d)[64 + 33] = 9;
    // Indexes 96 and 97 are channels 97 and 98, the first two strips of page 4. Both sliders move
    // from 0 to 9, and each move sends its own packet.
    A::ui(*d).ScrollBar_Kanal->setValue(4);
    QCOMPARE(log->size(), 2);
}

void TestSacnSender::levelTyped_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("shown");
    QTest::newRow("300") << 0 << "300" << 255 << "255";
    // The slider is already at its limit and does not move, yet the text is still corrected.
    QTest::newRow("300 at 255") << 255 << "300" << 255 << "255";
    // Text that is no number counts as 0 and is replaced.
    QTest::newRow("abc") << 40 << "abc" << 0 << "0";
    // The value matches the slider, so the text stays as typed, leading zeros included. Rewriting
    // it would disturb someone in the middle of typing.
    QTest::newRow("007 at 7") << 7 << "007" << 7 << "007";
    QTest::newRow("12") << 0 << "12" << 12 << "12";
    // Negative input is limited to 0. The slider is there already, so nothing moves and the text
    // remains.
    QTest::newRow("-5 at 0") << 0 << "-5" << 0 << "-5";
}

void TestSacnSender::levelTyped()
{
    QFETCH(int, before);
    QFETCH(QString, typed);
    QFETCH(int, slider);
    QFETCH(QString, shown);
    Log log = newLog();
    auto d = recordingSender(log);
    // Moving the slider first sets the starting level that decides whether the typed value is a
    // change.
    A::slider(*d, 3)->setValue(before);
    typeInto(A::edit(*d, 3), typed);
    QCOMPARE(A::slider(*d, 3)->value(), slider);
    QCOMPARE(int(A::channels(*d)[2]), slider);
    QCOMPARE(A::edit(*d, 3)->text(), shown);
    // Finishing the edit in level units changes nothing more.
    emit A::edit(*d, 3)->editingFinished();
    QCOMPARE(A::edit(*d, 3)->text(), shown);
}

void TestSacnSender::percentEntered_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("shown");
    QTest::newRow("50") << 0 << "50" << 127 << "50%";
    QTest::newRow("100") << 0 << "100" << 255 << "100%";
    // 0.5 percent is 1.275, cut to level 1. Shown again, level 1 is 0.39 percent and rounds to 0.
    QTest::newRow("0.5") << 0 << "0.5" << 1 << "0%";
    // The level is limited to 255, where the slider already stands, so the typed text is left as
    // it is.
    QTest::newRow("150% at 255") << 255 << "150%" << 255 << "150%";
    // 40 percent is exactly 102. Nothing moves, but the percent sign is still added.
    QTest::newRow("40 at 102") << 102 << "40" << 102 << "40%";
    QTest::newRow("abc") << 30 << "abc" << 0 << "0%";
}

void TestSacnSender::percentEntered()
{
    QFETCH(int, before);
    QFETCH(QString, entered);
    QFETCH(int, slider);
    QFETCH(QString, shown);
    Log log = newLog();
    auto d = recordingSender(log);
    A::slider(*d, 4)->setValue(before);
    // Switching units after the slider is set changes the display and leaves the starting level
    // alone.
    A::ui(*d).ComboBox->setCurrentIndex(1);
    enterInto(A::edit(*d, 4), entered);
    QCOMPARE(A::slider(*d, 4)->value(), slider);
    QCOMPARE(int(A::channels(*d)[3]), slider);
    QCOMPARE(A::edit(*d, 4)->text(), shown);
    // Typing in percent units moves nothing.
    typeInto(A::edit(*d, 4), QStringLiteral("3"));
    // In percent units the level changes when the edit is finished, not with each character, so a
    // 3 on the way to 30 has no effect.
    QCOMPARE(A::slider(*d, 4)->value(), slider);
}

void TestSacnSender::unitRoundTrip()
{
    Log log = newLog();
    auto d = recordingSender(log);
    A::slider(*d, 1)->setValue(127);
    A::slider(*d, 2)->setValue(255);
    A::ui(*d).ComboBox->setCurrentIndex(1);
    // 127 of 255 is 49.8 percent and is shown rounded.
    QCOMPARE(A::edit(*d, 1)->text(), QStringLiteral("50%"));
    QCOMPARE(A::edit(*d, 2)->text(), QStringLiteral("100%"));
    QCOMPARE(A::edit(*d, 3)->text(), QStringLiteral("0%"));
    A::ui(*d).ComboBox->setCurrentIndex(0);
    // The text is computed back from the rounded percentage: 50 percent is 127.5, shown as 128. It
    // may therefore differ by one from the level in use, which stays at 127.
    QCOMPARE(A::edit(*d, 1)->text(), QStringLiteral("128"));
    QCOMPARE(A::edit(*d, 2)->text(), QStringLiteral("255"));
    QCOMPARE(A::edit(*d, 3)->text(), QStringLiteral("0"));
    // Slider and channel keep 127; nothing was sent.
    QCOMPARE(A::slider(*d, 1)->value(), 127);
    QCOMPARE(A::channels(*d)[0], quint8(127));
    // In level units the percent slot does nothing.
    enterInto(A::edit(*d, 1), QStringLiteral("50"));
    QCOMPARE(A::slider(*d, 1)->value(), 127);
    QCOMPARE(A::edit(*d, 1)->text(), QStringLiteral("50"));
}

// One value is carried through hexadecimal, percent and back to decimal. The format codes are 0
// for decimal, 1 for percent and 2 for hexadecimal.
void TestSacnSender::rangeFormats()
{
    Log log = newLog();
    auto d = recordingSender(log);
    Ui_LichtSenden &ui = A::ui(*d);
    ui.RadioButton_Adressbereich->click();
    ui.DMX_spin->setValue(200);
    QCOMPARE(ui.Slider_DMX->value(), 200);

    ui.RadioButton_Hexadezimal->click();
    QCOMPARE(A::rangeFormat(*d), 2);
    QCOMPARE(ui.DMX_spin->value(), 200);
    // 200 is c8 in hexadecimal; the box changes its number base and keeps its value.
    QCOMPARE(ui.DMX_spin->cleanText(), QStringLiteral("c8"));

    ui.RadioButton_Prozentual->click();
    QCOMPARE(A::rangeFormat(*d), 1);
    // 200 / 255 is 78.4 percent, shown as 78.
    QCOMPARE(ui.DMX_spin->value(), 78);
    QCOMPARE(ui.DMX_spin->suffix(), QStringLiteral("%"));
    QCOMPARE(ui.DMX_spin->maximum(), 100);
    QCOMPARE(ui.DMX_spin->displayIntegerBase(), 10);

    // Clicking the format already shown changes nothing.
    ui.RadioButton_Prozentual->click();
    QCOMPARE(ui.DMX_spin->value(), 78);
    // The slider has followed the rounded percentage: 78 percent of 255 is 198.9, so it stands at
    // 199 and not at the original 200.
    QCOMPARE(ui.Slider_DMX->value(), 199);

    ui.RadioButton_Dezimal->click();
    QCOMPARE(A::rangeFormat(*d), 0);
    // Back in decimal the snapped level is shown; the original 200 is not restored.
    QCOMPARE(ui.DMX_spin->value(), 199);
    QCOMPARE(ui.DMX_spin->maximum(), 255);
    QVERIFY(!ui.DMX_spin->suffix().contains(QLatin1Char('%')));
    QCOMPARE(ui.DMX_spin->cleanText(), QStringLiteral("199"));
}

// --- Effects ------------------------------------------------------------------------

void TestSacnSender::patterns()
{
    Log log = newLog();
    auto d = recordingSender(log);
    A::ui(*d).Button_Treppe->click();
    // Written out instead of computed, since the second stair, 32, is not on the steps of 36 that
    // the later ones follow. The ninth entry shows the pattern starting over.
    const QList<int> stairs = {0, 32, 72, 108, 144, 180, 216, 252, 0};
    for (int c = 1; c <= 9; ++c)
        QCOMPARE(int(A::channels(*d)[size_t(c - 1)]), stairs[c - 1]);
    // 512 is a multiple of 8, so the last channel holds the top stair.
    QCOMPARE(A::channels(*d)[511], quint8(252));
    QCOMPARE(A::slider(*d, 8)->value(), 252);

    A::ui(*d).Button_Linien->click();
    // Lines leave odd channels dark and set even ones to full.
    QCOMPARE(A::channels(*d)[0], quint8(0));
    QCOMPARE(A::channels(*d)[1], quint8(255));
    QCOMPARE(A::channels(*d)[511], quint8(255));
    QCOMPARE(A::slider(*d, 2)->value(), 255);

    A::ui(*d).Button_AlleAn->click();
    QVERIFY(std::all_of(A::channels(*d).cbegin(), A::channels(*d).cend(), [](quint8 v) { return v == 255; }));
    A::ui(*d).Button_AlleAus->click();
    QVERIFY(std::all_of(A::channels(*d).cbegin(), A::channels(*d).cend(), [](quint8 v) { return v == 0; }));
    // The patterns were applied with sending off, so the look changes without a packet.
    QCOMPARE(log->size(), 0);
}

// Steps the chase by hand through one pass over all channels, checking the profile as it enters,
// moves on and leaves.
void TestSacnSender::laola()
{
    Log log = newLog();
    auto d = recordingSender(log);
    A::ui(*d).Button_Laola->click();
    QVERIFY(A::chaseRunning(*d));
    QVERIFY(A::chaseTimer(*d)->isActive());
    QCOMPARE(A::chaseTimer(*d)->interval(), 50);
    QCOMPARE(A::ui(*d).Button_Laola->styleSheet(), QLatin1String(Running));
    A::chaseTimer(*d)->stop(); // the test steps it

    A::call(*d, "countUp", 2);
    // The first step has lit nothing yet; the second puts the head of the profile, 41, on channel
    // 1.
    QCOMPARE(A::channels(*d)[0], quint8(41));
    A::call(*d, "countUp", 15);
    // After 17 steps in all the head has reached channel 16, and the tail of the profile, 5, is on
    // channel 1.
    const QList<int> wave = {5, 14, 24, 37, 49, 68, 83, 104, 124, 155, 190, 223, 235, 255, 214, 41};
    for (int c = 1; c <= 16; ++c)
        QCOMPARE(int(A::channels(*d)[size_t(c - 1)]), wave[c - 1]);
    QCOMPARE(A::slider(*d, 14)->value(), 255); // the page follows
    A::call(*d, "countUp");
    // The next step moves everything up by one channel, and channel 1 behind the profile goes
    // dark.
    QCOMPARE(A::channels(*d)[0], quint8(0));
    for (int c = 2; c <= 17; ++c)
        QCOMPARE(int(A::channels(*d)[size_t(c - 1)]), wave[c - 2]);

    // Steps between two restarts at channel 1: one pass.
    int steps = 0;
    while (!(A::chasePosition(*d) == 0 && A::chaseLength(*d) == 1)) {
        A::call(*d, "countUp");
        // The limit turns a chase that never restarts into a failure instead of an endless loop.
        QVERIFY(++steps < 2000);
    }
    // The step at channel 512 wrote the profile's last element there.
    QCOMPARE(A::channels(*d)[511], quint8(0));
    QCOMPARE(A::channels(*d)[510], quint8(0));
    steps = 0;
    // The restart condition already holds here, so one step has to be taken before it is tested.
    do {
        A::call(*d, "countUp");
        ++steps;
    } while (!(A::chasePosition(*d) == 0 && A::chaseLength(*d) == 1) && steps < 2000);
    // 512 channels plus the 16 lit steps of the profile, which must run out past the last channel.
    QCOMPARE(steps, 528);
    QCOMPARE(log->size(), 0); // not sending

    A::ui(*d).Button_Laola->click();
    // Stopping also resets position and length, so that the next chase begins at channel 1.
    QVERIFY(!A::chaseRunning(*d));
    QCOMPARE(A::chasePosition(*d), 0);
    QCOMPARE(A::chaseLength(*d), 0);
    QCOMPARE(A::ui(*d).Button_Laola->styleSheet(), QString());
}

// Runs the fade down, through its turn and up again by calling the steps directly. The timers are
// stopped after they have been checked, so the packet count depends on the calls alone.
void TestSacnSender::fade()
{
    Log log = newLog();
    auto d = recordingSender(log);
    A::slider(*d, 1)->setValue(255);
    A::slider(*d, 2)->setValue(100);
    A::channels(*d)[100] = 3; // off the page: moved in the array
    A::sending(*d) = true;
    A::ui(*d).Button_AufAb->click();
    QVERIFY(A::fadeRunning(*d));
    QVERIFY(A::fadeDownTimer(*d)->isActive());
    QCOMPARE(A::fadeDownTimer(*d)->interval(), 10);
    A::fadeDownTimer(*d)->stop();

    // After 100 steps 255 has become 155, 100 has become 0, and the 3 has stayed at 0 since the
    // third step.
    A::call(*d, "decreaseSlider", 100);
    QCOMPARE(A::channels(*d)[1], quint8(0));
    QCOMPARE(A::channels(*d)[0], quint8(155));
    QCOMPARE(A::channels(*d)[100], quint8(0));
    QCOMPARE(log->size(), 100); // one per step, none from the sliders
    // The remaining 155 steps bring the brightest channel to 0, for 100 + 155 = 255 packets.
    A::call(*d, "decreaseSlider", 155);
    QCOMPARE(A::channels(*d)[0], quint8(0));
    QCOMPARE(log->size(), 255);

    // The turn: no packet, the up timer takes over.
    A::call(*d, "decreaseSlider");
    QCOMPARE(log->size(), 255);
    QVERIFY(A::fadingUp(*d));
    QVERIFY(A::fadeUpTimer(*d)->isActive());
    QVERIFY(!A::fadeDownTimer(*d)->isActive());
    A::fadeUpTimer(*d)->stop();

    A::call(*d, "increaseSlider", 100);
    // A channel rises to the level it had when the fade began and waits there while brighter ones
    // go on: this one stops at 100, index 100 at 3.
    QCOMPARE(A::channels(*d)[1], quint8(100));
    A::call(*d, "increaseSlider", 155);
    QCOMPARE(A::channels(*d)[0], quint8(255));
    QCOMPARE(A::channels(*d)[1], quint8(100));
    QCOMPARE(A::channels(*d)[100], quint8(3));
    QCOMPARE(A::slider(*d, 1)->value(), 255);
    // 255 packets down and 255 up; the turn between them added none.
    QCOMPARE(log->size(), 510);
    A::call(*d, "increaseSlider"); // turns down, sends nothing
    QCOMPARE(log->size(), 510);
    QVERIFY(!A::fadingUp(*d));
    QVERIFY(A::fadeDownTimer(*d)->isActive());

    // All at 0: every step turns and nothing moves or is sent.
    Log quiet = newLog();
    auto z = recordingSender(quiet);
    A::sending(*z) = true;
    A::ui(*z).Button_AufAb->click();
    // With no level to move, each step reverses the direction. Alternating the calls follows those
    // turns, and still nothing goes out.
    for (int i = 0; i < 6; ++i)
        A::call(*z, i % 2 == 0 ? "decreaseSlider" : "increaseSlider");
    QCOMPARE(quiet->size(), 0);
}

// Starting one effect has to stop the other completely, including its timer, its button and its
// progress.
void TestSacnSender::chaseAndFadeExcludeEachOther()
{
    Log log = newLog();
    auto d = recordingSender(log);
    Ui_LichtSenden &ui = A::ui(*d);
    ui.Button_AufAb->click();
    ui.Button_Laola->click();
    QVERIFY(A::chaseRunning(*d));
    QVERIFY(!A::fadeRunning(*d));
    QVERIFY(!A::fadeDownTimer(*d)->isActive());
    QVERIFY(!A::fadeUpTimer(*d)->isActive());
    QCOMPARE(ui.Button_AufAb->styleSheet(), QString());
    QVERIFY(!ui.Button_AufAb->font().bold());

    // Moves the chase away from its start, so that the zeros checked below can only come from a
    // reset.
    A::call(*d, "countUp", 5);
    ui.Button_AufAb->click();
    QVERIFY(A::fadeRunning(*d));
    QVERIFY(!A::chaseRunning(*d));
    QVERIFY(!A::chaseTimer(*d)->isActive());
    QCOMPARE(A::chasePosition(*d), 0);
    QCOMPARE(A::chaseLength(*d), 0);
    QCOMPARE(ui.Button_Laola->styleSheet(), QString());
    QCOMPARE(ui.Button_AufAb->styleSheet(), QLatin1String(Running));
}

// --- Address range -------------------------------------------------------------------

namespace {

// Writes a look as runs of equal levels, dark channels left out. Channels 5 to 10 at 100 give
// "5-10:100", neighbouring runs of different levels are listed separately, and a dark look is the
// empty string.
QString lit(const E131::Levels &levels)
{
    QStringList parts;
    int c = 0;
    while (c < 512) {
        if (levels[size_t(c)] == 0) {
            ++c;
            continue;
        }
        // Index of the last channel in the run. It is compared with the run's first level, so a
        // change of level ends the run.
        int e = c;
        while (e + 1 < 512 && levels[size_t(e + 1)] == levels[size_t(c)])
            ++e;
        parts << QStringLiteral("%1-%2:%3").arg(c + 1).arg(e + 1).arg(levels[size_t(c)]);
        // Continues behind the run, which guarantees progress even when the run is a single
        // channel.
        c = e + 1;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

void TestSacnSender::addressRange()
{
    Log log = newLog();
    auto d = recordingSender(log);
    Ui_LichtSenden &ui = A::ui(*d);
    // Set before the switch, so there is a level that the switch could wrongly apply.
    ui.Slider_DMX->setValue(200);
    ui.RadioButton_Adressbereich->click();
    QVERIFY(ui.frame_2->isEnabled());
    QVERIFY(!ui.ScrollBar_Kanal->isEnabled());
    QVERIFY(!ui.Button_Laola->isEnabled());
    QCOMPARE(lit(A::channels(*d)), QString()); // the switch applies nothing

    // The upper end is raised first. From the default range of 1 to 2, a first channel of 5 would
    // otherwise drag the last one along to 5.
    ui.SpinBox_KanalBis->setValue(10);
    ui.SpinBox_KanalVon->setValue(5);
    ui.Slider_DMX->setValue(100);
    QCOMPARE(lit(A::channels(*d)), QStringLiteral("5-10:100"));
    ui.SpinBox_KanalBis->setValue(12);
    QCOMPARE(lit(A::channels(*d)), QStringLiteral("5-12:100"));
    ui.SpinBox_KanalVon->setValue(3);
    QCOMPARE(lit(A::channels(*d)), QStringLiteral("3-12:100"));
    ui.SpinBox_KanalVon->setValue(8);
    // Narrowing the range must darken the channels that leave it, here 3 to 7.
    QCOMPARE(lit(A::channels(*d)), QStringLiteral("8-12:100"));
    QCOMPARE(ui.DMX_spin->value(), 100);
}

// The first channel may never lie above the last. The box being edited keeps its value and the
// other one gives way.
void TestSacnSender::rangeCoupling()
{
    Log log = newLog();
    auto d = recordingSender(log);
    Ui_LichtSenden &ui = A::ui(*d);
    ui.RadioButton_Adressbereich->click();
    ui.SpinBox_KanalBis->setValue(20);
    ui.SpinBox_KanalVon->setValue(10);
    ui.Slider_DMX->setValue(50);
    ui.SpinBox_KanalBis->setValue(4); // below the first: the first follows
    QCOMPARE(ui.SpinBox_KanalVon->value(), 4);
    // Both ends meet, so the range shrinks to one channel and the rest of the old range goes dark.
    QCOMPARE(lit(A::channels(*d)), QStringLiteral("4-4:50"));
    ui.SpinBox_KanalVon->setValue(30); // above the last: the last follows
    QCOMPARE(ui.SpinBox_KanalBis->value(), 30);
    QCOMPARE(lit(A::channels(*d)), QStringLiteral("30-30:50"));
}

void TestSacnSender::rangePercent()
{
    Log log = newLog();
    auto d = recordingSender(log);
    Ui_LichtSenden &ui = A::ui(*d);
    ui.RadioButton_Adressbereich->click();
    ui.RadioButton_Prozentual->click();
    ui.DMX_spin->setValue(50);
    // The range rounds 127.5 up to 128, whereas the channel page cuts it to 127.
    QCOMPARE(ui.Slider_DMX->value(), 128);
    // Channels 1 and 2 are the form's initial range.
    QCOMPARE(lit(A::channels(*d)), QStringLiteral("1-2:128"));
    ui.Slider_DMX->setValue(255);
    QCOMPARE(ui.DMX_spin->value(), 100);
    QCOMPARE(ui.DMX_spin->suffix(), QStringLiteral("%"));
    // Level 2 shows 1 % and snaps to the level of 1 %.
    ui.Slider_DMX->setValue(0);
    ui.Slider_DMX->setValue(2);
    // Level 2 is 0.78 percent, shown as 1; 1 percent is 2.55, so the slider moves on to 3.
    QCOMPARE(ui.DMX_spin->value(), 1);
    QCOMPARE(ui.Slider_DMX->value(), 3);
}

void TestSacnSender::rangeAllOn()
{
    Log log = newLog();
    auto d = recordingSender(log);
    Ui_LichtSenden &ui = A::ui(*d);
    ui.RadioButton_Adressbereich->click();
    ui.Button_AlleAn_2->click();
    QCOMPARE(lit(A::channels(*d)), QStringLiteral("1-512:255"));
    // Already 1-512 at 255: after a switch back and forth nothing changes.
    ui.RadioButton_Einzeladressen->click();
    // The switches clear the levels, but the range boxes and the slider keep 1, 512 and 255.
    // Setting the same values again is no change, which is why the look stays dark below.
    ui.RadioButton_Adressbereich->click();
    ui.Button_AlleAn_2->click();
    QCOMPARE(lit(A::channels(*d)), QString());
    ui.ButtonAlleAus->click();
    QCOMPARE(ui.Slider_DMX->value(), 0);
    QCOMPARE(lit(A::channels(*d)), QString());
}

void TestSacnSender::modeSwitchStopsEffects()
{
    Log log = newLog();
    auto d = recordingSender(log);
    Ui_LichtSenden &ui = A::ui(*d);
    A::slider(*d, 3)->setValue(90);
    ui.Button_Laola->click();
    // After four steps channels 1 to 3 hold 255, 214 and 41. These are the three lit sliders
    // counted below.
    A::call(*d, "countUp", 4);
    // Set after the steps, so their packets do not enter the count.
    A::sending(*d) = true;
    ui.RadioButton_Adressbereich->click();
    QVERIFY(!A::chaseRunning(*d));
    QVERIFY(!A::chaseTimer(*d)->isActive());
    QCOMPARE(A::chaseLength(*d), 0);
    QCOMPARE(ui.Button_Laola->styleSheet(), QString());
    // The three lit sliders each sent one packet moving to 0.
    QCOMPARE(log->size(), 3);
    QCOMPARE(A::slider(*d, 3)->value(), 0);

    ui.wave_btn->click();
    QVERIFY(A::waveTimer(*d)->isActive());
    ui.RadioButton_Einzeladressen->click();
    // Leaving the range mode ends the wave in the same way that entering it ended the chase.
    QVERIFY(!A::waveTimer(*d)->isActive());
    QCOMPARE(ui.wave_btn->text(), QStringLiteral("Wave Start"));
    QCOMPARE(ui.wave_btn->styleSheet(), QString());
    QVERIFY(!ui.frame_2->isEnabled());
    QVERIFY(ui.Button_Laola->isEnabled());

    // Laola starts again at channel 1.
    ui.Button_Laola->click();
    // Two steps put 41 on channel 1, as in a first run. A chase resumed at its old position would
    // not.
    A::call(*d, "countUp", 2);
    QCOMPARE(A::channels(*d)[0], quint8(41));
}

// --- Wave ----------------------------------------------------------------------------

void TestSacnSender::waveTiming()
{
    Log log = newLog();
    auto d = recordingSender(log);
    Ui_LichtSenden &ui = A::ui(*d);
    // Set before any limit moved, so starting can never spin at 0 ms.
    QCOMPARE(A::waveTimer(*d)->interval(), 19);
    ui.RadioButton_Adressbereich->click();
    ui.wave_btn->click();
    QVERIFY(A::waveTimer(*d)->isActive());
    QCOMPARE(A::waveTimer(*d)->interval(), 19);
    QCOMPARE(ui.wave_btn->text(), QStringLiteral("Wave Stop"));
    QCOMPARE(ui.wave_btn->styleSheet(), QLatin1String(Running));
    A::waveRange(*d)->setMinimumPosition(50);
    QCOMPARE(ui.Label_ProzentA->text(), QStringLiteral("50%"));
    QCOMPARE(A::waveLow(*d), 50);
    // 50 percent is level 128, which leaves 255 - 128 = 127 levels, and 5000 / 127 is 39. The
    // running timer takes the new interval without a restart.
    QCOMPARE(A::waveTimer(*d)->interval(), 39);
    ui.SpinBox_Wavetime->setValue(1);
    QCOMPARE(A::waveTimer(*d)->interval(), 7); // 1000 / (255 - 128)
    A::waveRange(*d)->setMaximumPosition(90);
    QCOMPARE(ui.Label_ProzentB->text(), QStringLiteral("90%"));
    QCOMPARE(A::waveHigh(*d), 90);
    ui.wave_btn->click();
    QVERIFY(!A::waveTimer(*d)->isActive());
    QCOMPARE(ui.wave_btn->text(), QStringLiteral("Wave Start"));
}

// The wave turns strictly inside its limits. For 10 to 20 percent these are 25.5 and 51, so the
// levels run from 26 to 50; for 0 to 100 percent they run from 1 to 254.
void TestSacnSender::waveBounds_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("top");
    QTest::newRow("0-100") << 0 << 100 << 1 << 254;
    QTest::newRow("50-100") << 50 << 100 << 128 << 254;
    QTest::newRow("10-20") << 10 << 20 << 26 << 50;
}

void TestSacnSender::waveBounds()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, bottom);
    QFETCH(int, top);
    Log log = newLog();
    auto d = recordingSender(log);
    Ui_LichtSenden &ui = A::ui(*d);
    ui.RadioButton_Adressbereich->click();
    // The upper limit is set first, while the lower one is still 0 and cannot hold it back.
    A::waveRange(*d)->setMaximumPosition(high);
    A::waveRange(*d)->setMinimumPosition(low);
    A::sending(*d) = true;
    // Two whole rounds after reaching the top once.
    int lowest = 255, highest = 0;
    bool reachedTop = false;
    for (int i = 0; i < 2000; ++i) {
        A::call(*d, "waveStep");
        const int v = ui.Slider_DMX->value();
        reachedTop |= v >= top;
        highest = std::max(highest, v);
        // The slider starts at 0, below the range of the wave, so the lowest value is recorded
        // only once the top has been reached.
        if (reachedTop)
            lowest = std::min(lowest, v);
    }
    QCOMPARE(highest, top);
    QCOMPARE(lowest, bottom);
    // Each move sent one packet carrying the level on the range.
    QVERIFY(!log->isEmpty());
    // Channel 1 belongs to the default range, so the last packet must show the slider's present
    // level.
    QCOMPARE(int(level(log->last(), 1)), ui.Slider_DMX->value());
}

// With equal limits the distance is 0 and no interval can be computed from it. The previous one
// has to stay, because dividing would fail and an interval of 0 would keep the timer firing
// without pause.
void TestSacnSender::waveEqualLimits()
{
    Log log = newLog();
    auto d = recordingSender(log);
    Ui_LichtSenden &ui = A::ui(*d);
    ui.RadioButton_Adressbereich->click();
    A::waveRange(*d)->setMaximumPosition(40);
    const int before = A::waveTimer(*d)->interval();
    // 40 percent of 255 is 102 levels.
    QCOMPARE(before, 49); // 5000 / 102
    A::waveRange(*d)->setMinimumPosition(40);
    QCOMPARE(A::waveTimer(*d)->interval(), before);
    // A new wave time has no effect on the interval while the limits coincide.
    ui.SpinBox_Wavetime->setValue(9);
    QCOMPARE(A::waveTimer(*d)->interval(), before);
    ui.wave_btn->click();
    QVERIFY(A::waveTimer(*d)->isActive());
    QCOMPARE(A::waveTimer(*d)->interval(), before);
    QVERIFY(A::waveTimer(*d)->interval() > 0);
    // The level does not move; the wave only turns.
    ui.Slider_DMX->setValue(102);
    // Several steps, so that both directions of the wave are tried at the standing level.
    A::call(*d, "waveStep", 5);
    QCOMPARE(ui.Slider_DMX->value(), 102);
}

// --- Packets per action --------------------------------------------------------------

void TestSacnSender::packetCounts()
{
    Log log = newLog();
    auto d = recordingSender(log);
    A::ui(*d).Button_Start->click();
    QCOMPARE(log->size(), 1); // Start's own
    log->clear();
    A::slider(*d, 5)->setValue(60);
    QCOMPARE(log->size(), 1);
    QCOMPARE(level(log->last(), 5), quint8(60));
    A::slider(*d, 5)->setValue(60); // no change, no packet
    QCOMPARE(log->size(), 1);

    log->clear();
    A::ui(*d).Button_AlleAn->click();
    QCOMPARE(log->size(), 1);
    // Channel 32 is the last on the visible page and channel 33 the first beyond it. One packet
    // holds both, so strips and array were updated before it was sent.
    QCOMPARE(level(log->last(), 32), quint8(255));
    QCOMPARE(level(log->last(), 33), quint8(255));

    // While the chase runs, sliders send nothing by themselves.
    A::ui(*d).Button_Laola->click();
    log->clear();
    A::slider(*d, 7)->setValue(3);
    QCOMPARE(log->size(), 0);
    A::call(*d, "countUp");
    // The step moves several sliders but sends a single packet with the finished look.
    QCOMPARE(log->size(), 1);
    A::ui(*d).Button_Laola->click();

    // The same during the fade.
    A::ui(*d).Button_AufAb->click();
    log->clear();
    A::slider(*d, 8)->setValue(9);
    // The change is not lost: it is in the levels and goes out with the fade's next step.
    QCOMPARE(log->size(), 0);

    // All on while the fade runs: the fade's own step sends.
    log->clear();
    A::ui(*d).Button_AlleAn->click();
    QCOMPARE(log->size(), 0);
}

void TestSacnSender::bulkChangeOnePacket_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("range"); // address-range mode
    // A null string means that no complete look is given, and the test falls back to checks chosen
    // by the button's name.
    QTest::addColumn<QString>("look");
    QTest::newRow("all on") << "Button_AlleAn" << false << "1-512:255";
    QTest::newRow("staircase")
        << "Button_Treppe" << false << QString(); // checked against the levels below
    QTest::newRow("lines") << "Button_Linien" << false << QString();
    QTest::newRow("all off") << "Button_AlleAus" << false << QString();
    QTest::newRow("range all on") << "Button_AlleAn_2" << true << "1-512:255";
    QTest::newRow("range all off") << "ButtonAlleAus" << true << QString();
}

// A partial look is set up and sent first. The button then has to replace it in one packet,
// without intermediate states on the wire.
void TestSacnSender::bulkChangeOnePacket()
{
    QFETCH(QString, button);
    QFETCH(bool, range);
    QFETCH(QString, look);
    Log log = newLog();
    auto d = recordingSender(log);
    Ui_LichtSenden &ui = A::ui(*d);
    if (range) {
        ui.RadioButton_Adressbereich->click();
        ui.SpinBox_KanalVon->setValue(3);
        ui.SpinBox_KanalBis->setValue(9);
        ui.Slider_DMX->setValue(20);
    } else {
        A::slider(*d, 2)->setValue(20);
        ui.ScrollBar_Kanal->setValue(2);
        // Strip 5 of page 2 is channel 37, so the look also has a level that is off the visible
        // page when the button is pressed.
        A::slider(*d, 5)->setValue(30);
        ui.ScrollBar_Kanal->setValue(1);
    }
    ui.Button_Start->click();
    // Start's own packet, with the levels set before.
    QCOMPARE(log->size(), 1);
    log->clear();
    d->findChild<QPushButton *>(button)->click();
    // One packet with the whole look, none with part of it.
    QCOMPARE(log->size(), 1);
    E131::Levels sent{};
    // The 512 levels start at offset 126, as in level(), and are copied out so that lit can
    // describe them like the dialog's own.
    std::memcpy(sent.data(), log->first().data.constData() + 126, 512);
    // The packet must equal the dialog's state after the click, which rules out a packet sent
    // halfway through the change.
    QCOMPARE(lit(sent), lit(A::channels(*d)));
    if (!look.isNull())
        QCOMPARE(lit(sent), look);
    else if (button == QLatin1String("Button_Treppe"))
        QCOMPARE(int(sent[511]), 252);
    else if (button == QLatin1String("Button_Linien"))
        QCOMPARE(int(sent[511]), 255);
    else
        QCOMPARE(lit(sent), QString());
    // A level the user drags still goes out at once.
    if (!range) {
        // Shows that holding back packets during the bulk change has been lifted again afterwards.
        A::slider(*d, 6)->setValue(66);
        QCOMPARE(log->size(), 2);
        QCOMPARE(level(log->last(), 6), quint8(66));
    } else {
        ui.Slider_DMX->setValue(66);
        QCOMPARE(log->size(), 2);
    }
    ui.Button_Start->click();
}

// --- Form ----------------------------------------------------------------------------

void TestSacnSender::formBindsLast()
{
    FormProbe probe;
    Ui_LichtSenden ui;
    ui.setupUi(&probe);
    // Setting ranges and start values emits change signals. A count of 0 shows that the slots were
    // not yet connected at that time.
    QCOMPARE(probe.calls, 0);
    // The bindings exist: a change now reaches the slot.
    ui.ScrollBar_Kanal->setValue(2);
    ui.ComboBox->setCurrentIndex(1);
    ui.Slider_1->setValue(4);
    // Three changes and three calls: a slot connected twice would give more.
    QCOMPARE(probe.calls, 3);

    // The real dialog: the form's labels and edits as built.
    Log log = newLog();
    auto d = recordingSender(log);
    for (int n = 1; n <= 32; ++n) {
        QCOMPARE(A::label(*d, n)->text(), QString::number(n));
        QCOMPARE(A::edit(*d, n)->text(), QStringLiteral("0"));
    }
    QCOMPARE(log->size(), 0);
}

void TestSacnSender::formProperties_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    // Builds a row whose tag is object and property, such as "edit_uni.maxLength". The value is a
    // QVariant, so one table can hold texts, sizes, numbers and flags.
    auto row = [](const char *o, const char *p, const QVariant &v) {
        QTest::addRow("%s.%s", o, p) << QString::fromLatin1(o) << QByteArray(p) << v;
    };
    row("LichtSenden", "windowTitle", QStringLiteral("Licht senden via sACN"));
    row("LichtSenden", "minimumSize", QSize(749, 623));
    row("Label_Priopitaet", "text", QStringLiteral("Priorität"));
    row("edit_uni", "maxLength", 5);
    // 32767 is QLineEdit's default, so no limit was set for this edit.
    row("edit_prioritaet", "maxLength", 32767);
    row("edit_prioritaet", "text", QStringLiteral("100"));
    row("lineEdit_1", "maxLength", 5);
    row("lineEdit_32", "maxLength", 5);
    row("Slider_17", "maximum", 255);
    row("ButtonAlleAus", "text", QStringLiteral("Alle aus"));
    row("Button_AlleAn_2", "text", QStringLiteral("Alle an"));
    row("Button_AufAb", "text", QStringLiteral("auf/ab"));
    row("Button_Treppe", "autoDefault", false);
    row("Button_Start", "autoDefault", true);
    row("Button_Start", "minimumSize", QSize(100, 35));
    row("Button_Start", "maximumSize", QSize(273, 40));
    row("ScrollBar_Kanal", "minimum", 1);
    row("ScrollBar_Kanal", "maximum", 16);
    row("ScrollBar_Kanal", "pageStep", 1);
    row("SpinBox_KanalVon", "value", 1);
    row("SpinBox_KanalBis", "value", 2);
    row("SpinBox_KanalBis", "maximum", 512);
    row("SpinBox_Wavetime", "value", 5);
    row("SpinBox_Wavetime", "maximum", 60);
    row("SpinBox_Wavetime", "suffix", QStringLiteral("s"));
    row("DMX_spin", "maximum", 255);
    row("Label_Bis", "text", QStringLiteral(" bis"));
    row("Label_ProzentA", "text", QStringLiteral("0%"));
    row("Label_ProzentB", "text", QStringLiteral("100%"));
    row("widget", "minimumSize", QSize(115, 20));
    row("wave_btn", "text", QStringLiteral("Wave Start"));
    row("address_group", "title", QStringLiteral("Adressbereich"));
    row("channel_group", "title", QStringLiteral("Kanäle"));
    row("RadioButton_Einzeladressen", "checked", true);
    row("RadioButton_Dezimal", "checked", true);
    row("frame_2", "enabled", false);
}

void TestSacnSender::formProperties()
{
    QFETCH(QString, object);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    Log log = newLog();
    auto d = recordingSender(log);
    // findChild searches below the dialog and would not return the dialog itself.
    QObject *o = object == QLatin1String("LichtSenden") ? d.get() : d->findChild<QObject *>(object);
    QVERIFY2(o, qPrintable(object));
    QCOMPARE(o->property(property.constData()), value);
    // The range slider sits in the placeholder.
    QCOMPARE(A::waveRange(*d)->parentWidget(), A::ui(*d).widget);
    // The slider fills the placeholder exactly; the size is the placeholder's minimum size in the
    // table above.
    QCOMPARE(A::waveRange(*d)->geometry(), QRect(0, 0, 115, 20));
    QCOMPARE(A::ui(*d).Label_Bis->font().family(), QStringLiteral("Noto Naskh Arabic"));
    QVERIFY(A::ui(*d).Label_Universe->font().bold());
    QVERIFY(!A::ui(*d).RadioButton_Hexadezimal->font().bold());
}

// The mode buttons and the format buttons are two separate exclusive groups. A click in one must
// not clear the choice in the other.
void TestSacnSender::formRadioGroups()
{
    Log log = newLog();
    auto d = recordingSender(log);
    Ui_LichtSenden &ui = A::ui(*d);
    ui.RadioButton_Adressbereich->click();
    QVERIFY(!ui.RadioButton_Einzeladressen->isChecked());
    QVERIFY(ui.RadioButton_Dezimal->isChecked());
    // The button of the active mode is disabled, so the same mode cannot be chosen again.
    QVERIFY(!ui.RadioButton_Adressbereich->isEnabled());
    ui.RadioButton_Hexadezimal->click();
    QVERIFY(!ui.RadioButton_Dezimal->isChecked());
    QVERIFY(ui.RadioButton_Adressbereich->isChecked());
    ui.RadioButton_Einzeladressen->click();
    QVERIFY(ui.RadioButton_Hexadezimal->isChecked());
    QVERIFY(!ui.RadioButton_Adressbereich->isChecked());
}

void TestSacnSender::formEnglish()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/PlexivanceNova_eng_US.qm")));
    // Installed before the dialog is built, because the texts are translated during construction.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    Log log = newLog();
    auto d = recordingSender(log);
    // Removed at once so that later tests see the German texts again. The dialog keeps what it was
    // built with.
    QCoreApplication::removeTranslator(&translator);
    Ui_LichtSenden &ui = A::ui(*d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Send sACN"));
    QCOMPARE(ui.RadioButton_Adressbereich->text(), QStringLiteral("Channelgroup"));
    QCOMPARE(ui.address_group->title(), QStringLiteral("Channelgroup"));
    QCOMPARE(ui.Label_Priopitaet->text(), QStringLiteral("Priority"));
    QCOMPARE(ui.Label_Bis->text(), QStringLiteral(" to"));
    QCOMPARE(ui.ComboBox->itemText(1), QStringLiteral("Percent"));
    QCOMPARE(ui.Button_AlleAus->text(), QStringLiteral("all off"));
    // These texts are the same in both languages, so a lookup that fails must fall back to the
    // source text.
    QCOMPARE(ui.wave_btn->text(), QStringLiteral("Wave Start"));
    QCOMPARE(ui.Label_Wavetime->text(), QStringLiteral("Wavetime"));
    QCOMPARE(ui.Button_Start->text(), QStringLiteral("Start"));
}

void TestSacnSender::keepsLanguage()
{
    Log log = newLog();
    // Built before the translator is installed, so the window starts in German and has to stay
    // that way.
    auto d = recordingSender(log);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/PlexivanceNova_eng_US.qm")));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QCoreApplication::processEvents(); // delivers the language change
    QCOMPARE(d->windowTitle(), QStringLiteral("Licht senden via sACN"));
    QCOMPARE(A::ui(*d).RadioButton_Adressbereich->text(), QStringLiteral("Adressbereich"));
    QCoreApplication::removeTranslator(&translator);
}

// --- Range slider --------------------------------------------------------------------

void TestSacnSender::rangeSliderDrag()
{
    RangeSlider s;
    s.resize(115, 20);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QCOMPARE(s.minimumPosition(), 0);
    QCOMPARE(s.maximumPosition(), 100);
    // The spies show which handle reported a change as well as how often it did.
    QSignalSpy lowSpy(&s, &RangeSlider::minimumPositionChanged);
    QSignalSpy highSpy(&s, &RangeSlider::maximumPositionChanged);

    // Drag the lower handle from the left end to the middle.
    QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(3, 10));
    QTest::mouseMove(&s, QPoint(30, 10));
    QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(57, 10));
    // The handles take up some of the width, so the position is compared with a tolerance of 2 and
    // not exactly.
    QVERIFY(qAbs(s.minimumPosition() - 50) <= 2);
    QCOMPARE(s.maximumPosition(), 100);
    // The move and the release each change the position, so at least two signals arrive.
    QVERIFY(lowSpy.count() >= 2);
    QCOMPARE(highSpy.count(), 0);
    QCOMPARE(lowSpy.last().at(0).toInt(), s.minimumPosition());

    // The upper handle dragged past the lower stops at it.
    QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(112, 10));
    QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(5, 10));
    // The release at x = 5 lies left of the lower handle. The upper one stops there, neither
    // crossing nor pushing it.
    QCOMPARE(s.maximumPosition(), s.minimumPosition());
    QCOMPARE(highSpy.last().at(0).toInt(), s.maximumPosition());

    // A press without a move on a handle changes nothing and says nothing.
    const int lowCount = int(lowSpy.count());
    s.setMinimumPosition(10);
    // Setting a position from code reports a real change once; repeating the same value is silent.
    QCOMPARE(lowSpy.count(), lowCount + 1);
    s.setMinimumPosition(10);
    QCOMPARE(lowSpy.count(), lowCount + 1);
}

void TestSacnSender::rangeSliderClamps()
{
    RangeSlider s;
    QSignalSpy lowSpy(&s, &RangeSlider::minimumPositionChanged);
    QSignalSpy highSpy(&s, &RangeSlider::maximumPositionChanged);
    // 150 is limited to 100, which is already the value, so no signal follows.
    s.setMaximumPosition(150);
    QCOMPARE(s.maximumPosition(), 100);
    QCOMPARE(highSpy.count(), 0);
    s.setMinimumPosition(-5);
    QCOMPARE(s.minimumPosition(), 0);
    QCOMPARE(lowSpy.count(), 0);
    s.setMaximumPosition(30);
    s.setMinimumPosition(60);
    // The lower position is limited by the upper one, 30, and not by the full scale.
    QCOMPARE(s.minimumPosition(), 30);
    QCOMPARE(s.maximumPosition(), 30);
    s.setMaximumPosition(10);
    // In the other direction the upper position cannot go below the lower one. It stays at 30,
    // which is no change.
    QCOMPARE(s.maximumPosition(), 30);
    // One signal per handle for the whole sequence: from 100 to 30 and from 0 to 30.
    QCOMPARE(highSpy.count(), 1);
    QCOMPARE(lowSpy.count(), 1);
}

// --- Main window ---------------------------------------------------------------------

void TestSacnSender::mainFrameOpensSenders()
{
    // Declared before the frame that refers to it, so it is destroyed after the frame.
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    // The slot is called by name. invokeMethod returns false if no such slot exists, so a rename
    // shows up here.
    QVERIFY(QMetaObject::invokeMethod(&frame, "adapterChosen", Q_ARG(QString, QStringLiteral("lo"))));
    Ui_MainFrame &mui = MainFrameAccess::ui(frame);
    QVERIFY(mui.actionsendACN->isEnabled());
    QCOMPARE(MainFrameAccess::sacnUniverse(frame), 1);

    mui.actionsendACN->trigger();
    // The second trigger must open a second window and not raise the first, since several senders
    // may run side by side.
    mui.actionsendACN->trigger();
    QList<LichtSenden *> open = frame.findChildren<LichtSenden *>();
    QCOMPARE(open.size(), 2);
    LichtSenden *first = open.at(0);
    QVERIFY(!first->isModal());
    QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(first->isVisible());
    QCOMPARE(A::ui(*first).edit_uni->text(), QStringLiteral("1"));

    // Closing stores the universe of the edit; the dialog deletes itself.
    typeInto(A::ui(*first).edit_uni, QStringLiteral("42"));
    // A guarded pointer becomes null when the dialog is deleted, which makes the deletion visible
    // without touching freed memory.
    QPointer<LichtSenden> watch(first);
    first->close();
    QCOMPARE(MainFrameAccess::sacnUniverse(frame), 42);
    // Deletion after closing is deferred to the event loop, so the check has to keep processing
    // events until it happens.
    QTRY_VERIFY(watch.isNull());
    QCOMPARE(frame.findChildren<LichtSenden *>().size(), 1);

    mui.actionsendACN->trigger();
    // The list is fetched again because the old one still holds the pointer to the deleted dialog.
    open = frame.findChildren<LichtSenden *>();
    QCOMPARE(open.size(), 2);
    // Children are listed in the order they were added, so the last one is the window just opened.
    // It starts with the universe stored when the first was closed.
    QCOMPARE(A::ui(*open.last()).edit_uni->text(), QStringLiteral("42"));
    QCOMPARE(A::universe(*open.last()), 42);
    for (LichtSenden *s : open)
        s->close();
}

// Supplies main with an application object. The moc output follows because FormProbe and the test
// class declare Q_OBJECT in this source file.
QTEST_MAIN(TestSacnSender)
#include "test_sacnsender.moc"
