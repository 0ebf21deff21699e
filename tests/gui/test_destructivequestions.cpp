// Every question whose "Ja" cannot be taken back (a file deleted on the
// device, all edits undone, a patch table reset, overwritten or dropped)
// answers "Nein" to Return: the box as the program builds it, shown and
// active, with Return pressed as a user would, and what the caller does
// then.

#include "../core/testhome.h"
#include "dialogs/patching.h"
#include "firmware/cues.h"
#include "model/devices/products.h"
#include "property/propertyconfiguration.h"
#include "sim/fakeartnetlink.h"

#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// What Return did on a box: the text of the button it pressed, "nothing"
// when it pressed none (the box is then closed by the test).
struct Answered
{
    QString title;
    QString pressed;
};

Answered pressReturn(QMessageBox *box)
{
    Answered out{box->windowTitle(), QStringLiteral("nothing")};
    box->show();
    box->activateWindow();
    if (!QTest::qWaitForWindowActive(box))
        return {box->windowTitle(), QStringLiteral("box not active")};
    QTest::keyClick(box, Qt::Key_Return);
    if (QAbstractButton *b = box->clickedButton())
        out.pressed = b->text();
    if (box->isVisible())
        box->reject();
    return out;
}

// The box a call opens and runs itself: answered with Return once it is up.
Answered returnOnRunningBox(const std::function<void()> &ask)
{
    Answered out;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        out = pressReturn(box);
    });
    poll.start();
    ask();
    return out;
}

std::unique_ptr<QuennicRM> offlineRM()
{
    auto rm = std::make_unique<QuennicRM>();
    rm->setIP(QStringLiteral("Added Device1"));
    return rm;
}

// The patch editor with its boxes answered by Return, or by a click on "Ja"
// for as many boxes as `yesFirst` says.
struct PatchEditor
{
    FakeArtNetLink link;
    std::unique_ptr<QuennicRM> rm = offlineRM();
    std::unique_ptr<Patching> dialog;
    QList<Answered> answers;
    int yesFirst = 0;

    PatchEditor()
    {
        rm->getPortConfig().at(0)->setPatchflags(0x4 | 0x8);
        dialog = std::make_unique<Patching>(rm.get(), 1, 3, nullptr, nullptr, PatchLink(link));
        PatchDialogHooks hooks;
        hooks.exec = [this](QDialog *d) {
            auto *box = qobject_cast<QMessageBox *>(d);
            if (!box)
                return int(QDialog::Rejected);
            if (yesFirst > 0) {
                --yesFirst;
                for (QAbstractButton *b : box->buttons()) {
                    if (b->text() == QLatin1String("Ja"))
                        b->click();
                }
                return int(QDialog::Rejected);
            }
            answers.append(pressReturn(box));
            return int(QDialog::Rejected);
        };
        dialog->setHooks(hooks);
        dialog->show();
    }
};

} // namespace

class TestDestructiveQuestions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void runBoxes_data();
    void runBoxes();
    void patchEditor_data();
    void patchEditor();
    void unsentPatchChanges();

private:
    QTemporaryDir dir;
    QTemporaryDir home;
};

void TestDestructiveQuestions::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(TestHome::use(home));
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_destructivequestions"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

using Question = std::function<bool()>;

void TestDestructiveQuestions::runBoxes_data()
{
    QTest::addColumn<Question>("question");
    QTest::addColumn<QString>("title");

    QTest::newRow("cue file deleted on the device")
        << Question([] {
               return Cues::Prompts::standard().question(QStringLiteral("Stimmungsspeicher-Datei löschen"),
                                                         QStringLiteral("Soll die Datei cue0.bin wirklich aus dem "
                                                                        "System entfernt werden?"));
           })
        << "Stimmungsspeicher-Datei löschen";
    QTest::newRow("every change of the property dialog undone")
        << Question([] { return PropertyConfiguration::defaultPrompts().undoQuestion(nullptr); })
        << "Konfigurationsparameter zurücksetzen";
}

// A box the program runs itself: Return presses "Nein", and the question's
// answer is no.
void TestDestructiveQuestions::runBoxes()
{
    QFETCH(Question, question);
    QFETCH(QString, title);

    bool yes = true;
    const Answered answered = returnOnRunningBox([&] { yes = question(); });
    QCOMPARE(answered.title, title);
    QCOMPARE(answered.pressed, QStringLiteral("Nein"));
    QVERIFY(!yes);
}

void TestDestructiveQuestions::patchEditor_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("title");
    QTest::newRow("patch table reset") << "on_reset_btn_clicked" << "Aktuelle Patchtabelle des Ports löschen";
    QTest::newRow("local patch list overwritten by reading") << "on_read_btn_clicked" << "Patchlisten einlesen";
}

// The patch editor's questions: Return answers "Nein" and the table the
// editor holds stays as it was, with nothing read or sent.
void TestDestructiveQuestions::patchEditor()
{
    QFETCH(QString, slot);
    QFETCH(QString, title);

    PatchEditor editor;
    QVERIFY(QTest::qWaitForWindowExposed(editor.dialog.get()));
    const QList<int> before = editor.dialog->patchFlags();
    QVERIFY(QMetaObject::invokeMethod(editor.dialog.get(), slot.toLatin1().constData()));
    QCOMPARE(editor.answers.size(), 1);
    QCOMPARE(editor.answers.first().title, title);
    QCOMPARE(editor.answers.first().pressed, QStringLiteral("Nein"));
    QCOMPARE(editor.dialog->patchFlags(), before);
    QVERIFY(!editor.dialog->unsentChanges());
    QVERIFY(editor.link.sent.isEmpty());
}

// A reset not yet sent, and the editor closed: Return on the question keeps
// it open with the change.
void TestDestructiveQuestions::unsentPatchChanges()
{
    PatchEditor editor;
    QVERIFY(QTest::qWaitForWindowExposed(editor.dialog.get()));
    editor.yesFirst = 1;
    QVERIFY(QMetaObject::invokeMethod(editor.dialog.get(), "on_reset_btn_clicked"));
    QVERIFY(editor.dialog->unsentChanges());
    QVERIFY(!editor.dialog->close());
    QCOMPARE(editor.answers.size(), 1);
    QCOMPARE(editor.answers.first().title, QStringLiteral("Änderungen nicht übertragen"));
    QCOMPARE(editor.answers.first().pressed, QStringLiteral("Nein"));
    QVERIFY(editor.dialog->isVisible());
    QVERIFY(editor.dialog->unsentChanges());
}

QTEST_MAIN(TestDestructiveQuestions)
#include "test_destructivequestions.moc"
