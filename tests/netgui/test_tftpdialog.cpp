#include "core/testfiles.h"
#include "firmware/core/tftppacket.h"
#include "firmware/tftpclient.h"
#include "sim/simtftpserver.h"
#include "sim/testservers.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

// The TFTP cue dialog offscreen against Debian's atftpd and a simulated
// server on 127.0.0.1; the local port is a free one instead of 7755, the
// same one for every file of a walk. Binds no UDP 6454.

namespace {

QByteArray bytesOf(int size, int seed = 3)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 13 + seed) % 256);
    return b;
}

using TestFiles::readFile;
using TestFiles::writeFile;

quint16 freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

template <typename T>
T *child(QDialog &d, const char *name)
{
    return d.findChild<T *>(QLatin1String(name));
}

// Gives a send that a click started later on its chance to reach the
// peer; what the click sent itself is queued there already (loopback). A
// wait too short for a busy machine can only let the check after it pass
// wrongly, never fail wrongly.
void letLateSendsArrive()
{
    QTest::qWait(100);
}

// A device that answers read and write requests from its request port as
// the test tells it: a file of `files` in one DATA (under 512 bytes), the
// ERROR of `refusals` (code and raw message bytes), and ERROR 1 "File not
// found" for any other read. Packets written here from RFC 1350.
class ScriptedDevice
{
public:
    struct Refusal
    {
        quint16 code;
        QByteArray message;
    };
    QHash<QString, QByteArray> files;
    QHash<QString, Refusal> refusals;
    // Datagrams that came after a write request was refused.
    int afterRefusedWrite = 0;

    ScriptedDevice() = default;
    explicit ScriptedDevice(const QHostAddress &at) : at(at) {}

    bool start()
    {
        if (!socket.bind(at, 0))
            return false;
        QObject::connect(&socket, &QUdpSocket::readyRead, &socket, [this] { read(); });
        return true;
    }
    quint16 port() const { return socket.localPort(); }
    QHostAddress at = QHostAddress(QHostAddress::LocalHost);

private:
    static QByteArray packet(quint16 opcode, quint16 number, const QByteArray &rest)
    {
        QByteArray p;
        p.append(char(opcode >> 8)).append(char(opcode & 0xFF));
        p.append(char(number >> 8)).append(char(number & 0xFF));
        return p + rest;
    }

    void read()
    {
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram d = socket.receiveDatagram();
            const QByteArray bytes = d.data();
            if (bytes.size() < 4)
                continue;
            const int opcode = (quint8(bytes.at(0)) << 8) | quint8(bytes.at(1));
            if (writeRefused) {
                ++afterRefusedWrite;
                continue;
            }
            if (opcode != 1 && opcode != 2)
                continue; // ACKs of the one-block files
            const QString name = QString::fromLatin1(bytes.mid(2, bytes.indexOf('\0', 2) - 2));
            QByteArray reply;
            if (refusals.contains(name)) {
                const Refusal &r = refusals[name];
                reply = packet(5, r.code, r.message);
                writeRefused = opcode == 2;
            } else if (opcode == 1 && files.contains(name)) {
                reply = packet(3, 1, files.value(name));
            } else {
                reply = packet(5, 1, QByteArray("File not found", 15));
            }
            socket.writeDatagram(reply, d.senderAddress(), quint16(d.senderPort()));
        }
    }

    QUdpSocket socket;
    bool writeRefused = false;
};

} // namespace

class TestTftpDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void construction();
    void dialogStarts();
    void walk();
    void repeatedGet();
    void refusedByDevice_data();
    void refusedByDevice();
    void refusalNamesDevice_data();
    void refusalNamesDevice();
    void walkPastRepeatedLastData_data();
    void walkPastRepeatedLastData();
    void upload_data();
    void upload();
    void uploadOverLimit();
    void refusedInput_data();
    void refusedInput();
    void fileErrors_data();
    void fileErrors();
    void walkStopsAtLocalFile_data();
    void walkStopsAtLocalFile();
    void walkStopsWhenSilent();
    void modeSwitchResetsWalk();
    void portTakenShownAndNothingSent();
    void secondOpeningSamePort();

private:
    // The dialog's boxes ("title|text") and log lines go to `boxes` and
    // `logged`; the file dialog of put mode chooses `uploadPath`.
    std::unique_ptr<TFTPCLIENT> open(quint16 serverPort, quint16 localPort = 0, const QString &uploadPath = {});

    QTemporaryDir settingsDir;
    QTemporaryDir serverDir;
    QTemporaryDir localDir;
    QStringList boxes;
    QStringList logged;
};

