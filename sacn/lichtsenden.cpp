/*
 * Turns the dialog's controls into a stream of packets: sliders, effects and the address range all
 * write into channelValues, and sendPacket builds each packet from that array plus the current
 * universe, priority and sequence number. The 32 strips show one page of the array, and a slider
 * that moves writes its level back through sliderMoved. Chase and fade are timers that rewrite
 * many slots per tick and send one packet themselves, so sendIfLive stays quiet while either runs.
 * In address-range mode one slider drives a span of channels, and the wave only moves that slider.
 * A running stream is ended with termination packets before the window goes or the universe
 * changes.
 */
#include "lichtsenden.h"

#include "rangeslider.h"
#include "sacn/core/levelformat.h"
#include "sacn/core/sacnsocket.h"

#include "ui_lichtsenden.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QIntValidator>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>

using namespace LevelFormat;

namespace {

constexpr int SendInterval = 900;
// A fade moves one level per tick, so a channel at 255 needs 255 ticks, about 2.55 s, to reach
// zero.
constexpr int FadeInterval = 10;
constexpr int ChaseInterval = 50;
// This is also the highest index countUp reads from the 18-entry profile, so the two must change
// together.
constexpr int ChaseWindow = 17;
constexpr auto RunningLook = "background-color: #da5858;";
// The chase reads this backwards: entry 1 lands on the leading channel and entry 17, a zero, on
// the trailing one, which darkens each channel as the window leaves it. Entry 0 is not read.
constexpr std::array<quint8, 18> Profile = {0, 41, 214, 255, 235, 223, 190, 155, 124,
                                            104, 83, 68, 49, 37, 24, 14, 5, 0};
// Eight steps divide the 32 strips evenly, so the pattern starts afresh at the first strip on
// whichever page is shown.
constexpr std::array<quint8, 8> Staircase = {0, 32, 72, 108, 144, 180, 216, 252};

// Return or Enter in an edit or spin box commits that box and ends there:
// passed on, it would reach the dialog's default button (Start/Stop) and
// toggle sending while the user only typed a level.
class ReturnStaysInBox : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // Calling event() directly bypasses the event filters, so this does not come back into
        // this function.
        watched->event(event); // the box's own handling: it commits its value
        event->accept();       // or it would still travel up to the dialog
        return true;
    }
};

// The universe edit: 1 .. 65535 as typed (the dialog caps it at the last
// universe). An unfinished number the user leaves, or one Return cannot
// take, shows the universe in use again: the edit never names a universe
// that is not the one sent.
class UniverseValidator : public QIntValidator
{
public:
    // Holds a reference, not a copy, so that fixup sees the universe in use at that moment and not
    // the one from construction.
    UniverseValidator(const int &inUse, QObject *parent) : QIntValidator(1, 65535, parent), inUse(inUse) {}
    // QLineEdit calls this when editing ends on text that is not acceptable. The restored number
    // equals the universe in use, so on_edit_uni_editingFinished then finds nothing to change.
    void fixup(QString &input) const override { input = QString::number(inUse); }

private:
    const int &inUse;
};

// Holds back the single-level sends while many levels change at once.
class HeldSends
{
public:
    // The flag is cleared when the scope ends, whatever it was before, so holds must not be
    // nested: an inner one would release the outer one early. Copying is deleted for the same
    // reason.
    explicit HeldSends(bool &flag) : flag(flag) { flag = true; }
    ~HeldSends() { flag = false; }
    HeldSends(const HeldSends &) = delete;
    HeldSends &operator=(const HeldSends &) = delete;

private:
    bool &flag;
};

// Numbers the sender windows of this run for their CIDs (GUI thread only).
int windowSerial = 0;

} // namespace

