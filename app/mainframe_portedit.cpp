#include "app/mainframe.h"

#include "monitor/devicetree.h"
#include "pages/portdialogs.h"
#include "ui_mainframe.h"

#include <QTreeWidget>

// The frame every port-page edit runs in: the device of the current tree
// entry (a page entry stands for its parent) found by the identity the item
// carries, never by its text; the device's one editable copy; the pending
// label afterwards.

DeviceId MainFrame::portPageId(bool pageEntryOnly) const
{
    const QTreeWidgetItem *item = ui->Device_tree->currentItem();
    if (!item || (pageEntryOnly && !item->parent()))
        return {};
    if (item->parent())
        item = item->parent();
    return idOfItem(item);
}

EditSession::CopyHandle MainFrame::portPageCopy()
{
    return portPageCopyFor(portPageId());
}

EditSession::CopyHandle MainFrame::portPageCopyFor(DeviceId id)
{
    {
        auto locked = deviceList.lock();
        if (!pageSource.refusedEdit(locked, id).isEmpty())
            return {};
    }
    return editSession.copyForId(id, compare().isOn());
}

bool MainFrame::refuseOtherUnitEdit(DeviceId id)
{
    QString refused;
    QString name;
    {
        auto locked = deviceList.lock();
        refused = pageSource.refusedEdit(locked, id);
        if (const Device *live = refused.isEmpty() ? nullptr : locked.find(id))
            name = live->treeKey();
    }
    if (refused.isEmpty())
        return false;
    appendLogLine(name + QStringLiteral(": ") + refused);
    return true;
}

void MainFrame::finishPortEdit(const EditSession::CopyHandle &copy, bool changed)
{
    if (changed && copy) {
        presentPendingChanges(copy, PendingEdit::Settings);
        return;
    }
    if (changesPending())
        refreshPendingLabel();
}

PortDialogs &MainFrame::portDialogRunner()
{
    if (!portDialogs) {
        auto modal = std::make_shared<ModalPortDialogs>();
        modal->patchEditorFactory = patchingEditorFactory(
            this, session().link(),
            [this](const Device *device) { return editSession.idOf(device); },
            [this](DeviceId id) { return makerReplyDecoded(id); },
            [this](const QString &line) { appendLogLine(line); });
        portDialogs = modal;
    }
    return *portDialogs;
}

std::unique_ptr<Device> MainFrame::portPageSnapshot(DeviceId id)
{
    if (id.isNull())
        return nullptr;
    auto locked = deviceList.lock();
    // A reference keeps the states its device reports, for the port dialogs
    // opened on it.
    const EditSession::CopyHandle copy = editSession.find(id);
    if (const Device *live = locked.find(id); copy && live && compare().isOn())
        EditableCopies::takeLiveStatus(*live, *copy);
    return pageSource.compose(locked, id).device;
}
