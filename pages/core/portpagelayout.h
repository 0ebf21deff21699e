#pragma once

#include "model/devices/producttable.h"
#include "model/devices/records.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

class Device;
class PortPageController;

// The three port pages (four-port nodes, rail-mount node, gateway) as data:
// their rows, the form's widget names of each row, the rule functions each
// edit of a row runs and how a row shows a record. Keyed by the product
// table's page kind; the rules are the functions in quennicports.h,
// railmountedits.h, gatewaypage.h and recordstatus.h.
namespace PortPage {

constexpr int MaxRows = 6;

// Object names of one row's widgets in the form; null where the page's row
// has no such widget.
struct RowNames
{
    const char *enable = nullptr;
    const char *direction = nullptr;
    const char *universe = nullptr;
    const char *rdm = nullptr;
    const char *button = nullptr;
};

// What a row's widgets show, as values: the enable box, the direction combo
// (0 "OFF", 1 "OUT", 2 "IN"), the universe edit (with its modified flag) and
// the RDM box. The `...Set` flags say which widgets an edit changed.
struct RowState
{
    bool enabled = false;
    int direction = 0;
    QString universe;
    bool universeModified = false;
    // The universe field shows what the page put there, nothing typed: the
    // device's own value (which may lie outside the field's range), no edit.
    bool universeAsShown = false;
    bool rdm = false;

    bool enabledSet = false;
    bool directionSet = false;
    bool universeSet = false;
    bool rdmSet = false;
};

// What the page fills into a row; an absent value leaves the widget as it is.
struct RowView
{
    std::optional<bool> enabled;
    std::optional<int> direction;
    std::optional<QString> universe;
    std::optional<bool> rdm;
    std::optional<QString> colour;
    std::optional<QString> tooltip;
    // The port's mode while `direction` is -1 (no item fits it): its name,
    // the direction combo's tooltip, and its short form, what the narrow
    // combo shows in place of an item; empty: nothing.
    QString modeText{};
    QString modeShort{};
    friend bool operator==(const RowView &, const RowView &) = default;
};

// What happened during an edit, in order: an edit handler finished (its
// copy changed: the entry becomes pending; else the pending label is
// refreshed), a universe did not fit the full universe table, or the row
// refused what was typed into it (`reason`, translated; the window logs it
// with the device and the row's port).
struct Event
{
    enum Kind { Finish, TableFull, Refused };
    Kind kind = Finish;
    bool changed = false;
    quint16 universe = 0;
    int port = 0;
    QString reason{};
    friend bool operator==(const Event &, const Event &) = default;
};

// What a port button's record dialog starts from.
struct RecordPlan
{
    // The record as the copy holds it.
    PortConfig record;
    // The record's index in the device's record list: `record` is a
    // duplicate, so the dialog knows the port's own record by it.
    int recordIndex = -1;
    int port = 1;
    bool newFirmware = false;
    bool multimerge = false;
    // The device's universe table; on OK the dialog enters the universes it
    // added.
    QByteArray universeTable;
    int inputMask = 0;
    // 0: no patch editor, so the dialog needs no port.
    int ranging = 0;
};

// What a port button's block dialog starts from.
struct BlockPlan
{
    QByteArray portBytes;
    int port = 1;
    bool input = false;
    QString protocol;
    std::optional<PSUSetup> supply;
    bool newFirmware = false;
    bool networkMerge = false;
    int layout = 0;
    // The dialog offers RDM as the row's RDM box is usable; else always.
    bool rdmAsBox = false;
};

enum class Dialog { None, Record, Block };

// The port records, universe table and multimerge flag of the classes with
// port records (Quennic3, QuennicRM, Brontel); empty or none for others.
QList<PortConfig *> portRecords(const Device &device);
void setUniverseTable(Device &device, const QByteArray &table);
// The record the device reports at `index` (its port records); null: none
// listed, or no such record.
const PortConfig *reportedRecord(const Device *reported, int index);
// The code a port switched on takes, by its enable box or a typed universe:
// the one the device reports for it, so it comes back as it was (mode,
// direction, flag byte); 1 (an output) where the device reports it off or
// nothing is known.
quint8 switchOnCode(const PortConfig *reported);

// The record dialog's input mask: bit j for each of the first `ports`
// records with `Port_Conf` 3.
int inputMask(const QList<PortConfig *> &records, int ports);

// Whether a page shows its ports as not read: the records of the listed
// device, or of its copy the page shows (taken before they were read), are
// not the device's (`PortSettingsPacket::recordsNotRead`, the rule Update
// sends records by). Null: no such object.
bool portsUnread(const Device *listed, const Device *copy);
// What every row shows then: no direction (not "OFF"), no universe, no
// ticks, the neutral frame and "Ports nicht gelesen".
RowView unreadView();
// "Ports nicht gelesen": what the page says while its ports are not read.
QString unreadReason();

// An accepted record dialog into the copy: the record at `index` takes the
// dialog's record but keeps its patch flags (the patch editor writes them
// into the copy, never into the dialog's duplicate), and the dialog's table
// frees only the universes the record gave up that no record lists; pairs
// no record lists (a table the records do not mirror) stay. False when the
// copy lacks the record.
bool takeRecord(Device &copy, int index, const PortConfig &record, const QByteArray &universeTable);

// What a port button's dialog can write into a copy: the port records, the
// universe table, the port blocks and the supply records. Equal before and
// after an accepted dialog: the copy did not change.
struct PortContent
{
    QList<PortConfig> records;
    QByteArray universeTable;
    QByteArray portsIn;
    QByteArray portsOut;
    QList<PSUSetup> supplies;
    friend bool operator==(const PortContent &, const PortContent &) = default;
};
PortContent portContent(const Device &device);

} // namespace PortPage

