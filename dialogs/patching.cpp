/*
 * Runs the dialog that shows one patch table as 512 cells, lets the user mark and set them, and
 * exchanges the table with a device or a file. The handlers change `model` first, then `syncCells`
 * brings the labels in line with it. Exchanges check the address, set `busy`, open the reader,
 * send and collect replies; `busy` turns away other actions because events still run during the
 * pause. `opening` holds during construction and keeps the first read from raising boxes. Edits
 * stay local until a send succeeds, which the unsent mark tracks.
 */
#include "dialogs/patching.h"

#include "ui_patching.h"

#include "files/core/filelog.h"
#include "files/core/filevalues.h"
#include "files/core/readlimits.h"
#include "files/core/wholefile.h"
#include "files/fileui.h"
#include "files/savedialog.h"
#include "model/discovery/netutil.h"
#include "model/devices/products.h"
#include "model/net/artnetlink.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QUdpSocket>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Ends in a semicolon so that `styleSheetOf` can append a background to it.
const QString CellBorder = QStringLiteral("border-width: 1px; border-style: solid; border-color: black;");
// One spelling of the send button's two looks.
const QString SendPlain = QStringLiteral("font-family: Arial; font-size: 11pt;");
const QString SendUnsent = QStringLiteral("font-family: Arial; font-size: 11pt; background-color: orangered;");

// The start of a file dialog: `start` itself while its folder exists, else
// the user's folder (an empty start opens wherever the program started).
QString startOrUserFolder(const QString &start)
{
    if (start.isEmpty())
        return FileValues::userFolder();
    const QFileInfo info(start);
    // The file itself need not exist, only its folder: a proposed name in an existing folder is
    // returned whole.
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    return QFileInfo(folder).isDir() ? start : FileValues::userFolder();
}

// Gives exactly `count` words, with 0 for a port that is missing or null, so that entry i - 1
// belongs to port i even when the device lists fewer ports.
QList<int> flagsOf(const QList<PortConfig *> &ports, int count)
{
    QList<int> flags;
    for (int i = 0; i < count; ++i)
        flags.append(i < ports.size() && ports.at(i) ? ports.at(i)->getPatchflags() : 0);
    return flags;
}

} // namespace

// Returns the border together with the background, because setting a style sheet replaces the one
// before it; a background alone would lose the cell's frame.
QString Patching::styleSheetOf(PatchModel::Style style)
{
    switch (style) {
    case PatchModel::Style::Marked:
        return CellBorder + QStringLiteral(" background-color: #A5FFD6;");
    case PatchModel::Style::Set:
        return CellBorder + QStringLiteral(" background-color: #84DCC6;");
    case PatchModel::Style::Off:
        return CellBorder + QStringLiteral(" background-color: #FFA69E;");
    case PatchModel::Style::Plain:
        break;
    }
    return CellBorder + QStringLiteral(" background-color: none;");
}

// `device` must not be null. It is read only here: address, LTP table and flags go to the shared
// constructor, and the pointer is not kept. The set-up that may contact the device follows in the
// body, once model and ui exist and the lent socket has been aborted.
Patching::Patching(QuennicRM *device, int port, int source, QUdpSocket *lent, QWidget *parent,
                   const PatchLink &l, const PatchDialogHooks &h)
    : Patching(false, device->getIP(), device->getLTPtable(),
               flagsOf(device->getPortConfig(), PatchTables::QuennicRMPorts), port, source, lent, parent, l, h)
{
    // The rail-mount node's dialog drops what the lent socket holds.
    if (lent)
        lent->abort();
    finishConstruction();
}

// Works as for the rail-mount node, with the gateway's port count, but leaves the lent socket as
// it is.
Patching::Patching(Brontel *device, int port, int source, QUdpSocket *lent, QWidget *parent,
                   const PatchLink &l, const PatchDialogHooks &h)
    : Patching(true, device->getIP(), device->getLTPtable(),
               flagsOf(device->getPortConfig(), PatchTables::BrontelPorts), port, source, lent, parent, l, h)
{
    finishConstruction();
}