void TestTftpDialog::initTestCase()
{
    QVERIFY(settingsDir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_tftpdialog"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
}

void TestTftpDialog::init()
{
    boxes.clear();
    logged.clear();
    QSettings().clear();
    for (const QString &d : {serverDir.path(), localDir.path()}) {
        QDir(d).removeRecursively();
        QDir().mkpath(d);
    }
}

std::unique_ptr<TFTPCLIENT> TestTftpDialog::open(quint16 serverPort, quint16 localPort, const QString &uploadPath)
{
    auto d = std::make_unique<TFTPCLIENT>(nullptr, QStringLiteral("127.0.0.1"), localPort);
    d->transfer().setRetransmission(300, 3);
    d->setPrompts({[](QWidget *, const QString &, const QString &) { return QString(); },
                   [uploadPath](QWidget *, const QString &, const QString &, const QString &) { return uploadPath; },
                   [this](QWidget *, const QString &title, const QString &text) {
                       boxes << title + QLatin1Char('|') + text;
                   }});
    connect(d.get(), &TFTPCLIENT::logLine, this, [this](const QString &line) { logged << line; });
    child<QLineEdit>(*d, "lineEdit_port")->setText(QString::number(serverPort));
    child<QLineEdit>(*d, "lineEdit_path")->setText(localDir.path());
    QMetaObject::invokeMethod(d.get(), "on_lineEdit_path_editingFinished");
    return d;
}

void TestTftpDialog::construction()
{
    QSettings().setValue(QStringLiteral("default_dir"), localDir.filePath(QStringLiteral("old.bin")));
    TFTPCLIENT d(nullptr, QStringLiteral("10.1.2.3"), 0);
    QCOMPARE(child<QLineEdit>(d, "lineEdit_ip")->text(), QStringLiteral("10.1.2.3"));
    QCOMPARE(child<QLineEdit>(d, "lineEdit_port")->text(), QStringLiteral("69"));
    QCOMPARE(child<QLineEdit>(d, "lineEdit_filename")->text(), QStringLiteral("cue0.bin"));
    // A stored file path gives its folder.
    QCOMPARE(child<QLineEdit>(d, "lineEdit_path")->text(), QDir(localDir.path()).absolutePath());
    QVERIFY(child<QRadioButton>(d, "radioButton_get")->isChecked());
    QVERIFY(!child<QPushButton>(d, "pushButton_select")->isEnabled());
    QCOMPARE(d.windowTitle(), QStringLiteral("Cues via TFTP"));
    QVERIFY(child<QLabel>(d, "label_Info")->text().isEmpty());
}

// After a file of another kind (a device list) was saved, the folder and
// the file dialog start in its folder and propose no file.
void TestTftpDialog::dialogStarts()
{
    const QString list = localDir.filePath(QStringLiteral("a.txt"));
    QVERIFY(writeFile(list, "a device list"));
    QSettings().setValue(QStringLiteral("default_dir"), list);
    TFTPCLIENT d(nullptr, QStringLiteral("127.0.0.1"), 0);
    QStringList starts;
    d.setPrompts({[&starts](QWidget *, const QString &, const QString &start) {
                      starts << start;
                      return QString();
                  },
                  [&starts](QWidget *, const QString &, const QString &start, const QString &) {
                      starts << start;
                      return QString();
                  },
                  [&starts](QWidget *, const QString &title, const QString &) { starts << title; }});
    child<QPushButton>(d, "pushButton_browse")->click();
    child<QRadioButton>(d, "radioButton_put")->click();
    child<QPushButton>(d, "pushButton_select")->click();
    const QString folder = QDir(localDir.path()).absolutePath();
    QCOMPARE(starts, (QStringList{folder, folder}));
}

void TestTftpDialog::walk()
{
    TftpTestServer atftpd;
    QVERIFY(atftpd.start(serverDir.path()));
    QVERIFY(writeFile(serverDir.filePath(QStringLiteral("cue0.bin")), bytesOf(520)));
    QVERIFY(writeFile(serverDir.filePath(QStringLiteral("cue2.bin")), bytesOf(1024, 7)));
    // The device lacks cue5.bin: the local one stays.
    QVERIFY(writeFile(localDir.filePath(QStringLiteral("cue5.bin")), "mine"));

    std::unique_ptr<TFTPCLIENT> d = open(atftpd.port());
    QLabel *info = child<QLabel>(*d, "label_Info");
    child<QPushButton>(*d, "pushButton_Start")->click();
    QTRY_COMPARE_WITH_TIMEOUT(info->text(), QStringLiteral("2 Cue-Dateien empfangen."), 60000);
    QCOMPARE(d->receivedCount(), 2);
    QCOMPARE(d->walkPosition(), 31);
    QCOMPARE(child<QLineEdit>(*d, "lineEdit_filename")->text(), QStringLiteral("cue31.bin"));
    QStringList files = QDir(localDir.path()).entryList(QDir::Files);
    files.sort();
    QCOMPARE(files, (QStringList{"cue0.bin", "cue2.bin", "cue5.bin"}));
    QCOMPARE(readFile(localDir.filePath(QStringLiteral("cue0.bin"))), bytesOf(520));
    QCOMPARE(readFile(localDir.filePath(QStringLiteral("cue2.bin"))), bytesOf(1024, 7));
    QCOMPARE(readFile(localDir.filePath(QStringLiteral("cue5.bin"))), QByteArray("mine"));
    // atftpd refused every other cue; the walk's end names them with its
    // answer, once.
    const QStringList lines{QStringLiteral("cue1.bin, cue3.bin bis cue31.bin von 127.0.0.1 wurden nicht empfangen."),
                            QStringLiteral("Antwort des Geräts: Fehler 1 (Datei nicht gefunden): File not found")};
    QCOMPARE(boxes, QStringList{QStringLiteral("TFTP-Fehler|") + lines.join(QLatin1Char('\n'))});
    QCOMPARE(logged, QStringList{QStringLiteral("TFTP: ") + lines.join(QLatin1Char(' '))});
}

// A second Get in the same dialog is a run of its own: it asks for every
// cue again, from cue0.bin, and counts what this run received; its end
// names what the device refused this time.
void TestTftpDialog::repeatedGet()
{
    SimTftpServer server;
    QVERIFY(server.start());
    server.files.insert(QStringLiteral("cue0.bin"), bytesOf(700, 1));
    server.files.insert(QStringLiteral("cue2.bin"), bytesOf(60, 2));
    std::unique_ptr<TFTPCLIENT> d = open(server.port());
    QLabel *info = child<QLabel>(*d, "label_Info");
    child<QPushButton>(*d, "pushButton_Start")->click();
    QTRY_COMPARE_WITH_TIMEOUT(info->text(), QStringLiteral("2 Cue-Dateien empfangen."), 60000);
    const QString answer = QStringLiteral("Antwort des Geräts: Fehler 1 (Datei nicht gefunden): File not found");
    QStringList first{QStringLiteral("cue1.bin, cue3.bin bis cue31.bin von 127.0.0.1 wurden nicht empfangen."), answer};
    QCOMPARE(boxes, QStringList{QStringLiteral("TFTP-Fehler|") + first.join(QLatin1Char('\n'))});
    QCOMPARE(logged, QStringList{QStringLiteral("TFTP: ") + first.join(QLatin1Char(' '))});

    // Meanwhile the device lost cue0.bin, changed cue2.bin and got cue31.bin.
    server.files.remove(QStringLiteral("cue0.bin"));
    server.files.insert(QStringLiteral("cue2.bin"), bytesOf(900, 5));
    server.files.insert(QStringLiteral("cue31.bin"), bytesOf(10, 6));
    boxes.clear();
    logged.clear();
    info->clear();
    child<QPushButton>(*d, "pushButton_Start")->click();
    // Only the walk's end says how many came.
    QTRY_VERIFY_WITH_TIMEOUT(info->text().endsWith(QLatin1String(" Cue-Dateien empfangen.")), 60000);
    QCOMPARE(info->text(), QStringLiteral("2 Cue-Dateien empfangen."));
    QCOMPARE(d->receivedCount(), 2);
    QStringList walk;
    for (int i = 0; i <= TFTPCLIENT::LastCue; ++i)
        walk << QStringLiteral("cue%1.bin").arg(i);
    QCOMPARE(server.requests, walk + walk);
    const QStringList second{QStringLiteral("cue0.bin, cue1.bin, cue3.bin bis cue30.bin von 127.0.0.1 wurden nicht "
                                            "empfangen."),
                             answer};
    QCOMPARE(boxes, QStringList{QStringLiteral("TFTP-Fehler|") + second.join(QLatin1Char('\n'))});
    QCOMPARE(logged, QStringList{QStringLiteral("TFTP: ") + second.join(QLatin1Char(' '))});
    QCOMPARE(readFile(localDir.filePath(QStringLiteral("cue2.bin"))), bytesOf(900, 5));
    QCOMPARE(readFile(localDir.filePath(QStringLiteral("cue31.bin"))), bytesOf(10, 6));
    // The device no longer gives cue0.bin: the copy of the first run stays.
    QCOMPARE(readFile(localDir.filePath(QStringLiteral("cue0.bin"))), bytesOf(700, 1));
}

void TestTftpDialog::refusedByDevice_data()
{
    QTest::addColumn<bool>("put");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("message"); // the ERROR's bytes after the code
    QTest::addColumn<QString>("answer");     // the line naming the device's answer
    QTest::addColumn<QString>("label");
    QTest::newRow("put, disk full") << true << 3 << QByteArray("Disk full", 10)
                                    << "Antwort des Geräts: Fehler 3 (Speicher voll): Disk full"
                                    << "Abgelehnt: Fehler 3 (Speicher voll)";
    QTest::newRow("put, code 0 without text") << true << 0 << QByteArray(1, '\0') << "Antwort des Geräts: Fehler 0"
                                              << "Abgelehnt: Fehler 0";
    QTest::newRow("put, a code the protocol does not name")
        << true << 4711 << QByteArray("Quota exceeded", 15) << "Antwort des Geräts: Fehler 4711: Quota exceeded"
        << "Abgelehnt: Fehler 4711";
    QTest::newRow("put, control characters in the text")
        << true << 2 << QByteArray("Access\r\nviolation\t!\x01", 21)
        << "Antwort des Geräts: Fehler 2 (Zugriff verweigert): Access violation !"
        << "Abgelehnt: Fehler 2 (Zugriff verweigert)";
    QTest::newRow("put, text without its zero byte")
        << true << 6 << QByteArray("File already exists")
        << "Antwort des Geräts: Fehler 6 (Datei existiert bereits): File already exists"
        << "Abgelehnt: Fehler 6 (Datei existiert bereits)";
    QTest::newRow("put, overlong text") << true << 0 << QByteArray(300, 'x') + QByteArray(1, '\0')
                                        << "Antwort des Geräts: Fehler 0: " + QString(199, QLatin1Char('x'))
                                               + QChar(0x2026)
                                        << "Abgelehnt: Fehler 0";
    // cue0.bin comes, cue1.bin is refused so, every later one is missing.
    QTest::newRow("get, access violation") << false << 2 << QByteArray("Access violation", 17)
                                           << "Antwort des Geräts: Fehler 2 (Zugriff verweigert): Access violation"
                                           << "1 Cue-Dateien empfangen.";
}

// A device's ERROR is a box and one log line naming the device, the file,
// the device's error code and its text; the status line names the code. A
// put ends there; a walk goes on and names every refused cue at its end,
// each answer once.
void TestTftpDialog::refusedByDevice()
{
    QFETCH(bool, put);
    QFETCH(int, code);
    QFETCH(QByteArray, message);
    QFETCH(QString, answer);
    QFETCH(QString, label);
    ScriptedDevice device;
    QVERIFY(device.start());
    const QString refusedName = put ? QStringLiteral("cue4.bin") : QStringLiteral("cue1.bin");
    device.refusals.insert(refusedName, {quint16(code), message});
    device.files.insert(QStringLiteral("cue0.bin"), bytesOf(100));
    const QString path = localDir.filePath(QStringLiteral("cue4.bin"));
    QVERIFY(writeFile(path, bytesOf(700)));

    std::unique_ptr<TFTPCLIENT> d = open(device.port(), 0, path);
    if (put) {
        child<QRadioButton>(*d, "radioButton_put")->click();
        child<QPushButton>(*d, "pushButton_select")->click();
    }
    child<QPushButton>(*d, "pushButton_Start")->click();
    QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 1, 60000);

    QStringList lines;
    if (put) {
        lines << QStringLiteral("cue4.bin wurde nicht an 127.0.0.1 gesendet.") << answer;
    } else {
        lines << QStringLiteral("cue1.bin von 127.0.0.1 wurde nicht empfangen.") << answer
              << QStringLiteral("cue2.bin bis cue31.bin von 127.0.0.1 wurden nicht empfangen.")
              << QStringLiteral("Antwort des Geräts: Fehler 1 (Datei nicht gefunden): File not found");
        QCOMPARE(readFile(localDir.filePath(QStringLiteral("cue0.bin"))), bytesOf(100));
    }
    QCOMPARE(boxes, QStringList{QStringLiteral("TFTP-Fehler|") + lines.join(QLatin1Char('\n'))});
    QCOMPARE(logged, QStringList{QStringLiteral("TFTP: ") + lines.join(QLatin1Char(' '))});
    QCOMPARE(child<QLabel>(*d, "label_Info")->text(), label);
    QVERIFY(!d->transfer().isRunning());
    // Nothing more went to the device after its refusal of the upload.
    letLateSendsArrive();
    QCOMPARE(device.afterRefusedWrite, 0);
}

