// Message boxes as the program shows them (real boxes, run modally and read
// while they are up, under the program's own application object): a failure
// says so in its text as well as its icon and title, and every box is at
// least as wide as its title in a title bar, so the window manager does not
// cut the title ("PDF file … created.").

#include "app/application.h"
#include "files/core/filelog.h"
#include "files/fileui.h"
#include "files/propertyfiles.h"
#include "firmware/core/cuereport.h"
#include "firmware/core/tftppacket.h"
#include "firmware/firmwaredialogs.h"
#include "firmware/tftpclient.h"
#include "model/devices/products.h"
#include "../core/devicefilehelpers.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr auto kQm = ":/PlexivanceNova_eng_US.qm";

struct SeenBox
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    int width = 0;
    // The title in a title bar's font, bold as window managers draw it.
    int titleWidth = 0;
    // The text's widest line as the box's label lays it out, and the
    // label's width; the box's right edge and the screen's.
    int textWidth = 0;
    int labelWidth = 0;
    int boxRight = 0;
    int screenRight = 0;
};

// Runs `show`, which opens one modal box, and reads the box while it is up.
SeenBox whileShown(const std::function<void()> &show)
{
    SeenBox seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        seen = {box->icon(), box->windowTitle(), box->text(), box->width(),
                QFontMetrics(font).horizontalAdvance(box->windowTitle())};
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            const QRect room = label->contentsRect();
            seen.textWidth = label->fontMetrics()
                                 .boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, label->text())
                                 .width();
            seen.labelWidth = room.width();
        }
        seen.boxRight = box->frameGeometry().right();
        seen.screenRight = box->screen() ? box->screen()->availableGeometry().right() : 0;
        box->done(QMessageBox::Ok);
    });
    poll.start();
    show();
    poll.stop();
    return seen;
}

// Save dialogs answered with a path; boxes are the real ones.
class PathFileUi : public FileUi
{
public:
    QString answer;
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return answer; }
};

// Room the window buttons of a title bar take beside the title.
constexpr int TitleBarButtons = 100;

} // namespace

class TestMessageBoxes : public QObject
{
    Q_OBJECT
    QTemporaryDir work;

private slots:
    void initTestCase();
    void cleanup();
    void failedPdfSave_data();
    void failedPdfSave();
    void titlesFit_data();
    void titlesFit();
    void cancelledUpload();
    void longWordWraps_data();
    void longWordWraps();
};

void TestMessageBoxes::initTestCase()
{
    QVERIFY(work.isValid());
    // The boxes are fitted by the application object main() makes, nothing
    // here.
    QVERIFY(qobject_cast<Application *>(qApp));
}

void TestMessageBoxes::cleanup()
{
    for (QTranslator *t : qApp->findChildren<QTranslator *>())
        QCoreApplication::removeTranslator(t);
}

void TestMessageBoxes::failedPdfSave_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("textStart"); // "%path": the file
    QTest::newRow("German") << false << "PDF-Datei konnte nicht erstellt werden."
                            << "psu1 127.0.0.44: Gerätebericht (PDF) nicht gespeichert: %path (";
    QTest::newRow("English") << true << "PDF file could not be created."
                             << "psu1 127.0.0.44: Device report (PDF) not saved: %path (";
}

// A device report to a path below a file: the error box says in its text
// that the file was not saved, and its title is not cut.
void TestMessageBoxes::failedPdfSave()
{
    QFETCH(bool, english);
    QFETCH(QString, title);
    QFETCH(QString, textStart);
    if (english) {
        auto *translator = new QTranslator(qApp);
        QVERIFY(translator->load(QString::fromLatin1(kQm)));
        QCoreApplication::installTranslator(translator);
    }
    std::unique_ptr<Device> d(DeviceFileHelpers::fresh(QStringLiteral("QuennicPSU")));
    d->setShortname(QStringLiteral("psu1"));
    d->setIP(QStringLiteral("127.0.0.44"));
    QFile blocker(work.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PathFileUi ui;
    ui.answer = blocker.fileName() + QStringLiteral("/report.pdf");
    PropertyFiles::ExportOutcome out;
    const SeenBox box = whileShown([&] { out = PropertyFiles::exportDevice(nullptr, ui, d.get(), false, QString(), true); });
    QVERIFY(!out.written);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, title);
    textStart.replace(QStringLiteral("%path"), ui.answer);
    QVERIFY2(box.text.startsWith(textStart), qPrintable(box.text));
    QVERIFY2(box.width >= box.titleWidth + TitleBarButtons,
             qPrintable(QStringLiteral("%1 < %2").arg(box.width).arg(box.titleWidth + TitleBarButtons)));
}

