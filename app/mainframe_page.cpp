#include "app/mainframe.h"

#include "dialogs/greyedreason.h"
#include "dialogs/valuemark.h"
#include "model/devices/products.h"
#include "model/devices/producttable.h"
#include "model/devices/promotion.h"
#include "monitor/core/devicepage.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "pages/core/fourportpage.h"
#include "ui_mainframe.h"

#include <QFont>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTreeWidget>

#include <memory>

// The device page: what the main window shows for the selected tree item.
// The device is read under the list's lock into a snapshot; the widgets are
// filled from the snapshot after the lock is released.

namespace {

// The listed object of a four-port node gets its product class the first
// time it is shown; false when the device has left the list meanwhile.
Device *promoted(DeviceList::Locked &locked, Device *live)
{
    const ProductTable::Product *row = ProductTable::find(live->getProduct_type());
    if (!row || row->promotion != ProductTable::Promotion::OnReplyOrPage || isOfClass(live, row->deviceClass))
        return live;
    Device *replacement = promoteTo(row->deviceClass, live);
    if (!replacement)
        return live;
    return locked.replaceDevice(live, replacement) ? replacement : live;
}

QIcon editableMarker(bool darkMode)
{
    QPixmap marker(QStringLiteral(":/image/editable.png"));
    if (darkMode && !marker.isNull()) {
        // White over the picture's own shape.
        QPainter painter(&marker);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(marker.rect(), Qt::white);
    }
    return QIcon(marker);
}

} // namespace

void MainFrame::setButtonUsable(QWidget *button, bool usable)
{
    button->setEnabled(usable && !unbuilt.contains(button));
}

void MainFrame::setGreyed(QWidget *control, bool usable, DevicePage::Greyed why)
{
    GreyedReason::set(control, usable && !unbuilt.contains(control), DevicePage::greyedReason(why));
}

void MainFrame::setMergeGreyed(QWidget *universe, bool usable, const QString &refused)
{
    if (refused.isEmpty())
        setGreyed(universe, usable, DevicePage::Greyed::Multimerge);
    else
        GreyedReason::set(universe, false, refused);
}

void MainFrame::on_Device_tree_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    Q_UNUSED(previous);
    // The tree cleared (list deleted or loaded) or its last item removed.
    if (!current) {
        showNoDevice();
        return;
    }
    fillingUi = true;
    // A port page that shows its ports as not read says so again.
    portsShownUnread = DeviceId();
    const ProductTable::TreeEntry entry = DeviceTree::entryOf(current);
    QTreeWidgetItem *deviceItem = entry == ProductTable::TreeEntry::None ? current : current->parent();
    ui->DynamicScreen->setCurrentIndex(DevicePage::screenFor(entry));
    const PageSource::Shown page = takePageSnapshot(deviceItem);
    if (!page.device) {
        showNoDevice();
        return;
    }
    const Device &shown = *page.device;
    DevicePage::View view = DevicePage::view(entry, shown);
    // The cue memories are reached as the device is, not as a copy would
    // set it.
    if (view.gateway && page.reported)
        view.cue = DevicePage::cueButton(*page.reported);
    fillBaseInformation(shown);
    markBaseInformation(page);
    showHeldLine(page);
    showPageFrame(view);
    if (view.portLabels)
        showPortLabels(page);
    fillProductPage(view.fill, shown);
    showDevicePhoto(DevicePage::photo(shown));
    finishDevicePage();
    pageSource.noteShown(page);
}

void MainFrame::fillProductPage(DevicePage::Fill fill, const Device &shown)
{
    switch (fill) {
    case DevicePage::Fill::FourPort:
        fillFourPortPage(shown);
        break;
    case DevicePage::Fill::RailMount:
        openRailMountPage(shown);
        break;
    case DevicePage::Fill::Gateway:
        openGatewayPage(shown);
        break;
    case DevicePage::Fill::Buffers:
        fillBufferPage(shown);
        break;
    case DevicePage::Fill::None:
        break;
    }
}

PageSource::Shown MainFrame::takePageSnapshot(QTreeWidgetItem *deviceItem)
{
    PageSource::Shown shown;
    bool renamed = false;
    DeviceRow row;
    {
        auto locked = deviceList.lock();
        if (Device *live = deviceOfTreeItem(locked, deviceItem)) {
            const QString label = live->getTree_label();
            if (!label.isEmpty()) {
                renamed = label == deviceItem->text(0);
                live->setTree_label(QString());
            }
            // The listed object takes its product's class, unless a copy
            // was taken of it before (a copy is never promoted, and the
            // two are compared class by class).
            const EditSession::CopyHandle copy = editSession.findFor(locked, *live);
            if (!copy)
                live = promoted(locked, live);
            row = DeviceRow::of(locked, *live);
            // A reference keeps the states its device reports, for the port
            // dialogs opened on it.
            if (copy && compare().isOn())
                EditableCopies::takeLiveStatus(*live, *copy);
            shown = pageSource.compose(locked, row.id);
            // A renamed item shows the name its page shows.
            QList<DeviceRow> named{row};
            pageSource.nameRows(locked, named);
            row = named.constFirst();
        }
    }

    if (renamed) {
        deviceItem->setText(0, row.treeKey);
        DeviceTree::of(ui->Device_tree)->tie(deviceItem, row);
        if (compare().isOn())
            ui->Device_tree->resizeColumnToContents(0);
    }
    // The tree names the devices as the page now does.
    nameTreeItems();
    return shown;
}