void TestTftpDialog::refusalNamesDevice_data()
{
    QTest::addColumn<QString>("typed"); // the address the user typed; empty: the device's
    QTest::addColumn<QString>("named");
    QTest::newRow("the device's address") << QString() << "Gateway 3 (127.0.0.1)";
    QTest::newRow("another address typed") << "127.0.0.2" << "127.0.0.2";
}

// The box and the log line name the device by its name and address; an
// address the user typed instead is named alone (no name is known for it).
void TestTftpDialog::refusalNamesDevice()
{
    QFETCH(QString, typed);
    QFETCH(QString, named);
    ScriptedDevice device(typed.isEmpty() ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(typed));
    QVERIFY(device.start());
    device.refusals.insert(QStringLiteral("cue4.bin"), {quint16(2), QByteArray("Access violation", 17)});
    const QString path = localDir.filePath(QStringLiteral("cue4.bin"));
    QVERIFY(writeFile(path, bytesOf(700)));
    std::unique_ptr<TFTPCLIENT> d = open(device.port(), 0, path);
    d->setDeviceName(QStringLiteral("Gateway 3"));
    if (!typed.isEmpty())
        child<QLineEdit>(*d, "lineEdit_ip")->setText(typed);
    child<QRadioButton>(*d, "radioButton_put")->click();
    child<QPushButton>(*d, "pushButton_select")->click();
    child<QPushButton>(*d, "pushButton_Start")->click();
    QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 1, 60000);
    const QStringList lines{QStringLiteral("cue4.bin wurde nicht an %1 gesendet.").arg(named),
                            QStringLiteral("Antwort des Geräts: Fehler 2 (Zugriff verweigert): Access violation")};
    QCOMPARE(boxes, QStringList{QStringLiteral("TFTP-Fehler|") + lines.join(QLatin1Char('\n'))});
    QCOMPARE(logged, QStringList{QStringLiteral("TFTP: ") + lines.join(QLatin1Char(' '))});
}

