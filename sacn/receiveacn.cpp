/*
 * Turns received sACN datagrams into a list of sources and a grid of levels for the selected one.
 * The socket's readyRead leads through receivePackets to takeDatagrams, which keeps `sources`,
 * `states` and the combo box in step by index, stores the selected source's newest datagram and
 * emits datachanged at most once per batch; repaintData then draws it. A timer marks silent
 * sources as lost, and a selected source that is lost shows zeros. The view buttons rewrite the
 * label texts in place, without waiting for new data.
 */
#include "receiveacn.h"

#include "sacn/core/e131.h"
#include "sacn/core/levelformat.h"
#include "sacn/core/sacnsocket.h"

#include "ui_receiveacn.h"

#include <QBrush>
#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace LevelFormat;

namespace {

constexpr int Columns = 32;
constexpr quint8 Hex = 0;
constexpr quint8 Decimal = 1;
constexpr quint8 Percent = 2;

// One value label's text from the form of `from` into the form of `to`.
QString convertText(const QString &text, quint8 from, quint8 to)
{
    // The two forms differ whenever switchView calls this, so each branch handles just the other
    // two targets. Hex text "1A" becomes "26" in decimal; text that is no hex number counts as 0.
    if (from == Hex) {
        bool ok = false;
        const int v = int(text.toUInt(&ok, 16) % 256);
        const int level = ok ? v : 0;
        return to == Decimal ? QString::number(level) : QString::number(levelToPercent(level));
    }
    if (from == Decimal) {
        const int level = int(readUInt(text) % 256);
        return to == Hex ? hexText(level) : QString::number(levelToPercent(level));
    }
    const int level = percentToLevel(int(readUInt(text) % 256)) % 256;
    return to == Hex ? hexText(level) : QString::number(level);
}

} // namespace

ReceiveACN::ReceiveACN(QWidget *parent, QString adapterName, quint16 port)
    : QDialog(parent), ui(new Ui_ReceiveACN)
{
    ui->setupUi(this);
    rangePrefix = tr("bis ");
    receivedPlaceholder = tr("Daten empfangen! (Quelle auswählen)");
    lostMark = tr("(verloren)");
    QElapsedTimer started;
    started.start();
    // The lambda holds its own copy of the started timer, so it stays valid after the
    // constructor's local is gone.
    clock = [started] { return started.elapsed(); };

    const auto interfaces = QNetworkInterface::allInterfaces();
    // Without a match multicastInterface stays a default, invalid interface; of several matches
    // the last one wins.
    for (const QNetworkInterface &i : interfaces)
        if (i.humanReadableName() == adapterName)
            multicastInterface = i;

    // This can already call switchView through the slots that setupUi connects by name. There is
    // no grid layout yet, so that call returns at once.
    ui->hex_radio->setChecked(true);
    viewMode = Hex;

    const bool dark = QSettings().value(QStringLiteral("enableDarkmode")).toBool();
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    // Cell i goes to row i / 32 and column i % 32: channel 34 is i = 33, so row 1, column 1. bar()
    // finds a cell by its order of insertion and valueLabel() takes the second item of its box, so
    // both rely on the order of the addWidget calls below.
    for (int i = 0; i < E131::SlotCount; ++i) {
        auto *cell = new QProgressBar;
        cell->setRange(0, 255);
        cell->setValue(0);
        cell->setOrientation(Qt::Vertical);
        cell->setTextVisible(false);
        cell->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        cell->setMinimumSize(6, 6);
        cell->setStyleSheet(QStringLiteral("QProgressBar::chunk {background: #DB484B;border: .px solid black;}"));
        auto *box = new QVBoxLayout(cell);
        box->setSpacing(2);
        box->setContentsMargins(0, 2, 0, 2);
        auto *number = new QLabel(QString::number(i + 1));
        number->setFont(QFont(QStringLiteral("Arial"), 8));
        number->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        number->setIndent(2);
        number->setScaledContents(true);
        auto *value = new QLabel(QStringLiteral("00"));
        QFont valueFont(QStringLiteral("Arial"), 10);
        valueFont.setWeight(QFont::ExtraBold);
        value->setFont(valueFont);
        value->setAlignment(Qt::AlignHCenter);
        value->setScaledContents(true);
        if (dark) {
            number->setStyleSheet(QStringLiteral("font: 11px Arial; border: none; background-color: none; color: white;"));
            value->setStyleSheet(QStringLiteral("font: 12px bold Arial; background-color: none; color: white;"));
        } else {
            number->setStyleSheet(QStringLiteral("border: none;"));
            value->setStyleSheet(QStringLiteral("border: none; color: black;"));
        }
        box->addWidget(number);
        box->addWidget(value);
        grid->addWidget(cell, i / Columns, i % Columns);
    }
    ui->Channels_widget->setLayout(grid);

    socket = new SacnReceiver(multicastInterface, QHostAddress::AnyIPv4, port, this);
    socket->setWindow(windowStart);
    ui->rangemax_lbl->setText(rangePrefix + QString::number(windowStart + SacnReceiver::WindowSize - 1));

    connect(socket, &SacnReceiver::readyRead, this, &ReceiveACN::receivePackets);
    connect(this, &ReceiveACN::datachanged, this, &ReceiveACN::repaintData);

    lossTimer = new QTimer(this);
    lossTimer->setInterval(LossCheckInterval);
    connect(lossTimer, &QTimer::timeout, this, &ReceiveACN::checkSources);
    lossTimer->start();
    // Picking a lost source shows no levels as if they were live.
    connect(ui->source_cb, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index < states.size() && states.at(index).lost)
            showNotLive();
    });

    // Takes in what is already waiting, then lets pending events run for up to a second. Slots of
    // this dialog can therefore run before the constructor returns, so this comes after all the
    // set-up.
    receivePackets();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
}

