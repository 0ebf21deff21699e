#pragma once

// The window the restore tests drive on adapter "lo": polling with the real
// poll thread, its file dialogs answered, and what they need to find the
// device, press a dialog's buttons, save and load files and compare the
// device's replies. A step that fails ends the step; the test checks
// QTest::currentTestFailed() before it goes on.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "core/devicediff.h"
#include "core/testhome.h"
#include "files/fileui.h"
#include "model/devices/clone.h"
#include "model/devices/device.h"
#include "model/discovery/devicelist.h"
#include "net/sendanswer.h"
#include "property/propertyconfiguration.h"
#include "sim/fakeartnetlink.h"
#include "sim/simnetwork.h"
#include "transfer/core/comparecontroller.h"

#include <QtTest>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace RestoreWindow {

class AnsweringFileUi : public FileUi
{
public:
    QString answer;
    QStringList boxes;
    QStringList notes;
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return answer; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return answer; }
    void critical(QWidget *, const QString &title, const QString &text) override { boxes << title + QLatin1Char(' ') + text; }
    void information(QWidget *, const QString &title, const QString &text) override
    {
        notes << title + QLatin1Char(' ') + text;
    }
};

// The test's settings in `dir` and the user's folders in `home`, so that
// nothing of the real user's is read or written.
inline void useTemporaryFolders(const QTemporaryDir &dir, const QTemporaryDir &home, const QString &application)
{
    QVERIFY(dir.isValid());
    QVERIFY(TestHome::use(home));
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(application);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

// The window's log, each line without its time.
inline QStringList logLines(Ui_MainFrame &ui)
{
    QStringList out;
    for (const QString &line : ui.Log_textfield->toPlainText().split(QLatin1Char('\n'))) {
        const qsizetype time = line.indexOf(QStringLiteral(") "));
        out << (time < 0 ? line : line.mid(time + 2));
    }
    return out;
}

inline QPushButton *button(QWidget &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}

inline QTreeWidgetItem *itemAt(QTreeWidget *tree, const QString &ip)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0).endsWith(QLatin1Char(' ') + ip))
            return tree->topLevelItem(i);
    }
    return nullptr;
}

// Edits on the main window's page as the user makes them.
namespace PageInput {

// The device at `ip` selected: its base information, or its port page.
inline void select(Ui_MainFrame &ui, const QString &ip, bool ports)
{
    QTreeWidgetItem *item = itemAt(ui.Device_tree, ip);
    QVERIFY(item);
    ui.Device_tree->setCurrentItem(ports ? item->child(0) : item);
}

// A name typed into its base-information cell and committed as the cell's
// editor does on Return.
inline void typeName(Ui_MainFrame &ui, int row, const QString &text)
{
    QTableWidget *table = ui.BaseInfo_table;
    emit table->cellDoubleClicked(row, 1);
    auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(row, 1)));
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QAbstractItemDelegate *delegate = table->itemDelegate();
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
    QTRY_VERIFY(!table->indexWidget(table->model()->index(row, 1)));
}

// Port 1's universe typed on the port page: the field holds the typed
// text, marked as typed (as keys leave it), and its edit ends.
inline void typeUniverse(Ui_MainFrame &ui, const QString &text)
{
    ui.Uni1_edit->setText(text);
    ui.Uni1_edit->setModified(true);
    emit ui.Uni1_edit->editingFinished();
}

} // namespace PageInput