struct PortPageLayout
{
    ProductTable::Page page = ProductTable::Page::None;
    int rows = 0;
    std::array<PortPage::RowNames, PortPage::MaxRows> names{};
    // Object names of the widgets that hold the rows and port buttons, for
    // pages whose records come from the device's replies: disabled while
    // `PortPage::portsUnread`. None: the page's ports are always shown.
    std::array<const char *, 4> portAreas{};

    // The edits of row `row` (1-based), run on the controller; a null
    // function: the page's rows have no such widget.
    void (*switchRow)(PortPageController &, int row, int state) = nullptr;
    void (*direction)(PortPageController &, int row, int index) = nullptr;
    void (*universe)(PortPageController &, int row) = nullptr;
    void (*rdm)(PortPageController &, int row, int state) = nullptr;

    // What row `row` shows of a device while group `group` is shown (the
    // rail-mount page's group, the gateway's row 0 top / 1 bottom); none:
    // the row keeps what it showed.
    std::optional<PortPage::RowView> (*rowView)(const Device &device, int row, int group) = nullptr;

    // Port buttons. `buttonsNeedPageEntry`: the button works only while the
    // device's page entry (not the device's own item) is current.
    // `plansFromSnapshot`: the dialog is chosen on a snapshot, and a block
    // dialog's copy is made only once it is accepted. `dropsNewCopy`: a
    // cancelled dialog drops the copy the click made.
    bool buttonsNeedPageEntry = false;
    bool plansFromSnapshot = false;
    bool dropsNewCopy = false;
    PortPage::Dialog (*dialogOf)(const Device &device) = nullptr;
    std::optional<PortPage::RecordPlan> (*recordPlan)(const Device &copy, int row, int group) = nullptr;
    // The row after an accepted record dialog, from the copy that took it.
    PortPage::RowView (*recordView)(const PortConfig &record, const Device &copy, int row,
                                    const PortPage::RecordPlan &plan) = nullptr;
    std::optional<PortPage::BlockPlan> (*blockPlan)(const Device &device, int row, int group) = nullptr;
    // The row after an accepted block dialog, before the copy takes it
    // (none: shown by `takeBlock`).
    std::optional<PortPage::RowView> (*blockView)(const Device &device, int row, const PortPage::BlockPlan &plan,
                                                  const QByteArray &portBytes) = nullptr;
    // Writes an accepted block into the copy; false when the copy lacks
    // what it writes. `view`: the row afterwards, where the block decides it.
    bool (*takeBlock)(Device &copy, int row, int group, const PortPage::BlockPlan &plan, const QByteArray &portBytes,
                      const std::optional<PSUSetup> &supply, std::optional<PortPage::RowView> *view) = nullptr;

    // Object name of the label that says why the port areas are disabled (a
    // disabled widget shows no tooltip), put below the first area's page by
    // the window; null where `portAreas` is empty.
    const char *unreadLabel = nullptr;

    // Why the page takes no edit of the device's ports (translated), shown
    // in that label while the areas are disabled; empty or null: it takes
    // them (unless they are not read).
    QString (*refusal)(const Device &device) = nullptr;

    // Null for a page kind without port rows.
    static const PortPageLayout *of(ProductTable::Page page);
};