void TestTftpDialog::walkPastRepeatedLastData_data()
{
    QTest::addColumn<int>("size0");
    QTest::newRow("cue0.bin of three blocks") << 1300;
    // Its repeated DATA is a DATA 1 as well.
    QTest::newRow("cue0.bin of one block") << 100;
}

// The server missed each final ACK: after the next request it repeats the
// last DATA of the transfer before from that transfer's port. The walk goes
// on with the new transfer's answers and writes each file's own bytes.
void TestTftpDialog::walkPastRepeatedLastData()
{
    QFETCH(int, size0);
    SimTftpServer server;
    QVERIFY(server.start());
    server.repeatLastData = true;
    server.files.insert(QStringLiteral("cue0.bin"), bytesOf(size0, 1));
    server.files.insert(QStringLiteral("cue1.bin"), bytesOf(700, 2));
    server.files.insert(QStringLiteral("cue2.bin"), bytesOf(60, 3));

    std::unique_ptr<TFTPCLIENT> d = open(server.port());
    // Retransmissions play no part here.
    d->transfer().setRetransmission(3000, 3);
    QLabel *info = child<QLabel>(*d, "label_Info");
    child<QPushButton>(*d, "pushButton_Start")->click();
    QTRY_COMPARE_WITH_TIMEOUT(info->text(), QStringLiteral("3 Cue-Dateien empfangen."), 60000);
    QCOMPARE(readFile(localDir.filePath(QStringLiteral("cue0.bin"))), bytesOf(size0, 1));
    QCOMPARE(readFile(localDir.filePath(QStringLiteral("cue1.bin"))), bytesOf(700, 2));
    QCOMPARE(readFile(localDir.filePath(QStringLiteral("cue2.bin"))), bytesOf(60, 3));
    QStringList files = QDir(localDir.path()).entryList(QDir::Files);
    files.sort();
    QCOMPARE(files, (QStringList{"cue0.bin", "cue1.bin", "cue2.bin"}));
    QStringList expected;
    for (int i = 0; i <= TFTPCLIENT::LastCue; ++i)
        expected.append(QStringLiteral("cue%1.bin").arg(i));
    QCOMPARE(server.requests, expected);
    // Every request from the dialog's one port.
    QCOMPARE(server.requestPorts, QList<quint16>(expected.size(), d->transfer().localPort()));
    // The repeats came after cue1.bin, cue2.bin and cue3.bin were asked for,
    // and no running transfer was told off.
    QCOMPARE(server.repeatsSent, 3);
    QCOMPARE(server.errorsToRunningTransfer, 0);
}