Patching::Patching(bool brontel, const QString &ip, const QByteArray &deviceLtp, const QList<int> &flags, int port,
                   int source, QUdpSocket *lent, QWidget *parent, const PatchLink &l, const PatchDialogHooks &h)
    : QDialog(parent)
    , model(brontel, port, source, source == PatchTables::LtpSource ? deviceLtp : QByteArray(), flags)
    , ui(std::make_unique<Ui_Patching>())
    , deviceIp(ip)
    , link(l)
    , hooks(h)
{
    // Accepted for the openers' signature and unused: the link owns port
    // 6454 (see the constructors' note).
    Q_UNUSED(lent);
    // The generated set-up also connects slots named on_object_signal to the widgets by name, so
    // renaming a widget or such a slot on one side breaks the connection.
    ui->setupUi(this);
}

void Patching::finishConstruction()
{
    setMouseTracking(true);
    ui->channel_group->setMouseTracking(true);
    helpResource = QStringLiteral(":/text/patchlistinfo");
    QSettings settings;
    if (settings.contains(QStringLiteral("language"))
        && settings.value(QStringLiteral("language")).toString() == QLatin1String("eng"))
        helpResource = QStringLiteral(":/text/patchlistinfo_eng");
    const bool dark = settings.value(QStringLiteral("enableDarkmode"), false).toBool();
    if (dark) {
        QFile style(QStringLiteral(":/qdarkstyle/dark/darkstyle.qss"));
        if (style.open(QIODevice::ReadOnly))
            setStyleSheet(QString::fromUtf8(style.readAll()));
    }
    // The grid must exist before the dark colours below, since `buildGrid` gives the labels their
    // light ones. The dark colours last, because `syncCells` restyles the cell and not its labels.
    buildGrid();
    if (dark) {
        const QString valueStyle = model.isBrontel() ? QStringLiteral("border: none; color: #218d39;")
                                                     : QStringLiteral("border: none; color: #218d39;font-size: 12px;");
        for (QLabel *l : valueLabels)
            l->setStyleSheet(valueStyle);
        for (QLabel *l : sourceLabels)
            l->setStyleSheet(QStringLiteral("border: none; color: darkgoldenrod;"));
    }
    ui->ch_spin->setValue(1);

    // Without a parent the frame is a window of its own and can float outside the dialog. The
    // unique pointer owns it, and the frame owns its layout and label.
    hoverFrame = std::make_unique<QFrame>(nullptr, Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    hoverFrame->setWindowOpacity(0.75);
    hoverFrame->setMouseTracking(true);
    auto *hoverLayout = new QVBoxLayout(hoverFrame.get());
    hoverLabel = new QLabel(QStringLiteral("0"), hoverFrame.get());
    hoverLayout->addWidget(hoverLabel);
    hoverFrame->setGeometry(QRect(QCursor::pos(), QSize(10, 15)));

    ui->source_lbl->setText(PatchTables::sourceName(model.source(), model.isBrontel()));
    if (model.isLtp()) {
        ui->ch_spin->setSpecialValueText(QStringLiteral("LTP"));
        ui->ch_spin->setValue(0);
        // A spin box shows its special text while the value equals the minimum. With the range 0
        // to 0 the box therefore stays on "LTP" and `on_set_btn_clicked` passes 0.
        ui->ch_spin->setRange(0, 0);
        if (!model.ltpTable().isEmpty()) {
            // `list` refers to the model's own list, so the assignment replaces the port's tables:
            // 31 empty ones, with the device's LTP table at index 16. This source is not requested
            // over the network here; an empty LTP table leaves the list untouched.
            QList<QByteArray> &list = model.tables(model.port());
            list = QList<QByteArray>(PatchTables::TablesPerPort);
            list[PatchTables::LtpIndex] = model.ltpTable();
        }
        changePortView(model.port());
    } else {
        // Channel 0 sets a channel off: the box says so in the words of the
        // cells, in place of the number.
        ui->ch_spin->setSpecialValueText(tr("aus", "value box"));
        // Runs while `opening` is still set, so a device that does not answer raises no box before
        // the dialog is even visible.
        readExchange();
    }
    // Has to follow the first read, which tells by this flag that it should stay quiet and draw
    // the view even without data.
    opening = false;
}

Patching::~Patching()
{
    // The frame is a separate window and is not hidden along with the dialog.
    if (hoverFrame)
        hoverFrame->hide();
    reader.reset();
}

// Fills the group with 16 rows of 32 cells, each with a value label above a source label. The
// three widget lists and `drawn` are filled in channel order, so index k - 1 is channel k in all
// of them; `channelAt` and `syncCells` depend on that.
void Patching::buildGrid()
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    QFont valueFont(QStringLiteral("Arial"), 8);
    QFont sourceFont(QStringLiteral("Arial"), 10);
    sourceFont.setWeight(QFont::Weight(800));
    for (int k = 1; k <= PatchTables::Channels; ++k) {
        auto *cell = new QWidget(ui->channel_group);
        auto *box = new QVBoxLayout(cell);
        box->setSpacing(2);
        box->setContentsMargins(0, 2, 0, 2);
        cell->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        cell->setMinimumSize(8, 8);
        cell->setStyleSheet(CellBorder);
        // Moves without a pressed button reach only widgets that track the mouse. Cell, labels,
        // group and dialog all need it, or the hover number would not follow the pointer.
        cell->setMouseTracking(true);
        auto *value = new QLabel(QString::number(k), cell);
        value->setScaledContents(true);
        value->setMouseTracking(true);
        value->setFont(valueFont);
        value->setStyleSheet(QStringLiteral("border: none;"));
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        value->setIndent(2);
        auto *src = new QLabel(QStringLiteral("1"), cell);
        src->setScaledContents(true);
        src->setMouseTracking(true);
        src->setFont(sourceFont);
        src->setStyleSheet(QStringLiteral("border: none; color: blue;"));
        src->setAlignment(Qt::AlignHCenter);
        box->addWidget(value);
        box->addWidget(src);
        // Channel 33 opens the second row (32 / 32 = 1, 32 % 32 = 0), and channel 100 lands in row
        // 3, column 3, both counted from 0.
        grid->addWidget(cell, (k - 1) / 32, (k - 1) % 32);
        cellWidgets.append(cell);
        valueLabels.append(value);
        sourceLabels.append(src);
        drawn.append({QString::number(k), QStringLiteral("1"), PatchModel::Style::Plain});
    }
    ui->channel_group->setLayout(grid);
    // The first sync sets every cell's full style.
    for (PatchModel::Cell &c : drawn)
        c.value.clear();
    syncCells();
}

