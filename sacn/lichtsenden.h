#pragma once

// The sACN test-light sender: 512 levels sent as E1.31 data packets to one
// universe's group, every 900 ms while sending and at once after a change.

#include "sacn/core/e131.h"
#include "sacn/core/sacnsocket.h"

#include <QDialog>
#include <QNetworkInterface>
#include <QUuid>

#include <array>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;
class RangeSlider;
class Ui_LichtSenden;

class LichtSenden : public QDialog
{
    Q_OBJECT
public:
    // `output` replaces the dialog's own socket (tests record packets).
    LichtSenden(QWidget *parent, QString adapterName, int universe, std::unique_ptr<SacnOutput> output = nullptr);
    ~LichtSenden() override;

    // The universe the main window keeps for the next sender.
    int getKeptUniverse() const { return keptUniverse; }
    // This window's source identity, the same on every packet it sends.
    QUuid sourceCid() const { return cid; }

    // Ends a running stream, then closes.
    void done(int result) override;

    static constexpr int Strips = 32;
    static constexpr double PercentFactor = 0.39215;

private slots:
    void sendACN();
    void on_Button_Start_clicked();
    void on_edit_prioritaet_textEdited(const QString &text);
    void on_edit_uni_textEdited(const QString &text);
    void on_edit_uni_editingFinished();
    void on_LichtSenden_finished(int result);

    void increaseSlider();
    void decreaseSlider();
    void countUp();
    void on_Button_AlleAn_clicked();
    void on_Button_AlleAus_clicked();
    void on_Button_Treppe_clicked();
    void on_Button_Linien_clicked();
    void on_Button_Laola_clicked();
    void on_Button_AufAb_clicked();

    void waveStep();
    void changeWaveLow(int val);
    void changeWaveHigh(int val);
    void on_RadioButton_Einzeladressen_clicked();
    void on_RadioButton_Adressbereich_clicked();
    void on_Slider_DMX_valueChanged(int value);
    void on_DMX_spin_valueChanged(int value);
    void on_SpinBox_KanalVon_valueChanged(int from);
    void on_SpinBox_KanalBis_valueChanged(int to);
    void on_Button_AlleAn_2_clicked();
    void on_ButtonAlleAus_clicked();
    void on_wave_btn_clicked();
    void on_SpinBox_Wavetime_valueChanged(int seconds);

    void on_ScrollBar_Kanal_valueChanged(int value);
    void on_ComboBox_currentIndexChanged(int index);
    void on_RadioButton_Dezimal_clicked();
    void on_RadioButton_Prozentual_clicked();
    void on_RadioButton_Hexadezimal_clicked();

private:
    friend struct LichtSendenAccess;

    // The three families of strip slots, strip index 0 .. 31; connected in
    // loops right after the form is built.
    void sliderMoved(int strip, int value);
    void levelTyped(int strip, const QString &text);
    void percentEntered(int strip);

    // One packet; `terminated` marks the end of the stream.
    void sendPacket(bool terminated);
    // The packets that tell receivers the stream has ended.
    void endStream();
    // Stops a running stream with those packets.
    void stopStream();
    // A change of many levels at once goes out as one packet: the slots
    // of the single levels hold back while `holdSends` is set.
    void sendIfLive();

    int page() const;
    std::optional<int> waveInterval(int seconds) const;
    void showRunning(QPushButton *button);
    void showStopped(QPushButton *button, bool bold = false);

    int keptUniverse;
    Ui_LichtSenden *ui;
    int universe;
    int priority = 100;
    int sequence = 1;
    bool sending = false;
    bool fadingUp = false;
    QNetworkInterface adapter;
    E131::Levels channelValues{};
    E131::Levels fadeTargets{};
    QTimer *sendTimer;
    QTimer *fadeDownTimer;
    QTimer *fadeUpTimer;
    bool fadeRunning = false;
    bool chaseRunning = false;
    QTimer *chaseTimer;
    int chasePosition = 0;
    int chaseLength = 0;
    int rangeFormat = 0;
    RangeSlider *waveRange;
    QTimer *waveTimer;
    int waveHigh = 100;
    int waveLow = 0;
    bool waveUp = true;
    std::array<quint8, 18> chaseProfile{};

    std::array<QSlider *, Strips> sliders{};
    std::array<QLineEdit *, Strips> edits{};
    std::array<QLabel *, Strips> labels{};
    std::unique_ptr<SacnOutput> output;
    QUuid cid;
    bool holdSends = false;
    // Button texts in the language the dialog was opened in.
    QString startText, stopText, waveStartText, waveStopText;
};