void TestTftpDialog::upload_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("512 bytes") << 512;
    QTest::newRow("empty") << 0;
    QTest::newRow("1500 bytes") << 1500;
}

void TestTftpDialog::upload()
{
    QFETCH(int, size);
    TftpTestServer atftpd;
    QVERIFY(atftpd.start(serverDir.path()));
    const QString path = localDir.filePath(QStringLiteral("cue4.bin"));
    QVERIFY(writeFile(path, bytesOf(size)));
    std::unique_ptr<TFTPCLIENT> d = open(atftpd.port(), 0, path);
    child<QRadioButton>(*d, "radioButton_put")->click();
    QVERIFY(child<QLineEdit>(*d, "lineEdit_filename")->text().isEmpty());
    QVERIFY(child<QPushButton>(*d, "pushButton_select")->isEnabled());
    child<QPushButton>(*d, "pushButton_select")->click();
    QCOMPARE(child<QLineEdit>(*d, "lineEdit_filename")->text(), QStringLiteral("cue4.bin"));
    child<QPushButton>(*d, "pushButton_Start")->click();
    QProgressBar *bar = child<QProgressBar>(*d, "progressBar");
    QTRY_COMPARE_WITH_TIMEOUT(bar->format(), QStringLiteral("Senden erfolgreich!"), 60000);
    QCOMPARE(bar->maximum(), 101);
    QCOMPARE(bar->value(), 101);
    QTRY_COMPARE_WITH_TIMEOUT(readFile(serverDir.filePath(QStringLiteral("cue4.bin"))), bytesOf(size), 60000);
    QVERIFY(boxes.isEmpty());
}

// A cue file over the limit is named in the dialog and nothing is sent.
void TestTftpDialog::uploadOverLimit()
{
    QUdpSocket peer;
    QVERIFY(peer.bind(QHostAddress::LocalHost, 0));
    const QString path = localDir.filePath(QStringLiteral("cue4.bin"));
    QVERIFY(writeFile(path, QByteArray(1024 * 1024 + 1, 'x')));
    std::unique_ptr<TFTPCLIENT> d = open(peer.localPort(), 0, path);
    child<QRadioButton>(*d, "radioButton_put")->click();
    child<QPushButton>(*d, "pushButton_select")->click();
    child<QPushButton>(*d, "pushButton_Start")->click();
    QCOMPARE(child<QLabel>(*d, "label_Info")->text(),
             QStringLiteral("cue4.bin ist größer als 1 MB, die Grenze für Cue-Dateien."));
    QVERIFY(!d->transfer().isRunning());
    letLateSendsArrive();
    QVERIFY(!peer.hasPendingDatagrams());
}

