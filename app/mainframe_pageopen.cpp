#include "app/mainframe.h"

#include "model/devices/products.h"
#include "monitor/core/devicepage.h"
#include "pages/bufferfield.h"
#include "pages/core/bufferpage.h"
#include "pages/core/fourportpage.h"
#include "pages/core/gatewaypage.h"
#include "pages/core/portpagelayout.h"
#include "pages/portbuttonstyle.h"
#include "ui_mainframe.h"

#include <QLineEdit>

// The port pages as the device page opens them: the four-port page filled in
// full, the rail-mount and gateway pages in their starting state, the
// rail controller's buffers and their edits.

void MainFrame::fillFourPortPage(const Device &shown)
{
    const std::optional<FourPortPage::PageView> page = FourPortPage::view(shown);
    if (!page)
        return;
    ui->Imagewidget->setStyleSheet(page->background);
    ui->horizontalLayout_3->setContentsMargins(page->margins);
    ui->horizontalLayout_3->setSpacing(page->spacing);
    ui->verticalSpacer_2->changeSize(20, page->upperSpacer, QSizePolicy::Fixed, QSizePolicy::Minimum);
    ui->verticalSpacer_3->changeSize(20, page->lowerSpacer, QSizePolicy::Minimum, QSizePolicy::Minimum);
    ui->gridLayout_5->invalidate();

    fillPortRows(ProductTable::Page::FourPort, shown, 0);
    showSwitchedRings(currentDeviceId());
    QLineEdit *edits[] = {ui->Uni1_edit, ui->Uni2_edit, ui->Uni3_edit, ui->Uni4_edit};
    QCheckBox *enables[] = {ui->Port1_check, ui->Port2_check, ui->Port3_check, ui->Port4_check};
    QCheckBox *rdms[] = {ui->RDM1_check, ui->RDM2_check, ui->RDM3_check, ui->RDM4_check};
    for (int k = 0; k < 4; ++k) {
        const FourPortPage::PortView &port = page->ports[size_t(k)];
        // A port whose block the tables do not reach takes no edit.
        using DevicePage::Greyed;
        setGreyed(enables[k], port.usable, Greyed::PortNotReported);
        setGreyed(edits[k], port.usable, Greyed::PortNotReported);
        if (!port.usable)
            setGreyed(rdms[k], false, Greyed::PortNotReported);
        else
            setGreyed(rdms[k], page->rdmUsable[size_t(k)],
                      qobject_cast<const Dravin *>(&shown) && k == 2 ? Greyed::DimmerOutputRdm : Greyed::RdmRevision);
        if (port.sendsToNetwork) {
            enables[k]->setToolTip(tr("Sende Daten über Netzwerk"));
            edits[k]->setToolTip(tr("Sende an Universe"));
            edits[k]->setStyleSheet(QStringLiteral("QLineEdit{ margin-top: 1px;margin-left: 1px;border-width: "
                                                   "1px;border-style: dashed;}QToolTip{}"));
        }
    }
    markPortRows(ProductTable::Page::FourPort, 0);
}

void MainFrame::openRailMountPage(const Device &shown)
{
    if (!qobject_cast<const QuennicRM *>(&shown))
        return;
    ui->DynamicScreen->setCurrentIndex(2);
    // A refill (Discard, a transfer's end, a language switch) keeps the
    // group on screen and sets its look again, with every reason in the
    // language shown; selecting the entry starts with the group 1-6.
    applyRmGroupLook(pageRefill ? shownGroups.railMount() : int(RailMountPage::Ports1To6));
    fillRmSlots(shown, shownGroups.railMount());
}