QString Patching::shownValue(const PatchModel::Cell &cell)
{
    // The model's "off" is a value it reads back; only the label speaks the
    // user's language.
    return cell.value == QLatin1String("off") ? tr("aus") : cell.value;
}

// Compares the model with `drawn`, the state last put on screen, and touches only cells that
// differ, so a drag does not restyle all 512. Code that changes a label or cell style directly
// would leave `drawn` out of step, and the next sync could miss the difference.
void Patching::syncCells()
{
    for (int k = 1; k <= PatchTables::Channels; ++k) {
        const PatchModel::Cell &c = model.cell(k);
        PatchModel::Cell &was = drawn[k - 1];
        if (c == was)
            continue;
        if (c.value != was.value)
            valueLabels[k - 1]->setText(shownValue(c));
        if (c.source != was.source)
            sourceLabels[k - 1]->setText(c.source);
        cellWidgets[k - 1]->setStyleSheet(styleSheetOf(c.style));
        was = c;
    }
}

// Flag and button colour change together here and in `markSent`. The flag is what makes
// `closeEvent` ask before the changes are lost.
void Patching::markUnsent()
{
    model.setUnsentChanges(true);
    ui->send_btn->setStyleSheet(SendUnsent);
}

void Patching::markSent()
{
    model.setUnsentChanges(false);
    ui->send_btn->setStyleSheet(SendPlain);
}

// Redraws the grid for a port; a number outside 1 to the port count changes nothing. The title is
// rewritten, which drops the "(belegt)" suffix, so `readExchange` adds that suffix only after this
// call.
void Patching::changePortView(int port)
{
    if (port < 1 || port > model.portCount())
        return;
    model.changePortView(port);
    for (QWidget *cell : cellWidgets)
        cell->setToolTip(QString());
    ui->channel_group->setTitle(tr("Patchwerte Port ") + QString::number(port));
    syncCells();
}

// ---- Grid editing -------------------------------------------------------

QPoint Patching::groupPoint(const QPointF &dialogPos) const
{
    // Through the group's real position, whatever margins the layout gives.
    return ui->channel_group->mapFrom(this, dialogPos.toPoint());
}