void TestTftpDialog::refusedInput_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("info");
    QTest::newRow("port 0") << "127.0.0.1" << "0" << "ok" << "Ungültiger Port.";
    QTest::newRow("port 70000") << "127.0.0.1" << "70000" << "ok" << "Ungültiger Port.";
    QTest::newRow("port empty") << "127.0.0.1" << "" << "ok" << "Ungültiger Port.";
    QTest::newRow("no address") << "Added Device1" << "PEER" << "ok" << "Ungültige IP-Adresse.";
    QTest::newRow("no folder") << "127.0.0.1" << "PEER" << "" << "Ungültiger Ordner.";
}

void TestTftpDialog::refusedInput()
{
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(QString, folder);
    QFETCH(QString, info);
    QUdpSocket peer;
    QVERIFY(peer.bind(QHostAddress::LocalHost, 0));
    std::unique_ptr<TFTPCLIENT> d = open(peer.localPort());
    child<QLineEdit>(*d, "lineEdit_ip")->setText(ip);
    child<QLineEdit>(*d, "lineEdit_port")
        ->setText(port == QLatin1String("PEER") ? QString::number(peer.localPort()) : port);
    child<QLineEdit>(*d, "lineEdit_path")
        ->setText(folder == QLatin1String("ok") ? localDir.path()
                  : folder.isEmpty()            ? QString()
                                                : localDir.filePath(folder));
    QMetaObject::invokeMethod(d.get(), "on_lineEdit_path_editingFinished");
    child<QPushButton>(*d, "pushButton_Start")->click();
    QCOMPARE(child<QLabel>(*d, "label_Info")->text(), info);
    letLateSendsArrive();
    QVERIFY(!peer.hasPendingDatagrams());
}

void TestTftpDialog::fileErrors_data()
{
    QTest::addColumn<bool>("put");
    QTest::addColumn<QString>("folder"); // the local folder typed, %L: the test's
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("what");   // the transfer that failed
    QTest::addColumn<QString>("cause");  // %L: the test's local folder
    QTest::addColumn<QString>("rest");   // cues the walk did not ask for
    const QString notFetched = QStringLiteral("Nicht abgerufen: cue1.bin bis cue31.bin.");
    // A folder where the file should go.
    QTest::newRow("download onto a folder")
        << false << "%L" << "Datei nicht zum Schreiben zu öffnen." << "cue0.bin von 127.0.0.1 wurde nicht empfangen."
        << "Die Datei %L/cue0.bin konnte nicht zum Schreiben geöffnet werden: Filename refers to a directory"
        << notFetched;
    // "file" is a plain file.
    QTest::newRow("download into a folder under a plain file")
        << false << "%L/file/sub" << "Der Ordner existiert nicht." << "cue0.bin von 127.0.0.1 wurde nicht empfangen."
        << "Der Ordner %L/file/sub existiert nicht." << notFetched;
    QTest::newRow("download into a folder that is not there")
        << false << "%L/missing" << "Der Ordner existiert nicht." << "cue0.bin von 127.0.0.1 wurde nicht empfangen."
        << "Der Ordner %L/missing existiert nicht." << notFetched;
    QTest::newRow("download into a plain file")
        << false << "%L/file" << "Der Pfad ist kein Ordner." << "cue0.bin von 127.0.0.1 wurde nicht empfangen."
        << "%L/file ist kein Ordner." << notFetched;
    QTest::newRow("upload of a file gone since it was chosen")
        << true << "%L" << "Datei nicht zum Lesen zu öffnen." << "cue4.bin wurde nicht an 127.0.0.1 gesendet."
        << "Die Datei %L/cue4.bin konnte nicht zum Lesen geöffnet werden: No such file or directory" << QString();
}

// A local file or folder that cannot be used stops the transfer before
// anything is sent; the status line says the box's cause, the box and the
// window's log name the path and the system's reason, and a walk names the
// cues it did not ask for.
void TestTftpDialog::fileErrors()
{
    QFETCH(bool, put);
    QFETCH(QString, folder);
    QFETCH(QString, info);
    QFETCH(QString, what);
    QFETCH(QString, cause);
    QFETCH(QString, rest);
    const auto inLocal = [this](QString t) { return t.replace(QLatin1String("%L"), localDir.path()); };
    QUdpSocket peer;
    QVERIFY(peer.bind(QHostAddress::LocalHost, 0));
    QVERIFY(writeFile(localDir.filePath(QStringLiteral("file")), "plain"));
    const QString path = localDir.filePath(put ? QStringLiteral("cue4.bin") : QStringLiteral("cue0.bin"));
    if (put)
        QVERIFY(writeFile(path, bytesOf(100)));
    else
        QVERIFY(QDir(localDir.path()).mkdir(QStringLiteral("cue0.bin")));
    std::unique_ptr<TFTPCLIENT> d = open(peer.localPort(), 0, path);
    child<QLineEdit>(*d, "lineEdit_path")->setText(inLocal(folder));
    QMetaObject::invokeMethod(d.get(), "on_lineEdit_path_editingFinished");
    if (put) {
        child<QRadioButton>(*d, "radioButton_put")->click();
        child<QPushButton>(*d, "pushButton_select")->click();
        QVERIFY(QFile::remove(path));
    }
    child<QPushButton>(*d, "pushButton_Start")->click();

    QCOMPARE(child<QLabel>(*d, "label_Info")->text(), info);
    QStringList lines{what, inLocal(cause)};
    if (!rest.isEmpty())
        lines << rest;
    QCOMPARE(boxes, QStringList{QStringLiteral("Dateifehler|") + lines.join(QLatin1Char('\n'))});
    QCOMPARE(logged, QStringList{QStringLiteral("TFTP: ") + lines.join(QLatin1Char(' '))});
    // The walk stops at once: no request at all.
    QCOMPARE(d->walkPosition(), 0);
    letLateSendsArrive();
    QVERIFY(!peer.hasPendingDatagrams());
}