// The replies' bytes that differ, "<reply> byte N: expected XX, reported YY".
inline QStringList differences(const QList<QByteArray> &want, const QList<QByteArray> &got)
{
    QStringList out;
    if (want.size() != got.size())
        return {QStringLiteral("replies: expected %1, reported %2").arg(want.size()).arg(got.size())};
    for (qsizetype r = 0; r < want.size(); ++r) {
        if (want[r].size() != got[r].size())
            out << QStringLiteral("reply %1 length: expected %2, reported %3").arg(r).arg(want[r].size()).arg(got[r].size());
        for (int at = 0; at < want[r].size() && at < got[r].size(); ++at) {
            if (want[r][at] != got[r][at])
                out << QStringLiteral("reply %1 byte %2: expected %3, reported %4")
                           .arg(r)
                           .arg(at)
                           .arg(quint8(want[r][at]), 2, 16, QLatin1Char('0'))
                           .arg(quint8(got[r][at]), 2, 16, QLatin1Char('0'));
        }
    }
    return out;
}

// How the device listed at `sim`'s address differs from what `sim` answers
// a poll with now: "" once the list holds the device's replies, that is
// when those replies, decoded once more into a copy of the listed device,
// change nothing a device file holds (a reply of other firmware leaves
// fields it does not carry as they were, so a list of its own would not
// do; the run-time bookkeeping, reply counts and the like, differs by
// nature). A test that changed the simulated device waits for this, not
// for a count of cycles: under load a reply comes late and the list keeps
// the old values meanwhile.
inline QString unlikeReplies(DeviceList &list, const SimDevice &sim)
{
    FakeArtNetLink link;
    DeviceList replies(link);
    QMap<QString, QString> have;
    {
        auto locked = list.lock();
        const Device *listed = locked.findByIP(sim.ip());
        if (!listed)
            return QStringLiteral("not listed");
        have = DeviceHelpers::fileFields(listed);
        replies.setList({cloneDevice(listed)});
    }
    QList<ReceivedDatagram> in;
    for (const QByteArray &d : sim.pollAnswers())
        in.append({d, sim.state().address});
    replies.decodeDatagrams(in);
    QMap<QString, QString> want;
    {
        auto locked = replies.lock();
        const Device *d = locked.findByIP(sim.ip());
        if (!d)
            return QStringLiteral("the replies give no device");
        want = DeviceHelpers::fileFields(d);
    }
    QStringList out;
    for (auto it = want.cbegin(); it != want.cend(); ++it) {
        if (have.value(it.key(), QStringLiteral("<none>")) != it.value())
            out << it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" listed as ")
                       + have.value(it.key(), QStringLiteral("<none>"));
    }
    for (auto it = have.cbegin(); it != have.cend(); ++it) {
        if (!want.contains(it.key()))
            out << it.key() + QStringLiteral(" listed, not reported");
    }
    return out.join(QStringLiteral("; "));
}

// Closed before it goes, so its poll thread ends first, whatever the test
// left.
struct Window
{
    UdpArtNetLink link;
    std::unique_ptr<MainFrame> frame = std::make_unique<MainFrame>(link, nullptr);
    std::shared_ptr<AnsweringFileUi> files = std::make_shared<AnsweringFileUi>();

