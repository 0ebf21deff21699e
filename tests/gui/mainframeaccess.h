#pragma once

// The window's state as tests read and set it, over MainFrame's public API
// only: the session's controllers and records, the form, and the seams the
// window offers for its dialogs.

#include "app/mainframe.h"
#include "app/windowdialogs.h"
#include "pages/portdialogs.h"

#include "ui_mainframe.h"  // a test that includes this names the header itself too, so AUTOUIC generates it

#include <functional>
#include <memory>
#include <utility>

struct MainFrameAccess
{
    static Ui_MainFrame &ui(MainFrame &f) { return f.form(); }
    static QTranslator *translator(MainFrame &f) { return f.translator(); }
    static QNetworkAccessManager &networkManager(MainFrame &f) { return f.networkManager(); }

    // Polling: the session's PollController.
    static bool pollingPaused(MainFrame &f) { return f.session().poll().isPaused(); }
    static bool pollingActive(MainFrame &f) { return f.session().poll().isActive(); }
    static QThread *pollThread(MainFrame &f) { return f.session().poll().thread(); }
    static int pollCount(MainFrame &f) { return f.session().poll().cycleCount(); }

    // The copies of the program settings (the session's SessionSettings).
    static bool &darkMode(MainFrame &f) { return f.session().settings().darkMode; }
    static const QString &language(MainFrame &f) { return f.session().settings().language; }
    static const QString &adapterName(MainFrame &f) { return f.session().settings().adapterName; }
    static int sacnUniverse(MainFrame &f) { return f.session().settings().sacnUniverse; }
    static bool showDeviceCount(MainFrame &f) { return f.session().settings().showDeviceCount; }
    static const QString &logPrefix(MainFrame &f) { return f.session().settings().logPrefix; }

    // The list, the edits and the tree's bookkeeping.
    static DeviceList &deviceList(MainFrame &f) { return f.session().deviceList(); }
    // The entries, read only; edits go through the edit session.
    static const EditableCopies &editableCopies(MainFrame &f) { return f.session().editSession().copies(); }
    static bool changesPending(MainFrame &f) { return f.session().editSession().settingsPending(); }
    static bool namesChanged(MainFrame &f) { return f.session().editSession().namesPending(); }
    // The tree's bookkeeping, kept by the session's TreeSync.
    static const QSet<QString> &knownMacs(MainFrame &f) { return f.session().treeSync().bookkeeping().knownMacs; }
    static const QSet<DeviceKey> &announcedDevices(MainFrame &f)
    {
        return f.session().treeSync().bookkeeping().announcedDevices;
    }
    static int placeholderCount(MainFrame &f) { return f.session().treeSync().bookkeeping().placeholderCount; }
    // A starting point for the bookkeeping: these known MACs and this
    // placeholder count, no device announced.
    static void startBookkeeping(MainFrame &f, const QSet<QString> &knownMacs, int placeholderCount)
    {
        f.session().treeSync().restore({knownMacs, {}, placeholderCount});
    }
    // The handle of the entry whose copy a test holds; for any other object
    // (a dropped entry's copy, a listed device) a handle that names no
    // entry, not owning the object.
    static EditSession::CopyHandle handleOf(MainFrame &f, Device *copy)
    {
        for (const EditSession::CopyHandle &handle : f.session().editSession().handles()) {
            if (handle.get() == copy)
                return handle;
        }
        return {DeviceId(), std::shared_ptr<Device>(copy, [](Device *) {})};
    }
    // An editor's announcement after it changed a copy.
    static void presentPending(MainFrame &f, Device *copy, bool names, bool logEdit = false)
    {
        f.presentPendingChanges(handleOf(f, copy), names ? MainFrame::PendingEdit::Names : MainFrame::PendingEdit::Settings,
                                logEdit);
    }
    static void revertPendingChanges(MainFrame &f) { f.revertPendingChanges(); }
    static void appendLogLine(MainFrame &f, const QString &m) { f.appendLogLine(m); }
    static void appendLogLines(MainFrame &f, const QStringList &m) { f.appendLogLines(m); }

    // A running identify: the session's IdentifyController.
    static bool identifyRunning(MainFrame &f) { return f.session().identify().isRunning(); }

    // Window-only state.
    static bool helpMode(MainFrame &f) { return f.inHelpMode(); }
    static QFrame *helpPopup(MainFrame &f) { return f.contextHelpPopup(); }
    static bool propertyDialogOpen(MainFrame &f) { return f.isPropertyDialogOpen(); }
    static const QSet<const QWidget *> &unbuiltButtons(MainFrame &f) { return f.unbuiltButtons(); }
    // The page-fill guard: reads isFillingUi, assigning calls setFillingUi.
    struct FillGuard
    {
        MainFrame &f;
        operator bool() const { return f.isFillingUi(); }
        FillGuard &operator=(bool filling)
        {
            f.setFillingUi(filling);
            return *this;
        }
    };
    static FillGuard fillingUi(MainFrame &f) { return {f}; }

    // The dialog seams: assigning installs through the window's setters.
    struct PortDialogSeam
    {
        MainFrame &f;
        PortDialogSeam &operator=(std::shared_ptr<PortDialogs> dialogs)
        {
            f.setPortDialogs(std::move(dialogs));
            return *this;
        }
        // Back to the real dialogs.
        void reset() { f.setPortDialogs(nullptr); }
    };
    static PortDialogSeam portDialogs(MainFrame &f) { return {f}; }

    struct MessageBoxSeam
    {
        MainFrame &f;
        MessageBoxSeam &operator=(std::function<void(QMessageBox &box)> answer)
        {
            struct Answer : MessageBoxRunner
            {
                std::function<void(QMessageBox &)> answer;
                void run(QMessageBox &box) override { answer(box); }
            };
            auto runner = std::make_shared<Answer>();
            runner->answer = std::move(answer);
            f.setMessageBoxRunner(std::move(runner));
            return *this;
        }
    };
    static MessageBoxSeam messageBoxRunner(MainFrame &f) { return {f}; }

    struct PropertyDialogSeam
    {
        MainFrame &f;
        PropertyDialogSeam &operator=(std::function<int(PropertyConfiguration &dialog)> work)
        {
            struct Work : PropertyDialogRunner
            {
                std::function<int(PropertyConfiguration &)> work;
                int run(PropertyConfiguration &dialog) override { return work(dialog); }
            };
            auto runner = std::make_shared<Work>();
            runner->work = std::move(work);
            f.setPropertyDialogRunner(std::move(runner));
            return *this;
        }
    };
    static PropertyDialogSeam propertyDialogRunner(MainFrame &f) { return {f}; }

    // Compare mode, the read-back check and the conflict question:
    // f.session().compare().
};
