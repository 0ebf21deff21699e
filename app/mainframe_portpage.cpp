#include "app/mainframe.h"

#include "dialogs/greyedreason.h"
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "pages/core/fourportpage.h"
#include "pages/core/gatewaypage.h"
#include "pages/core/portpagecontroller.h"
#include "pages/core/railmountedits.h"
#include "pages/core/recordstatus.h"
#include "pages/portbuttonstyle.h"
#include "pages/portdialogs.h"
#include "ui_mainframe.h"

#include <QComboBox>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QThread>

// The port pages of the four-port nodes, the rail-mount node and the
// gateway: one row binding over the form's widgets per page layout, every
// edit through the page's controller. The by-name slots are the widgets'
// only connections and forward here.

namespace {

struct PortRow
{
    QCheckBox *enable = nullptr;
    QComboBox *direction = nullptr;
    QLineEdit *universe = nullptr;
    QCheckBox *rdm = nullptr;
    QPushButton *button = nullptr;
};

// Looked up on the device page's stack only, where the form puts them.
template<typename W>
W *named(const QWidget *root, const char *name)
{
    return name ? root->findChild<W *>(QLatin1String(name)) : nullptr;
}

QList<PortRow> portRows(const QWidget *root, const PortPageLayout &layout)
{
    QList<PortRow> rows;
    for (int r = 0; r < layout.rows; ++r) {
        const PortPage::RowNames &n = layout.names[size_t(r)];
        rows.append({named<QCheckBox>(root, n.enable), named<QComboBox>(root, n.direction),
                     named<QLineEdit>(root, n.universe), named<QCheckBox>(root, n.rdm),
                     named<QPushButton>(root, n.button)});
    }
    return rows;
}

PortRow portRow(const QWidget *root, const PortPageLayout &layout, int row)
{
    const QList<PortRow> rows = portRows(root, layout);
    return row >= 1 && row <= rows.size() ? rows[row - 1] : PortRow();
}

// The text the page last put into a universe field: the field still
// showing it, untyped, holds no edit.
constexpr const char *ShownUniverse = "lumivarkShownUniverse";

PortPage::RowState rowState(const PortRow &w)
{
    PortPage::RowState state;
    state.enabled = w.enable && w.enable->isChecked();
    state.direction = w.direction ? w.direction->currentIndex() : 0;
    state.universe = w.universe ? w.universe->text() : QString();
    state.universeModified = w.universe && w.universe->isModified();
    // Nothing typed into a field that shows what the page put there.
    const QVariant put = w.universe ? w.universe->property(ShownUniverse) : QVariant();
    state.universeAsShown = put.isValid() && !state.universeModified && put.toString() == state.universe;
    state.rdm = w.rdm && w.rdm->isChecked();
    return state;
}

// The mode reason a port control is greyed with, while it is.
constexpr const char *ModeReason = "lumivarkModeReason";
void showUniverse(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    edit->setProperty(ShownUniverse, text);
}


// With the widgets' handlers held off by the caller.
void writeRow(const PortRow &w, const PortPage::RowState &state)
{
    if (state.enabledSet && w.enable)
        w.enable->setChecked(state.enabled);
    if (state.directionSet && w.direction) {
        w.direction->setCurrentIndex(state.direction);
        if (w.universe)
            w.universe->setReadOnly(state.direction < 0);
    }
    if (state.universeSet && w.universe)
        showUniverse(w.universe, state.universe);
    if (state.rdmSet && w.rdm)
        w.rdm->setChecked(state.rdm);
}

void showRow(const PortRow &w, const PortPage::RowView &view)
{
    if (view.enabled && w.enable)
        w.enable->setChecked(*view.enabled);
    if (view.direction && w.direction) {
        // Shown while no item is chosen, short as the narrow box needs it,
        // named whole in the tooltip; cleared so no other port's mode stays
        // behind.
        w.direction->setPlaceholderText(view.modeShort);
        w.direction->setToolTip(view.modeText);
        w.direction->setCurrentIndex(*view.direction);
        // A mode without an item takes no universe: the page could not
        // write it, and a typed number would be dropped. The edit says why.
        if (w.universe) {
            w.universe->setReadOnly(*view.direction < 0);
            w.universe->setToolTip(*view.direction < 0 ? view.modeText : QString());
        }
    }
    if (view.universe && w.universe)
        showUniverse(w.universe, *view.universe);
    if (view.rdm && w.rdm)
        w.rdm->setChecked(*view.rdm);
    if (view.colour && w.button)
        PortButtonStyle::setBorderColor(w.button, *view.colour);
    if (view.tooltip && w.button)
        GreyedReason::setOwnToolTip(w.button, *view.tooltip);
    // Every other control of a port in a mode without an item would change
    // that mode or send what the device did not report: greyed, each saying
    // why (after the button's status tooltip, which the reason stands in for).
    if (view.direction && w.direction) {
        const bool named = *view.direction >= 0;
        for (QWidget *control : {static_cast<QWidget *>(w.enable), static_cast<QWidget *>(w.direction),
                                 static_cast<QWidget *>(w.rdm), static_cast<QWidget *>(w.button)}) {
            if (!control)
                continue;
            if (named || !view.modeText.isEmpty()) {
                GreyedReason::set(control, named, view.modeText);
                control->setProperty(ModeReason, named ? QVariant() : QVariant(view.modeText));
            } else if (control->property(ModeReason).isValid()) {
                // Ports not read name no mode (their area is greyed and says
                // why): another port's mode no longer stands here. A reason
                // given since (the single port group's) stays.
                if (control->toolTip() == control->property(ModeReason).toString())
                    GreyedReason::set(control, true, QString());
                control->setProperty(ModeReason, QVariant());
            }
        }
    }
}

// The label that says why a page's port areas are disabled (a disabled
// widget shows no tooltip): below the areas, in the page's own layout, made
// the first time a page has unread ports.
QLabel *unreadLabel(QWidget *root, const PortPageLayout &layout, bool needed)
{
    if (!layout.unreadLabel || !layout.portAreas[0])
        return nullptr;
    if (auto *label = named<QLabel>(root, layout.unreadLabel))
        return label;
    const QWidget *area = named<QWidget>(root, layout.portAreas[0]);
    QWidget *page = area ? area->parentWidget() : nullptr;
    if (!needed || !page || !page->layout())
        return nullptr;
    auto *label = new QLabel(page);
    label->setObjectName(QLatin1String(layout.unreadLabel));
    label->setAlignment(Qt::AlignCenter);
    label->hide();
    if (auto *box = qobject_cast<QBoxLayout *>(page->layout()))
        box->addWidget(label);
    else if (auto *grid = qobject_cast<QGridLayout *>(page->layout()))
        grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
    return label;
}

struct GroupLook
{
    const char *picture;
    const char *background;
};
const GroupLook groupLooks[] = {
    {"border-image: url(:/image/QNRM_1to6.JPG) 0 0 0 0;", "border-image: url(:/image/Rm_background_1.jpg) 0 0 0 0;"},
    {"border-image: url(:/image/QNRM_7to12.JPG) 0 0 0 0;", "border-image: url(:/image/Rm_background_2.jpg) 0 0 0 0;"},
    {"border-image: url(:/image/QNRM_13IN.JPG) 0 0 0 0;", "border-image: url(:/image/Rm_background_3.jpg) 0 0 0 0;"},
};

} // namespace