LichtSenden::LichtSenden(QWidget *parent, QString adapterName, int universeArg, std::unique_ptr<SacnOutput> out)
    : QDialog(parent), keptUniverse(std::max(universeArg, 1)), ui(new Ui_LichtSenden),
      universe(std::max(universeArg, 1)), chaseProfile(Profile)
{
    // Must come first: the strip widgets below are looked up by object name among the children
    // this creates.
    ui->setupUi(this);
    startText = tr("Start");
    stopText = tr("Stop");
    waveStartText = tr("Wave Start");
    waveStopText = tr("Wave Stop");

    for (int n = 0; n < Strips; ++n) {
        const QString number = QString::number(n + 1);
        sliders[size_t(n)] = findChild<QSlider *>(QStringLiteral("Slider_") + number);
        edits[size_t(n)] = findChild<QLineEdit *>(QStringLiteral("lineEdit_") + number);
        labels[size_t(n)] = findChild<QLabel *>(QStringLiteral("label_") + number);
        connect(sliders[size_t(n)], &QSlider::valueChanged, this, [this, n](int v) { sliderMoved(n, v); });
        connect(edits[size_t(n)], &QLineEdit::textEdited, this, [this, n](const QString &t) { levelTyped(n, t); });
        connect(edits[size_t(n)], &QLineEdit::editingFinished, this, [this, n] { percentEntered(n); });
    }

    waveRange = new RangeSlider(ui->widget);
    waveRange->setGeometry(0, 0, 115, 20);

    ui->edit_prioritaet->setValidator(new QIntValidator(0, 200, this));
    // Bound to the member itself, so the validator follows later changes of the universe.
    ui->edit_uni->setValidator(new UniverseValidator(universe, this));
    // The edit shows the argument as given, even below 1.
    ui->edit_uni->setText(QString::number(universeArg));

    waveRange->setOrientation(Qt::Horizontal);
    waveRange->setVisible(true);
    waveRange->setMaximum(100);
    waveRange->setMinimum(0);
    // Connected only after the range is set: both slots may touch waveTimer, which is created
    // further down.
    connect(waveRange, &RangeSlider::minimumPositionChanged, this, &LichtSenden::changeWaveLow);
    connect(waveRange, &RangeSlider::maximumPositionChanged, this, &LichtSenden::changeWaveHigh);

    sendTimer = new QTimer(this);
    connect(sendTimer, &QTimer::timeout, this, &LichtSenden::sendACN);
    sendTimer->setInterval(SendInterval);

    fadeDownTimer = new QTimer(this);
    fadeUpTimer = new QTimer(this);
    connect(fadeDownTimer, &QTimer::timeout, this, &LichtSenden::decreaseSlider);
    connect(fadeUpTimer, &QTimer::timeout, this, &LichtSenden::increaseSlider);
    fadeDownTimer->setInterval(FadeInterval);
    fadeUpTimer->setInterval(FadeInterval);
    // The dialog opens in single-address mode, so the address-range controls start disabled.
    ui->frame_2->setEnabled(false);

    chaseTimer = new QTimer(this);
    connect(chaseTimer, &QTimer::timeout, this, &LichtSenden::countUp);
    chaseTimer->setInterval(ChaseInterval);
    waveTimer = new QTimer(this);
    connect(waveTimer, &QTimer::timeout, this, &LichtSenden::waveStep);
    // A timer without an interval would fire every 0 ms if the wave were
    // started with equal limits: start from the interval of 0 %-100 %.
    waveTimer->setInterval(waveInterval(ui->SpinBox_Wavetime->value()).value_or(1));

    // With no matching name the adapter stays invalid; the identity below is then built without a
    // hardware address and the socket leaves the interface to the system.
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfaces)
        if (i.humanReadableName() == adapterName)
            adapter = i;

    // The process id keeps two copies of the program on one PC apart.
    cid = E131::senderCid(adapter.isValid() ? adapter.hardwareAddress() : QString(),
                          QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-')
                              + QString::number(++windowSerial));

    auto *returnFilter = new ReturnStaysInBox(this);
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->installEventFilter(returnFilter);
    for (QAbstractSpinBox *box : findChildren<QAbstractSpinBox *>())
        box->installEventFilter(returnFilter);

    // Needs the adapter chosen above. An output handed in by the caller replaces the socket and is
    // owned by the dialog from here on.
    output = out ? std::move(out) : std::make_unique<SacnSocketOutput>(adapter);
}

