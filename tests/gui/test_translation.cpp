// The English translation: complete in the .ts file, complete for every
// text of the form in the compiled-in .qm, and switchable back and forth
// without losing what the user entered.

#include "ui_mainframe.h"
#include "files/core/devicefilewriter.h"
#include "files/core/devicelistreader.h"
#include "model/devices/products.h"
#include "model/wire/artaddress.h"

#include <QtTest>

#include <QAbstractButton>
#include <QBuffer>
#include <QMainWindow>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// The .qm comes from the resources linked into the test binary, the .ts from the source tree on
// disk. A .ts edited without a rebuild therefore changes what the file tests see, but not what the
// form tests see.
constexpr auto kQm = ":/PlexivanceNova_eng_US.qm";
const QString kTsFile = QStringLiteral(LV_SOURCE_DIR "/resources/PlexivanceNova_eng_US.ts");

// Every text the form shows, keyed by where it is shown.
QMap<QString, QString> formTexts(const QMainWindow &window)
{
    // A key is the object name, with a suffix where the text is one of several or a placeholder,
    // as in "sort_cb.item1" or "Log_textfield.placeholder". Inserting a key twice keeps the later
    // text, so object names have to be unique.
    QMap<QString, QString> texts;
    texts.insert(QStringLiteral("window"), window.windowTitle());
    const auto widgets = window.findChildren<QWidget *>();
    for (const QWidget *w : widgets) {
        const QString name = w->objectName();
        // Without a name there is no stable key, and names starting with "qt_" belong to helper
        // widgets that Qt creates itself.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        // The first matching cast wins, and a widget of no listed class adds nothing. For text
        // fields only the placeholder is taken, not the content, so what a user typed cannot make
        // two of these maps differ.
        if (auto *l = qobject_cast<const QLabel *>(w))
            texts.insert(name, l->text());
        else if (auto *b = qobject_cast<const QAbstractButton *>(w))
            texts.insert(name, b->text());
        else if (auto *g = qobject_cast<const QGroupBox *>(w))
            texts.insert(name, g->title());
        else if (auto *m = qobject_cast<const QMenu *>(w))
            texts.insert(name, m->title());
        else if (auto *e = qobject_cast<const QLineEdit *>(w))
            texts.insert(name + QStringLiteral(".placeholder"), e->placeholderText());
        else if (auto *p = qobject_cast<const QPlainTextEdit *>(w))
            texts.insert(name + QStringLiteral(".placeholder"), p->placeholderText());
        else if (auto *c = qobject_cast<const QComboBox *>(w))
            for (int i = 0; i < c->count(); ++i)
                texts.insert(name + QStringLiteral(".item%1").arg(i), c->itemText(i));
        else if (auto *t = qobject_cast<const QTabWidget *>(w))
            for (int i = 0; i < t->count(); ++i)
                texts.insert(name + QStringLiteral(".tab%1").arg(i), t->tabText(i));
        else if (auto *tw = qobject_cast<const QTableWidget *>(w))
            for (int i = 0; i < tw->columnCount(); ++i)
                if (tw->horizontalHeaderItem(i))
                    texts.insert(name + QStringLiteral(".header%1").arg(i), tw->horizontalHeaderItem(i)->text());
    }
    // Actions are not widgets, so the loop above does not meet them. Only direct children of the
    // window are taken, which leaves out actions that belong to a child widget.
    const auto actions = window.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QAction *a : actions)
        if (!a->objectName().isEmpty())
            texts.insert(a->objectName(), a->text());
    return texts;
}

struct TsMessage {
    QString context;
    QString source;
    QString translation;
    QString type;
};