ReceiveACN::~ReceiveACN()
{
    delete ui;
}

void ReceiveACN::receivePackets()
{
    takeDatagrams(socket->readAll());
}

void ReceiveACN::takeDatagrams(const QList<SacnDatagram> &datagrams)
{
    bool selectedArrived = false;
    // One time for the whole batch: all its datagrams count as seen at the same moment.
    const qint64 now = clock();
    for (const SacnDatagram &d : datagrams) {
        const std::optional<E131::Received> packet = E131::parse(d.data);
        if (!packet)
            continue;
        // The 32-bit form gives the same dotted text for a plain IPv4 address and for one mapped
        // into IPv6.
        const QString senderIp = QHostAddress(d.sender.toIPv4Address()).toString();
        const QString text = E131::sourceText(senderIp, packet->sourceName, packet->universe);
        // A source is its heard text together with its CID. k is its index in `states`, `sources`
        // and the combo box alike, or -1 while it is not listed.
        int k = -1;
        for (int i = 0; i < states.size() && k < 0; ++i)
            if (states.at(i).heard == text && states.at(i).cid == packet->cid)
                k = i;
        if (packet->terminated()) {
            // Its levels are not to be shown; a source never heard stays unlisted.
            if (k >= 0 && !states.at(k).lost)
                markLost(k);
            continue;
        }
        if (sources.isEmpty())
            ui->source_cb->setPlaceholderText(receivedPlaceholder);
        if (k < 0) {
            // With a full list new sources are dropped, while those already listed still update.
            // The log line comes once per dialog, not per datagram.
            if (sources.size() >= MaxSources) {
                if (!capLogged)
                    qDebug() << "sACN receiver: more than" << MaxSources << "sources, further ones are not listed";
                capLogged = true;
                continue;
            }
            const bool taken = std::any_of(states.cbegin(), states.cend(),
                                           [&](const SourceState &s) { return s.heard == text; });
            // Another sender window on that PC: told apart by its CID.
            const QString shown = taken ? E131::sourceTextWithCid(senderIp, packet->sourceName, packet->universe,
                                                                  packet->cid)
                                        : text;
            // Both lists grow before addItem, because a change of the current index makes the
            // connected lambda look the entry up in `states`.
            sources.append(shown);
            states.append({packet->cid, text, packet->universe, now, false});
            ui->source_cb->addItem(shown);
            k = int(sources.size()) - 1;
        } else {
            // Terminated packets never get this far, so a source that ended stays lost until it
            // sends an ordinary packet again.
            states[k].lastSeen = now;
            if (states.at(k).lost)
                markLive(k);
        }
        if (k == ui->source_cb->currentIndex()) {
            lastDatagram = d.data;
            selectedArrived = true;
        }
    }
    // Drawn once, with the newest datagram of the selected source, unless
    // that source has ended since.
    const int selected = ui->source_cb->currentIndex();
    if (selectedArrived && selected >= 0 && selected < states.size() && !states.at(selected).lost)
        emit datachanged();
}

void ReceiveACN::checkSources()
{
    // Silence is noticed at the first check after it reaches lossTimeout, so normally up to one
    // timer interval, 250 ms, late.
    const qint64 now = clock();
    for (int k = 0; k < states.size(); ++k)
        if (!states.at(k).lost && now - states.at(k).lastSeen >= lossTimeout)
            markLost(k);
}