LichtSenden::~LichtSenden()
{
    // Deleted without being closed (its parent went first): still say goodbye.
    stopStream();
    // Closing the window in ~QWidget takes the focus from an edit field,
    // whose editingFinished would reach this half-destroyed window.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
    // Frees only the form's structure; the widgets are children of the dialog and go with
    // ~QWidget.
    delete ui;
}

// --- Sending ----------------------------------------------------------------

void LichtSenden::sendACN()
{
    sendPacket(false);
}

// The sequence number advances with every packet, termination packets included, and runs on across
// a change of universe or a stop and restart.
void LichtSenden::sendPacket(bool terminated)
{
    E131::DataPacket p;
    p.cid = cid;
    p.priority = priority;
    p.sequence = sequence;
    p.universe = universe;
    p.terminated = terminated;
    p.levels = channelValues;
    output->send(E131::build(p), E131::groupAddress(universe), E131::Port);
    sequence = E131::nextSequence(sequence);
}

// Sends to the current universe and leaves `sending` and the timer alone, so a caller changing the
// universe must call this before assigning the new one.
void LichtSenden::endStream()
{
    for (int i = 0; i < E131::TerminationPackets; ++i)
        sendPacket(true);
}

void LichtSenden::stopStream()
{
    // Makes repeated calls harmless: done, the finished slot and the destructor may all come here,
    // but the termination packets go out once.
    if (!sending)
        return;
    sending = false;
    sendTimer->stop();
    endStream();
}

void LichtSenden::done(int result)
{
    // Ended before the window goes: hiding it ends an edit of the universe,
    // which must not start a stream of its own.
    stopStream();
    QDialog::done(result);
}

void LichtSenden::sendIfLive()
{
    // Chase and fade move up to 32 sliders per tick and each lands here through sliderMoved.
    // Without these tests one tick could send 32 packets besides its own.
    if (sending && !chaseRunning && !fadeRunning && !holdSends)
        sendACN();
}

void LichtSenden::on_Button_Start_clicked()
{
    sending = !sending;
    if (sending) {
        // The first packet leaves at Start, not one interval later: a
        // receiver sees the light as soon as the user asks for it.
        sendACN();
        sendTimer->start();
        ui->Button_Start->setStyleSheet(QLatin1String(RunningLook));
        ui->Button_Start->setText(stopText);
    } else {
        sendTimer->stop();
        showStopped(ui->Button_Start, true);
        ui->Button_Start->setText(startText);
        // stopStream would return at once here, because `sending` is already false.
        endStream();
    }
}

void LichtSenden::on_edit_prioritaet_textEdited(const QString &text)
{
    if (readUInt(text) > 200)
        ui->edit_prioritaet->setText(QStringLiteral("200"));
    // Read back from the edit and not from `text`, so that the capped value counts. setText does
    // not emit textEdited, so the cap does not re-enter this slot. The new priority travels with
    // the next packet.
    priority = readInt(ui->edit_prioritaet->text());
}

void LichtSenden::on_edit_uni_textEdited(const QString &text)
{
    // Each key of "12" is no universe of its own: sending moves once the
    // number is complete (on_edit_uni_editingFinished). The next sender
    // window starts at what was typed.
    if (readUInt(text) > uint(E131::LastUniverse))
        ui->edit_uni->setText(QString::number(E131::LastUniverse));
    // A result of 0, as while the box is being retyped, keeps the last usable number.
    if (const uint number = readUInt(ui->edit_uni->text()); number != 0)
        keptUniverse = int(number);
}

void LichtSenden::on_edit_uni_editingFinished()
{
    // The cap is applied while the number is still unsigned, so a huge entry cannot turn negative
    // in the cast.
    const int typed = int(std::min(readUInt(ui->edit_uni->text()), uint(E131::LastUniverse)));
    // editingFinished comes on Return and again when the focus leaves; the second time the number
    // matches and no stream is ended.
    if (typed < 1 || typed == universe)
        return;
    // The old universe's receivers let go of this source at once instead of
    // holding its last levels until their loss time-out.
    if (sending)
        endStream();
    // `sending` stays true throughout. Going from 1 to 12, the termination packets go to universe
    // 1 and the next packet to 12; during a chase or fade that packet is left to the next tick.
    universe = typed;
    keptUniverse = universe;
    sendIfLive();
}