// Edits of a row.

int MainFrame::portPageGroup(ProductTable::Page page) const
{
    return shownGroups.of(page);
}

void MainFrame::portRowEdit(ProductTable::Page page, int row, PortRowEdit edit, int value)
{
    if (fillingUi)
        return;
    const PortPageLayout *layout = PortPageLayout::of(page);
    const DeviceId id = portPageId();
    if (!layout || !portsRefused(*layout, id).isEmpty())
        return;
    const PortRow w = portRow(ui->DynamicScreen, *layout, row);
    const PortPage::RowState shown = rowState(w);
    // A universe field left without typing (the cursor leaving it after a
    // refusal, or after the page was filled again) holds no edit.
    const bool typed = edit != PortRowEdit::Universe || shown.universeModified;
    if (refuseOtherUnitEdit(id, typed)) {
        // The row shows the answering unit's value again.
        if (typed)
            refillShownPage();
        return;
    }
    // The copy is made only when an edit asks for it.
    EditSession::CopyHandle copy;
    PortPageController controller(
        *layout,
        [this, &copy, id] {
            copy = portPageCopyFor(id);
            return copy.get();
        },
        portPageGroup(page), [this, id] { return listedSnapshot(id); });
    PortPageController::Result result;
    switch (edit) {
    case PortRowEdit::Switch: result = controller.switchRow(row, value, shown); break;
    case PortRowEdit::Direction: result = controller.direction(row, value, shown); break;
    case PortRowEdit::Universe: result = controller.universe(row, shown); break;
    case PortRowEdit::Rdm: result = controller.rdm(row, value, shown); break;
    }
    // The controller ran the handlers the widgets' signals would have run.
    const bool filling = fillingUi;
    fillingUi = true;
    writeRow(w, result.row);
    if (w.direction && w.universe)
        w.universe->setReadOnly(w.direction->currentIndex() < 0);
    // A chosen item replaces the mode the box named; a port back in a mode
    // without an item names it again, as the copy holds it.
    if (w.direction && w.direction->currentIndex() >= 0) {
        w.direction->setToolTip(QString());
        if (w.universe)
            w.universe->setToolTip(QString());
    } else if (w.direction && copy) {
        if (const std::optional<PortPage::RowView> view = layout->rowView(*copy.get(), row, portPageGroup(page))) {
            w.direction->setPlaceholderText(view->modeShort);
            w.direction->setToolTip(view->modeText);
            if (w.universe)
                w.universe->setToolTip(view->modeText);
        }
    }
    fillingUi = filling;
    for (const PortPage::Event &event : result.events) {
        if (event.kind == PortPage::Event::TableFull && copy)
            appendLogLine(tr("Universe %1 ist nicht in der Universe-Tabelle von %2 eingetragen: Tabelle voll.")
                              .arg(event.universe)
                              .arg(copy->treeKey()));
        else if (event.kind == PortPage::Event::Finish)
            finishPortEdit(copy, event.changed);
        else if (event.kind == PortPage::Event::Refused && copy)
            appendLogLine(tr("%1, Port %2: %3").arg(copy->treeKey()).arg(event.port).arg(event.reason));
    }
    // A four-port node's port picture follows the switch at once (a port
    // switched off is no longer lit).
    if (page == ProductTable::Page::FourPort && copy)
        showSwitchedRings(id);
}