void MainFrame::openGatewayPage(const Device &shown)
{
    const auto *gateway = qobject_cast<const Brontel *>(&shown);
    if (!gateway)
        return;
    // The records of the port packet show the later models' page, ports in
    // the device's order; the zone the first model's.
    const bool laterModel = GatewayPage::model(shown) == GatewayPage::Model::Records;
    ui->DynamicScreen->setCurrentIndex(3);
    // A refill (Discard, a transfer's end, a language switch) keeps the row
    // on screen; the page is set up again all the same, so no reason stays
    // in the language it was given in.
    const bool bottomShown = shownGroups.of(ProductTable::Page::Gateway) == 1;

    QPushButton *buttons[] = {ui->blin1_btn, ui->blin2_btn, ui->blout1_btn, ui->blout3_btn, ui->blout5_btn,
                              ui->blout7_btn};
    using DevicePage::Greyed;
    for (QPushButton *button : buttons)
        setGreyed(button, true, Greyed::NoDevice);
    for (QCheckBox *box : {ui->blin1_check, ui->blin2_check, ui->blport1_check, ui->blport3_check, ui->blport5_check,
                           ui->blport7_check, ui->blrdmin1_check, ui->blrdmin2_check, ui->blrdm1_check,
                           ui->blrdm3_check, ui->blrdm5_check, ui->blrdm7_check})
        setGreyed(box, true, Greyed::NoDevice);
    const bool universes = gateway->getMultimerge() == 0;
    const QString refused = portsRefused(*PortPageLayout::of(ProductTable::Page::Gateway), currentDeviceId());
    for (QLineEdit *edit : {ui->blinuni1_edit, ui->blinuni2_edit, ui->bluni1_edit, ui->bluni3_edit, ui->bluni5_edit,
                            ui->bluni7_edit})
        setMergeGreyed(edit, universes, refused);
    if (!laterModel) {
        // The zone's inputs are edited in the block dialog; its RDM bit is
        // shown and goes back as the device reports it.
        for (QWidget *w : {static_cast<QWidget *>(ui->blin1_check), static_cast<QWidget *>(ui->blinuni1_edit),
                           static_cast<QWidget *>(ui->blin2_check), static_cast<QWidget *>(ui->blinuni2_edit)})
            setGreyed(w, false, Greyed::ZoneInput);
        for (QWidget *w : {ui->blrdmin1_check, ui->blrdmin2_check, ui->blrdm1_check, ui->blrdm3_check,
                           ui->blrdm5_check, ui->blrdm7_check})
            setGreyed(w, false, Greyed::ZoneRdm);
    }
    for (QPushButton *button : buttons) {
        if (!PortButtonStyle::isFramed(button))
            PortButtonStyle::setFramed(button, true);
    }
    // The records open on the bottom row (ports 1 to 6), the zone on the
    // top row; the pictures are the device's own (DevicePage::gatewayFront).
    applyGatewayRowLook(laterModel);
    ui->ports_frame->setStyleSheet(GatewayPage::rowPicture(shown, laterModel));
    const DevicePage::GatewayFront front = DevicePage::gatewayFront(shown);
    ui->BL_frame->setStyleSheet(front.styleSheet);
    if (QLayout *layout = ui->BL_frame->layout()) {
        layout->setContentsMargins(front.margins);
        layout->setSpacing(front.spacing);
    }
    ui->bltoprow_btn->setMaximumWidth(front.topRowMaxWidth);
    fillPortRows(ProductTable::Page::Gateway, shown, laterModel ? 1 : 0);
    if (pageRefill)
        showGatewayRow(bottomShown);
}

void MainFrame::fillBufferPage(const Device &shown)
{
    const auto *controller = qobject_cast<const Caldrix *>(&shown);
    if (!controller)
        return;
    ui->DynamicScreen->setCurrentIndex(4);
    const QString protocol = controller->getProtocol();
    const BufferPage::Validator universe = BufferPage::universeValidator(protocol);
    const BufferPage::Validator subnet = BufferPage::subnetValidator(protocol);
    const bool subnetsShown = BufferPage::subnetsShown(protocol);

    const QList<PortConfig *> buffers = controller->getBuffer();
    for (int b = 0; b < buffers.size() && b < BufferPage::BufferRows; ++b) {
        const auto edit = [this, b](const char *form) {
            return ui->page_cxconf->findChild<QLineEdit *>(QString::asprintf(form, b + 1));
        };
        QLineEdit *rxUni = edit("rxbuf%duni_edit");
        QLineEdit *rxSub = edit("rxbuf%dsub_edit");
        QLineEdit *txUni = edit("txbuf%duni_edit");
        QLineEdit *txSub = edit("txbuf%dsub_edit");
        if (!rxUni || !rxSub || !txUni || !txSub || !buffers[b])
            continue;
        showBuffer(b + 1, *buffers[b]);
        for (QLineEdit *e : {rxUni, txUni, rxSub, txSub})
            connect(e, &QLineEdit::editingFinished, this, &MainFrame::Bufferchange, Qt::UniqueConnection);
        BufferField::limit(rxUni, universe);
        BufferField::limit(txUni, universe);
        BufferField::limit(rxSub, subnet);
        BufferField::limit(txSub, subnet);
        rxSub->setVisible(subnetsShown);
        txSub->setVisible(subnetsShown);
    }
    const DeviceId id = currentDeviceId();
    PageSource::Shown page;
    {
        auto locked = deviceList.lock();
        page = pageSource.compose(locked, id);
    }
    markBuffers(page);
}

