#pragma once

// The sACN receiver: lists the sources heard in a window of 64 universes
// and draws the 512 levels of the selected one.

#include "sacn/core/e131.h"
#include "sacn/core/sacnsocket.h"

#include <QDialog>
#include <QNetworkInterface>
#include <QStringList>

#include <functional>

class QLabel;
class QProgressBar;
class QTimer;
class Ui_ReceiveACN;

class ReceiveACN : public QDialog
{
    Q_OBJECT
public:
    // `port` is the sACN port; tests may move it.
    ReceiveACN(QWidget *parent, QString adapterName, quint16 port = 5568);
    ~ReceiveACN() override;

    static constexpr int MaxSources = 1000;
    // How often silent sources are looked for, in ms.
    static constexpr int LossCheckInterval = 250;

signals:
    void datachanged();

public slots:
    void receivePackets();
    void repaintData();

private slots:
    void on_range_spin_valueChanged(int arg1);
    void on_hex_radio_toggled(bool checked);
    void on_dec_radio_toggled(bool checked);
    void on_perc_radio_toggled(bool checked);
    // Marks every source silent for the data-loss time as lost.
    void checkSources();

private:
    friend struct ReceiveACNAccess;

    // Every pending datagram updates the sources; the grid is drawn once.
    void takeDatagrams(const QList<SacnDatagram> &datagrams);
    void switchView(quint8 mode, bool checked);
    QLabel *valueLabel(int cell) const;
    QProgressBar *bar(int cell) const;
    void markLost(int index);
    void markLive(int index);
    // The grid of a source that is not live: every level 0.
    void showNotLive();

    // One entry per entry of `sources`, at the same index.
    struct SourceState
    {
        QByteArray cid;
        QString heard; // the source text as heard, before any CID was added
        int universe = 0;
        qint64 lastSeen = 0; // by `clock`
        bool lost = false;
    };

    Ui_ReceiveACN *ui;
    QStringList sources;
    QList<SourceState> states;
    QTimer *lossTimer;
    // Milliseconds, monotonic; tests put in their own.
    std::function<qint64()> clock;
    qint64 lossTimeout = E131::DataLossTimeout;
    SacnReceiver *socket;
    QNetworkInterface multicastInterface;
    // The newest valid data packet of the selected source.
    QByteArray lastDatagram;
    quint8 viewMode = 0;
    int windowStart = 1;
    bool capLogged = false;
    // Taken when the dialog is built: an open receiver keeps its language.
    QString rangePrefix;
    QString receivedPlaceholder;
    QString lostMark;
};