void MainFrame::showSwitchedRings(DeviceId id)
{
    const std::unique_ptr<Device> shown = portPageSnapshot(id);
    const std::unique_ptr<Device> listed = listedSnapshot(id);
    const std::optional<FourPortPage::PageView> view =
        shown ? FourPortPage::view(*shown, listed.get()) : std::nullopt;
    if (!view || portsUnread(*PortPageLayout::of(ProductTable::Page::FourPort), id))
        return;
    const QList<PortRow> rows = portRows(ui->DynamicScreen, *PortPageLayout::of(ProductTable::Page::FourPort));
    const bool filling = fillingUi;
    fillingUi = true;
    for (int k = 0; k < 4 && k < rows.size(); ++k) {
        PortPage::RowView ring;
        ring.colour = view->ports[size_t(k)].colour;
        ring.tooltip = view->ports[size_t(k)].tooltip;
        showRow(rows[k], ring);
    }
    fillingUi = filling;
}

// Port buttons: the record dialog or the block dialog, by the device.

void MainFrame::portButton(ProductTable::Page page, int row)
{
    const PortPageLayout *layout = PortPageLayout::of(page);
    if (!layout)
        return;
    const DeviceId id = portPageId(layout->buttonsNeedPageEntry);
    if (id.isNull())
        return;
    if (const QString refused = portsRefused(*layout, id); !refused.isEmpty()) {
        // The dialog's result could not reach the device: say so at the click.
        if (!portsUnread(*layout, id)) {
            QString name;
            {
                // The device as its page names it.
                auto locked = deviceList.lock();
                const std::unique_ptr<Device> shown = pageSource.compose(locked, id).device;
                name = shown ? shown->treeKey() : QString();
            }
            appendLogLine(name + QStringLiteral(": ") + refused);
        }
        return;
    }
    if (refuseOtherUnitEdit(id))
        return;
    const int group = portPageGroup(page);
    const PortRow w = portRow(ui->DynamicScreen, *layout, row);
    const auto showQuietly = [&](const PortPage::RowView &view) {
        const bool filling = fillingUi;
        fillingUi = true;
        showRow(w, view);
        fillingUi = filling;
    };

    bool existed = true;
    if (layout->dropsNewCopy)
        existed = bool(editSession.find(id));
    // What the dialog is chosen on: a snapshot of what the page shows, read
    // under the lock; or the copy itself.
    std::unique_ptr<Device> snapshot;
    EditSession::CopyHandle copy;
    if (layout->plansFromSnapshot) {
        // What the page shows: the device now, what was sent and not yet
        // answered, the pending settings over it.
        auto locked = deviceList.lock();
        snapshot = pageSource.compose(locked, id).device;
        if (!snapshot)
            return;
    } else {
        copy = portPageCopyFor(id);
        if (!copy)
            return;
    }
    const Device &chosenOn = snapshot ? *snapshot : *copy;
    // A cancelled click leaves the store as it found it.
    const auto dropNew = [&] {
        if (existed || !copy)
            return;
        editSession.drop(copy);
    };

    switch (layout->dialogOf(chosenOn)) {
    case PortPage::Dialog::None:
        return;
    case PortPage::Dialog::Record: {
        if (!copy)
            copy = portPageCopyFor(id);
        const std::optional<PortPage::RecordPlan> plan = copy ? layout->recordPlan(*copy, row, group) : std::nullopt;
        if (!plan)
            return;
        PortDialogs::RecordRequest request;
        static_cast<PortPage::RecordPlan &>(request) = *plan;
        request.device = copy.copy;
        request.portLease = portLeaseAccess(this, [this] { return leasePort(); });
        const PortDialogs::RecordResult result = portDialogRunner().advancedRecord(this, request);
        if (!result.accepted) {
            if (!result.patchWritten && layout->dropsNewCopy)
                dropNew();
            return;
        }
        // The device's copy as it stands after the dialog.
        copy = portPageCopyFor(id);
        if (!copy)
            return;
        const PortPage::PortContent before = PortPage::portContent(*copy);
        if (!PortPage::takeRecord(*copy, plan->recordIndex, result.record, result.universeTable))
            return;
        showQuietly(layout->recordView(result.record, *copy, row, *plan));
        const bool changed = result.patchWritten || PortPage::portContent(*copy) != before;
        // Accepted as it was: like a cancel.
        if (!changed && layout->dropsNewCopy)
            dropNew();
        finishPortEdit(copy, changed);
        return;
    }
    case PortPage::Dialog::Block: {
        const std::optional<PortPage::BlockPlan> plan = layout->blockPlan(chosenOn, row, group);
        if (!plan)
            return;
        PortDialogs::BlockRequest request;
        request.portBytes = plan->portBytes;
        request.port = plan->port;
        request.input = plan->input;
        request.protocol = plan->protocol;
        request.supply = plan->supply;
        request.newFirmware = plan->newFirmware;
        if (plan->rdmAsBox)
            request.rdmSupport = w.rdm && w.rdm->isEnabled();
        request.networkMerge = plan->networkMerge;
        request.layout = plan->layout;
        const PortDialogs::BlockResult result = portDialogRunner().advancedPort(this, request);
        if (!result.accepted) {
            if (layout->dropsNewCopy)
                dropNew();
            return;
        }
        if (layout->blockView) {
            if (const std::optional<PortPage::RowView> view = layout->blockView(chosenOn, row, *plan, result.portBytes))
                showQuietly(*view);
        }
        copy = portPageCopyFor(id);
        if (!copy)
            return;
        const PortPage::PortContent before = PortPage::portContent(*copy);
        std::optional<PortPage::RowView> view;
        if (!layout->takeBlock(*copy, row, group, *plan, result.portBytes, result.supply, &view))
            return;
        if (view)
            showQuietly(*view);
        const bool changed = PortPage::portContent(*copy) != before;
        // A block can hold what other rows show (the gateway zone's first
        // outputs share their transmit entry with the inputs): they show
        // the copy that took it, their status as the fill left it.
        if (changed) {
            const QList<PortRow> rows = portRows(ui->DynamicScreen, *layout);
            for (int r = 1; r <= rows.size(); ++r) {
                std::optional<PortPage::RowView> other = r == row ? std::nullopt : layout->rowView(*copy, r, group);
                if (!other)
                    continue;
                other->colour.reset();
                other->tooltip.reset();
                const bool filling = fillingUi;
                fillingUi = true;
                showRow(rows[r - 1], *other);
                fillingUi = filling;
            }
        }
        if (!changed && layout->dropsNewCopy)
            dropNew();
        finishPortEdit(copy, changed);
        return;
    }
    }
}