void LichtSenden::on_LichtSenden_finished(int)
{
    stopStream();
    // Takes what the edit shows at closing, even if it was never committed as the universe sent.
    keptUniverse = readInt(ui->edit_uni->text());
    if (keptUniverse == 0)
        keptUniverse = 1;
}

void LichtSenden::showRunning(QPushButton *button)
{
    button->setStyleSheet(QLatin1String(RunningLook));
}

void LichtSenden::showStopped(QPushButton *button, bool bold)
{
    button->setStyleSheet(QString());
    QFont font(QStringLiteral("Arial"), 11);
    font.setBold(bold);
    button->setFont(font);
}

// --- Channel page -------------------------------------------------------------

int LichtSenden::page() const
{
    // Pages count from 1. Callers use (page() - 1) * Strips as an index into the 512 slots, so the
    // scroll bar has to stay within 1 .. 16.
    return ui->ScrollBar_Kanal->value();
}

void LichtSenden::on_ScrollBar_Kanal_valueChanged(int p)
{
    const int base = (p - 1) * Strips;
    for (int n = 0; n < Strips; ++n) {
        labels[size_t(n)]->setText(QString::number(base + n + 1));
        const int index = base + n;
        // setValue runs sliderMoved, which writes to the page now shown. The scroll bar already
        // reports the new page at this point, so the level returns to the slot it was read from.
        if (index >= 0 && index < E131::SlotCount)
            sliders[size_t(n)]->setValue(channelValues[size_t(index)]);
    }
}

void LichtSenden::sliderMoved(int strip, int value)
{
    const int p = page();
    // On page 3, strip index 4 is slot 2 * 32 + 4 = 68, which is channel 69.
    if (p >= 1 && p <= 16)
        channelValues[size_t((p - 1) * Strips + strip)] = quint8(value);
    if (ui->ComboBox->currentIndex() != 0)
        edits[size_t(strip)]->setText(percentText(value));
    else
        edits[size_t(strip)]->setText(QString::number(value));
    sendIfLive();
}

void LichtSenden::levelTyped(int strip, const QString &text)
{
    if (ui->ComboBox->currentIndex() != 0)
        return;
    sliders[size_t(strip)]->setValue(readInt(text));
    // The slider may already stand at its end and emit nothing, in which case sliderMoved would
    // not rewrite the box. The cap is therefore put into the text here.
    if (readUInt(text) > 255)
        edits[size_t(strip)]->setText(QStringLiteral("255"));
}

void LichtSenden::percentEntered(int strip)
{
    if (ui->ComboBox->currentIndex() != 1)
        return;
    QLineEdit *edit = edits[size_t(strip)];
    sliders[size_t(strip)]->setValue(typedPercent(edit->text()));
    // Read again because a slider that moved has rewritten the box through sliderMoved. If it did
    // not move, the typed text is still there and gets its percent sign below.
    const QString text = edit->text();
    if (!text.contains(QLatin1Char('%')))
        edit->setText(text + QLatin1Char('%'));
}

void LichtSenden::on_ComboBox_currentIndexChanged(int index)
{
    // Only the texts are converted. setText does not emit textEdited, so sliders and channel
    // levels stay as they are.
    for (QLineEdit *edit : edits) {
        if (index != 0) {
            edit->setText(percentText(readInt(edit->text())));
        } else {
            // One character (the unit) comes off, once.
            QString shortened = edit->text();
            shortened.chop(1);
            edit->setText(shortened);
            edit->setText(backToLevels(shortened + QLatin1Char('%')));
        }
    }
}