// Takes a point in the group's coordinates and returns the channel under it, or 0 for none. The
// area check spans first to last cell, so both ends of `cellWidgets` must be the grid's corners.
int Patching::channelAt(const QPoint &p) const
{
    if (cellWidgets.isEmpty())
        return 0;
    const QRect area = cellWidgets.first()->geometry().united(cellWidgets.last()->geometry());
    if (!area.contains(p))
        return 0;
    QWidget *w = ui->channel_group->childAt(p);
    // The deepest child is usually a label, while the list holds the cells, hence the step up to
    // its parent.
    if (w && qobject_cast<QLabel *>(w))
        w = w->parentWidget();
    // A widget that is no cell, or none at all, has index -1 and so becomes 0; index 99 is channel
    // 100.
    return int(cellWidgets.indexOf(w)) + 1;
}

void Patching::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = groupPoint(event->position());
    const int channel = channelAt(p);
    // The model also hears of a press outside the cells, as channel 0; the grid is brought up to
    // date only for a press on a cell.
    model.press(channel, event->button() == Qt::RightButton);
    if (channel)
        syncCells();
}

void Patching::MarkingStart(QPoint pos)
{
    // Unlike the mouse events, `pos` is taken as a point of the group already and is not mapped.
    model.markingStart(channelAt(pos));
    syncCells();
}

void Patching::MarkingStop(QPoint) {}

void Patching::mouseMoveEvent(QMouseEvent *event)
{
    const int channel = channelAt(groupPoint(event->position()));
    // Outside the cells the move ends here, so a drag in progress keeps the state of the last cell
    // it crossed.
    if (!channel) {
        hoverFrame->hide();
        return;
    }
    const QPoint global = event->globalPosition().toPoint();
    // The offset, 18 to the right and 50 up, keeps the frame from sitting under the pointer, where
    // it would take the mouse moves itself.
    hoverFrame->setGeometry(QRect(global + QPoint(18, -50), QSize(10, 15)));
    QFont f(QStringLiteral("Arial"), 11);
    f.setBold(true);
    hoverLabel->setFont(f);
    hoverLabel->setText(QString::number(channel));
    // The number is shown only where the cell does not already say it: channel 5 holding 5 needs
    // none. "off" converts to 0, which is no channel, so a cell that is off shows the number too.
    const bool differs = model.cell(channel).value.toInt() != channel;
    if (differs && hoverFrame->isHidden())
        hoverFrame->show();
    else if (!differs && hoverFrame->isVisible())
        hoverFrame->hide();
    if (model.dragging()) {
        model.move(channel);
        syncCells();
    }
}

void Patching::mouseReleaseEvent(QMouseEvent *)
{
    const PatchModel::ReleaseResult r = model.release();
    // With `cascadeKeeps` set, the check box stays as it was; the copy button follows the model's
    // answer in either case.
    if (!r.cascadeKeeps)
        ui->cascade_check->setEnabled(r.cascadeEnabled);
    ui->copyarea_btn->setEnabled(r.copyEnabled);
}

void Patching::on_set_btn_clicked()
{
    // A refused set leaves grid and unsent mark alone. After a successful one, cascade and copy
    // are disabled below until a later release enables them again.
    if (busy || !model.set(ui->ch_spin->value(), ui->cascade_check->isChecked()))
        return;
    syncCells();
    markUnsent();
    ui->copyarea_btn->setEnabled(false);
    ui->cascade_check->setEnabled(false);
}

void Patching::on_copyarea_btn_clicked()
{
    if (busy)
        return;
    QInputDialog input(this);
    input.setInputMode(QInputDialog::IntInput);
    input.setWindowTitle(tr("Einfügen"));
    input.setLabelText(tr("Bereich Einfügen ab Kanal:"));
    input.setIntRange(1, PatchTables::Channels);
    input.setIntValue(1);
    input.setCancelButtonText(tr("Abbruch"));
    if (run(&input) != QDialog::Accepted)
        return;
    // The model may refuse the copy; then nothing has changed to draw or to mark as unsent.
    if (!model.copyArea(input.intValue()))
        return;
    // Written anew because an earlier read may have left "(belegt)" in the title.
    ui->channel_group->setTitle(tr("Patchwerte Port ") + QString::number(model.port()));
    syncCells();
    markUnsent();
}

// ---- Value, reset, help, close ------------------------------------------

void Patching::on_ch_spin_valueChanged(int value)
{
    // 0 stands for no source channel: it patches LTP when the LTP table is edited and switches the
    // channel off otherwise, so the button names what a click will do.
    if (value != 0)
        ui->set_btn->setText(tr("Set"));
    else if (model.isLtp())
        ui->set_btn->setText(tr("Set LTP"));
    else
        ui->set_btn->setText(tr("Set aus"));
}