void MainFrame::showValueMark(QWidget *control, const QString &mark)
{
    ValueMark::show(control, mark);
}

PageSource::PortMarks MainFrame::shownPortMarks(ProductTable::Page page, int group)
{
    const DeviceId id = currentDeviceId();
    auto locked = deviceList.lock();
    return PageSource::portMarks(pageSource.compose(locked, id), page, group);
}

void MainFrame::markBaseInformation(const PageSource::Shown &page)
{
    // A value taken from a copy, a file, a reference or what was sent, where
    // it differs from what the device reports: in italics, its tooltip
    // naming where it comes from and the device's value.
    const std::array<QString, PageSource::MarkedRows> marks = PageSource::baseMarks(page);
    // The marks are no edit: the cell an edit just committed still has its
    // editor open, and a font or tooltip set reports the cell changed.
    const QScopedValueRollback<bool> marking(restoringBaseInfo, true);
    for (int r = 0; r < PageSource::MarkedRows; ++r) {
        QTableWidgetItem *cell = ui->BaseInfo_table->item(r, 1);
        if (!cell)
            continue;
        const QString &mark = marks[size_t(r)];
        QFont font = cell->font();
        font.setItalic(!mark.isEmpty());
        cell->setFont(font);
        cell->setToolTip(ValueMark::tipText(mark));
    }
}

void MainFrame::makeBaseLabels()
{
    QTableWidget *table = ui->BaseInfo_table;
    // The labels are made once (a language switch rewrites them).
    const QString labels[] = {tr("Langname"),   tr("Kurzname"),    tr("Standort"),
                              tr("IP-Adresse"), tr("MAC-Adresse"), QStringLiteral("Firmware Version")};
    for (int r = 0; r < 6; ++r) {
        if (table->item(r, 0))
            continue;
        // A label is no value: no editor opens on it.
        auto *label = new QTableWidgetItem(labels[r]);
        label->setFlags(label->flags() & ~Qt::ItemIsEditable);
        table->setItem(r, 0, label);
    }
}

void MainFrame::fillBaseInformation(const Device &d)
{
    QTableWidget *table = ui->BaseInfo_table;
    makeBaseLabels();
    // The value cells again after a page without a device.
    for (int r = 0; r < 6; ++r) {
        if (!table->item(r, 1))
            table->setItem(r, 1, new QTableWidgetItem);
    }
    const QString values[] = {d.getLongname(), d.getShortname(),          d.getLocation(),
                              DevicePage::addressText(d), d.getMAC(), DevicePage::versionText(d)};
    for (int r = 0; r < 6; ++r) {
        if (QTableWidgetItem *cell = table->item(r, 1))
            cell->setText(values[r]);
    }
    table->resizeRowsToContents();
    if (QTableWidgetItem *cell = table->item(0, 1))
        cell->setTextAlignment(Qt::AlignCenter);
    // Another maker's node: no location (the maker's "#$" convention), no
    // factory reset or restart (fail-safe codes there).
    const bool maker = d.isMakerDevice();
    if (QTableWidgetItem *cell = table->item(2, 1))
        cell->setFlags(maker ? cell->flags() | Qt::ItemIsEditable : cell->flags() & ~Qt::ItemIsEditable);
    setMakerCommandsUsable(maker);
    for (QWidget *button : {ui->Default_btn, ui->Reset_btn})
        GreyedReason::name(button, maker ? QString() : DevicePage::greyedReason(DevicePage::Greyed::OtherMaker));
}