void LichtSenden::on_RadioButton_Dezimal_clicked()
{
    if (rangeFormat == 0)
        return;
    rangeFormat = 0;
    // Raised before the conversion below, or a level above 100 would be cut to the percent
    // maximum.
    ui->DMX_spin->setMaximum(255);
    // The suffix tells which unit the number is in. Coming from hexadecimal the value is already a
    // level and only its display changes.
    if (ui->DMX_spin->suffix() == QLatin1String("%")) {
        ui->DMX_spin->setValue(percentToLevel(ui->DMX_spin->value()));
        ui->DMX_spin->setSuffix(QString());
    } else {
        ui->DMX_spin->setDisplayIntegerBase(10);
    }
}

void LichtSenden::on_RadioButton_Prozentual_clicked()
{
    if (rangeFormat == 1)
        return;
    // Set before the spin box changes: on_DMX_spin_valueChanged picks its conversion by this field
    // and would otherwise take the percentage for a level.
    rangeFormat = 1;
    ui->DMX_spin->setSuffix(QStringLiteral("%"));
    // Converted before the maximum drops to 100; a level of 200 would otherwise be cut to 100
    // first and converted from there.
    const int percent = levelToPercent(ui->DMX_spin->value());
    ui->DMX_spin->setDisplayIntegerBase(10);
    ui->DMX_spin->setValue(percent);
    ui->DMX_spin->setMaximum(100);
}

void LichtSenden::on_RadioButton_Hexadezimal_clicked()
{
    if (rangeFormat == 2)
        return;
    rangeFormat = 2;
    ui->DMX_spin->setMaximum(255);
    // Read while the old suffix is still in place, since it decides whether the number needs
    // converting.
    const int level = ui->DMX_spin->suffix() == QLatin1String("%") ? percentToLevel(ui->DMX_spin->value())
                                                                    : ui->DMX_spin->value();
    ui->DMX_spin->setDisplayIntegerBase(16);
    ui->DMX_spin->setSuffix(QString());
    ui->DMX_spin->setValue(level);
}

// --- Effects ------------------------------------------------------------------

void LichtSenden::on_Button_AlleAn_clicked()
{
    {
        // The inner scope ends the hold before sendIfLive runs; inside it that call would send
        // nothing.
        HeldSends hold(holdSends);
        for (QSlider *s : sliders)
            s->setValue(255);
        // The sliders reach only the 32 channels of the shown page; this covers the rest.
        channelValues.fill(255);
    }
    sendIfLive();
}

void LichtSenden::on_Button_AlleAus_clicked()
{
    {
        HeldSends hold(holdSends);
        for (QSlider *s : sliders)
            s->setValue(0);
        channelValues.fill(0);
    }
    sendIfLive();
}

void LichtSenden::on_Button_Treppe_clicked()
{
    {
        HeldSends hold(holdSends);
        for (int n = 0; n < Strips; ++n)
            sliders[size_t(n)]->setValue(Staircase[size_t(n % 8)]);
        for (int k = 0; k < E131::SlotCount; ++k)
            channelValues[size_t(k)] = Staircase[size_t(k % 8)];
    }
    sendIfLive();
}

void LichtSenden::on_Button_Linien_clicked()
{
    {
        HeldSends hold(holdSends);
        for (int n = 0; n < Strips; ++n)
            sliders[size_t(n)]->setValue(n % 2 == 0 ? 0 : 255);
        // Counted from slot 0, so channel 1 is dark, channel 2 is full, and so on.
        for (int k = 0; k < E131::SlotCount; ++k)
            channelValues[size_t(k)] = k % 2 == 0 ? 0 : 255;
    }
    sendIfLive();
}

void LichtSenden::on_Button_Laola_clicked()
{
    chaseRunning = !chaseRunning;
    if (chaseRunning) {
        chaseTimer->start();
        showRunning(ui->Button_Laola);
        fadeRunning = false;
        fadeDownTimer->stop();
        fadeUpTimer->stop();
        showStopped(ui->Button_AufAb);
    } else {
        // Rewinds so that the next chase enters at channel 1. The levels stay as the last tick
        // left them.
        chasePosition = 0;
        chaseLength = 0;
        chaseTimer->stop();
        showStopped(ui->Button_Laola);
    }
}