// What the pages show.

bool MainFrame::portsUnread(DeviceId id)
{
    if (id.isNull())
        return false;
    auto locked = deviceList.lock();
    const EditSession::CopyHandle copy = editSession.find(id);
    return PortPage::portsUnread(locked.find(id), copy.get());
}

bool MainFrame::portsUnread(const PortPageLayout &layout, DeviceId id)
{
    return layout.portAreas[0] && portsUnread(id);
}

QString MainFrame::portsRefused(const PortPageLayout &layout, DeviceId id)
{
    if (!layout.portAreas[0] || id.isNull())
        return QString();
    if (layout.refusal) {
        // The device the Update would send them to decides.
        auto locked = deviceList.lock();
        const EditSession::CopyHandle copy = editSession.find(id);
        const Device *target = locked.find(id);
        if (!target)
            target = copy.get();
        const QString reason = target ? layout.refusal(*target) : QString();
        if (!reason.isEmpty())
            return reason;
    }
    return portsUnread(id) ? PortPage::unreadReason() : QString();
}

std::unique_ptr<Device> MainFrame::listedSnapshot(DeviceId id)
{
    if (id.isNull())
        return nullptr;
    auto locked = deviceList.lock();
    const Device *listed = locked.find(id);
    return std::unique_ptr<Device>(listed ? cloneDevice(listed) : nullptr);
}

void MainFrame::fillPortRows(ProductTable::Page page, const Device &device, int group)
{
    const PortPageLayout *layout = PortPageLayout::of(page);
    if (!layout)
        return;
    // Records no reply has filled are shown as not read, and ports the page
    // takes no edit of are shown as they are: either way their controls are
    // disabled through the areas that hold them (each widget keeps its own
    // state for when they are usable) and the label says why.
    const DeviceId id = currentDeviceId();
    const bool unread = portsUnread(*layout, id);
    const QString refused = portsRefused(*layout, id);
    for (const char *area : layout->portAreas) {
        if (QWidget *widget = named<QWidget>(ui->DynamicScreen, area))
            GreyedReason::set(widget, refused.isEmpty(), refused);
    }
    if (QLabel *reason = unreadLabel(ui->DynamicScreen, *layout, !refused.isEmpty())) {
        reason->setText(refused);
        reason->setVisible(!refused.isEmpty());
    }
    portsShownUnread = unread ? id : DeviceId();
    const QList<PortRow> rows = portRows(ui->DynamicScreen, *layout);
    for (int r = 1; r <= rows.size(); ++r) {
        const std::optional<PortPage::RowView> view =
            unread ? std::optional<PortPage::RowView>(PortPage::unreadView()) : layout->rowView(device, r, group);
        if (view)
            showRow(rows[r - 1], *view);
    }
    markPortRows(page, group);
}

