#pragma once

// Test access to MainFrame's state (the class names this struct its friend).

#include "app/mainframe.h"
#include "pages/portdialogs.h"

#include "ui_mainframe.h"  // a test that includes this names the header itself too, so AUTOUIC generates it

struct MainFrameAccess
{
    static Ui_MainFrame &ui(MainFrame &f) { return *f.ui; }
    static bool pollingPaused(MainFrame &f) { return f.session().poll().isPaused(); }
    static QTranslator *translator(MainFrame &f) { return f.translator; }
    static bool &darkMode(MainFrame &f) { return f.darkMode; }
    static const QString &language(MainFrame &f) { return f.language; }
    static const QString &adapterName(MainFrame &f) { return f.adapterName; }
    static QThread *pollThread(MainFrame &f) { return f.session().poll().thread(); }
    static int sacnUniverse(MainFrame &f) { return f.sacnUniverse; }
    static bool &helpMode(MainFrame &f) { return f.helpMode; }
    static bool showDeviceCount(MainFrame &f) { return f.showDeviceCount; }
    static QFrame *&helpPopup(MainFrame &f) { return f.helpPopup; }
    static const QString &logPrefix(MainFrame &f) { return f.logPrefix; }
    static bool &propertyDialogOpen(MainFrame &f) { return f.propertyDialogOpen; }
    static DeviceList &deviceList(MainFrame &f) { return f.deviceList; }
    static EditableCopies &editableCopies(MainFrame &f) { return f.editableCopies; }
    static QSet<QString> &knownMacs(MainFrame &f) { return f.knownMacs; }
    static int pollCount(MainFrame &f) { return f.session().poll().cycleCount(); }
    static QNetworkAccessManager &networkManager(MainFrame &f) { return f.networkManager; }
    static bool pollingActive(MainFrame &f) { return f.session().poll().isActive(); }
    static QSet<DeviceKey> &announcedDevices(MainFrame &f) { return f.announcedDevices; }
    static bool changesPending(MainFrame &f) { return f.changesPending(); }
    static bool namesChanged(MainFrame &f) { return f.namesChanged(); }
    static bool &fillingUi(MainFrame &f) { return f.fillingUi; }
    // An editor's announcement after it changed a copy.
    static void presentPending(MainFrame &f, Device *copy, bool names, bool logEdit = false)
    {
        f.presentPendingChanges(copy, names ? MainFrame::PendingEdit::Names : MainFrame::PendingEdit::Settings,
                                logEdit);
    }
    static void revertPendingChanges(MainFrame &f) { f.revertPendingChanges(); }
    static const QSet<const QWidget *> &unbuiltButtons(MainFrame &f) { return f.unbuiltButtons; }
    static void appendLogLine(MainFrame &f, const QString &m) { f.appendLogLine(m); }
    static void appendLogLines(MainFrame &f, const QStringList &m) { f.appendLogLines(m); }
    static int &placeholderCount(MainFrame &f) { return f.placeholderCount; }
    static QSignalMapper *&mapperNext(MainFrame &f) { return f.mapperNext; }
    static QSignalMapper *&mapperPrev(MainFrame &f) { return f.mapperPrev; }
    // The advanced port dialogs the port buttons run (a fake in tests).
    static std::shared_ptr<PortDialogs> &portDialogs(MainFrame &f) { return f.portDialogs; }
    // Name edits, offline devices and device commands.
    static auto &messageBoxRunner(MainFrame &f) { return f.messageBoxRunner; }
    static bool identifyRunning(MainFrame &f) { return f.session().identify().isRunning(); }
    static auto &propertyDialogRunner(MainFrame &f) { return f.propertyDialogRunner; }
    // Compare mode, the read-back check and the conflict question:
    // f.session().compare().
};