// The window first grows at slot 0, then slides. The first tick has length 0 and writes nothing;
// at length 1 slot 0 gets 41; at length 2 slot 0 gets 214 and slot 1 gets 41. From length 17 on,
// each tick moves the position by one.
void LichtSenden::countUp()
{
    const int first = readInt(labels.front()->text());
    const int last = readInt(labels.back()->text());
    const int base = (page() - 1) * Strips;
    for (int j = 0; j < chaseLength; ++j) {
        const int i = chasePosition + j;
        // Near the end the front of the window hangs over the last slot and is skipped.
        if (i >= E131::SlotCount)
            continue;
        const quint8 level = chaseProfile[size_t(chaseLength - j)];
        channelValues[size_t(i)] = level;
        if (i + 1 >= first && i + 1 <= last) {
            const int strip = i - base;
            if (strip >= 0 && strip < Strips)
                sliders[size_t(strip)]->setValue(level);
        }
    }
    // At position 511 the only slot still written is the last one, and it has just received the
    // trailing zero, so the run restarts with the wave fully gone.
    if (chasePosition > 510) {
        chasePosition = 0;
        chaseLength = 1;
    } else if (chaseLength == ChaseWindow) {
        ++chasePosition;
    } else {
        ++chaseLength;
    }
    if (sending)
        sendACN();
}

void LichtSenden::on_Button_AufAb_clicked()
{
    fadeRunning = !fadeRunning;
    if (fadeRunning) {
        fadingUp = false;
        // Taken anew at each start: a fade switched off halfway and on again treats the dimmed
        // levels as its new upper limit.
        fadeTargets = channelValues;
        fadeDownTimer->start();
        showRunning(ui->Button_AufAb);
        chaseRunning = false;
        chaseTimer->stop();
        chasePosition = 0;
        chaseLength = 0;
        showStopped(ui->Button_Laola);
    } else {
        fadeDownTimer->stop();
        fadeUpTimer->stop();
        showStopped(ui->Button_AufAb);
    }
}

void LichtSenden::decreaseSlider()
{
    // The tick that finds all slots dark only hands over to the other timer; it changes no level
    // and sends nothing.
    if (std::all_of(channelValues.cbegin(), channelValues.cend(), [](quint8 v) { return v == 0; })) {
        fadeDownTimer->stop();
        fadingUp = !fadingUp;
        fadeUpTimer->start();
    }
    if (fadingUp)
        return;
    const int base = (page() - 1) * Strips;
    for (int n = 0; n < Strips; ++n) {
        const auto i = size_t(base + n);
        // Moving the slider lowers the slot through sliderMoved, so the loop below skips the shown
        // page; otherwise those channels would fade twice as fast.
        if (channelValues[i] != 0 && fadeTargets[i] != 0)
            sliders[size_t(n)]->setValue(sliders[size_t(n)]->value() - 1);
    }
    for (int i = 0; i < E131::SlotCount; ++i) {
        if (i >= base && i < base + Strips)
            continue;
        if (channelValues[size_t(i)] != 0 && fadeTargets[size_t(i)] != 0)
            --channelValues[size_t(i)];
    }
    if (sending)
        sendACN();
}

void LichtSenden::increaseSlider()
{
    // All channels climb at the same pace and stop at their own target: one aimed at 100 is done
    // after 100 ticks and waits there for one aimed at 255. Only when all match does the fade
    // turn.
    if (channelValues == fadeTargets) {
        fadeUpTimer->stop();
        fadingUp = !fadingUp;
        fadeDownTimer->start();
    }
    if (!fadingUp)
        return;
    const int base = (page() - 1) * Strips;
    for (int n = 0; n < Strips; ++n) {
        const auto i = size_t(base + n);
        if (fadeTargets[i] != 0 && channelValues[i] < fadeTargets[i])
            sliders[size_t(n)]->setValue(sliders[size_t(n)]->value() + 1);
    }
    for (int i = 0; i < E131::SlotCount; ++i) {
        if (i >= base && i < base + Strips)
            continue;
        if (fadeTargets[size_t(i)] != 0 && channelValues[size_t(i)] < fadeTargets[size_t(i)])
            ++channelValues[size_t(i)];
    }
    if (sending)
        sendACN();
}