void MainFrame::markPortRows(ProductTable::Page page, int group)
{
    const PortPageLayout *layout = PortPageLayout::of(page);
    if (!layout)
        return;
    // Ports not read show no value to mark.
    const PageSource::PortMarks marks = portsShownUnread.isNull() ? shownPortMarks(page, group) : PageSource::PortMarks();
    const QList<PortRow> rows = portRows(ui->DynamicScreen, *layout);
    for (int r = 1; r <= rows.size(); ++r) {
        const PageSource::RowMarks &mark = marks.rows[size_t(r - 1)];
        showValueMark(rows[r - 1].enable, mark.enabled);
        showValueMark(rows[r - 1].direction, mark.direction);
        showValueMark(rows[r - 1].universe, mark.universe);
        showValueMark(rows[r - 1].rdm, mark.rdm);
    }
}

void MainFrame::markShownPorts(const PageSource::Shown &page)
{
    switch (ui->DynamicScreen->currentIndex()) {
    case DevicePage::PortPage: markPortRows(ProductTable::Page::FourPort, 0); break;
    case DevicePage::RailMountPage:
        markPortRows(ProductTable::Page::RailMount, portPageGroup(ProductTable::Page::RailMount));
        break;
    case DevicePage::GatewayPage:
        markPortRows(ProductTable::Page::Gateway, portPageGroup(ProductTable::Page::Gateway));
        break;
    case DevicePage::BufferPage: markBuffers(page); break;
    default: break;
    }
    // The labels under a four-port node's picture name the same values.
    if (!ui->Port1_lbl->isHidden())
        showPortLabels(page);
}

void MainFrame::runPortsReadRefill()
{
    // Not under a modal dialog: the code that opened it may rely on the
    // page; a later refresh refills it.
    if (portsShownUnread.isNull() || transfer().isRunning() || editingBaseInfo()
        || QThread::currentThread()->loopLevel() > 1)
        return;
    if (currentDeviceId() != portsShownUnread) {
        portsShownUnread = DeviceId();
        return;
    }
    if (!portsUnread(portsShownUnread))
        refillCurrentPage();
}

void MainFrame::fillRmSlots(const Device &device, int group)
{
    const auto *rm = qobject_cast<const QuennicRM *>(&device);
    if (!rm)
        return;
    if (group != RailMountPage::Ports7To12 && group != RailMountPage::Port13)
        group = RailMountPage::Ports1To6;
    // A firmware that takes no port records is refused through the layout:
    // the slots' area is disabled and the label below says why.
    fillPortRows(ProductTable::Page::RailMount, device, group);
    const bool universes = rm->getMultimerge() == 0;
    const PortPageLayout &layout = *PortPageLayout::of(ProductTable::Page::RailMount);
    const QString refused = portsRefused(layout, currentDeviceId());
    const QList<PortRow> rows = portRows(ui->DynamicScreen, layout);
    for (int s = 1; s <= (group == RailMountPage::Port13 ? 1 : RailMountPage::Slots); ++s)
        setMergeGreyed(rows[s - 1].universe, universes, refused);
}

// The rail-mount page: thirteen ports in six slots, one group at a time.
// The shown group is page state (shownGroups); the buttons' look follows it.

void MainFrame::applyRmGroupLook(int requested)
{
    shownGroups.showRailMount(requested);
    const int group = shownGroups.railMount();
    PortButtonStyle::setGroupShown(ui->rm1to6_btn, group == RailMountPage::Ports1To6);
    PortButtonStyle::setGroupShown(ui->rm7to12_btn, group == RailMountPage::Ports7To12);
    PortButtonStyle::setGroupShown(ui->rm13_btn, group == RailMountPage::Port13);
    ui->widget->setStyleSheet(QLatin1String(groupLooks[group].picture));
    ui->borderwidget->setStyleSheet(QLatin1String(groupLooks[group].background));
    // The group 13 shows one slot: the others lose their frames and stay
    // disabled.
    const QList<PortRow> rows = portRows(ui->DynamicScreen, *PortPageLayout::of(ProductTable::Page::RailMount));
    const bool single = group == RailMountPage::Port13;
    if (PortButtonStyle::isFramed(ui->rmport2_btn) == single) {
        for (int s = 6; s >= 2; --s)
            PortButtonStyle::setFramed(rows[s - 1].button, !single);
    }
    for (int s = 2; s <= RailMountPage::Slots; ++s) {
        const PortRow &w = rows[s - 1];
        for (QWidget *widget : {static_cast<QWidget *>(w.button), static_cast<QWidget *>(w.enable),
                                static_cast<QWidget *>(w.universe), static_cast<QWidget *>(w.direction),
                                static_cast<QWidget *>(w.rdm)})
            setGreyed(widget, !single, DevicePage::Greyed::SingleGroupPort);
    }
}

void MainFrame::showRmGroup(int group)
{
    const bool filling = fillingUi;
    fillingUi = true;
    applyRmGroupLook(group);
    const std::unique_ptr<Device> shown = portPageSnapshot(portPageId(true));
    if (shown)
        fillRmSlots(*shown, shownGroups.railMount());
    fillingUi = filling;
}