void MainFrame::markBuffers(const PageSource::Shown &page)
{
    const PageSource::PortMarks marks = PageSource::portMarks(page, ProductTable::Page::Buffers, 0);
    for (int b = 0; b < BufferPage::BufferRows; ++b) {
        const std::array<QString, 4> bufferMarks =
            b < marks.buffers.size() ? marks.buffers[b] : std::array<QString, 4>();
        const char *forms[] = {"rxbuf%duni_edit", "rxbuf%dsub_edit", "txbuf%duni_edit", "txbuf%dsub_edit"};
        for (size_t f = 0; f < 4; ++f)
            showValueMark(ui->page_cxconf->findChild<QLineEdit *>(QString::asprintf(forms[f], b + 1)), bufferMarks[f]);
    }
}

void MainFrame::showBuffer(int buffer, const PortConfig &record)
{
    const auto edit = [this, buffer](const char *form) {
        return ui->page_cxconf->findChild<QLineEdit *>(QString::asprintf(form, buffer));
    };
    QLineEdit *rxUni = edit("rxbuf%duni_edit");
    QLineEdit *rxSub = edit("rxbuf%dsub_edit");
    QLineEdit *txUni = edit("txbuf%duni_edit");
    QLineEdit *txSub = edit("txbuf%dsub_edit");
    if (!rxUni || !rxSub || !txUni || !txSub)
        return;
    const BufferPage::BufferTexts texts = BufferPage::texts(record);
    BufferField::show(rxUni, texts.rxUniverse);
    BufferField::show(rxSub, texts.rxSubnet);
    BufferField::show(txUni, texts.txUniverse);
    BufferField::show(txSub, texts.txSubnet);
    // A side without a universe is unused: no block would carry its sub-net.
    for (QLineEdit *sub : {rxSub, txSub}) {
        const bool unused = (sub == rxSub ? texts.rxUniverse : texts.txUniverse).isEmpty();
        sub->setReadOnly(unused);
        sub->setToolTip(unused ? tr("Sub-Net erst mit einem Universe einstellbar") : QString());
    }
}

void MainFrame::Bufferchange()
{
    if (fillingUi)
        return;
    const auto *edit = qobject_cast<const QLineEdit *>(sender());
    const std::optional<BufferPage::BufferEdit> target =
        edit ? BufferPage::parseEditName(edit->objectName()) : std::nullopt;
    // A read-only field (the sub-net of an unused side) still reports Return
    // and focus changes; its text is none the user gave.
    if (!target || edit->isReadOnly())
        return;
    // A field left as it shows (the cursor leaving it after a refusal)
    // holds no edit.
    const bool typed = BufferField::typed(edit);
    if (refuseOtherUnitEdit(portPageId(), typed)) {
        if (typed)
            refillShownPage();
        return;
    }
    // Nothing typed: the text is what the page showed (the device's own
    // value, which may lie outside the field's range), no edit.
    if (!typed)
        return;
    const EditSession::CopyHandle copy = portPageCopy();
    bool changed = false;
    if (auto *controller = qobject_cast<Caldrix *>(copy.get())) {
        const QList<PortConfig *> buffers = controller->getBuffer();
        if (target->buffer <= buffers.size() && buffers[target->buffer - 1]) {
            PortConfig &buffer = *buffers[target->buffer - 1];
            changed = BufferPage::apply(buffer, target->field, edit->text());
            // The buffer as it goes: a side given a universe shows its
            // sub-net, one left without shows none.
            const bool filling = fillingUi;
            fillingUi = true;
            showBuffer(target->buffer, buffer);
            fillingUi = filling;
        }
    }
    finishPortEdit(copy, changed);
}