// Reads the file in one forward pass. A context name holds for the messages after it, and a
// message is stored when its translation element has been read. The error string is written on
// failure only, so it has to be empty on entry for the caller's check to work.
QList<TsMessage> readTs(const QString &path, QString *error)
{
    QList<TsMessage> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return out;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            current = TsMessage{context, {}, {}, {}};
        else if (xml.name() == QLatin1String("source"))
            current.source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            // The attributes belong to the current start element, so they are read before the loop
            // below moves the reader on.
            current.type = xml.attributes().value(QLatin1String("type")).toString();
            // Plural forms: every form must be there.
            QString text;
            bool missingForm = false;
            // The translation may hold child elements, which a plain readElementText() would treat
            // as an error, so its tokens are walked by hand. The atEnd() check ends the loop on a
            // truncated file, where the closing tag never comes.
            while (!(xml.isEndElement() && xml.name() == QLatin1String("translation")) && !xml.atEnd()) {
                xml.readNext();
                if (xml.isCharacters())
                    text += xml.text();
                if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) {
                    // This reads past the closing numerusform tag, so the text of a form is not
                    // added a second time by the branch for characters.
                    const QString form = xml.readElementText();
                    missingForm |= form.isEmpty();
                    text += form;
                }
            }
            // One empty form blanks the whole message: forms "%n device" and "" give an empty
            // translation, which untranslated() reports. The flag is needed because line breaks
            // between the forms also land in the text and would make it look filled.
            current.translation = missingForm ? QString() : text;
            out.append(current);
        }
    }
    // The loop also ends on a parse error, so the list may then be only the part read up to there.
    if (xml.hasError())
        *error = xml.errorString();
    return out;
}

QStringList untranslated(const QList<TsMessage> &messages)
{
    QStringList missing;
    for (const TsMessage &m : messages) {
        // These entries are kept for texts that have left the sources, so they need no English.
        if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
            continue;
        // An unfinished entry counts as missing even if it has a text, since that text has not
        // been confirmed.
        if (m.type == QLatin1String("unfinished") || m.translation.isEmpty())
            missing << m.context + QStringLiteral(": ") + m.source;
    }
    return missing;
}

} // namespace

// An installed translator acts on the whole application, so each test that installs one takes it
// out again. everyFormTextTranslated() relies on this, because it needs the form in its source
// language.
class TestTranslation : public QObject
{
    Q_OBJECT
private slots:
    void tsFileComplete();
    void sourcesHaveNoNewTexts();
    void everyFormTextTranslated();
    void englishTexts_data();
    void englishTexts();
    void switchBackAndForth();
    void noLocationInEnglish_data();
    void noLocationInEnglish();
};

void TestTranslation::tsFileComplete()
{
    QString error;
    const QList<TsMessage> messages = readTs(kTsFile, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // An empty list would pass the next check without anything having been tested.
    QVERIFY(!messages.isEmpty());
    const QStringList missing = untranslated(messages);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("No English for:\n") + missing.join(QLatin1Char('\n'))));
}

void TestTranslation::sourcesHaveNoNewTexts()
{
    // lupdate over the sources into a copy of the .ts: a text that is not in
    // the file yet comes back unfinished.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("check.ts"));
    QVERIFY(QFile::copy(kTsFile, copy));
    // The copy takes over the permissions of the original, and lupdate could not write to it if
    // the source tree is read-only.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

    QStringList args{QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-no-obsolete"),
                     QStringLiteral("-silent")};
    const QDir source(QStringLiteral(LV_SOURCE_DIR));
    // The folders come as one comma-separated string; empty parts are dropped and folders that do
    // not exist are skipped.
    for (const QString &folder : QStringLiteral(LV_TRANSLATED_DIRS).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (source.exists(folder))
            args << source.filePath(folder);
    args << QStringLiteral("-ts") << copy;

    QProcess lupdate;
    lupdate.start(QStringLiteral(LV_LUPDATE), args);
    // This is also false if lupdate could not be started, and errorString() then says why. The
    // limit is two minutes.
    QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(lupdate.exitStatus(), QProcess::NormalExit);
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());

    QString error;
    const QList<TsMessage> messages = readTs(copy, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QStringList missing = untranslated(messages);
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("Texts without English (run the update_translations target and translate them):\n")
                        + missing.join(QLatin1Char('\n'))));
}

