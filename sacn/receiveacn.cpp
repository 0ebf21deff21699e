#include "receiveacn.h"

#include "sacn/core/e131.h"
#include "sacn/core/levelformat.h"
#include "sacn/core/sacnsocket.h"

#include "ui_receiveacn.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSettings>
#include <QVBoxLayout>

using namespace LevelFormat;

namespace {

constexpr int Columns = 32;
constexpr quint8 Hex = 0;
constexpr quint8 Decimal = 1;
constexpr quint8 Percent = 2;

// One value label's text from the form of `from` into the form of `to`.
QString convertText(const QString &text, quint8 from, quint8 to)
{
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

    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfaces)
        if (i.humanReadableName() == adapterName)
            multicastInterface = i;

    ui->hex_radio->setChecked(true);
    viewMode = Hex;

    const bool dark = QSettings().value(QStringLiteral("enableDarkmode")).toBool();
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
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
    for (const SacnDatagram &d : datagrams) {
        const std::optional<E131::Received> packet = E131::parse(d.data);
        if (!packet)
            continue;
        const QString text = E131::sourceText(QHostAddress(d.sender.toIPv4Address()).toString(),
                                              packet->sourceName, packet->universe);
        if (sources.isEmpty())
            ui->source_cb->setPlaceholderText(receivedPlaceholder);
        if (!sources.contains(text)) {
            if (sources.size() >= MaxSources) {
                if (!capLogged)
                    qDebug() << "sACN receiver: more than" << MaxSources << "sources, further ones are not listed";
                capLogged = true;
                continue;
            }
            sources.append(text);
            ui->source_cb->addItem(text);
        }
        if (text == ui->source_cb->currentText()) {
            lastDatagram = d.data;
            selectedArrived = true;
        }
    }
    // Drawn once, with the newest datagram of the selected source.
    if (selectedArrived)
        emit datachanged();
}

QProgressBar *ReceiveACN::bar(int cell) const
{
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
    const int last = n + SacnReceiver::WindowSize - 1;
    ui->rangemax_lbl->setText(rangePrefix + QString::number(last));
    for (int k = int(sources.size()) - 1; k >= 0; --k) {
        const int u = E131::universeOfSourceText(sources.at(k));
        if (u < n || u > last) {
            sources.removeAt(k);
            ui->source_cb->removeItem(k);
        }
    }
}

void ReceiveACN::switchView(quint8 mode, bool checked)
{
    if (!ui->Channels_widget->layout())
        return;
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