void MainFrame::showPageFrame(const DevicePage::View &view)
{
    // An empty photo until the product's picture is known.
    QGraphicsScene *oldScene = ui->Dev_graphic->scene();
    ui->Dev_graphic->setScene(new QGraphicsScene(ui->Dev_graphic));
    delete oldScene;

    QLabel *portLabels[] = {ui->Port1_lbl, ui->Port2_lbl, ui->Port3_lbl, ui->Port4_lbl};
    for (int k = 0; k < 4; ++k) {
        // Nothing of the previous device stays under the picture.
        portLabels[k]->setText(QString(QChar(0x2013)));
        portLabels[k]->setToolTip(QString());
        ValueMark::forget(portLabels[k]);
        showValueMark(portLabels[k], QString());
        portLabels[k]->setVisible(view.portLabels);
    }
    // The dimmer's decorations of port 4.
    ui->Uni4_edit->setToolTip(QString());
    ui->Port4_check->setToolTip(QString());
    ui->Uni4_edit->setStyleSheet(QString());

    // A running identify keeps its stop button, whatever the page shows.
    const bool identifying = session().identify().isRunning();
    setButtonUsable(ui->Ident_btn, view.commands || identifying);
    if (!view.commands)
        setMakerCommandsUsable(false);
    setCommandUsable(ui->Properties_btn, view.configurable);
    // What a greyed command says; a device's own reasons follow from its
    // base information (another maker's node).
    const QString noDevice = DevicePage::greyedReason(DevicePage::Greyed::NoDevice);
    GreyedReason::name(ui->Ident_btn, view.commands ? QString() : noDevice);
    if (!view.commands) {
        for (QWidget *button : {ui->Default_btn, ui->Reset_btn})
            GreyedReason::name(button, noDevice);
    }
    GreyedReason::name(ui->Properties_btn, view.configurable ? QString()
                                           : view.commands   ? DevicePage::greyedReason(DevicePage::Greyed::NotConfigurable)
                                                             : noDevice);
    ui->Cues_btn->setVisible(view.gateway);
    ui->verticalSpacer->changeSize(0, view.gateway ? 42 : 82, QSizePolicy::Minimum, QSizePolicy::Minimum);
    ui->functionalbutton_layout->invalidate();
    if (view.gateway) {
        // During an identify the button stays disabled until its stop.
        if (identifying)
            identifyDisabledCues = view.cue.enabled;
        else
            setButtonUsable(ui->Cues_btn, view.cue.enabled);
        GreyedReason::name(ui->Cues_btn, view.cue.tooltip);
    }
}

void MainFrame::showPortLabels(const PageSource::Shown &page)
{
    QLabel *labels[] = {ui->Port1_lbl, ui->Port2_lbl, ui->Port3_lbl, ui->Port4_lbl};
    const std::array<FourPortPage::PortLabel, 4> shownLabels = FourPortPage::portLabels(*page.device);
    const PageSource::PortMarks marks = PageSource::portMarks(page, ProductTable::Page::FourPort, 0);
    for (int k = 0; k < 4; ++k) {
        labels[k]->setText(shownLabels[size_t(k)].text);
        labels[k]->setToolTip(shownLabels[size_t(k)].tooltip);
        ValueMark::forget(labels[k]);
        showValueMark(labels[k], marks.labels[size_t(k)]);
    }
}

void MainFrame::showNoDevice()
{
    fillingUi = true;
    ui->DynamicScreen->setCurrentIndex(DevicePage::StandardPage);
    // No names, address or editable cell of a device that is gone: the
    // value cells go, the labels stay; the next device's fill makes them
    // again.
    QTableWidget *table = ui->BaseInfo_table;
    for (int r = 0; r < table->rowCount(); ++r)
        delete table->takeItem(r, 1);
    // The rows are named also before any device was shown: the window
    // starts with this page.
    makeBaseLabels();
    showPageFrame(DevicePage::noDevice());
    finishDevicePage();
    showHeldLine({});
    pageSource.noteNone();
}

void MainFrame::showHeldLine(const PageSource::Shown &page)
{
    auto *line = ui->centralwidget->findChild<QLabel *>(QStringLiteral("Held_lbl"));
    if (!line) {
        // Above the pending bar, whose "Verwerfen" is how to go on.
        line = new QLabel(ui->centralwidget);
        line->setObjectName(QStringLiteral("Held_lbl"));
        line->setTextFormat(Qt::PlainText);
        line->setWordWrap(true);
        line->setFont(ui->Changes_lbl->font());
        line->setStyleSheet(QStringLiteral("QLabel {color : red;}"));
        ui->verticalLayout->insertWidget(ui->verticalLayout->indexOf(ui->devcnt_lbl) + 1, line);
    }
    const QString text = PageSource::heldText(page, compare().isOn());
    line->setText(text);
    line->setHidden(text.isEmpty());
}

void MainFrame::showDevicePhoto(const QString &resource)
{
    if (resource.isEmpty())
        return;
    QGraphicsScene *scene = ui->Dev_graphic->scene();
    if (QGraphicsItem *old = scene->itemAt(QPointF(0, 0), QTransform())) {
        scene->removeItem(old);
        delete old;
    }
    scene->addPixmap(QPixmap(resource));
    ui->Dev_graphic->setScene(scene);
    ui->Dev_graphic->fitInView(scene->sceneRect(), Qt::KeepAspectRatio);
}

void MainFrame::finishDevicePage()
{
    QTableWidget *table = ui->BaseInfo_table;
    QFont labelFont(QStringLiteral("Arial"), 11, QFont::Bold);
    labelFont.setItalic(false);
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            QTableWidgetItem *cell = table->item(r, c);
            if (!cell)
                continue;
            cell->setTextAlignment(Qt::AlignCenter);
            if (c == 0)
                cell->setFont(labelFont);
        }
    }
    table->resizeRowsToContents();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    const QIcon marker = editableMarker(programSettings.darkMode);
    for (int r = 0; r < 3; ++r) {
        if (QTableWidgetItem *cell = table->item(r, 1))
            cell->setIcon(cell->flags().testFlag(Qt::ItemIsEditable) ? marker : QIcon());
    }
    fillingUi = false;
}