void TestTftpDialog::walkStopsAtLocalFile_data()
{
    QTest::addColumn<int>("blocked"); // the cue whose local name is taken by a folder
    QTest::addColumn<QString>("rest");
    QTest::addColumn<QString>("refused"); // the cues before it the device does not have
    QTest::newRow("at cue2.bin") << 2 << "Nicht abgerufen: cue3.bin bis cue31.bin." << "";
    QTest::newRow("at cue30.bin") << 30 << "Nicht abgerufen: cue31.bin." << "cue2.bin bis cue29.bin";
    QTest::newRow("at the last") << 31 << "" << "cue2.bin bis cue30.bin";
}

// The walk fetches what comes before a cue whose local file cannot be
// written, then stops there without asking for it: the box names that cue,
// the cues received and written before it, every cue after it, which the
// device was never asked for, and the cues before it that the device refused.
void TestTftpDialog::walkStopsAtLocalFile()
{
    QFETCH(int, blocked);
    QFETCH(QString, rest);
    QFETCH(QString, refused);
    SimTftpServer server;
    QVERIFY(server.start());
    server.files.insert(QStringLiteral("cue0.bin"), bytesOf(700, 1));
    server.files.insert(QStringLiteral("cue1.bin"), bytesOf(60, 2));
    const QString name = QStringLiteral("cue%1.bin").arg(blocked);
    server.files.insert(name, bytesOf(80, 3));
    QVERIFY(QDir(localDir.path()).mkdir(name));

    std::unique_ptr<TFTPCLIENT> d = open(server.port());
    child<QPushButton>(*d, "pushButton_Start")->click();
    QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 1, 30000);

    QStringList lines{name + QStringLiteral(" von 127.0.0.1 wurde nicht empfangen."),
                      QStringLiteral("Die Datei %1 konnte nicht zum Schreiben geöffnet werden: Filename refers to a "
                                     "directory")
                          .arg(localDir.filePath(name)),
                      QStringLiteral("Empfangen und gespeichert: cue0.bin, cue1.bin.")};
    if (!rest.isEmpty())
        lines << rest;
    if (!refused.isEmpty())
        lines << refused + QStringLiteral(" von 127.0.0.1 wurden nicht empfangen.")
              << QStringLiteral("Antwort des Geräts: Fehler 1 (Datei nicht gefunden): File not found");
    QCOMPARE(boxes, QStringList{QStringLiteral("Dateifehler|") + lines.join(QLatin1Char('\n'))});
    QCOMPARE(logged, QStringList{QStringLiteral("TFTP: ") + lines.join(QLatin1Char(' '))});
    QCOMPARE(child<QLabel>(*d, "label_Info")->text(), QStringLiteral("Datei nicht zum Schreiben zu öffnen."));
    QStringList asked;
    for (int i = 0; i < blocked; ++i)
        asked << QStringLiteral("cue%1.bin").arg(i);
    QCOMPARE(server.requests, asked);
    QCOMPARE(d->receivedCount(), 2);
    QCOMPARE(d->walkPosition(), blocked);
    QCOMPARE(readFile(localDir.filePath(QStringLiteral("cue0.bin"))), bytesOf(700, 1));
    QCOMPARE(readFile(localDir.filePath(QStringLiteral("cue1.bin"))), bytesOf(60, 2));
}