// The gateway page: six positions, one row of ports at a time. The shown
// row is page state (shownGroups); the row buttons' look follows it.

void MainFrame::applyGatewayRowLook(bool bottom)
{
    shownGroups.showGatewayRow(bottom);
    PortButtonStyle::setGroupShown(ui->bltoprow_btn, !bottom);
    PortButtonStyle::setGroupShown(ui->blbottomrow_btn, bottom);
}

void MainFrame::showGatewayRow(bool bottom)
{
    const bool filling = fillingUi;
    fillingUi = true;
    applyGatewayRowLook(bottom);
    const QList<PortRow> rows = portRows(ui->DynamicScreen, *PortPageLayout::of(ProductTable::Page::Gateway));
    const auto position = [&](int column) -> const PortRow & { return rows[column]; };
    const PortRow &in1 = position(GatewayPage::In1);
    const PortRow &in2 = position(GatewayPage::In2);
    using DevicePage::Greyed;
    for (const PortRow *p : {&in1, &in2}) {
        for (QWidget *w : {static_cast<QWidget *>(p->button), static_cast<QWidget *>(p->enable),
                           static_cast<QWidget *>(p->universe), static_cast<QWidget *>(p->rdm)})
            setGreyed(w, !bottom, Greyed::InputsInTopRow);
    }
    if (!bottom) {
        if (!PortButtonStyle::isFramed(in1.button)) {
            PortButtonStyle::setFramed(in1.button, true);
            if (!PortButtonStyle::isFramed(in2.button))
                PortButtonStyle::setFramed(in2.button, true);
        }
        for (int c = GatewayPage::Out1; c <= GatewayPage::Out4; ++c) {
            if (!PortButtonStyle::isFramed(position(c).button))
                PortButtonStyle::setFramed(position(c).button, true);
        }
    }

    const std::unique_ptr<Device> shown = portPageSnapshot(portPageId(true));
    const auto *gateway = qobject_cast<const Brontel *>(shown.get());
    if (gateway) {
        ui->ports_frame->setStyleSheet(GatewayPage::rowPicture(*gateway, bottom));
        fillPortRows(ProductTable::Page::Gateway, *gateway, bottom ? 1 : 0);
        const bool later = GatewayPage::model(*gateway) == GatewayPage::Model::Records;
        const bool universes = gateway->getMultimerge() == 0;
        const QString refused = portsRefused(*PortPageLayout::of(ProductTable::Page::Gateway), currentDeviceId());
        // A position the later gateways' top row leaves empty.
        const auto setPosition = [&](int c, bool on) {
            const PortRow &p = position(c);
            for (QWidget *w : {static_cast<QWidget *>(p.button), static_cast<QWidget *>(p.enable),
                               static_cast<QWidget *>(p.rdm), static_cast<QWidget *>(p.universe)})
                setGreyed(w, on, Greyed::PortsSevenAndEight);
            if (on)
                setMergeGreyed(p.universe, universes, refused);
        };
        if (!bottom) {
            for (int c = 0; c < GatewayPage::Columns; ++c)
                setMergeGreyed(position(c).universe, universes, refused);
            if (!later) {
                for (const PortRow *p : {&in1, &in2}) {
                    setGreyed(p->enable, false, Greyed::ZoneInput);
                    setGreyed(p->universe, false, Greyed::ZoneInput);
                    setGreyed(p->rdm, false, Greyed::ZoneRdm);
                }
            } else {
                setPosition(GatewayPage::In1, false);
                setPosition(GatewayPage::In2, true);
                if (PortButtonStyle::isFramed(in1.button)) {
                    for (int c : {int(GatewayPage::In1), int(GatewayPage::Out1), int(GatewayPage::Out3),
                                  int(GatewayPage::Out4)})
                        PortButtonStyle::setFramed(position(c).button, false);
                }
                for (int c : {int(GatewayPage::Out1), int(GatewayPage::Out3), int(GatewayPage::Out4)})
                    setPosition(c, false);
                setPosition(GatewayPage::Out2, true);
            }
        } else {
            if (PortButtonStyle::isFramed(in1.button) && !later) {
                PortButtonStyle::setFramed(in1.button, false);
                PortButtonStyle::setFramed(in2.button, false);
            }
            for (int c = GatewayPage::Out1; c <= GatewayPage::Out4; ++c)
                setMergeGreyed(position(c).universe, universes, refused);
            if (later) {
                for (int c = 0; c < GatewayPage::Columns; ++c)
                    setPosition(c, true);
                if (!PortButtonStyle::isFramed(in1.button)) {
                    for (int c : {int(GatewayPage::In1), int(GatewayPage::Out1), int(GatewayPage::Out3),
                                  int(GatewayPage::Out4)})
                        PortButtonStyle::setFramed(position(c).button, true);
                }
            }
        }
    }
    fillingUi = filling;
}

// The by-name slots: each the only connection of its widget's signal.

using Page = ProductTable::Page;