// --- Address range and wave ---------------------------------------------------------

void LichtSenden::on_RadioButton_Einzeladressen_clicked()
{
    ui->RadioButton_Einzeladressen->setEnabled(false);
    ui->RadioButton_Adressbereich->setEnabled(true);
    waveTimer->stop();
    showStopped(ui->wave_btn);
    ui->wave_btn->setText(waveStartText);
    // The sliders were set to zero on entering range mode, so they agree with the cleared array.
    // Nothing is sent here; the next timed packet carries the change.
    channelValues.fill(0);
    ui->ScrollBar_Kanal->setEnabled(true);
    for (int n = 0; n < Strips; ++n) {
        sliders[size_t(n)]->setEnabled(true);
        edits[size_t(n)]->setEnabled(true);
    }
    ui->ComboBox->setEnabled(true);
    for (QPushButton *b : {ui->Button_AlleAus, ui->Button_AlleAn, ui->Button_Linien, ui->Button_Treppe,
                           ui->Button_Laola, ui->Button_AufAb})
        b->setEnabled(true);
    ui->frame_2->setEnabled(false);
}

void LichtSenden::on_RadioButton_Adressbereich_clicked()
{
    ui->RadioButton_Adressbereich->setEnabled(false);
    ui->RadioButton_Einzeladressen->setEnabled(true);
    fadeRunning = false;
    chaseRunning = false;
    fadeDownTimer->stop();
    fadeUpTimer->stop();
    chaseTimer->stop();
    chasePosition = 0;
    chaseLength = 0;
    // Cleared before the sliders move, so that a packet sent by sliderMoved on the way already has
    // all slots dark.
    channelValues.fill(0);
    showStopped(ui->Button_AufAb);
    showStopped(ui->Button_Laola);
    ui->ScrollBar_Kanal->setEnabled(false);
    for (QSlider *s : sliders) {
        s->setValue(0);
        s->setEnabled(false);
    }
    for (QLineEdit *e : edits)
        e->setEnabled(false);
    ui->ComboBox->setEnabled(false);
    for (QPushButton *b : {ui->Button_AlleAus, ui->Button_AlleAn, ui->Button_Linien, ui->Button_Treppe,
                           ui->Button_Laola, ui->Button_AufAb})
        b->setEnabled(false);
    ui->frame_2->setEnabled(true);
}

void LichtSenden::on_Slider_DMX_valueChanged(int value)
{
    // Channel numbers start at 1 and both ends are included; channels outside the span are not
    // touched.
    for (int c = ui->SpinBox_KanalVon->value(); c <= ui->SpinBox_KanalBis->value(); ++c)
        channelValues[size_t(c - 1)] = quint8(value);
    if (rangeFormat == 1) {
        ui->DMX_spin->setSuffix(QStringLiteral("%"));
        ui->DMX_spin->setMaximum(100);
        ui->DMX_spin->setValue(levelToPercent(value));
    } else {
        ui->DMX_spin->setSuffix(QStringLiteral(" "));
        ui->DMX_spin->setMaximum(255);
        ui->DMX_spin->setValue(value);
    }
    if (sending && !holdSends)
        sendACN();
}

// Spin box and slider set each other. With equal numbers that ends by itself, because setting an
// unchanged value emits no signal.
void LichtSenden::on_DMX_spin_valueChanged(int value)
{
    if (rangeFormat != 1)
        ui->Slider_DMX->setValue(value);
    else if (!waveTimer->isActive())
        ui->Slider_DMX->setValue(percentToLevel(value));
}

void LichtSenden::on_SpinBox_KanalVon_valueChanged(int from)
{
    // Pulls the upper end along so the span is never empty. With 20 as upper end and 30 entered,
    // the other slot runs first, lights channel 30 and clears those above; the loop below then
    // clears 1 .. 29.
    if (ui->SpinBox_KanalBis->value() < from)
        ui->SpinBox_KanalBis->setValue(from);
    const int level = ui->Slider_DMX->value();
    for (int c = 1; c <= ui->SpinBox_KanalBis->value(); ++c)
        channelValues[size_t(c - 1)] = c < from ? 0 : quint8(level);
    if (sending && !holdSends)
        sendACN();
}

