// A device's own file with one value damaged, brought back through the
// window on adapter "lo" with the real poll thread and a simulated device
// answering: the property dialog's XML page saves the file, the device
// changes that value and its byte length meanwhile, the file is imported
// ("Übernehmen") and Update sent. The damaged value is refused before
// anything is sent: the note and the log name its control, and after the
// Update the device's bytes hold its own value (and the file's byte length,
// so the Update did go out). Rows: a real that is no number ("nan", "inf",
// "-inf", "1e999") of a supply's current limit and off time; a number
// beyond its field; a broken PIN of every family; a broken filter of each
// gateway generation.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "files/fileui.h"
#include "net/restorestates.h"
#include "netgui/restorewindow.h"
#include "property/propertyconfiguration.h"
#include "sim/simnetwork.h"

#include <QtTest>

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

using A = MainFrameAccess;
using namespace RestoreWindow;

namespace {

// The device's value of the damaged field: as saved, and as it holds it
// later.
using SetField = std::function<void(SimQuvState &, bool later)>;

struct Case
{
    const char *name;
    const char *variant;
    // The attribute as the single-device file holds it, and its damage.
    const char *attribute;
    const char *damaged;
    SetField set;
    // What the note says after the setting's words.
    QString said;
};

const QString NoPin = QStringLiteral("PIN: die PIN aus der Datei ist keine PIN, die das Gerät hält; die PIN des Geräts "
                                     "bleibt.");

QString noNumber(const QString &setting, const char *damaged, const QString &kept)
{
    return QStringLiteral("%1: „%2“ aus der Datei ist keine gültige Zahl; es bleibt bei %3.")
        .arg(setting, QLatin1String(damaged), kept);
}

QString noFilter(const char *damaged, const QString &kept)
{
    return QStringLiteral("Filter: „%1“ aus der Datei ist kein Filter dieses Geräts; es bleibt bei %2.")
        .arg(QLatin1String(damaged), kept);
}

// The PIN of a family that carries it as a number, as a text, or both.
SetField pinOf(bool text, bool number)
{
    return [text, number](SimQuvState &s, bool later) {
        const quint16 pin = later ? 4321 : 1234;
        if (text)
            s.pinText = QByteArray::number(pin);
        if (number)
            s.pinNumber = pin;
    };
}

const QList<Case> &cases()
{
    static const QList<Case> all = [] {
        QList<Case> c;
        const auto psuCurrent = [](SimQuvState &s, bool later) { s.psu[0].maxCurrentTenths = later ? 17 : 25; };
        const auto psu2Current = [](SimQuvState &s, bool later) { s.psu[1].maxCurrentTenths = later ? 13 : 22; };
        const auto offTime = [](SimQuvState &s, bool later) { s.overloadHalfSeconds = later ? 4 : 6; };
        c << Case{"supply's current limit nan", "power-supply node", "Max_Current", "nan", psuCurrent,
                  noNumber(QStringLiteral("PSU 1: Maximaler Strom"), "nan", QStringLiteral("1.7"))};
        c << Case{"supply's off time inf", "power-supply node", "Overload_Shuttime", "inf", offTime,
                  noNumber(QStringLiteral("Überstrom Abschaltzeit"), "inf", QStringLiteral("2"))};
        c << Case{"supply's second current limit -inf", "power-supply node", "Max_Current", "-inf", psu2Current,
                  noNumber(QStringLiteral("PSU 2: Maximaler Strom"), "-inf", QStringLiteral("1.3"))};
        c << Case{"supply's current limit 1e999", "power-supply node", "Max_Current", "1e999", psuCurrent,
                  noNumber(QStringLiteral("PSU 1: Maximaler Strom"), "1e999", QStringLiteral("1.7"))};
        c << Case{"supply's current limit beyond its byte", "power-supply node", "Max_Current", "25.6", psuCurrent,
                  QStringLiteral("PSU 1: Maximaler Strom: „25.6“ aus der Datei liegt nicht zwischen 0 und 25.5; es "
                                 "bleibt bei 1.7.")};
        // Bytes the model holds signed, which older files wrote with a sign:
        // either spelling of the byte, nothing beyond it.
        c << Case{"monitor's RDM options 300", "DMX monitor 2.00", "RDMoption", "300",
                  [](SimQuvState &s, bool later) { s.rdmOption = later ? 3 : 1; },
                  QStringLiteral("RDM-Optionen: „300“ aus der Datei liegt nicht zwischen -128 und 255; es bleibt bei "
                                 "3.")};
        c << Case{"gateway's remote time-out 300", "gateway 2.50", "RemoteTimeout", "300",
                  [](SimQuvState &s, bool later) { s.remoteTimeout = later ? 9 : 5; },
                  QStringLiteral("Remote Timeout: „300“ aus der Datei liegt nicht zwischen -128 und 255; es bleibt "
                                 "bei 9.")};

        // Fields written unsigned: no sign; a 16-bit field: nothing above
        // 65535. The node counts its times in tens of µs (firmware 1.30).
        c << Case{"node's MAB -3", "four-port node 1.30", "MAB", "-3",
                  [](SimQuvState &s, bool later) { s.mabValue = later ? 12 : 2; },
                  QStringLiteral("MAB Time: „-3“ aus der Datei liegt nicht zwischen 0 und 655359; es bleibt bei 120.")};
        c << Case{"monitor's break time -5", "DMX monitor 2.00", "Breaktime", "-5",
                  [](SimQuvState &s, bool later) { s.breakValue = later ? 176 : 200; },
                  QStringLiteral("Break Time: „-5“ aus der Datei liegt nicht zwischen 0 und 65535; es bleibt bei 176.")};
        // Within the field's width but beyond its control: the control's
        // range is named.
        const auto frameLength = [](SimQuvState &s, bool later) { s.frameLength = later ? 300 : 256; };
        c << Case{"node's protocol length 70000", "four-port node 1.30", "DMX_len", "70000", frameLength,
                  QStringLiteral("DMX Protokolllänge: „70000“ aus der Datei liegt nicht zwischen 0 und 512; es bleibt "
                                 "bei 300.")};
        c << Case{"node's protocol length 9999", "four-port node 1.30", "DMX_len", "9999", frameLength,
                  QStringLiteral("DMX Protokolllänge: „9999“ aus der Datei liegt nicht zwischen 0 und 512; es bleibt "
                                 "bei 300.")};
        c << Case{"node's protocol length 513", "four-port node 1.30", "DMX_len", "513", frameLength,
                  QStringLiteral("DMX Protokolllänge: „513“ aus der Datei liegt nicht zwischen 0 und 512; es bleibt "
                                 "bei 300.")};
        const auto contrast = [](SimQuvState &s, bool later) { s.contrast = later ? 40 : 60; };
        c << Case{"node's contrast 200", "four-port node 1.30", "Contrast", "200", contrast,
                  QStringLiteral("Kontrast: „200“ aus der Datei liegt nicht zwischen 0 und 100; es bleibt bei 40.")};
        c << Case{"node's contrast 101", "four-port node 1.30", "Contrast", "101", contrast,
                  QStringLiteral("Kontrast: „101“ aus der Datei liegt nicht zwischen 0 und 100; es bleibt bei 40.")};
        // A text outside its box's list is named, never sent as a default.
        c << Case{"node's screensaver time-out 15m", "four-port node 1.30", "Screentimeout", "15m",
                  [](SimQuvState &s, bool later) { s.screenTimeoutCode = later ? 5 : 3; },
                  QStringLiteral("Screensaver Timeout: „15m“ aus der Datei ist keiner der Werte off, 15s, 30s, 1min, "
                                 "3min, 5min, 10min, 15min, 20min, 30min, 45min, 1h, 2h, 3h, 4h, 6h, 8h, 12h, 24h; es "
                                 "bleibt bei 5min.")};
        c << Case{"node's start screen Universe", "four-port node 1.30", "Def_screen", "Universe",
                  [](SimQuvState &s, bool later) { s.screenByte = later ? 0x01 : 0x00; },
                  QStringLiteral("Standard-Bildschirm: „Universe“ aus der Datei ist keiner der Werte Scroll Infos0, "
                                 "Big Addr0, User Text0, FixScreen0; es bleibt bei Big Addr0.")};
        // The log target shares its word with the log level: a target with
        // the level's bits, or beyond the word, changes neither.
        const auto logWord = [](SimQuvState &s, bool later) {
            s.logLevel = 3;
            s.logOutputs = later ? 0x40 : 0x10;
        };
        c << Case{"node's log target 15", "four-port node 1.30", "Log_target", "15", logWord,
                  QStringLiteral("Log Ziel: „15“ aus der Datei setzt andere Bits als 0x01F0; es bleibt bei 64.")};
        c << Case{"node's log target 40000", "four-port node 1.30", "Log_target", "40000", logWord,
                  QStringLiteral("Log Ziel: „40000“ aus der Datei setzt andere Bits als 0x01F0; es bleibt bei 64.")};

        // A PIN row per family, the broken forms in turn.
        const char *const pins[] = {"43O76", "55z50", "-", "", "nan"};
        const std::pair<const char *, SetField> families[] = {
            {"four-port node 1.30", pinOf(false, true)},
            {"four-port node 3rd gen, manual speed, TFTP off", pinOf(false, true)},
            {"power-supply node", pinOf(false, true)},
            {"dimmer", pinOf(false, true)},
            {"switch device 2.00", pinOf(false, true)},
            {"DMX monitor 2.00", pinOf(false, true)},
            {"rail-mount node 2.40", pinOf(true, true)},
            {"gateway 1.90", pinOf(true, false)},
            {"gateway 2.50", pinOf(true, false)},
            {"gateway 3.10", pinOf(true, false)},
        };
        int k = 0;
        for (const auto &[variant, set] : families)
            c << Case{"PIN", variant, "PIN", pins[k++ % std::size(pins)], set, NoPin};

        // A filter row per gateway generation, the broken forms in turn:
        // the first names its filter by the table's text, the later ones by
        // number.
        const auto firstFilter = [](SimQuvState &s, bool later) { s.filterCode = later ? 6 : 2; };
        const auto laterFilter = [](SimQuvState &s, bool later) { s.filterCode = later ? 5 : 2; };
        c << Case{"filter", "gateway 1.90", "Filter", "2z8", firstFilter, noFilter("2z8", QStringLiteral("ignore"))};
        c << Case{"filter", "gateway 2.50", "Filter", "-", laterFilter, noFilter("-", QStringLiteral("5"))};
        c << Case{"filter", "gateway 3.10", "Filter", "", laterFilter, noFilter("", QStringLiteral("5"))};
        c << Case{"filter", "gateway 3.10 rtems", "Filter", "nan", laterFilter, noFilter("nan", QStringLiteral("5"))};
        return c;
    }();
    return all;
}

} // namespace

class TestRefusedValuesLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void refusedBeforeUpdate_data();
    void refusedBeforeUpdate();

private:
    QTemporaryDir dir;
    QTemporaryDir home; // the user's folders
};

void TestRefusedValuesLo::initTestCase()
{
    useTemporaryFolders(dir, home, QStringLiteral("test_refusedvalues_lo"));
}

void TestRefusedValuesLo::refusedBeforeUpdate_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < cases().size(); ++i) {
        const Case &c = cases().at(i);
        QTest::addRow("%s, %s \"%s\"", c.variant, c.name, c.damaged) << i;
    }
}

void TestRefusedValuesLo::refusedBeforeUpdate()
{
    QFETCH(int, row);
    const Case &c = cases().at(row);
    SimNetwork net;
    QVERIFY(net.start());
    const QHostAddress address = SimDeviceState::make(1880 + row).address;
    SimQuvState a = RestoreStates::variantState(c.variant);
    // What every settings packet sets.
    a.ethManual = true;
    a.artnetRemote = true;
    a.netLen = 1200;
    c.set(a, false);
    const SimDeviceState saved = RestoreStates::deviceOf(a, 1, address);
    // Later the device holds another byte length and its own value of the
    // damaged field; everything else as saved.
    SimQuvState b = a;
    b.netLen = 1760;
    c.set(b, true);
    SimDeviceState later = RestoreStates::deviceOf(b, 1, address);
    later.mac = saved.mac;
    later.shortName = "Spaeter";
    SimDevice *sim = net.addDevice(saved);
    QVERIFY(sim);
    const QString ip = sim->ip();
    Window w;
    MainFrame &f = *w.frame;
    Ui_MainFrame &ui = A::ui(f);
    QTRY_VERIFY_WITH_TIMEOUT(w.decoded(ip), 60000);

    const QString path = dir.filePath(QStringLiteral("refused-%1.xml").arg(row));
    w.saveDeviceFile(ip, path);
    if (QTest::currentTestFailed())
        return;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray xml = file.readAll();
    file.close();
    // The first of the attribute (the first supply output's, or the
    // second's for its row); a blank before it, so "Filter" is not
    // "StaticFilter".
    const QByteArray attribute = " " + QByteArray(c.attribute) + "=\"";
    qsizetype at = xml.indexOf(attribute);
    if (QByteArray(c.name).contains("second"))
        at = xml.indexOf(attribute, xml.indexOf("<PSU2"));
    QVERIFY2(at > 0, c.attribute);
    const qsizetype from = at + attribute.size();
    xml.replace(from, xml.indexOf('"', from) - from, c.damaged);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(xml), xml.size());
    file.close();

    w.moved(*sim, later);
    if (QTest::currentTestFailed())
        return;
    const QList<QByteArray> before = sim->pollAnswers();

    const qsizetype logged = logLines(ui).size();
    w.loadDeviceFile(ip, path);
    // Named before anything is sent, in the control's words.
    QCOMPARE(w.files->boxes, QStringList());
    QCOMPARE(w.files->notes, QStringList{QStringLiteral("Nicht alle Einstellungen übernommen ") + c.said});
    const QString name = QStringLiteral("Spaeter ") + ip;
    QVERIFY2(logLines(ui).mid(logged).contains(name + QStringLiteral(": ") + c.said),
             qPrintable(logLines(ui).mid(logged).join(QStringLiteral("\n  "))));
    QCOMPARE(sim->pollAnswers(), before);

    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");
    w.updated(net);
    QTRY_VERIFY_WITH_TIMEOUT(sim->state().settingsPackets >= 1, 5000);
    // The file's names and byte length, the device's own value of the
    // damaged field.
    SimDeviceState expected = later;
    expected.shortName = saved.shortName;
    expected.longName = saved.longName;
    expected.quv.netLen = saved.quv.netLen;
    const QList<QByteArray> want = SimDevice(expected).pollAnswers();
    QTRY_VERIFY2_WITH_TIMEOUT(sim->pollAnswers() == want,
                              qPrintable(differences(want, sim->pollAnswers()).join(QStringLiteral("\n  "))
                                         + QStringLiteral("\n  log: ") + logLines(ui).join(QStringLiteral("\n  "))),
                              5000);
}

QTEST_MAIN(TestRefusedValuesLo)
#include "test_refusedvalues_lo.moc"