void TestTranslation::everyFormTextTranslated()
{
    QTranslator translator;
    // Loaded but not installed: the form keeps its source texts, and these are the keys the
    // translator is asked for below.
    QVERIFY(translator.load(QString::fromLatin1(kQm)));
    QMainWindow window;
    Ui_MainFrame ui;
    ui.setupUi(&window);
    const QMap<QString, QString> texts = formTexts(window);
    // Guards against a pass on a nearly empty map, should formTexts() stop finding the widgets.
    QVERIFY(texts.size() > 100);
    QStringList missing;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        if (!it.value().isEmpty() && translator.translate("MainFrame", it.value().toUtf8().constData()).isEmpty())
            missing << it.key() + QStringLiteral(": ") + it.value();
    // formTexts() does not collect shortcuts, so the key name of this one is looked up separately.
    if (translator.translate("MainFrame", "Return").isEmpty())
        missing << QStringLiteral("Update_btn shortcut");
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

void TestTranslation::englishTexts_data()
{
    // The keys are those formTexts() builds, with indexes counted from 0: "sort_cb.item1" is the
    // second entry of the box.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("english");
    QTest::newRow("menu") << "menuFile" << "File";
    QTest::newRow("submenu") << "menuadddevice" << "Add device entry";
    QTest::newRow("action") << "actionphantommode" << "Phantom mode";
    QTest::newRow("button") << "Discard_btn" << "Discard";
    QTest::newRow("properties") << "Properties_btn" << "Properties";
    QTest::newRow("combo") << "sort_cb.item1" << "Name (reversed)";
    QTest::newRow("location") << "devlocation_cb.item0" << "all locations";
    QTest::newRow("no location") << "devlocation_cb.item1" << "undefined";
    QTest::newRow("tab") << "MultiTabWidget.tab1" << "Log";
    QTest::newRow("header") << "RDMNet_table.header1" << "Manufacturer";
    QTest::newRow("placeholder") << "Log_textfield.placeholder" << "Searching for devices...";
    QTest::newRow("buffer") << "buf8_group" << "Buffer 8";
    QTest::newRow("counts") << "devcnt_lbl" << "Devices: 0 Active: 0";
    QTest::newRow("product name stays") << "actionDravin_WM" << "Dravin WM";
}

void TestTranslation::englishTexts()
{
    QFETCH(QString, key);
    QFETCH(QString, english);
    QTranslator translator;
    QVERIFY(translator.load(QString::fromLatin1(kQm)));
    // Has to come before setupUi(), because texts are looked up at the moment they are set on the
    // widgets.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QMainWindow window;
    Ui_MainFrame ui;
    ui.setupUi(&window);
    const QMap<QString, QString> texts = formTexts(window);
    // Removed before the checks, since a failing check returns from the function at once. The map
    // holds its own strings and is not affected.
    QCoreApplication::removeTranslator(&translator);
    QVERIFY2(texts.contains(key), qPrintable(key));
    QCOMPARE(texts.value(key), english);
}

void TestTranslation::switchBackAndForth()
{
    QMainWindow window;
    Ui_MainFrame ui;
    ui.setupUi(&window);
    // Taken with no translator installed and before any input, as the state the form has to return
    // to.
    const QMap<QString, QString> german = formTexts(window);

    // What the user and the window did before the switch.
    ui.DynamicScreen->setCurrentIndex(3);
    ui.MultiTabWidget->setCurrentIndex(0);
    ui.sort_cb->setCurrentIndex(4);
    ui.devtype_cb->setCurrentIndex(5);
    ui.devlocation_cb->addItem(QStringLiteral("Halle 2"));
    // The form itself brings items 0 and 1, so the location added at run time has index 2.
    ui.devlocation_cb->setCurrentIndex(2);
    ui.rminout3_cb->setCurrentIndex(2);
    ui.Port2_check->setChecked(true);
    ui.blrdm5_check->setChecked(true);
    ui.Uni3_edit->setText(QStringLiteral("17"));
    ui.txbuf4sub_edit->setText(QStringLiteral("3"));
    ui.actionphantommode->setChecked(true);

    QTranslator translator;
    QVERIFY(translator.load(QString::fromLatin1(kQm)));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Installing a translator does not change texts already set; this call sets them anew.
    ui.retranslateUi(&window);
    QCOMPARE(ui.menuFile->title(), QStringLiteral("File"));
    QCOMPARE(ui.Update_btn->shortcut(), QKeySequence(Qt::Key_Return));

    QVERIFY(QCoreApplication::removeTranslator(&translator));
    ui.retranslateUi(&window);

    QMap<QString, QString> back = formTexts(window);
    // The location added at run time is not the form's.
    QCOMPARE(back.take(QStringLiteral("devlocation_cb.item2")), QStringLiteral("Halle 2"));
    QCOMPARE(back, german);

    QCOMPARE(ui.DynamicScreen->currentIndex(), 3);
    QCOMPARE(ui.MultiTabWidget->currentIndex(), 0);
    QCOMPARE(ui.sort_cb->currentIndex(), 4);
    QCOMPARE(ui.devtype_cb->currentIndex(), 5);
    QCOMPARE(ui.devlocation_cb->currentIndex(), 2);
    QCOMPARE(ui.rminout3_cb->currentIndex(), 2);
    // Not set by this test: it has to be still on its first page.
    QCOMPARE(ui.rmport_stacker->currentIndex(), 0);
    QVERIFY(ui.Port2_check->isChecked());
    QVERIFY(ui.blrdm5_check->isChecked());
    QCOMPARE(ui.Uni3_edit->text(), QStringLiteral("17"));
    QCOMPARE(ui.txbuf4sub_edit->text(), QStringLiteral("3"));
    QVERIFY(ui.actionphantommode->isChecked());
    QCOMPARE(ui.Update_btn->shortcut(), QKeySequence(Qt::Key_Return));
}

void TestTranslation::noLocationInEnglish_data()
{
    QTest::addColumn<QString>("saved"); // a list's text for "no location"
    QTest::newRow("written in English now") << "undefined";
    QTest::newRow("written in English before") << "unspecified";
    QTest::newRow("written in German") << "unbestimmt";
}

// The English program names a device without a location "undefined", as
// the German one "unbestimmt"; a list saved in either language, or by an
// English program that said "unspecified", reads back as without one.
void TestTranslation::noLocationInEnglish()
{
    QFETCH(QString, saved);
    QTranslator translator;
    QVERIFY(translator.load(QString::fromLatin1(kQm)));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Runs on an early return from a failed check too, and before the translator is destroyed,
    // because it is declared after it.
    const auto removed = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });

    Quennic device;
    device.setProduct_type(QStringLiteral("OemQuennic"));
    device.setShortname(QStringLiteral("Q1"));
    device.setIP(QStringLiteral("127.0.0.7"));
    // No location was set on the device, so this is the translated name for having none.
    QCOMPARE(device.getLocation(), QStringLiteral("undefined"));
    QByteArray file;
    {
        QBuffer out(&file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(DeviceFileWriter::writeDeviceList(out, {&device}));
    }
    const QByteArray written = "Location=\"undefined\"";
    // If the text were not there, replace() would change nothing and every row would test the same
    // file.
    QVERIFY2(file.contains(written), file.constData());
    // Puts the row's text into the file, for example Location="unbestimmt", as if another program
    // had saved it.
    file.replace(written, "Location=\"" + saved.toUtf8() + '"');

    DeviceListReader::Result back = DeviceListReader::read(file);
    // Checked first, since front() needs at least one device.
    QCOMPARE(back.devices.size(), size_t(1));
    QCOMPARE(back.devices.front()->getLocation(), QStringLiteral("undefined"));
    QVERIFY(ArtNet::isNoLocation(back.devices.front()->getLocation()));
    // Nothing after "#$" goes to the device.
    QVERIFY(!ArtNet::longNameField(QStringLiteral("Halle"), back.devices.front()->getLocation(), nullptr).contains("#$"));
}

// Supplies main() with the application object that the windows in these tests need.
QTEST_MAIN(TestTranslation)
#include "test_translation.moc"