void MainFrame::on_Port1_check_stateChanged(int state) { portRowEdit(Page::FourPort, 1, PortRowEdit::Switch, state); }
void MainFrame::on_Port2_check_stateChanged(int state) { portRowEdit(Page::FourPort, 2, PortRowEdit::Switch, state); }
void MainFrame::on_Port3_check_stateChanged(int state) { portRowEdit(Page::FourPort, 3, PortRowEdit::Switch, state); }
void MainFrame::on_Port4_check_stateChanged(int state) { portRowEdit(Page::FourPort, 4, PortRowEdit::Switch, state); }
void MainFrame::on_Uni1_edit_editingFinished() { portRowEdit(Page::FourPort, 1, PortRowEdit::Universe); }
void MainFrame::on_Uni2_edit_editingFinished() { portRowEdit(Page::FourPort, 2, PortRowEdit::Universe); }
void MainFrame::on_Uni3_edit_editingFinished() { portRowEdit(Page::FourPort, 3, PortRowEdit::Universe); }
void MainFrame::on_Uni4_edit_editingFinished() { portRowEdit(Page::FourPort, 4, PortRowEdit::Universe); }
void MainFrame::on_RDM1_check_stateChanged(int state) { portRowEdit(Page::FourPort, 1, PortRowEdit::Rdm, state); }
void MainFrame::on_RDM2_check_stateChanged(int state) { portRowEdit(Page::FourPort, 2, PortRowEdit::Rdm, state); }
void MainFrame::on_RDM3_check_stateChanged(int state) { portRowEdit(Page::FourPort, 3, PortRowEdit::Rdm, state); }
void MainFrame::on_RDM4_check_stateChanged(int state) { portRowEdit(Page::FourPort, 4, PortRowEdit::Rdm, state); }
void MainFrame::on_Port1_btn_clicked() { portButton(Page::FourPort, 1); }
void MainFrame::on_Port2_btn_clicked() { portButton(Page::FourPort, 2); }
void MainFrame::on_Port3_btn_clicked() { portButton(Page::FourPort, 3); }
void MainFrame::on_Port4_btn_clicked() { portButton(Page::FourPort, 4); }

void MainFrame::on_rm1to6_btn_clicked() { showRmGroup(RailMountPage::Ports1To6); }
void MainFrame::on_rm7to12_btn_clicked() { showRmGroup(RailMountPage::Ports7To12); }
void MainFrame::on_rm13_btn_clicked() { showRmGroup(RailMountPage::Port13); }
void MainFrame::on_rmport1_check_stateChanged(int state) { portRowEdit(Page::RailMount, 1, PortRowEdit::Switch, state); }
void MainFrame::on_rmport2_check_stateChanged(int state) { portRowEdit(Page::RailMount, 2, PortRowEdit::Switch, state); }
void MainFrame::on_rmport3_check_stateChanged(int state) { portRowEdit(Page::RailMount, 3, PortRowEdit::Switch, state); }
void MainFrame::on_rmport4_check_stateChanged(int state) { portRowEdit(Page::RailMount, 4, PortRowEdit::Switch, state); }
void MainFrame::on_rmport5_check_stateChanged(int state) { portRowEdit(Page::RailMount, 5, PortRowEdit::Switch, state); }
void MainFrame::on_rmport6_check_stateChanged(int state) { portRowEdit(Page::RailMount, 6, PortRowEdit::Switch, state); }
void MainFrame::on_rminout1_cb_currentIndexChanged(int index) { portRowEdit(Page::RailMount, 1, PortRowEdit::Direction, index); }
void MainFrame::on_rminout2_cb_currentIndexChanged(int index) { portRowEdit(Page::RailMount, 2, PortRowEdit::Direction, index); }
void MainFrame::on_rminout3_cb_currentIndexChanged(int index) { portRowEdit(Page::RailMount, 3, PortRowEdit::Direction, index); }
void MainFrame::on_rminout4_cb_currentIndexChanged(int index) { portRowEdit(Page::RailMount, 4, PortRowEdit::Direction, index); }
void MainFrame::on_rminout5_cb_currentIndexChanged(int index) { portRowEdit(Page::RailMount, 5, PortRowEdit::Direction, index); }
void MainFrame::on_rminout6_cb_currentIndexChanged(int index) { portRowEdit(Page::RailMount, 6, PortRowEdit::Direction, index); }
void MainFrame::on_rmport1_edit_editingFinished() { portRowEdit(Page::RailMount, 1, PortRowEdit::Universe); }
void MainFrame::on_rmport2_edit_editingFinished() { portRowEdit(Page::RailMount, 2, PortRowEdit::Universe); }
void MainFrame::on_rmport3_edit_editingFinished() { portRowEdit(Page::RailMount, 3, PortRowEdit::Universe); }
void MainFrame::on_rmport4_edit_editingFinished() { portRowEdit(Page::RailMount, 4, PortRowEdit::Universe); }
void MainFrame::on_rmport5_edit_editingFinished() { portRowEdit(Page::RailMount, 5, PortRowEdit::Universe); }
void MainFrame::on_rmport6_edit_editingFinished() { portRowEdit(Page::RailMount, 6, PortRowEdit::Universe); }
void MainFrame::on_rmrdm1_check_stateChanged(int state) { portRowEdit(Page::RailMount, 1, PortRowEdit::Rdm, state); }
void MainFrame::on_rmrdm2_check_stateChanged(int state) { portRowEdit(Page::RailMount, 2, PortRowEdit::Rdm, state); }
void MainFrame::on_rmrdm3_check_stateChanged(int state) { portRowEdit(Page::RailMount, 3, PortRowEdit::Rdm, state); }
void MainFrame::on_rmrdm4_check_stateChanged(int state) { portRowEdit(Page::RailMount, 4, PortRowEdit::Rdm, state); }
void MainFrame::on_rmrdm5_check_stateChanged(int state) { portRowEdit(Page::RailMount, 5, PortRowEdit::Rdm, state); }
void MainFrame::on_rmrdm6_check_stateChanged(int state) { portRowEdit(Page::RailMount, 6, PortRowEdit::Rdm, state); }
void MainFrame::on_rmport1_btn_clicked() { portButton(Page::RailMount, 1); }
void MainFrame::on_rmport2_btn_clicked() { portButton(Page::RailMount, 2); }
void MainFrame::on_rmport3_btn_clicked() { portButton(Page::RailMount, 3); }
void MainFrame::on_rmport4_btn_clicked() { portButton(Page::RailMount, 4); }
void MainFrame::on_rmport5_btn_clicked() { portButton(Page::RailMount, 5); }
void MainFrame::on_rmport6_btn_clicked() { portButton(Page::RailMount, 6); }

