#pragma once

// Test access to the sACN sender's state (the class names this struct its
// friend), and a recorder that keeps the packets instead of sending them.

#include "sacn/lichtsenden.h"
#include "sacn/rangeslider.h"

#include "ui_lichtsenden.h"  // named here so that the form header is generated for the test

#include <QMetaObject>
#include <QTimer>

#include <memory>

struct SentPacket
{
    QByteArray data;
    QHostAddress group;
    quint16 port;
};

class RecordingOutput : public SacnOutput
{
public:
    explicit RecordingOutput(std::shared_ptr<QList<SentPacket>> log) : log(std::move(log)) {}
    void send(const QByteArray &datagram, const QHostAddress &group, quint16 port) override
    {
        log->append({datagram, group, port});
    }

private:
    std::shared_ptr<QList<SentPacket>> log;
};

struct LichtSendenAccess
{
    static Ui_LichtSenden &ui(LichtSenden &d) { return *d.ui; }
    static E131::Levels &channels(LichtSenden &d) { return d.channelValues; }
    static bool &sending(LichtSenden &d) { return d.sending; }
    static bool chaseRunning(LichtSenden &d) { return d.chaseRunning; }
    static bool fadeRunning(LichtSenden &d) { return d.fadeRunning; }
    static bool fadingUp(LichtSenden &d) { return d.fadingUp; }
    static int universe(LichtSenden &d) { return d.universe; }
    static int priority(LichtSenden &d) { return d.priority; }
    static int chasePosition(LichtSenden &d) { return d.chasePosition; }
    static int chaseLength(LichtSenden &d) { return d.chaseLength; }
    static int rangeFormat(LichtSenden &d) { return d.rangeFormat; }
    static int waveLow(LichtSenden &d) { return d.waveLow; }
    static int waveHigh(LichtSenden &d) { return d.waveHigh; }
    static QTimer *sendTimer(LichtSenden &d) { return d.sendTimer; }
    static QTimer *chaseTimer(LichtSenden &d) { return d.chaseTimer; }
    static QTimer *fadeDownTimer(LichtSenden &d) { return d.fadeDownTimer; }
    static QTimer *fadeUpTimer(LichtSenden &d) { return d.fadeUpTimer; }
    static QTimer *waveTimer(LichtSenden &d) { return d.waveTimer; }
    static RangeSlider *waveRange(LichtSenden &d) { return d.waveRange; }
    static QSlider *slider(LichtSenden &d, int n) { return d.sliders[size_t(n - 1)]; }
    static QLineEdit *edit(LichtSenden &d, int n) { return d.edits[size_t(n - 1)]; }
    static QLabel *label(LichtSenden &d, int n) { return d.labels[size_t(n - 1)]; }
    // Runs a private slot by name, as its timer or its button would.
    static void call(LichtSenden &d, const char *slot, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QMetaObject::invokeMethod(&d, slot, Qt::DirectConnection);
    }
};

// A sender whose packets go to `log`; adapter "lo" for its CID.
inline std::unique_ptr<LichtSenden> recordingSender(std::shared_ptr<QList<SentPacket>> log, int universe = 1)
{
    return std::make_unique<LichtSenden>(nullptr, QStringLiteral("lo"), universe,
                                         std::make_unique<RecordingOutput>(std::move(log)));
}
