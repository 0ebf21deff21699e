#pragma once

#include "dialogs/core/patchmodel.h"

#include <QByteArray>
#include <QDialog>
#include <QHostAddress>
#include <QList>
#include <QMessageBox>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class ArtNetLink;
class ArtNetReader;
class Brontel;
class QCloseEvent;
class QFrame;
class QLabel;
class QMouseEvent;
class QUdpSocket;
class QuennicRM;
class Ui_Patching;

// Where and how the editor talks to the device: through the opener's link.
// The program keeps the other defaults; tests set ports and waits.
struct PatchLink
{
    explicit PatchLink(ArtNetLink &link) : artNet(&link) { }

    // What the editor sends and reads through; it outlives the editor.
    ArtNetLink *artNet;
    quint16 devicePort = 6454;
    int pauseMs = 50;            // before sending; events run meanwhile
    int firstWaitMs = 1000;      // for the first datagram
    int writeNextWaitMs = 1000;  // for each further datagram after a write
    int readNextWaitMs = 50;     // for each further datagram after a read request
    // Whether the device's full reply was ever decoded, asked of the live
    // device under the list's lock before every exchange. Unset: the
    // opener vouched for the device.
    std::function<bool()> replyDecoded;
};

// How the editor runs its modal dialogs and file choices; tests hand in
// their own to answer boxes and pick files without a user.
struct PatchDialogHooks
{
    // Message boxes, the destination dialog of Copy area and, without
    // saveFileName, the save dialog; the result code.
    std::function<int(QDialog *)> exec;
    // Parent, caption, start path, filter; empty when nothing was chosen.
    std::function<QString(QWidget *, const QString &, const QString &, const QString &)> openFileName;
    std::function<QString(QWidget *, const QString &, const QString &, const QString &)> saveFileName;
    // Seconds since 1970 for the write packet.
    std::function<quint32()> clock;
};

// The DMX patch editor for one port and merge source of a rail-mount node
// or a gateway.
class Patching : public QDialog
{
    Q_OBJECT
public:
    // The socket is accepted and not read (the rail-mount node's editor only
    // drops what it holds): the editor sends through the link and reads the
    // replies through a reader of the link, opened at its first exchange and
    // closed when it goes (the opener holds the lease).
    Patching(QuennicRM *device, int port, int source, QUdpSocket *socket, QWidget *parent, const PatchLink &link,
             const PatchDialogHooks &hooks = {});
    Patching(Brontel *device, int port, int source, QUdpSocket *socket, QWidget *parent, const PatchLink &link,
             const PatchDialogHooks &hooks = {});
    ~Patching() override;

    // Read back by the opener after exec(): the LTP table (LTP source) or
    // the port's patch-flag mask.
    QByteArray ltpTable() const { return model.ltpTable(); }
    QList<int> patchFlags() const { return model.patchFlags(); }

    const PatchModel &patchModel() const { return model; }
    bool unsentChanges() const { return model.unsentChanges(); }
    void setHooks(const PatchDialogHooks &h) { hooks = h; }
    QFrame *hoverWindow() const { return hoverFrame.get(); }

    static QString styleSheetOf(PatchModel::Style style);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

signals:
    // A line for the window's log: a patch file saved or not saved.
    void logLine(const QString &line);

public slots:
    void MarkingStart(QPoint pos);
    void MarkingStop(QPoint pos);
    void changePortView(int port);

private slots:
    void on_set_btn_clicked();
    void on_reset_btn_clicked();
    void on_send_btn_clicked();
    void on_read_btn_clicked();
    void on_ch_spin_valueChanged(int value);
    void on_info_btn_clicked();
    void on_load_btn_clicked();
    void on_save_btn_clicked();
    void on_copyarea_btn_clicked();

private:
    Patching(bool brontel, const QString &ip, const QByteArray &deviceLtp, const QList<int> &flags, int port,
             int source, QUdpSocket *socket, QWidget *parent, const PatchLink &link, const PatchDialogHooks &hooks);
    void finishConstruction();
    void buildGrid();
    void syncCells();
    // A cell's value as its label shows it.
    static QString shownValue(const PatchModel::Cell &cell);
    void markUnsent();
    void markSent();
    int channelAt(const QPoint &groupPoint) const;
    QPoint groupPoint(const QPointF &dialogPos) const;

    // Exchanges.
    void readExchange();
    enum class Contact { Allowed, NoAddress, NotDecoded };
    Contact mayContact(QHostAddress *to) const;
    void informNotRead();
    bool openReader();
    ArtNetLink &artNet() const;
    void pause(int ms);
    QList<PatchListPacket::Datagram> collect(int nextWaitMs, bool skipEmpty);
    void exchangeDone();

    int run(QDialog *dialog) const;
    bool ask(QMessageBox::Icon icon, const QString &title, const QString &text, const QString &yes,
             const QString &no);
    void inform(QMessageBox::Icon icon, const QString &title, const QString &text);

    PatchModel model;
    std::unique_ptr<Ui_Patching> ui;
    bool opening = true;
    bool busy = false;
    bool closeWanted = false;
    QString deviceIp;
    QList<QWidget *> cellWidgets;
    QList<QLabel *> valueLabels;
    QList<QLabel *> sourceLabels;
    QList<PatchModel::Cell> drawn;
    std::unique_ptr<QFrame> hoverFrame;
    QLabel *hoverLabel = nullptr;
    QString helpResource;
    std::unique_ptr<ArtNetReader> reader;
    PatchLink link;
    PatchDialogHooks hooks;
};