void LichtSenden::on_SpinBox_KanalBis_valueChanged(int to)
{
    if (ui->SpinBox_KanalVon->value() > to)
        ui->SpinBox_KanalVon->setValue(to);
    const int level = ui->Slider_DMX->value();
    // Covers the lower end up to the last channel, so shrinking the span darkens what falls out of
    // it. Channels below the span are the other slot's task.
    for (int c = ui->SpinBox_KanalVon->value(); c <= E131::SlotCount; ++c)
        channelValues[size_t(c - 1)] = c <= to ? quint8(level) : 0;
    if (sending && !holdSends)
        sendACN();
}

void LichtSenden::on_Button_AlleAn_2_clicked()
{
    {
        HeldSends hold(holdSends);
        // The span is widened before the slider moves, so that the slider's slot writes to every
        // channel.
        ui->SpinBox_KanalVon->setValue(1);
        ui->SpinBox_KanalBis->setValue(E131::SlotCount);
        ui->Slider_DMX->setValue(255);
    }
    if (sending)
        sendACN();
}

void LichtSenden::on_ButtonAlleAus_clicked()
{
    {
        HeldSends hold(holdSends);
        ui->SpinBox_KanalBis->setValue(E131::SlotCount);
        ui->SpinBox_KanalVon->setValue(1);
        ui->Slider_DMX->setValue(0);
    }
    if (sending)
        sendACN();
}

std::optional<int> LichtSenden::waveInterval(int seconds) const
{
    const int hi = percentToLevel(waveHigh);
    const int lo = percentToLevel(waveLow);
    // Equal limits leave no step to time and would divide by zero; callers then keep the interval
    // they have.
    if (hi == lo)
        return std::nullopt;
    // The time for one sweep is spread over its single-level steps: 10 s between levels 0 and 255
    // gives 10000 / 255 = 39 ms, rounded down.
    return seconds * 1000 / (hi - lo);
}

void LichtSenden::on_wave_btn_clicked()
{
    // The timer itself is the running state; there is no separate flag to keep in step.
    if (waveTimer->isActive()) {
        waveTimer->stop();
        showStopped(ui->wave_btn);
        ui->wave_btn->setText(waveStartText);
        return;
    }
    if (const auto interval = waveInterval(ui->SpinBox_Wavetime->value()))
        waveTimer->setInterval(*interval);
    waveTimer->start();
    showRunning(ui->wave_btn);
    ui->wave_btn->setText(waveStopText);
}

void LichtSenden::on_SpinBox_Wavetime_valueChanged(int seconds)
{
    if (const auto interval = waveInterval(seconds))
        waveTimer->setInterval(*interval);
}

void LichtSenden::changeWaveLow(int val)
{
    ui->Label_ProzentA->setText(QString::number(val) + QLatin1Char('%'));
    // Stored first, because waveInterval reads the member and not the argument.
    waveLow = val;
    if (const auto interval = waveInterval(ui->SpinBox_Wavetime->value()))
        waveTimer->setInterval(*interval);
}

void LichtSenden::changeWaveHigh(int val)
{
    ui->Label_ProzentB->setText(QString::number(val) + QLatin1Char('%'));
    waveHigh = val;
    if (const auto interval = waveInterval(ui->SpinBox_Wavetime->value()))
        waveTimer->setInterval(*interval);
}

// Moves the range slider one level per tick, and that slider's slot fills the channels and sends.
// The tick that meets a limit only turns the direction, so the light rests there for one interval.
// A slider starting above the upper limit turns at once and comes down into the range.
void LichtSenden::waveStep()
{
    const int v = ui->Slider_DMX->value();
    if (waveUp) {
        if (waveHigh > levelToPercent(v))
            ui->Slider_DMX->setValue(v + 1);
        else
            waveUp = false;
    } else {
        if (levelToPercent(v) > waveLow)
            ui->Slider_DMX->setValue(v - 1);
        else
            waveUp = true;
    }
}