// A device that stops answering ends the walk: the box and the log say so
// for the cue it was at and name the cue it received and the cues after it.
void TestTftpDialog::walkStopsWhenSilent()
{
    QUdpSocket peer;
    QVERIFY(peer.bind(QHostAddress::LocalHost, 0));
    std::unique_ptr<TFTPCLIENT> d = open(peer.localPort());
    child<QPushButton>(*d, "pushButton_Start")->click();
    // cue0.bin in one block from the request port; cue1.bin gets no answer.
    QVERIFY(QTest::qWaitFor([&peer] { return peer.hasPendingDatagrams(); }, 10000));
    const QNetworkDatagram rrq = peer.receiveDatagram();
    QCOMPARE(rrq.data(), Tftp::request(Tftp::Rrq, QStringLiteral("cue0.bin")));
    peer.writeDatagram(Tftp::data(1, bytesOf(40)), rrq.senderAddress(), quint16(rrq.senderPort()));
    QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 1, 20000);

    const QStringList lines{QStringLiteral("cue1.bin von 127.0.0.1 wurde nicht empfangen."),
                            QStringLiteral("Keine Antwort vom Gerät."),
                            QStringLiteral("Empfangen und gespeichert: cue0.bin."),
                            QStringLiteral("Nicht abgerufen: cue2.bin bis cue31.bin.")};
    QCOMPARE(boxes, QStringList{QStringLiteral("TFTP-Fehler|") + lines.join(QLatin1Char('\n'))});
    QCOMPARE(logged, QStringList{QStringLiteral("TFTP: ") + lines.join(QLatin1Char(' '))});
    QCOMPARE(child<QLabel>(*d, "label_Info")->text(), QStringLiteral("Keine Antwort vom Gerät."));
    QCOMPARE(d->receivedCount(), 1);
    QCOMPARE(d->walkPosition(), 1);
    QCOMPARE(readFile(localDir.filePath(QStringLiteral("cue0.bin"))), bytesOf(40));
    // Every datagram after the ACK of cue0.bin asked for cue1.bin.
    QByteArrayList after;
    while (peer.hasPendingDatagrams())
        after << peer.receiveDatagram().data();
    QVERIFY(!after.isEmpty());
    for (const QByteArray &datagram : std::as_const(after))
        QVERIFY(datagram == Tftp::ack(1) || datagram == Tftp::request(Tftp::Rrq, QStringLiteral("cue1.bin")));
}

void TestTftpDialog::modeSwitchResetsWalk()
{
    QUdpSocket peer;
    QVERIFY(peer.bind(QHostAddress::LocalHost, 0));
    std::unique_ptr<TFTPCLIENT> d = open(peer.localPort());
    child<QPushButton>(*d, "pushButton_Start")->click();
    // The device answers cue0.bin with an error; the walk asks for cue1.bin.
    QVERIFY(QTest::qWaitFor([&peer] { return peer.hasPendingDatagrams(); }, 60000));
    const QNetworkDatagram rrq = peer.receiveDatagram();
    QCOMPARE(rrq.data(), Tftp::request(Tftp::Rrq, QStringLiteral("cue0.bin")));
    peer.writeDatagram(Tftp::error(1, "File not found"), rrq.senderAddress(), quint16(rrq.senderPort()));
    QTRY_COMPARE_WITH_TIMEOUT(d->walkPosition(), 1, 60000);
    QCOMPARE(child<QLabel>(*d, "label_Info")->text(), QStringLiteral("Abgelehnt: Fehler 1 (Datei nicht gefunden)"));
    QCOMPARE(child<QLineEdit>(*d, "lineEdit_filename")->text(), QStringLiteral("cue1.bin"));
    child<QRadioButton>(*d, "radioButton_put")->click();
    // Put mode with no file chosen: Start sends nothing.
    while (peer.hasPendingDatagrams())
        peer.receiveDatagram();
    child<QPushButton>(*d, "pushButton_Start")->click();
    letLateSendsArrive();
    QVERIFY(!peer.hasPendingDatagrams());
    child<QRadioButton>(*d, "radioButton_get")->click();
    QCOMPARE(child<QLineEdit>(*d, "lineEdit_filename")->text(), QStringLiteral("cue0.bin"));
    QCOMPARE(d->walkPosition(), 0);
    QCOMPARE(d->receivedCount(), 0);
}

void TestTftpDialog::portTakenShownAndNothingSent()
{
    QUdpSocket peer;
    QVERIFY(peer.bind(QHostAddress::LocalHost, 0));
    QUdpSocket holder;
    QVERIFY(holder.bind(QHostAddress::AnyIPv4, 0));
    std::unique_ptr<TFTPCLIENT> d = open(peer.localPort(), holder.localPort());
    QVERIFY(!d->transfer().isBound());
    const QString taken = QStringLiteral("UDP-Port %1 ist belegt.").arg(holder.localPort());
    QCOMPARE(child<QLabel>(*d, "label_Info")->text(), taken);
    child<QPushButton>(*d, "pushButton_Start")->click();
    QCOMPARE(child<QLabel>(*d, "label_Info")->text(), taken);
    letLateSendsArrive();
    QVERIFY(!peer.hasPendingDatagrams());
}

void TestTftpDialog::secondOpeningSamePort()
{
    TftpTestServer atftpd;
    QVERIFY(atftpd.start(serverDir.path()));
    QVERIFY(writeFile(serverDir.filePath(QStringLiteral("cue0.bin")), bytesOf(100)));
    const quint16 port = freeUdpPort();
    for (int opening = 0; opening < 2; ++opening) {
        QFile::remove(localDir.filePath(QStringLiteral("cue0.bin")));
        std::unique_ptr<TFTPCLIENT> d = open(atftpd.port(), port);
        QVERIFY(d->transfer().isBound());
        QCOMPARE(d->transfer().localPort(), port);
        child<QPushButton>(*d, "pushButton_Start")->click();
        QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(*d, "label_Info")->text(),
                                  QStringLiteral("1 Cue-Dateien empfangen."), 60000);
        QCOMPARE(readFile(localDir.filePath(QStringLiteral("cue0.bin"))), bytesOf(100));
    }
}

QTEST_MAIN(TestTftpDialog)
#include "test_tftpdialog.moc"