void MainFrame::on_bltoprow_btn_clicked() { showGatewayRow(false); }
void MainFrame::on_blbottomrow_btn_clicked() { showGatewayRow(true); }
void MainFrame::on_blin1_check_stateChanged(int state) { portRowEdit(Page::Gateway, 1, PortRowEdit::Switch, state); }
void MainFrame::on_blin2_check_stateChanged(int state) { portRowEdit(Page::Gateway, 2, PortRowEdit::Switch, state); }
void MainFrame::on_blport1_check_stateChanged(int state) { portRowEdit(Page::Gateway, 3, PortRowEdit::Switch, state); }
void MainFrame::on_blport3_check_stateChanged(int state) { portRowEdit(Page::Gateway, 4, PortRowEdit::Switch, state); }
void MainFrame::on_blport5_check_stateChanged(int state) { portRowEdit(Page::Gateway, 5, PortRowEdit::Switch, state); }
void MainFrame::on_blport7_check_stateChanged(int state) { portRowEdit(Page::Gateway, 6, PortRowEdit::Switch, state); }
void MainFrame::on_blrdmin1_check_stateChanged(int state) { portRowEdit(Page::Gateway, 1, PortRowEdit::Rdm, state); }
void MainFrame::on_blrdmin2_check_stateChanged(int state) { portRowEdit(Page::Gateway, 2, PortRowEdit::Rdm, state); }
void MainFrame::on_blrdm1_check_stateChanged(int state) { portRowEdit(Page::Gateway, 3, PortRowEdit::Rdm, state); }
void MainFrame::on_blrdm3_check_stateChanged(int state) { portRowEdit(Page::Gateway, 4, PortRowEdit::Rdm, state); }
void MainFrame::on_blrdm5_check_stateChanged(int state) { portRowEdit(Page::Gateway, 5, PortRowEdit::Rdm, state); }
void MainFrame::on_blrdm7_check_stateChanged(int state) { portRowEdit(Page::Gateway, 6, PortRowEdit::Rdm, state); }
void MainFrame::on_blinuni1_edit_editingFinished() { portRowEdit(Page::Gateway, 1, PortRowEdit::Universe); }
void MainFrame::on_blinuni2_edit_editingFinished() { portRowEdit(Page::Gateway, 2, PortRowEdit::Universe); }
void MainFrame::on_bluni1_edit_editingFinished() { portRowEdit(Page::Gateway, 3, PortRowEdit::Universe); }
void MainFrame::on_bluni3_edit_editingFinished() { portRowEdit(Page::Gateway, 4, PortRowEdit::Universe); }
void MainFrame::on_bluni5_edit_editingFinished() { portRowEdit(Page::Gateway, 5, PortRowEdit::Universe); }
void MainFrame::on_bluni7_edit_editingFinished() { portRowEdit(Page::Gateway, 6, PortRowEdit::Universe); }
void MainFrame::on_blin1_btn_clicked() { portButton(Page::Gateway, 1); }
void MainFrame::on_blin2_btn_clicked() { portButton(Page::Gateway, 2); }
void MainFrame::on_blout1_btn_clicked() { portButton(Page::Gateway, 3); }
void MainFrame::on_blout3_btn_clicked() { portButton(Page::Gateway, 4); }
void MainFrame::on_blout5_btn_clicked() { portButton(Page::Gateway, 5); }
void MainFrame::on_blout7_btn_clicked() { portButton(Page::Gateway, 6); }
