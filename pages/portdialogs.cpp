#include "pages/portdialogs.h"

#include "monitor/core/portlease.h"
#include "dialogs/advancedportconfig.h"
#include "dialogs/advancedrmportconfig.h"
#include "dialogs/patching.h"
#include "model/devices/products.h"

#include <QPointer>

PortDialogs::BlockResult ModalPortDialogs::advancedPort(QWidget *parent, const BlockRequest &request)
{
    // The dialog writes the supply record in place: it gets the request's
    // duplicate, never a record the window holds.
    std::optional<PSUSetup> supply = request.supply;
    QPointer<advancedportconfig> dialog =
        new advancedportconfig(parent, request.portBytes, request.port, request.input, request.protocol,
                               supply ? &*supply : nullptr, request.layout == 1, request.newFirmware);
    dialog->rdmSupported = request.rdmSupport;
    dialog->fixedMergeMode = request.networkMerge;
    dialog->setModal(true);
    const int code = dialog->exec();
    // A parent closed under the running dialog took it along: a cancel.
    if (!dialog)
        return {};
    BlockResult result;
    result.accepted = code == QDialog::Accepted;
    if (result.accepted) {
        result.portBytes = dialog->portBytes;
        result.supply = supply;
    }
    delete dialog;
    return result;
}

PortDialogs::RecordResult ModalPortDialogs::advancedRecord(QWidget *parent, const RecordRequest &request)
{
    // The dialog edits these in place; the caller takes them only on OK.
    PortConfig record = request.record;
    QByteArray table = request.universeTable;
    QPointer<AdvancedRMPortconfig> dialog =
        new AdvancedRMPortconfig(parent, &record, request.port, request.newFirmware, request.multimerge, &table,
                                 request.inputMask, request.ranging != 0);
    // The copy itself: the patch editor writes its flags into it. The
    // request's pointer keeps it alive while the dialog runs.
    if (auto *gateway = qobject_cast<Brontel *>(request.device.get()))
        dialog->gateway = gateway;
    else
        dialog->node = request.device.get();
    dialog->recordIndex = request.recordIndex;
    dialog->portLease = request.portLease;
    dialog->patchEditorFactory = patchEditorFactory;
    dialog->setModal(true);
    const int code = dialog->exec();
    if (!dialog)
        return {};
    RecordResult result;
    result.accepted = code == QDialog::Accepted;
    result.patchWritten = dialog->patchWritten;
    if (result.accepted) {
        result.record = record;
        result.universeTable = table;
    }
    delete dialog;
    return result;
}

namespace {

class PatchingEditor : public PatchEditor
{
public:
    explicit PatchingEditor(std::unique_ptr<Patching> editor) : editor(std::move(editor)) {}
    QDialog *dialog() override { return editor.get(); }
    QByteArray ltpTable() const override { return editor->ltpTable(); }
    // The editor took the LTP table from the device it was built for, the
    // same object the port dialog would hand over.
    void setLtpTable(const QByteArray &) override {}
    QList<int> portFlags() const override { return editor->patchFlags(); }

private:
    std::unique_ptr<Patching> editor;
};

} // namespace

PatchEditorFactory patchingEditorFactory(QWidget *parent, ArtNetLink &artNet,
                                         std::function<DeviceId(const Device *)> idOf,
                                         std::function<bool(DeviceId)> replyDecoded,
                                         std::function<void(const QString &)> log)
{
    return [window = QPointer<QWidget>(parent), &artNet, idOf = std::move(idOf), replyDecoded = std::move(replyDecoded),
            log = std::move(log)](const PatchEditorRequest &request) -> std::unique_ptr<PatchEditor> {
        Device *device = request.gateway ? static_cast<Device *>(request.gateway) : request.node;
        if (!window || !device)
            return nullptr;
        PatchLink link(artNet);
        link.replyDecoded = [window, replyDecoded, id = idOf(device)] { return window && replyDecoded(id); };
        // A null socket: the editor binds its own while the lease is held.
        std::unique_ptr<Patching> editor =
            request.gateway ? std::make_unique<Patching>(request.gateway, request.port, request.source, nullptr,
                                                         window.data(), link)
                            : std::make_unique<Patching>(request.node, request.port, request.source, nullptr,
                                                         window.data(), link);
        if (log)
            QObject::connect(editor.get(), &Patching::logLine, editor.get(), log);
        return std::make_unique<PatchingEditor>(std::move(editor));
    };
}

PortLeaseAccess portLeaseAccess(QObject *owner, std::function<std::unique_ptr<PortLease>()> lease)
{
    return [guard = QPointer<QObject>(owner), lease = std::move(lease)]() -> std::shared_ptr<void> {
        if (!guard)
            return nullptr;
        return std::shared_ptr<PortLease>(lease());
    };
}