void Patching::on_reset_btn_clicked()
{
    if (busy)
        return;
    if (!ask(QMessageBox::Question, tr("Aktuelle Patchtabelle des Ports löschen"),
             tr("Soll die Patchtabelle für diesen Port wirklich zurückgesetzt werden?"), tr("Ja"), tr("Nein")))
        return;
    // Changes only the local table. The device keeps its own until the user sends, which is why
    // the change counts as unsent.
    model.reset();
    for (QWidget *cell : cellWidgets)
        cell->setToolTip(QString());
    syncCells();
    markUnsent();
    ui->cascade_check->setEnabled(false);
    ui->copyarea_btn->setEnabled(false);
}

void Patching::on_info_btn_clicked()
{
    // Stays empty if the help text cannot be opened; the box then appears without text.
    QString text;
    QFile f(helpResource);
    if (f.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(f.readAll());
    QMessageBox box(QMessageBox::Information, tr("Informationen zur Bedienung"), text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::RichText);
    box.setFont(QFont(QStringLiteral("Arial"), 10));
    run(&box);
}

void Patching::closeEvent(QCloseEvent *event)
{
    // An exchange in progress ends first; the dialog closes after it.
    if (busy) {
        closeWanted = true;
        event->ignore();
        return;
    }
    if (!model.unsentChanges()) {
        event->accept();
        return;
    }
    if (ask(QMessageBox::Question, tr("Änderungen nicht übertragen"),
            tr("Vorgenommene Einstellungen wurden noch nicht an das Zielgerät übertragen.\nÄnderungen verwerfen?"),
            tr("Ja"), tr("Nein")))
        event->accept();
    else
        event->ignore();
}

// ---- Boxes ---------------------------------------------------------------

int Patching::run(QDialog *dialog) const
{
    // A hook may replace the modal loop. Boxes built here pass through this method, so a caller
    // with the hook sets their answers.
    return hooks.exec ? hooks.exec(dialog) : dialog->exec();
}

bool Patching::ask(QMessageBox::Icon icon, const QString &title, const QString &text, const QString &yes,
                   const QString &no)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, this);
    QPushButton *yesButton = box.addButton(yes, QMessageBox::YesRole);
    // Each question here ends in a table reset, overwritten or sent over the
    // device's: Return must not say yes.
    box.setDefaultButton(box.addButton(no, QMessageBox::NoRole));
    const int r = run(&box);
    // Closing the box without choosing leaves another button or none as clicked, which counts as
    // no. A hook clicks nothing, so its return value is asked instead; without a hook that value
    // is ignored, as it does not identify a custom button.
    return box.clickedButton() == yesButton || (hooks.exec && r == QMessageBox::Yes);
}

void Patching::inform(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, this);
    run(&box);
}

// ---- Exchanges -----------------------------------------------------------

Patching::Contact Patching::mayContact(QHostAddress *to) const
{
    // `to` is usable only after the address has parsed, so this check comes first. The callers
    // tell the two refusals apart: a bad address ends in the box for a missing reply, an undecoded
    // device in `informNotRead`.
    if (!NetUtil::parseIPv4(deviceIp, to)) {
        qWarning().noquote() << "Patch list not exchanged: device address" << deviceIp << "is no IPv4 address";
        return Contact::NoAddress;
    }
    if (link.replyDecoded && !link.replyDecoded()) {
        qWarning().noquote() << "Patch list not exchanged with" << deviceIp << ": its full reply was never decoded";
        return Contact::NotDecoded;
    }
    return Contact::Allowed;
}

void Patching::informNotRead()
{
    // Nothing was sent: the device did not fail, it was never asked.
    inform(QMessageBox::Warning, tr("Konfiguration nicht gelesen"),
           tr("Die Konfiguration des Zielgeräts wurde noch nicht gelesen.\n"
              "Bitte die nächste Abfrage abwarten oder das Gerät erneut auswählen."));
}

ArtNetLink &Patching::artNet() const
{
    // The link must have been given an `artNet` object; there is no check for null.
    return *link.artNet;
}

// Keeps an open reader for later exchanges and replaces a closed one. A reader that failed to open
// stays in `reader`, because the callers take the error text for the log from it.
bool Patching::openReader()
{
    if (reader && reader->isOpen())
        return true;
    reader = artNet().openReader();
    return reader->isOpen();
}