    Window()
    {
        frame->setFileUi(files);
        QMetaObject::invokeMethod(frame.get(), "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
        MainFrameAccess::deviceList(*frame).setTimings({100, 150, 300});
        frame->show();
        frame->startRefresh();
    }
    ~Window() { frame->close(); }

    // The device at `ip` is listed in the tree with its full maker reply
    // (and its port reply where `withPorts`).
    bool decoded(const QString &ip, bool withPorts = false)
    {
        auto locked = MainFrameAccess::deviceList(*frame).lock();
        const Device *d = locked.findByIP(ip);
        return d && d->getQuvReply_decoded() > 0 && (!withPorts || d->getQnrm_decoded() > 0)
            && itemAt(MainFrameAccess::ui(*frame).Device_tree, ip);
    }
    quint64 cycle() { return MainFrameAccess::deviceList(*frame).lock().cycleSerial(); }

    // The device at `ip` saves its file to `path` from the property
    // dialog's XML page.
    void saveDeviceFile(const QString &ip, const QString &path)
    {
        Ui_MainFrame &ui = MainFrameAccess::ui(*frame);
        files->answer = path;
        ui.Device_tree->setCurrentItem(itemAt(ui.Device_tree, ip));
        MainFrameAccess::propertyDialogRunner(*frame) = [this](PropertyConfiguration &dialog) {
            dialog.setFileUi(files);
            dialog.findChild<QComboBox *>(QStringLiteral("Dataformat_cb"))->setCurrentIndex(0);
            button(dialog, "Savexml_btn")->click();
            dialog.reject();
            return dialog.result();
        };
        frame->showPropertyConf();
        QVERIFY(QFileInfo(path).size() > 0);
    }

    // The file at `path` brought into the device at `ip` in the property
    // dialog (the device's own address kept) and taken with "Übernehmen".
    void loadDeviceFile(const QString &ip, const QString &path)
    {
        Ui_MainFrame &ui = MainFrameAccess::ui(*frame);
        files->answer = path;
        ui.Device_tree->setCurrentItem(itemAt(ui.Device_tree, ip));
        MainFrameAccess::propertyDialogRunner(*frame) = [this](PropertyConfiguration &dialog) {
            dialog.setFileUi(files);
            dialog.findChild<QCheckBox *>(QStringLiteral("replaceIP_check"))->setChecked(false);
            button(dialog, "Filesearch_btn")->click();
            button(dialog, "Confirm_btn")->click();
            return dialog.result();
        };
        frame->showPropertyConf();
    }

    // The list saved from the menu to `path`, its dialog confirmed.
    void saveList(const QString &path)
    {
        files->answer = path;
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QPushButton *>(QStringLiteral("ok_btn"))->click();
        });
        MainFrameAccess::ui(*frame).actionsavelist->trigger();
        QVERIFY(QFileInfo(files->answer).size() > 0);
    }

    // The device holds `state` from now on, and the listed device holds
    // what it reports.
    void moved(SimDevice &sim, const SimDeviceState &state)
    {
        sim.state() = state;
        QString unlike;
        QTRY_VERIFY2_WITH_TIMEOUT((unlike = unlikeReplies(MainFrameAccess::deviceList(*frame), sim)).isEmpty(),
                                  qPrintable(sim.ip() + QStringLiteral(" listed unlike its replies: ") + unlike),
                                  120000);
    }

    // The Update started from the window has ended and everything it sent
    // has been taken by the simulated devices.
    void updated(SimNetwork &net)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!frame->session().transfer().isRunning(), 120000);
        net.takePending();
    }

    // The list at `files->answer` loaded in compare mode, conflicts asked
    // of `ask`.
    void loadListInCompareMode(ConflictAsk &ask)
    {
        frame->session().compare().setOn(true);
        frame->session().compare().setConflictAsk(&ask);
        MainFrameAccess::ui(*frame).actionloadlist->trigger();
    }

    // After the Update: nothing stays pending, and a second Update sends
    // nothing.
    void settled(SimDevice &sim)
    {
        Ui_MainFrame &ui = MainFrameAccess::ui(*frame);
        QTRY_VERIFY2_WITH_TIMEOUT(ui.Changes_lbl->isHidden(),
                                  qPrintable(QStringLiteral("pending: ") + ui.Changes_lbl->text()
                                             + QStringLiteral("\n  log: ") + ui.Log_textfield->toPlainText()),
                                  10000);
        const SimDeviceState before = sim.state();
        QMetaObject::invokeMethod(frame.get(), "on_Update_btn_clicked");
        QTRY_VERIFY_WITH_TIMEOUT(!frame->session().transfer().isRunning(), 120000);
        sim.takePending();
        QVERIFY2(sim.state().settingsPackets == before.settingsPackets && sim.state().portPackets == before.portPackets
                     && sim.state().dimmerPackets == before.dimmerPackets && sim.state().busPackets == before.busPackets,
                 qPrintable(QStringLiteral("a second Update sent packets; log: ") + ui.Log_textfield->toPlainText()));
    }
};

} // namespace RestoreWindow