void ReceiveACN::markLost(int index)
{
    states[index].lost = true;
    // Built from the unmarked text in `sources`, so the mark cannot pile up and markLive can
    // restore the entry.
    ui->source_cb->setItemText(index, sources.at(index) + QLatin1Char(' ') + lostMark);
    ui->source_cb->setItemData(index, QBrush(Qt::gray), Qt::ForegroundRole);
    if (index == ui->source_cb->currentIndex())
        showNotLive();
}

void ReceiveACN::markLive(int index)
{
    // Changes the list entry and not the grid; if this source is selected, takeDatagrams redraws
    // the grid after its loop.
    states[index].lost = false;
    ui->source_cb->setItemText(index, sources.at(index));
    // An empty variant takes the grey away and gives the entry its default colour back.
    ui->source_cb->setItemData(index, QVariant(), Qt::ForegroundRole);
}

void ReceiveACN::showNotLive()
{
    // Drops the old levels as well, so that a later repaint cannot bring them back.
    lastDatagram.clear();
    const QString zero = viewMode == Hex ? hexText(0) : QString::number(0);
    for (int i = 0; i < E131::SlotCount; ++i) {
        valueLabel(i)->setText(zero);
        bar(i)->setValue(0);
    }
}

QProgressBar *ReceiveACN::bar(int cell) const
{
    // `cell` must lie in 0 to SlotCount - 1: itemAt() returns null outside the grid, and its
    // result is used unchecked.
    auto *grid = static_cast<QGridLayout *>(ui->Channels_widget->layout());
    return grid ? qobject_cast<QProgressBar *>(grid->itemAt(cell)->widget()) : nullptr;
}

QLabel *ReceiveACN::valueLabel(int cell) const
{
    QProgressBar *b = bar(cell);
    return b ? qobject_cast<QLabel *>(b->layout()->itemAt(1)->widget()) : nullptr;
}

void ReceiveACN::repaintData()
{
    // Parsed afresh from the stored bytes; if they hold no valid packet, the grid stays as it is.
    const std::optional<E131::Received> packet = E131::parse(lastDatagram);
    if (!packet)
        return;
    const E131::Levels levels = E131::levelsOf(*packet);
    for (int i = 0; i < E131::SlotCount; ++i) {
        const int v = levels[size_t(i)];
        QLabel *label = valueLabel(i);
        if (viewMode == Hex)
            label->setText(hexText(v));
        else if (viewMode == Decimal)
            label->setText(QString::number(v));
        else
            label->setText(QString::number(levelToPercent(v)));
        QProgressBar *b = bar(i);
        // The comparison has to come before setValue, which makes the two equal.
        if (v != b->value() && v > 126) {
            b->setValue(v);
            b->update();
        } else {
            b->setValue(v);
        }
    }
}

void ReceiveACN::on_range_spin_valueChanged(int n)
{
    windowStart = n;
    socket->setWindow(n);
    // The window includes both ends: n = 10 covers universes 10 to 73.
    const int last = n + SacnReceiver::WindowSize - 1;
    ui->rangemax_lbl->setText(rangePrefix + QString::number(last));
    // Runs from the end so that a removal does not shift the indexes still to be visited. The
    // lists shrink before the combo box, whose index change may look into `states`.
    for (int k = int(sources.size()) - 1; k >= 0; --k) {
        const int u = states.at(k).universe;
        if (u < n || u > last) {
            sources.removeAt(k);
            states.removeAt(k);
            ui->source_cb->removeItem(k);
        }
    }
}

void ReceiveACN::switchView(quint8 mode, bool checked)
{
    if (!ui->Channels_widget->layout())
        return;
    // A click on another button gives two calls. The button being left reports first, with
    // `checked` false and its mode still equal to viewMode, so nothing is converted. The picked
    // button then converts all labels from the old form and stores its mode. In the other order
    // the texts would be converted back.
    if (viewMode != mode) {
        for (int i = 0; i < E131::SlotCount; ++i) {
            QLabel *label = valueLabel(i);
            label->setText(convertText(label->text(), viewMode, mode));
        }
    }
    if (checked)
        viewMode = mode;
}

void ReceiveACN::on_hex_radio_toggled(bool checked)
{
    switchView(Hex, checked);
}

void ReceiveACN::on_dec_radio_toggled(bool checked)
{
    switchView(Decimal, checked);
}

void ReceiveACN::on_perc_radio_toggled(bool checked)
{
    switchView(Percent, checked);
}