// Waits in a nested event loop, so clicks and close requests still arrive meanwhile. Callers
// therefore set `busy` before pausing. Zero or less returns at once without running events.
void Patching::pause(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Gathers datagrams until a wait passes in silence. The first wait is the link's `firstWaitMs`,
// the later ones `nextWaitMs`: with 1000 and 200 ms, a single reply after 300 ms ends the
// collection at about 500 ms. Each further datagram starts the shorter wait again, so no total
// time is fixed.
QList<PatchListPacket::Datagram> Patching::collect(int nextWaitMs, bool skipEmpty)
{
    QList<PatchListPacket::Datagram> received;
    int wait = link.firstWaitMs;
    while (reader && reader->isOpen()) {
        if (!reader->hasPendingDatagrams() && !reader->waitForReadyRead(wait))
            break;
        while (reader->hasPendingDatagrams()) {
            const QNetworkDatagram d = reader->receiveDatagram();
            if (skipEmpty && d.data().isEmpty())
                continue;
            // The sender is kept with the data because the evaluation is given the expected
            // address to compare with.
            received.append({d.data(), d.senderAddress()});
        }
        wait = nextWaitMs;
    }
    return received;
}

void Patching::exchangeDone()
{
    busy = false;
    if (closeWanted) {
        closeWanted = false;
        // The zero timer closes the dialog from the event loop, after the running handler has
        // returned, and `closeEvent` then decides afresh, now with `busy` cleared.
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void Patching::on_send_btn_clicked()
{
    if (busy)
        return;
    const QString noData = tr("Keine Daten vorhanden");
    const QString noDataText = tr("Es wurden keine Patchwerte zum Übertragen festgelegt.");
    // Checked before the question so that the user is not asked to confirm sending nothing; the
    // table itself is fetched and checked again after it.
    if (model.tables(model.port()).isEmpty()) {
        inform(QMessageBox::Warning, noData, noDataText);
        return;
    }
    if (!ask(QMessageBox::Question, tr("Patchliste übertragen"),
             tr("Soll die Patchtabelle für Port ") + QString::number(model.port()) + tr(" übertragen werden?"),
             tr("Ja"), tr("Nein")))
        return;
    const QByteArray table = model.tableToSend();
    if (table.isEmpty()) {
        inform(QMessageBox::Warning, noData, noDataText);
        return;
    }
    const QString noReply = tr("Keine Antwort");
    const QString noReplyText = tr("Das Zielgerät hat nicht geantwortet. \nDie Übertragung war möglicherweise ohne Erfolg.");
    QHostAddress to;
    switch (mayContact(&to)) {
    case Contact::Allowed:
        break;
    case Contact::NoAddress:
        inform(QMessageBox::Warning, noReply, noReplyText);
        return;
    case Contact::NotDecoded:
        informNotRead();
        return;
    }
    // Seconds since 1970, cut to 32 bits for the packet, unless a hook supplies the clock.
    const quint32 now = hooks.clock ? hooks.clock() : quint32(QDateTime::currentSecsSinceEpoch());
    const QByteArray packet =
        PatchListPacket::buildWrite(model.isBrontel(), model.port(), model.source(), table, now);

    // Set before the pause lets events in, so a second click cannot start another exchange and a
    // close is put off until `exchangeDone`.
    busy = true;
    QList<PatchListPacket::Datagram> received;
    // The reader must be open before the packet leaves, or an early reply would be lost. If
    // opening or sending fails, `received` stays empty and goes to the same evaluation below.
    if (openReader()) {
        pause(link.pauseMs);
        if (artNet().send(packet, to, link.devicePort))
            received = collect(link.writeNextWaitMs, false);
        else
            qWarning().noquote() << "Patch list not sent to" << deviceIp << ":" << reader->errorString();
    } else {
        qWarning().noquote() << "Patch list: port" << artNet().port() << "not bound:" << reader->errorString();
    }
    // Cleared before the result boxes; a close requested during the exchange still waits in
    // `closeWanted` for the last line.
    busy = false;

    switch (PatchListPacket::evaluateWrite(received, to)) {
    case PatchListPacket::WriteOutcome::NoReply:
        inform(QMessageBox::Warning, noReply, noReplyText);
        break;
    case PatchListPacket::WriteOutcome::Error:
        inform(QMessageBox::Warning, tr("Fehlercode zurückgegeben"),
               tr("Es ist ein Fehler bei der Übertragung aufgetreten.\nZielgerät hat Patchliste nicht erhalten."));
        // What the device still sends goes with the reader.
        reader.reset();
        break;
    case PatchListPacket::WriteOutcome::WriteError:
        inform(QMessageBox::Warning, tr("Schreibfehler"),
               tr("Am Zielgerät ist ein Schreibfehler aufgetreten.\nEine oder mehrere Patchliste(n) wurden nicht korrekt übertragen."));
        break;
    case PatchListPacket::WriteOutcome::Success:
        // Only this outcome clears the unsent mark; after the others the dialog still asks before
        // closing.
        markSent();
        inform(QMessageBox::Information, tr("Übertragung erfolgreich"),
               tr("Die Patchliste wurde erfolgreich an das Zielgerät übertragen."));
        break;
    }
    exchangeDone();
}

void Patching::on_read_btn_clicked()
{
    if (busy)
        return;
    if (!ask(QMessageBox::Question, tr("Patchlisten einlesen"),
             tr("Soll die Patchtabelle für Port ") + QString::number(model.port())
                 + tr(" eingelesen werden?\nAktuelle lokale Patchliste wird dabei überschrieben."),
             tr("Ja"), tr("Nein")))
        return;
    readExchange();
    // Called even if the read ended early, so that a postponed close is carried out.
    exchangeDone();
}

void Patching::readExchange()
{
    using PatchListPacket::ReadOutcome;
    PatchListPacket::ReadResult result;
    QHostAddress to;
    const Contact contact = mayContact(&to);
    // While opening, an undecoded device does not end the method: the untouched `result` goes on
    // to the model, and the view is still drawn.
    if (contact == Contact::NotDecoded && !opening) {
        informNotRead();
        return;
    }
    if (contact == Contact::Allowed) {
        const QByteArray request = PatchListPacket::buildRead(model.isBrontel(), model.port(), model.source());
        busy = true;
        pause(link.pauseMs);
        QList<PatchListPacket::Datagram> received;
        if (openReader() && artNet().send(request, to, link.devicePort))
            received = collect(link.readNextWaitMs, true);
        else
            qWarning().noquote() << "Patch list request not sent to" << deviceIp << ":" << reader->errorString();
        busy = false;
        // Port and source are passed along with the address so that the replies can be matched to
        // this request.
        result = PatchListPacket::evaluateRead(received, to, model.port(), model.source());
    }

    const bool stored = model.applyRead(result, opening);
    // The first view must be drawn even without an answer; later, a failed read leaves the grid as
    // the user had it.
    if (stored || opening)
        changePortView(model.port());
    // The grid now shows what the device reported, so there is nothing left to send.
    if (stored)
        markSent();

    if (result.outcome == ReadOutcome::Stored) {
        if (!opening) {
            inform(QMessageBox::Information, tr("Patchlisten eingelesen"),
                   result.isDefault ? tr("Standardwerte eingelesen. Patchliste ist leer.")
                                    : tr("Patchliste erfolgreich eingelesen. Lokale Daten wurden überschrieben."));
        } else if (!result.isDefault) {
            // While opening, a stored table other than the default shows only in the title,
            // without a box.
            ui->channel_group->setTitle(tr("Patchwerte Port ") + QString::number(model.port()) + tr(" (belegt)"));
        }
        return;
    }
    if (opening)
        return;
    if (result.outcome == ReadOutcome::NoReply)
        inform(QMessageBox::Warning, tr("Keine Antwort"),
               tr("Zielgerät antwortet nicht.Patchliste konnte nicht gelesen werden."));
    else
        inform(QMessageBox::Warning, tr("Fehlercode zurückgegeben"),
               tr("Zielgerät hat keine Daten zurückgegeben.\nPatchliste konnte nicht gelesen werden."));
}

// ---- Files ---------------------------------------------------------------

void Patching::on_save_btn_clicked()
{
    if (busy)
        return;
    const QList<QByteArray> &tables = model.tables(model.port());
    // An unanswered read leaves the port a list of empty tables: a file of
    // them would hold nothing that Load takes.
    if (std::all_of(tables.cbegin(), tables.cend(), [](const QByteArray &t) { return t.isEmpty(); })) {
        // Also reached when the port has no list at all, since the check holds for an empty list.
        inform(QMessageBox::Critical, tr("Keine Einträge vorhanden"),
               tr("Für diesen Port sind keine Patchlisten hinterlegt. Speichern nicht möglich."));
        return;
    }
    QSettings settings;
    const QString caption = tr("Datei speichern");
    const QString filter = QStringLiteral("Binary File (*.bin)");
    // The folder of the last file, whatever its kind, but a name of this
    // kind: the last file may be a device list, which Return would replace.
    const QString start = DefaultDir::proposal(tr("Patchliste_Port%1").arg(model.port()), filter);
    const QString path = hooks.saveFileName
        ? hooks.saveFileName(this, caption, start, filter)
        : SaveDialog::choose(this, caption, start, filter, [this](QDialog &dialog) { return run(&dialog); });
    if (path.isEmpty())
        return;
    // Saves the port's whole list, not just the table of the source being edited. The unsent mark
    // stays, as a file does not bring the device up to date.
    const QByteArray bytes = PatchFile::save(tables);
    const WholeFiles::Outcome written = WholeFiles::write(path, bytes);
    if (!written.ok) {
        // The file that was there stays; the box says what the log says.
        const QString failed = FileLog::notSaved(FileLog::Kind::PatchList, path, written.errorText);
        emit logLine(failed);
        inform(QMessageBox::Critical, tr("Datei konnte nicht gespeichert werden."), failed);
        return;
    }
    // Despite its name the setting holds the full file path, and it changes only after a
    // successful write. `on_load_btn_clicked` takes it apart again.
    settings.setValue(QStringLiteral("default_dir"), QFileInfo(path).absoluteFilePath());
    qDebug().noquote() << "Bytes Written to " + path + ": " + QString::number(bytes.size());
    emit logLine(FileLog::saved(FileLog::Kind::PatchList, path));
}

void Patching::on_load_btn_clicked()
{
    if (busy)
        return;
    // A list of empty tables also counts as present here, so the question can appear after a read
    // that brought nothing.
    if (!model.tables(model.port()).isEmpty()
        && !ask(QMessageBox::Warning, tr("Patchliste überschreiben"),
                tr("Beim Laden einer Konfigurationsdatei werden vorhandene Patchdaten dieser Quelle überschrieben. "
                   "Trotzdem fortfahren?"),
                tr("Fortfahren"), tr("Abbruch")))
        return;
    QSettings settings;
    QString start = settings.value(QStringLiteral("default_dir")).toString();
    // A last file of another kind is cut to its folder: "/data/nodes.txt" becomes "/data", while
    // "/data/a.bin" stays and is offered again.
    if (!start.endsWith(QLatin1String(".bin")))
        start = start.left(start.lastIndexOf(QLatin1Char('/')));
    start = startOrUserFolder(start);
    const QString caption = tr("Datei auswählen");
    const QString filter = QStringLiteral("Binary File (*.bin)");
    const QString path = hooks.openFileName ? hooks.openFileName(this, caption, start, filter)
                                            : QFileDialog::getOpenFileName(this, caption, start, filter);
    if (path.isEmpty())
        return;
    const ReadLimits::Read file = ReadLimits::file(path, ReadLimits::Kind::PatchFile);
    // Tested ahead of the general error because its message arrives in the same `error` field but
    // needs a title of its own.
    if (file.overLimit) {
        inform(QMessageBox::Critical, ReadLimits::refusedTitle(), file.error);
        return;
    }
    if (!file.error.isEmpty()) {
        inform(QMessageBox::Critical, tr("Datei konnte nicht geöffnet werden."), file.error);
        return;
    }
    // Remembered as soon as the file could be read, even if its format is refused next.
    settings.setValue(QStringLiteral("default_dir"), QFileInfo(path).absoluteFilePath());
    const PatchFile::Loaded loaded = PatchFile::load(file.bytes, model.source());
    if (loaded.status != PatchFile::LoadStatus::Loaded) {
        inform(QMessageBox::Critical, tr("Datei nicht kompatibel"),
               tr("Die ausgewählte Datei entspricht nicht dem Format einer Patchlistendatei."));
        return;
    }
    // Reached only with a file that passed the check, so a refused one leaves the tables as they
    // were. Loading sends nothing, hence the unsent mark after the redraw.
    model.applyLoad(loaded);
    changePortView(model.port());
    markUnsent();
}