void TestMessageBoxes::titlesFit_data()
{
    QTest::addColumn<QString>("title");
    for (const char *title : {"PDF-Datei konnte nicht erstellt werden.", "Datei konnte nicht gespeichert werden.",
                              "Fehler bei Auswertung der XML-Daten", "Datei konnte nicht geöffnet werden.",
                              "Inkompatible Produkttypen"})
        QTest::newRow(title) << QString::fromUtf8(title);
}

// Error boxes of the file pages, with the shortest text a system reason
// gives: each is as wide as its title needs.
void TestMessageBoxes::titlesFit()
{
    QFETCH(QString, title);
    FileUi ui;
    const SeenBox box = whileShown([&] { ui.critical(nullptr, title, QStringLiteral("x")); });
    QCOMPARE(box.title, title);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY2(box.width >= box.titleWidth + TitleBarButtons,
             qPrintable(QStringLiteral("%1 < %2").arg(box.width).arg(box.titleWidth + TitleBarButtons)));
}

// A cancelled firmware upload's box: a warning naming the device and how
// far it got, its title whole.
void TestMessageBoxes::cancelledUpload()
{
    FirmwareMessages::UploadReach reach;
    reach.device = QStringLiteral("QN 127.0.1.2");
    reach.file = QStringLiteral("QN.alf");
    reach.accepted = 1024;
    reach.total = 6000;
    // One block sent and accepted before the cancel.
    reach.sent = 1;
    const SeenBox box = whileShown(
        [&] { FirmwareMessages::showResult(FirmwareUploadResult::Cancelled, reach, nullptr, FirmwareDialogHooks::standard()); });
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("Firmware-Update abgebrochen"));
    QCOMPARE(box.text, QStringLiteral("Das Update von QN 127.0.1.2 wurde nach 1024 von 6000 Bytes abgebrochen; das "
                                      "Gerät hat nur einen Teil der Datei QN.alf erhalten."));
    QVERIFY(box.width >= box.titleWidth + TitleBarButtons);
}

void TestMessageBoxes::longWordWraps_data()
{
    QTest::addColumn<QByteArray>("message"); // the text of the device's ERROR
    QTest::addColumn<QString>("said");       // as the box gives it
    QTest::newRow("one long word, cut") << QByteArray(300, 'x') << QString(199, QLatin1Char('x')) + QChar(0x2026);
    QTest::newRow("one long word, whole") << QByteArray(150, 'y') << QString(150, QLatin1Char('y'));
    QTest::newRow("long word between short ones")
        << QByteArray("Error: ") + QByteArray(120, 'z') + " at end" << "Error: " + QString(120, QLatin1Char('z')) + " at end";
}

// A device's TFTP error of one long word: the real box wraps it inside its
// edge, the device's "…" on the screen, and names the device by name and
// address; the text itself is the device's.
void TestMessageBoxes::longWordWraps()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, said);
    CueReports::TftpEnd end;
    end.get = false;
    end.name = QStringLiteral("cue4.bin");
    end.server = CueReports::deviceWords(QStringLiteral("Gateway 3"), QStringLiteral("127.0.0.9"));
    end.outcome = TftpTransfer::Outcome::Refused;
    end.refusal = {0, Tftp::errorText(message)};
    const CueReport report = CueReports::tftp(end);
    const SeenBox box =
        whileShown([&] { TFTPCLIENT::Prompts::standard().critical(nullptr, report.title, report.text()); });
    QCOMPARE(box.title, QStringLiteral("TFTP-Fehler"));
    QString text = box.text;
    text.remove(QChar(0x200B));
    QCOMPARE(text, QStringLiteral("cue4.bin wurde nicht an Gateway 3 (127.0.0.9) gesendet.\n"
                                  "Antwort des Geräts: Fehler 0: ")
                       + said);
    QVERIFY2(box.textWidth <= box.labelWidth,
             qPrintable(QStringLiteral("the text needs %1 px, the label has %2").arg(box.textWidth).arg(box.labelWidth)));
    QVERIFY2(box.boxRight <= box.screenRight, qPrintable(QStringLiteral("%1 > %2").arg(box.boxRight).arg(box.screenRight)));
}

// As QTEST_MAIN, with the program's application object in place of a
// plain QApplication.
int main(int argc, char *argv[])
{
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestMessageBoxes test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_messageboxes.moc"
