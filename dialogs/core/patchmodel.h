#pragma once

#include "patchfile.h"
#include "patchlistpacket.h"
#include "patchtable.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

// The patch editor without its widgets: the tables held per port, the
// patch-flag masks, the LTP table, the 512 cells as the grid shows them and
// the drag state of the mouse editing. The dialog shows `cell(k)` and turns
// pointer positions into channels; everything else happens here.
class PatchModel
{
public:
    enum class Style { Plain, Marked, Set, Off };
    struct Cell
    {
        QString value;  // valueLabel
        QString source; // sourceLabel
        Style style = Style::Plain;
        bool operator==(const Cell &) const = default;
    };

    // Which of the two buttons a release enables.
    struct ReleaseResult
    {
        bool cascadeEnabled = false;
        bool cascadeKeeps = false; // the LTP source leaves the check box as it is
        bool copyEnabled = false;
    };

    // `ltpTable` is the device's (LTP source only); `flags` one mask per port.
    PatchModel(bool brontel, int port, int source, const QByteArray &ltpTable, const QList<int> &flags);

    bool isBrontel() const { return brontel; }
    int port() const { return shownPort; }
    int source() const { return src; }
    int portCount() const { return int(portTables.size()); }
    bool isLtp() const { return src == PatchTables::LtpSource; }
    int sourceIndex() const { return PatchTables::tableIndex(src); }

    const QByteArray &ltpTable() const { return ltp; }
    const QList<int> &patchFlags() const { return flags; }
    const QByteArray &shownTable() const { return shown; }
    const QList<QByteArray> &sourceTables() const { return srcTables; }
    const QList<QByteArray> &universeTables() const { return uniTables; }
    // The tables of a port (1-based): empty or 31 entries.
    const QList<QByteArray> &tables(int port) const { return portTables.at(port - 1); }
    QList<QByteArray> &tables(int port) { return portTables[port - 1]; }
    bool unsentChanges() const { return unsent; }
    void setUnsentChanges(bool on) { unsent = on; }

    const Cell &cell(int channel) const { return cells.at(channel); }
    bool isMarked(int channel) const;

    // The port view: every cell redrawn from the port's tables.
    void changePortView(int port);
    // Drops the port's tables (the source's becomes the identity table).
    void reset();
    // A read's reply; true when something was stored. A reply without a
    // table changes nothing; `opening` still draws the view.
    bool applyRead(const PatchListPacket::ReadResult &result, bool opening);
    // A file's tables replace those of the shown port that it provides.
    void applyLoad(const PatchFile::Loaded &loaded);
    // The table the write packet carries; empty when there is none.
    QByteArray tableToSend() const;

    // Marking, one cell at a time.
    void mark(int channel);
    void restore(int channel); // the cell's resting state
    void areaMark(int channel);
    void areaUnmark(int channel, int quadrant);

    // Mouse editing; channel 0 is a point outside the grid.
    void press(int channel, bool rightButton);
    void markingStart(int channel);
    void move(int channel);
    ReleaseResult release();
    bool dragging() const { return drag; }
    bool rightDrag() const { return right; }
    bool startedOnMarked() const { return onMarked; }
    int dragQuadrant() const { return quadrant; }
    int dragStart() const { return start; }

    // Set: the value into every marked channel (counting up with
    // `cascade`); false for source 0, which does nothing.
    bool set(int value, bool cascade);
    // Copies the marked run of every table of the port to `dest`; false
    // when nothing is marked.
    bool copyArea(int dest);

private:
    static Style restingStyle(const Cell &c, int channel, bool ltp);
    void clearCells();

    bool brontel;
    int shownPort;
    int src;
    QByteArray ltp;
    QList<int> flags;
    QList<QList<QByteArray>> portTables;
    QList<QByteArray> srcTables;
    QList<QByteArray> uniTables;
    QByteArray shown;
    std::array<Cell, PatchTables::Channels + 1> cells; // cells[k] for channel k
    bool unsent = false;

    bool drag = false;
    bool right = false;
    bool onMarked = false;
    int quadrant = 0;
    int start = 0;
};
