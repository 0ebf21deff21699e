/*
 * Shows one device at a time on up to thirteen pages and keeps the changes to several devices
 * revertible while the user steps between them. The form's built state is recorded once, before
 * the first load; a load with a known product restores it, fills the lists, applies the field
 * rows, greys controls and rebuilds the side bar. `states` holds two clones and the change flags
 * of each visited device, `loadOrder` names the devices in the order of their first load, and
 * reject() copies the cancel clones back. Sub-dialogs are replaceable functions that act on
 * `current` and report whether they changed it.
 */
#include "property/propertyconfiguration.h"

#include "dialogs/greyedreason.h"

#include "files/core/controllimits.h"
#include "dialogs/controlranges.h"
#include "property/core/fieldrows.h"
#include "property/core/greyedcontrols.h"
#include "property/core/infotexts.h"
#include "property/core/inputchecks.h"
#include "property/core/propertyrules.h"

#include "dialogs/advanceddimconfig.h"
#include "dialogs/advancedethernetconfig.h"
#include "dialogs/advancedportconfig.h"
#include "dialogs/reportedvalue.h"
#include "files/fileui.h"
#include "firmware/firmwarepage.h"
#include "model/devices/clone.h"
#include "model/devices/deviceclasses.h"
#include "model/devices/products.h"
#include "model/wire/portblock.h"
#include "model/wire/settingslayout.h"
#include "model/wire/version.h"

#include "ui_propertyconfiguration.h"
#include "model/devices/producttable.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QScreen>
#include <QSettings>
#include <QSignalMapper>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>

#include <optional>

using PropertyRules::Product;

namespace {

const QString BoldStyle = QStringLiteral("text-align:left; border: none; font-weight: bold");
const QString NormalStyle = QStringLiteral("text-align:left; border: none; font-weight: normal");
// Room beside an entry's text: the button's own frame and focus margin.
constexpr int SideEntryPadding = 12;

// Page index, minimum width and side-bar name of the thirteen pages.
struct PageInfo
{
    int minimumWidth;
    const char *name;
    bool translated;
};
// Indexed by the page number of Contents_widget, so the order must follow the form. A name must
// also equal the text of the page's entry in loadDevice()'s button table:
// on_Contents_widget_currentChanged() finds the entry to turn bold by comparing the two texts, not
// by number.
const PageInfo Pages[13] = {
    {631, "DMX", false},
    {738, "PSU", false},
    {767, "Dimmer", false},
    {660, "RM", false},
    {740, "Profibus/SLX", false},
    {740, QT_TRANSLATE_NOOP("PropertyConfiguration", "Licht"), true},
    {820, QT_TRANSLATE_NOOP("PropertyConfiguration", "Rangierung"), true},
    {680, "Profibus", false},
    {729, "Ethernet", false},
    {715, QT_TRANSLATE_NOOP("PropertyConfiguration", "Optionen"), true},
    {708, QT_TRANSLATE_NOOP("PropertyConfiguration", "Informationen"), true},
    {660, "XML", false},
    {738, "Firmware-Update", false},
};

// The log target edit takes only what the log word's target bits hold.
class LogTargetValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Invalid makes the line edit refuse the keystroke, while Intermediate lets the user type on
    // towards a complete text. QLineEdit::setText() is not validated, so a text set by the program
    // can stand in the edit although this would refuse it.
    State validate(QString &input, int &) const override
    {
        switch (InputChecks::logTargetText(input)) {
        case InputChecks::TextState::Accepted: return Acceptable;
        case InputChecks::TextState::Unfinished: return Intermediate;
        case InputChecks::TextState::Refused: break;
        }
        return Invalid;
    }
};

QString pageName(int page)
{
    // No range check here: the caller must pass 0..12. The name is translated at each call because
    // the table is built before a translator can be relied on.
    const PageInfo &p = Pages[page];
    return p.translated ? QCoreApplication::translate("PropertyConfiguration", p.name) : QString::fromLatin1(p.name);
}

// Where the maker's firmware page is linked from in dark mode: a fixed
// anchor inside the program, handled by the firmware page.
const QString FirmwareAnchor = QStringLiteral("#firmware");

// Properties a presentation may change, recorded as the form built them.
// The tool tip and placeholder too: a device's value the controls could not
// show is named there, and goes with the device.
const char *const RecordedProperties[] = {"text",    "title",   "checked",  "readOnly",       "minimum",
                                          "maximum", "value",   "toolTip",  "placeholderText"};

Product productOfText(const QString &text)
{
    return PropertyRules::productOf(text);
}

QString softwareVersion(const Device *device)
{
    // qobject_cast gives null for a null device as well as for one that is no network node; both
    // end in an empty text.
    const auto *node = qobject_cast<const NetworkNode *>(device);
    return node ? node->getDeviceInfo().getSoftware_ver() : QString();
}

} // namespace

PropertyConfiguration::SubDialogs PropertyConfiguration::defaultSubDialogs()
{
    // Each runs modally on the dialog's own copy. A parent closed under a
    // running dialog takes it along: that counts as a cancel.
    SubDialogs d;
    d.port = [](QWidget *parent, const QByteArray &block, int port, bool input,
                const QString &protocol) -> std::optional<QByteArray> {
        // Block format 0 and the classic merge encoding: the Solvane and
        // Ostavi port blocks.
        QPointer<advancedportconfig> dialog =
            new advancedportconfig(parent, block, port, input, protocol, nullptr, false, false);
        dialog->setModal(true);
        const int code = dialog->exec();
        // exec() runs its own event loop, in which the parent can be destroyed and take the dialog
        // with it. The QPointer is null then, and reading the bytes or deleting the dialog would
        // touch freed memory.
        if (!dialog)
            return std::nullopt;
        // Copied out before the dialog is deleted; with any code but Accepted it stays empty,
        // which the caller takes as no change.
        std::optional<QByteArray> result;
        if (code == QDialog::Accepted)
            result = dialog->portBytes;
        delete dialog;
        return result;
    };
    d.ethernet = [](NetworkNode *device, QWidget *parent) {
        QPointer<AdvancedEthernetConfig> dialog = new AdvancedEthernetConfig(device, parent);
        dialog->setModal(true);
        // The result code is not used: the dialog has the device itself in hand, so its `changed`
        // flag says whether something was stored there, however it was closed.
        dialog->exec();
        if (!dialog)
            return false;
        const bool changed = dialog->changed;
        delete dialog;
        return changed;
    };
    d.dimmer = [](Dravin *device, QWidget *parent) {
        QPointer<AdvancedDimConfig> dialog = new AdvancedDimConfig(device, parent);
        dialog->setModal(true);
        // As for the Ethernet dialog, `changed` and not the result code tells whether the device
        // was altered.
        dialog->exec();
        if (!dialog)
            return false;
        const bool changed = dialog->changed;
        delete dialog;
        return changed;
    };
    return d;
}

PropertyConfiguration::PropertyConfiguration(Device *device, ArtNetLink &link, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_PropertyConfiguration)
    , current(device)
    , edited(device)
{
    productText = device ? device->getProduct_type() : QString();
    ui->setupUi(this);
    // The edit is the validator's parent and deletes it.
    ui->Logtar_edit->setValidator(new LogTargetValidator(ui->Logtar_edit));
    // The ranges every file reader judges a value by, so a control and a
    // file's check cannot differ.
    ControlRanges::apply(this);
    title();
    ui->paramsetxml_group->hide();
    // No product shows it.
    ui->inoutswap_btn->hide();

    if (ui->verticalSpacer) {
        spacerSize = ui->verticalSpacer->sizeHint();
        spacerPolicy = ui->verticalSpacer->sizePolicy();
    }
    behaviourTitle = ui->Behavior_group->title();
    // Must come after ControlRanges::apply(), because the minimum and maximum recorded here are
    // what each later load puts back, and before loadDevice(), which overwrites the form's own
    // texts, items and visibility with a device's.
    recordFormStates();
    subDialogs = defaultSubDialogs();
    prompts = defaultPrompts();

    if (device) {
        // The clones are taken before anything is shown or edited, so cancelling leads back to the
        // device as it was handed in.
        takeSnapshots(device);
        loadOrder.append(device);
    }
    loadDevice(productText);
    connect(ui->Reset_btn, &QPushButton::clicked, this, &PropertyConfiguration::undoChanges);
    subDialogChanged = false;
    dimmerChanged = false;
    railChanged = false;

    ui->Logtar_edit->installEventFilter(this);
    ui->Logsrc_edit->installEventFilter(this);
    // The path fields show what a button chose; they take no typing. They
    // look so (the window's colour, not an edit's) and Return in one is no
    // "Übernehmen": nothing was entered there.
    for (QLineEdit *path : {ui->File_edit, ui->paramfile_edit, ui->Firmwarefile_edit}) {
        QPalette look = path->palette();
        look.setColor(QPalette::Base, look.color(QPalette::Window));
        path->setPalette(look);
        path->installEventFilter(this);
    }
    logPopup = new QListWidget(this);
    logPopup->setObjectName(QStringLiteral("widgeton"));
    logPopup->installEventFilter(this);
    logPopup->hide();
    // The dialog filters its own events too: a mouse press that reaches its background is what
    // writes and closes an open log popup in eventFilter().
    installEventFilter(this);

    // These copies belong to the dialog and are deleted in its destructor. They are made here for
    // the device the dialog opens on; reloadDevice() adds none for a neighbour.
    if (auto *caldrix = qobject_cast<Caldrix *>(device); caldrix && ProductTable::family(productText) == ProductTable::Family::Caldrix) {
        for (const PatchDevice *p : caldrix->getPatchDevice())
            patchSnapshot.append(new PatchDevice(*p));
        for (const ParameterSet *s : caldrix->getParameterSet())
            paramSnapshot.append(new ParameterSet(*s));
    }
    connect(ui->Advanced_btn, &QPushButton::clicked, this, &PropertyConfiguration::showAdvancedEthernet);

    QSettings settings;
    // Stepping between devices is off unless the setting exists and is true; the shortcuts are set
    // only together with the shown buttons.
    if (settings.value(QStringLiteral("enableDevchange"), false).toBool()) {
        ui->next_btn->show();
        ui->prev_btn->show();
        ui->next_btn->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
        ui->prev_btn->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
        ui->next_btn->setIconSize(QSize(18, 18));
        ui->prev_btn->setIconSize(QSize(18, 18));
        ui->next_btn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
        ui->prev_btn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
        ui->devchange_lbl->show();
    } else {
        ui->next_btn->hide();
        ui->prev_btn->hide();
        ui->devchange_lbl->hide();
    }
    if (settings.value(QStringLiteral("enableDarkmode"), false).toBool()) {
        ui->Category_widget->setStyleSheet(QStringLiteral("background-color: #274560;"));
        ui->URL_lbl->setText(QStringLiteral("<a href=\"") + FirmwareAnchor
                             + QStringLiteral("\"><span style=\"color:#1ed2f6;\">Aktuelle Firmware für dieses "
                                              "Gerät</span></a>"));
    } else {
        ui->Category_widget->setStyleSheet(QStringLiteral("background-color: #D8D8D8;"));
    }
    const QVariant lang = settings.value(QStringLiteral("language"));
    // A missing key reads as a null QVariant and gives "ger". The firmware page below takes the
    // language at its construction, so this has to be settled first.
    language = lang.isNull() ? QStringLiteral("ger") : lang.toString();

    fileUi = std::make_shared<FileUi>();
    // The dialog edits a copy the poll thread never writes: no lock needed.
    firmware = new FirmwarePage(
        this, {ui->Firmwarefile_edit, ui->Path_lbl, ui->Compatibility_lbl, ui->Update_btn},
        [this] { return current ? FirmwareDeviceFacts::of(*current) : FirmwareDeviceFacts{}; }, language, link);
    firmware->clear();
    connect(firmware, &FirmwarePage::logLine, this, &PropertyConfiguration::logLine);

    // A maximum below the present size shrinks the window at once; the second maximum then lifts
    // the limit so that the user can still enlarge it.
    setMaximumSize(803, 550);
    setBaseSize(803, 550);
    setMaximumSize(10000, 10000);

    refreshSubDialogButtons();
}

PropertyConfiguration::~PropertyConfiguration()
{
    // Only the copies made in the constructor are freed here. The devices stay with their owner.
    qDeleteAll(patchSnapshot);
    qDeleteAll(paramSnapshot);
    delete ui;
}

// An empty function is allowed and switches its feature off: the refresh disables the matching
// button, and the slots test the function again before calling it.
void PropertyConfiguration::setSubDialogs(const SubDialogs &dialogs)
{
    subDialogs = dialogs;
    refreshSubDialogButtons();
}

void PropertyConfiguration::setFileUi(std::shared_ptr<FileUi> ui)
{
    // A null pointer is ignored, so the object made in the constructor stays in use. The parameter
    // hides the member `ui` inside this function.
    if (ui)
        fileUi = std::move(ui);
}

void PropertyConfiguration::refreshSubDialogButtons()
{
    // Update_btn follows the firmware page's verdict.
    for (QWidget *w : {static_cast<QWidget *>(ui->Savexml_btn), static_cast<QWidget *>(ui->Filesearch_btn),
                       static_cast<QWidget *>(ui->paramsearch_btn), static_cast<QWidget *>(ui->Firmwaresearch_btn),
                       static_cast<QWidget *>(ui->Firmwarelast_btn), static_cast<QWidget *>(ui->firminfo_btn)})
        w->setEnabled(true);
    // A dialog opens only for an object of its class: a product text alone
    // is no such object.
    const ProductTable::Family family = ProductTable::family(productText);
    // Both the product text and the object's class must agree. A device whose text names an Ostavi
    // but whose object is another class keeps the button disabled, since the slot could not cast
    // it to reach its port table.
    const bool portDevice = (family == ProductTable::Family::Ostavi && qobject_cast<Ostavi *>(current))
                            || (family == ProductTable::Family::Solvane && qobject_cast<Solvane *>(current));
    ui->extraconfig_btn->setEnabled(subDialogs.port && portDevice);
    ui->Advanced_btn->setEnabled(subDialogs.ethernet && qobject_cast<NetworkNode *>(current));
    ui->extraparam_btn->setEnabled(subDialogs.dimmer && qobject_cast<Dravin *>(current));
}

void PropertyConfiguration::title()
{
    const QString name = current ? current->getShortname() : QString();
    const QString ip = current ? current->getIP() : QString();
    setWindowTitle(tr("Eigenschaften von ") + name + QStringLiteral(" (") + ip + QLatin1Char(')'));
}

// Collects what restoreFormStates() puts back before each device is shown. A widget that is
// skipped here keeps its content from one device to the next unless it is cleared elsewhere, so a
// new control of a skipped kind needs its own reset.
void PropertyConfiguration::recordFormStates()
{
    for (int page = 0; page < ui->Contents_widget->count(); ++page) {
        QWidget *pageWidget = ui->Contents_widget->widget(page);
        // The fields of this page are handed to FirmwarePage, which clears them itself when the
        // device changes.
        if (pageWidget == ui->Firmware_page)
            continue;
        const QList<QWidget *> widgets = pageWidget->findChildren<QWidget *>();
        for (QWidget *w : std::as_const(widgets)) {
            // Scroll areas, the text views among them, are left out; reloadDevice() empties the
            // three information views by name.
            if (qobject_cast<QPlainTextEdit *>(w) || w->inherits("QAbstractScrollArea") == true
                || w->parentWidget() == nullptr)
                continue;
            // Qt names its internal helpers this way, for instance the line edit inside a spin
            // box. Restoring their text separately would work against the value of the control
            // that owns them.
            if (w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            FormState s;
            s.widget = w;
            // A stack shows its pages itself.
            s.keepsVisibility = qobject_cast<QStackedWidget *>(w->parentWidget()) == nullptr;
            // isHidden() reads the widget's own flag. isVisible() would be false for every control
            // here, as the dialog is not on screen yet.
            s.hidden = w->isHidden();
            // The widget's own disabled flag, not isEnabled(): that is also false for a child of a
            // disabled group, and restoring it would leave the child disabled after its group is
            // enabled again.
            s.disabled = w->testAttribute(Qt::WA_ForceDisabled);
            for (const char *name : RecordedProperties) {
                // One list of names serves all kinds of widget: a label has a text but no maximum,
                // a spin box both a value and its limits. Names that a class lacks or that cannot
                // be written are passed over.
                const int index = w->metaObject()->indexOfProperty(name);
                if (index >= 0 && w->metaObject()->property(index).isWritable())
                    s.properties.insert(name, w->property(name));
            }
            if (auto *combo = qobject_cast<QComboBox *>(w)) {
                for (int i = 0; i < combo->count(); ++i)
                    s.items << combo->itemText(i);
                // Kept apart from the items, because it can be applied only after the list has
                // been refilled.
                s.properties.insert("currentIndex", combo->currentIndex());
            } else if (qobject_cast<QStackedWidget *>(w) || qobject_cast<QTabWidget *>(w)) {
                s.properties.insert("currentIndex", w->property("currentIndex"));
            }
            formStates.append(s);
        }
    }
}

// Puts each recorded widget back to the state of the form, so that nothing of the previous device
// shows through where the next one has no value. loadDevice() calls it before presentProduct(),
// which then only has to set what differs for the product.
void PropertyConfiguration::restoreFormStates()
{
    for (const FormState &s : std::as_const(formStates)) {
        QWidget *w = s.widget;
        // Without the block each restored value would raise its change signal and run slots as if
        // the user had edited the device.
        const QSignalBlocker block(w);
        // The device's position goes with the device that needed it.
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
            ReportedValue::release(spin);
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // Drops items added for a device, such as a combined protocol or a parameter set. The
            // loop over the properties further down then selects the recorded index in the fresh
            // list.
            combo->clear();
            combo->addItems(s.items);
        }
        // Range before value, so the value is not clamped by the old range.
        for (const char *name : {"minimum", "maximum"}) {
            if (s.properties.contains(name))
                w->setProperty(name, s.properties.value(name));
        }
        for (auto it = s.properties.cbegin(); it != s.properties.cend(); ++it) {
            if (it.key() != "minimum" && it.key() != "maximum")
                w->setProperty(it.key().constData(), it.value());
        }
        if (s.keepsVisibility)
            w->setHidden(s.hidden);
        // Passes on the widget's own flag only; a group that is still disabled keeps its children
        // disabled whatever is set here.
        w->setEnabled(!s.disabled);
    }
    if (ui->verticalSpacer) {
        ui->verticalSpacer->changeSize(spacerSize.width(), spacerSize.height(), spacerPolicy.horizontalPolicy(),
                                       spacerPolicy.verticalPolicy());
    }
    // A dimmer tab of an earlier device goes.
    while (ui->Info_tabcontainer->count() > 3) {
        QWidget *tab = ui->Info_tabcontainer->widget(3);
        ui->Info_tabcontainer->removeTab(3);
        delete tab;
    }
}

void PropertyConfiguration::takeSnapshots(Device *device)
{
    // A second call for the same device does nothing. The clones thus keep the state of the first
    // visit, even if the user edits the device, steps away and comes back, and cancelling still
    // undoes all of it.
    if (!device || states.count(device))
        return;
    DeviceState &s = states[device];
    s.cancelSnapshot.reset(cloneDevice(device));
    s.undoSnapshot.reset(cloneDevice(device));
}

void PropertyConfiguration::storeFlags()
{
    if (!current)
        return;
    // Written under `current`, so this has to run before `current` moves on to another device.
    DeviceState &s = states[current];
    s.subDialogChanged = subDialogChanged;
    s.dimmerChanged = dimmerChanged;
    s.railChanged = railChanged;
}

void PropertyConfiguration::showFlags()
{
    // operator[] creates a missing entry. Called before takeSnapshots(), this would leave an entry
    // without clones, and takeSnapshots() would then skip the device because it finds one.
    const DeviceState &s = states[current];
    subDialogChanged = s.subDialogChanged;
    dimmerChanged = s.dimmerChanged;
    railChanged = s.railChanged;
}

// Moves the dialog to another device without closing it. The order matters: flags of the old
// device are stored first, then `current` changes, snapshots are taken if the device is new, its
// flags are read, and only then is the side bar emptied and rebuilt. An object that is no Device
// is ignored.
void PropertyConfiguration::reloadDevice(QObject *object)
{
    auto *device = qobject_cast<Device *>(object);
    if (!device)
        return;
    // sender() is null when the method is called directly. Only a call through one of the two
    // named mappers counts as a step, which lets loadDevice() stay on a comparable page.
    if (const QObject *from = sender()) {
        const QString name = from->objectName();
        if (name == QLatin1String("mappernext") || name == QLatin1String("mapperprev"))
            switched = true;
    }
    storeFlags();
    // The step keeps the window's size: its buttons stay under the pointer
    // that pressed the step (the pages' controls taken apart and put back
    // would grow it otherwise).
    const QSize shownSize = size();
    const QPoint shownAt = pos();
    // A verdict belongs to the device it was made for.
    if (device != current && firmware)
        firmware->clear();
    current = edited = device;
    // On a first visit the clones are taken before the load, and the device joins `loadOrder`
    // once, so reject() restores it a single time.
    if (!states.count(device)) {
        takeSnapshots(device);
        loadOrder.append(device);
    }
    showFlags();
    title();
    productText = device->getProduct_type();
    for (QObject *child : ui->Category_widget->children()) {
        if (child->isWidgetType() || qobject_cast<QLayout *>(child))
            delete child;
    }
    ui->Category_widget->update();
    // fillInformation() appends to these views, so without clearing them the lines of both devices
    // would stand one below the other.
    ui->Hardware_text->clear();
    ui->Software_text->clear();
    ui->Counter_text->clear();
    shownChannel = 0;
    loadDevice(productText);
    if (isVisible() && layout()) {
        // The pages' sizes as they are now: what changed on the hidden
        // pages left the stack's size from the middle of the load behind.
        ui->Contents_widget->layout()->invalidate();
        ui->Contents_widget->updateGeometry();
        layout()->invalidate();
        layout()->activate();
        resize(shownSize.expandedTo(minimumSize()));
        // A neighbour whose page needs more room grows the window to the
        // left and up: the step buttons, "Übernehmen" and "Abbrechen" sit
        // at its bottom right and stay under the pointer.
        const QSize grown = size() - shownSize;
        if (grown.width() > 0 || grown.height() > 0) {
            // A window at (100, 100) that grew by 20 by 50 moves to (80, 50), which keeps its
            // bottom right corner in place. The limits below stop at the screen's left and top
            // edge: at x 5 the same growth would give -15 and is set to the edge instead.
            QPoint to = shownAt - QPoint(qMax(0, grown.width()), qMax(0, grown.height()));
            if (const QScreen *shownOn = screen()) {
                const QRect free = shownOn->availableGeometry();
                to.setX(qMax(to.x(), free.left()));
                to.setY(qMax(to.y(), free.top()));
            }
            move(to);
        }
    }
}

void PropertyConfiguration::reject()
{
    // Cancel takes back what the sub-dialogs and direct edits stored.
    for (Device *device : std::as_const(loadOrder)) {
        const auto it = states.find(device);
        // A device without a cancel clone is passed over; the others are restored in place, so
        // pointers held elsewhere stay valid.
        if (it != states.end() && it->second.cancelSnapshot)
            restoreDevice(device, it->second.cancelSnapshot.get());
    }
    // The log said the file was loaded; it no longer is.
    for (const auto &[name, path] : std::as_const(loadedFiles))
        emit logLine(tr("%1: Abgebrochen; die aus der Datei %2 geladene Konfiguration ist verworfen.").arg(name, path));
    loadedFiles.clear();
    fileDevices.clear();
    // Comes last, so that whoever reacts to the rejection finds the devices restored and the lists
    // of loaded files empty.
    QDialog::reject();
}

// Rebuilds the side bar and shows `current`. All thirteen buttons are created, those the product
// needs are collected in `placed`, and the rest are deleted. For an unknown product or a null
// device nothing is placed and the form is not filled.
void PropertyConfiguration::loadDevice(const QString &product)
{
    struct SideButton
    {
        const char *text;
        bool translated;
        int page;
    };
    // The page numbers index Contents_widget; the order of the entries here is not the order in
    // the side bar, which follows `placed`.
    static const SideButton sideButtons[13] = {
        {"DMX", false, 0},
        {"Ethernet", false, 8},
        {QT_TRANSLATE_NOOP("PropertyConfiguration", "Optionen"), true, 9},
        {QT_TRANSLATE_NOOP("PropertyConfiguration", "Informationen"), true, 10},
        {"XML", false, 11},
        {"Firmware-Update", false, 12},
        {"PSU", false, 1},
        {"Dimmer", false, 2},
        {"RM", false, 3},
        {"Profibus/SLX", false, 4},
        {QT_TRANSLATE_NOOP("PropertyConfiguration", "Licht"), true, 5},
        {QT_TRANSLATE_NOOP("PropertyConfiguration", "Rangierung"), true, 6},
        {"Profibus", false, 7},
    };
    auto *layout = new QVBoxLayout;
    QHash<int, QPushButton *> buttons;
    QFont font;
    for (const SideButton &b : sideButtons) {
        const QString text = b.translated ? tr(b.text) : QString::fromLatin1(b.text);
        auto *button = new QPushButton(text);
        // The first table entry is page 0, so the font is set before it is used, and each later
        // button takes the same family and size.
        if (b.page == 0)
            font = QFont(button->font().family(), 14);
        button->setFont(font);
        button->setCursor(Qt::PointingHandCursor);
        // Pages 0 and 5 are the two possible start pages: Caldrix begins on 5 and has no entry for
        // 0, the other known products begin on 0.
        button->setStyleSheet(b.page == 0 || b.page == 5 ? BoldStyle : NormalStyle);
        // The mapper goes with its button when the side bar is rebuilt.
        auto *mapper = new QSignalMapper(button);
        mapper->setMapping(button, b.page);
        connect(button, &QPushButton::clicked, mapper, qOverload<>(&QSignalMapper::map));
        connect(mapper, &QSignalMapper::mappedInt, ui->Contents_widget, &QStackedWidget::setCurrentIndex);
        buttons.insert(b.page, button);
    }

    const Product p = productOfText(product);
    QList<QPushButton *> placed;
    if (p != Product::None && current) {
        const int previous = ui->Contents_widget->currentIndex();
        int page = p == Product::Caldrix ? 5 : 0;
        if (p != Product::Caldrix)
            placed << buttons[0];
        const QList<std::pair<Product, QList<int>>> own = {
            {Product::QuennicPSU, {1}}, {Product::Dravin, {2}},         {Product::QuennicRM, {3}},
            {Product::Brontel, {4}},    {Product::Caldrix, {5, 6, 7}},
        };
        for (const auto &[owner, pages] : own) {
            if (owner == p) {
                for (int i : pages)
                    placed << buttons[i];
            }
        }
        for (int i : {8, 9, 10, 11, 12})
            placed << buttons[i];

        // After a step, the Ethernet, options and information pages stay open for any known
        // product, a product's own page only if the new device is of that product. From page 2 of
        // a Dravin the next Dravin opens on 2 and an Ostavi on 0. The XML and firmware pages are
        // not kept here.
        if (switched) {
            int keep = -1;
            if (previous == 8 || previous == 9 || previous == 10)
                keep = previous;
            else if ((previous == 1 && p == Product::QuennicPSU) || (previous == 2 && p == Product::Dravin)
                     || (previous == 3 && p == Product::QuennicRM) || (previous == 4 && p == Product::Brontel)
                     || (p == Product::Caldrix && previous >= 5 && previous <= 7))
                keep = previous;
            if (keep >= 0) {
                page = keep;
                buttons[keep]->setStyleSheet(BoldStyle);
                buttons[0]->setStyleSheet(NormalStyle);
                if (p == Product::Caldrix && keep != 5)
                    buttons[5]->setStyleSheet(NormalStyle);
            }
        }

        // `keepPage` goes further than a step: it holds on to any page the product has an entry
        // for, XML included, and overrides the choice above.
        if (keepPage && previous >= 0 && buttons.contains(previous) && placed.contains(buttons[previous])) {
            page = previous;
            for (auto it = buttons.cbegin(); it != buttons.cend(); ++it)
                it.value()->setStyleSheet(it.key() == page ? BoldStyle : NormalStyle);
        }

        // Stays set through the whole fill and is cleared only after recordFilled() has run.
        suppressStore = true;
        restoreFormStates();
        // If the index changes, this runs on_Contents_widget_currentChanged() at once, while the
        // new buttons are not yet in the side bar. That is why their styles are set above and not
        // left to that slot.
        ui->Contents_widget->setCurrentIndex(page);
        presentProduct();
    }
    // The entries take the desktop's font family, and the shown page's entry
    // turns bold: the side bar is as wide as its widest entry in bold.
    int widest = 0;
    // `placed` fixes the order: DMX first where present, then the product's own pages, then the
    // five common ones. Adding a button to the layout is also what later gives it a parent.
    for (QPushButton *b : std::as_const(placed)) {
        layout->addWidget(b);
        QFont bold = b->font();
        bold.setBold(true);
        widest = qMax(widest, QFontMetrics(bold).horizontalAdvance(b->text()));
    }
    // These buttons never got a parent, so nothing else would free them.
    for (QPushButton *b : std::as_const(buttons)) {
        if (!placed.contains(b))
            delete b;
    }
    ui->Category_widget->setLayout(layout);
    const QMargins margins = layout->contentsMargins();
    // The present minimum is part of the maximum: the bar can grow for a longer entry but does not
    // become narrower again on a step to another device.
    ui->Category_widget->setMinimumWidth(
        qMax(ui->Category_widget->minimumWidth(), widest + margins.left() + margins.right() + SideEntryPadding));
    auto *shadow = new QGraphicsDropShadowEffect;
    shadow->setBlurRadius(10);
    shadow->setOffset(2, 2);
    shadow->setColor(Qt::black);
    // QWidget deletes the effect set by an earlier load when the new one is installed.
    ui->Category_widget->setGraphicsEffect(shadow);
    refreshSubDialogButtons();
    // Has to see the finished form, with the rows, the greying and the product's own changes all
    // done.
    recordFilled();
    suppressStore = false;
    fillComplete = true;
}

void PropertyConfiguration::appendItemOnce(QComboBox *combo, const QString &text)
{
    // Whole, case-sensitive match, so calling this repeatedly with the same text leaves one item,
    // while "gma1" would count as different from "GMA1".
    if (combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        combo->addItem(text);
}

// Needs a device: `current` is dereferenced without a test, which loadDevice() checks beforehand.
// The steps build on each other: common reset, list items, rows that select from those lists,
// greying, and finally the visibility that depends on product and firmware.
void PropertyConfiguration::presentProduct()
{
    const Device *d = current;
    const Product p = productOfText(productText);
    const QString software = softwareVersion(d);
    const bool secondGen = SettingsLayout::laterGateway(*d);
    const FirmwareVersion firmware = FirmwareVersion::fromFloat(d->getFirmware_vers());
    const bool twoToThree = firmware.atLeast(2, 0) && firmware.atMost(3, 0);

    // Common reset.
    for (QWidget *w : {static_cast<QWidget *>(ui->extraconfig_btn), static_cast<QWidget *>(ui->demo_lbl),
                       static_cast<QWidget *>(ui->demo_check), static_cast<QWidget *>(ui->beep_check),
                       static_cast<QWidget *>(ui->beep_lbl), static_cast<QWidget *>(ui->ledlinear_lbl),
                       static_cast<QWidget *>(ui->LEDlinear_check), static_cast<QWidget *>(ui->ledsync_lbl),
                       static_cast<QWidget *>(ui->LEDsync_check), static_cast<QWidget *>(ui->inoutswap_btn),
                       static_cast<QWidget *>(ui->Behavior_group), static_cast<QWidget *>(ui->port6term_check),
                       static_cast<QWidget *>(ui->port7term_check), static_cast<QWidget *>(ui->filter_check),
                       static_cast<QWidget *>(ui->label_53), static_cast<QWidget *>(ui->fanBL_cb),
                       static_cast<QWidget *>(ui->multimergeBL_check), static_cast<QWidget *>(ui->rangingBL_check)})
        w->hide();
    for (QWidget *w : {static_cast<QWidget *>(ui->RDM_group), static_cast<QWidget *>(ui->discinterv_spin),
                       static_cast<QWidget *>(ui->Break_edit), static_cast<QWidget *>(ui->MAB_edit),
                       static_cast<QWidget *>(ui->Frames_spin), static_cast<QWidget *>(ui->dmxtxprotlen_spin),
                       static_cast<QWidget *>(ui->Behav2_cb)})
        w->setEnabled(true);
    ui->label_6->show();
    if (ui->verticalSpacer)
        ui->verticalSpacer->changeSize(20, 76, QSizePolicy::Fixed, QSizePolicy::Fixed);

    // Lists the rows select from.
    const auto *node = qobject_cast<const NetworkNode *>(d);
    // A text with a semicolon gets an item of its own before applyRows(), which otherwise would
    // find none to select and show it as a value the list lacks.
    if (node && node->getProtocol().contains(QLatin1Char(';')))
        appendItemOnce(ui->Protocol_cb, node->getProtocol());
    if (p == Product::Dravin)
        fillDimmerLists();
    if (p == Product::Brontel && node) {
        for (const QString &item :
             PropertyRules::slModeExtraItems(software, node->getDeviceInfo().getComponent_info()))
            appendItemOnce(ui->slmode_cb, item);
    }
    // The sub-device lists must exist before the rows select in them.
    if (p == Product::Caldrix)
        fillRanging();
    if (p == Product::Caldrix && node) {
        appendItemOnce(ui->Protocol_cb, QStringLiteral("GMA1"));
        appendItemOnce(ui->Protocol_cb, QStringLiteral("GMA2"));
    }

    applyRows();
    // The first sub-device, as the rows showed it.
    if (const auto *caldrix = qobject_cast<const Caldrix *>(d); caldrix && !caldrix->getPatchDevice().isEmpty())
        shownSubRecord = std::make_unique<PatchDevice>(*caldrix->getPatchDevice().first());

    // A revision without RDM shows the device's interval from 0.
    if (!PropertyRules::rdmShown(d->getProduct_type(), d->getRevision())) {
        // The rows have already loaded the interval against the form's minimum, and a smaller
        // value was then held as the device's own. Releasing it, lowering the minimum and loading
        // again lets it stand as an ordinary number.
        ReportedValue::release(ui->discinterv_spin);
        ui->discinterv_spin->setMinimum(0);
        if (const auto *rdm = qobject_cast<const RDMDevice *>(d))
            ReportedValue::load(ui->discinterv_spin, rdm->getDiscovery_interv(), ReportedValue::fieldOf<quint16>());
    }
    // Syslog rule.
    const bool syslog = node && (node->getLog_target() & 0x40);
    for (const char *name : FieldRows::SyslogWidgets) {
        if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
            w->setVisible(syslog);
    }

    // The controls the device greys, each with why; every other control of
    // the table is usable (its value goes in a packet).
    QHash<QString, QString> greyed;
    // Null when no source of reported values has been set yet; greyedReason() then gives the
    // general reason. setReportedOf() renews the texts that depend on it.
    const std::unique_ptr<Device> reportedNow = reportedOf ? reportedOf(d) : nullptr;
    for (const GreyedControls::Greyed &g : GreyedControls::of(*d))
        greyed.insert(QLatin1String(g.widget), greyedReason(g, *d, reportedNow.get()));
    // Collects the controls for which the device has a value, so that the loop below empties only
    // greyed boxes without one.
    QSet<QString> shownByRow;
    for (const FieldRows::Row *row : FieldRows::rowsFor(*d)) {
        if (row->read(*d).isValid())
            shownByRow.insert(row->widget);
    }
    for (const char *name : GreyedControls::controls()) {
        QWidget *w = findChild<QWidget *>(QLatin1String(name));
        const auto it = greyed.constFind(QLatin1String(name));
        // Called for each control of the table, greyed or not: a control the new device does not
        // grey is enabled again and loses the reason of the previous device.
        GreyedReason::set(w, it == greyed.cend(), it == greyed.cend() ? QString() : *it);
        // A greyed box the device has no value for (none reported, none in
        // the copy) shows nothing: never the form's default or the previous
        // device's.
        if (it == greyed.cend() || shownByRow.contains(w->objectName()))
            continue;
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
            ReportedValue::release(spin);
            // Empties the displayed text but leaves the numeric value as it was, so value() must
            // not be taken for what is shown.
            spin->clear();
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->clear();
        }
    }

    // A greyed start screen shows the kind the device's screen byte reads,
    // or nothing (no screen reported, a product without one): never the
    // form's first item or the previous device's.
    if (!ui->Standardscr_cb->isEnabled()) {
        // Asked anew from the rows, because the list entry alone cannot tell a reported first kind
        // from the form's default.
        bool reported = false;
        for (const FieldRows::Row *row : FieldRows::rowsFor(*d)) {
            if (row->widget == QLatin1String("Standardscr_cb"))
                reported = row->read(*d).isValid();
        }
        // The row showed the device's screen, as an item of its own where
        // the list has none.
        if (!reported)
            ui->Standardscr_cb->setCurrentIndex(-1);
    }

    // Only shows, hides and renames; values are already in place. What a case changes on a
    // recorded widget is taken back by restoreFormStates() at the next load.
    switch (p) {
    case Product::Solvane:
    case Product::Ostavi:
        ui->label_6->hide();
        ui->Behavior_group->show();
        ui->Behavior_group->setTitle(tr("Portkonfiguration"));
        if (ui->verticalSpacer)
            ui->verticalSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
        ui->extraconfig_btn->show();
        if (p == Product::Ostavi) {
            for (QWidget *w : {static_cast<QWidget *>(ui->demo_lbl), static_cast<QWidget *>(ui->demo_check),
                               static_cast<QWidget *>(ui->ledsync_lbl), static_cast<QWidget *>(ui->LEDsync_check),
                               static_cast<QWidget *>(ui->ledlinear_lbl),
                               static_cast<QWidget *>(ui->LEDlinear_check)})
                w->show();
            ui->LED_check->hide();
            ui->frontled_lbl->hide();
        }
        break;
    case Product::Caldrix:
        ui->frontled_lbl->hide();
        ui->LED_check->hide();
        ui->demo_lbl->show();
        ui->demo_check->show();
        ui->paramsetxml_group->show();
        ui->xmlslavename_lbl->hide();
        ui->xmlslavechannels_lbl->hide();
        if (const auto *c = qobject_cast<const Caldrix *>(d)) {
            const QList<ParameterSet *> sets = c->getParameterSet();
            // Sets are numbered from 1 in the text, so a first set named "A" reads "Set 1 (A)".
            // The number also keeps two sets of the same name apart, which appendItemOnce() would
            // otherwise merge.
            for (int i = 0; i < sets.size(); ++i)
                appendItemOnce(ui->targetparamset_cb,
                               QStringLiteral("Set %1 (%2)").arg(i + 1).arg(PropertyRules::uptoNul(sets[i]->getName())));
        }
        break;
    case Product::Dravin:
        ui->demo_check->show();
        ui->demo_lbl->show();
        break;
    case Product::Quennic:
        // A revision beginning with "6" uses the two LED boxes for other settings, so they are
        // shown under new labels. The form's labels come back with their recorded text.
        if (PropertyRules::isQuennic3(*d)) {
            for (QWidget *w : {static_cast<QWidget *>(ui->ledsync_lbl), static_cast<QWidget *>(ui->LEDsync_check),
                               static_cast<QWidget *>(ui->ledlinear_lbl),
                               static_cast<QWidget *>(ui->LEDlinear_check)})
                w->show();
            ui->ledsync_lbl->setText(tr("Display rotieren"));
            ui->ledlinear_lbl->setText(tr("Encoder invertieren"));
        }
        break;
    case Product::QuennicRM:
        ui->beep_lbl->setVisible(firmware.above(2, 4));
        ui->beep_check->setVisible(firmware.above(2, 4));
        ui->multimerge_check->setVisible(firmware.above(2, 0));
        break;
    case Product::Brontel: {
        // Both bounds are exclusive: 2.5 shows the beep controls, 2.4 and 3.0 do not. At 3.0 the
        // ranging and merge boxes below are still shown, as `twoToThree` includes its ends.
        const bool beep = firmware.above(2, 4) && firmware.below(3, 0);
        ui->beep_lbl->setVisible(beep);
        ui->beep_check->setVisible(beep);
        for (QWidget *w : {static_cast<QWidget *>(ui->port6term_check), static_cast<QWidget *>(ui->port7term_check),
                           static_cast<QWidget *>(ui->filter_check), static_cast<QWidget *>(ui->label_53),
                           static_cast<QWidget *>(ui->fanBL_cb)})
            w->setVisible(secondGen);
        ui->rangingBL_check->setVisible(twoToThree);
        ui->multimergeBL_check->setVisible(twoToThree);
        break;
    }
    case Product::QuennicPSU:
        // Matches anywhere in the revision text, not just at its start.
        if (d->getRevision().contains(QLatin1String("05")) || d->getRevision().contains(QLatin1String("06"))) {
            for (QWidget *w : {static_cast<QWidget *>(ui->cur2_lbl), static_cast<QWidget *>(ui->cur3_lbl),
                               static_cast<QWidget *>(ui->cur4_lbl), static_cast<QWidget *>(ui->vol2_lbl),
                               static_cast<QWidget *>(ui->vol3_lbl), static_cast<QWidget *>(ui->vol4_lbl)})
                w->hide();
        }
        break;
    default:
        break;
    }
    ui->inoutswap_btn->hide();
    fillInformation();
}

// Writes each value the device has into the control its row names. A row whose value is invalid,
// or whose control the form lacks, is skipped, so the control keeps the state from
// restoreFormStates().
void PropertyConfiguration::applyRows()
{
    // An object of the device's class that no reply has filled: a text no
    // item names that equals its value is the class's default, which no
    // device reported (an offline device, a field its reply lacks).
    std::unique_ptr<Device> unreported;
    // A device class without a table entry or a promote function leaves `unreported` null. Then
    // only an empty text counts as not reported.
    if (const DeviceClasses::Entry *entry = DeviceClasses::find(current->metaObject()); entry && entry->promote) {
        Device plain;
        plain.setProduct_type(current->getProduct_type());
        unreported.reset(entry->promote(&plain));
    }
    // What the dialog opened on, while a loaded file's values are shown.
    const Device *openedOn = nullptr;
    // Used only for devices that had a file loaded; the cancel clone is the state before it, as
    // takeSnapshots() does not renew it.
    if (const auto opened = states.find(current); fileDevices.contains(current) && opened != states.end())
        openedOn = opened->second.cancelSnapshot.get();
    for (const FieldRows::Row *row : FieldRows::rowsFor(*current)) {
        QWidget *w = findChild<QWidget *>(row->widget);
        const QVariant value = row->read(*current);
        if (!w || !value.isValid())
            continue;
        // A value a loaded file brought, not the one the dialog opened on,
        // is named as the file's.
        const ReportedValue::FromFile origin(openedOn && row->read(*openedOn) != value);
        showRowValue(*row, w, value, unreported ? row->read(*unreported) : QVariant());
    }
}

// Chooses the way to load by the row's kind. Each case tests its cast, so a widget of another
// class than the kind expects is left untouched. `classDefault` is invalid if there is nothing to
// compare with.
void PropertyConfiguration::showRowValue(const FieldRows::Row &row, QWidget *w, const QVariant &value,
                                         const QVariant &classDefault)
{
    const auto unreportedText = [&classDefault](const QString &text) {
        return text.isEmpty() || (classDefault.typeId() == QMetaType::QString && text == classDefault.toString());
    };
    // Both limits at 0 mean that the row states no width; the control's general load is used
    // instead of one with the field's range.
    const bool sized = row.width.lowest != 0 || row.width.highest != 0;
    const ReportedValue::Field field{row.width.lowest, row.width.highest, row.width.base};
    switch (row.kind) {
    case FieldRows::Kind::Text:
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // A text the edit would cut is named, not cut to another value.
            if (sized)
                ReportedValue::load(edit, value.toString(), field, rowTextLegal(row, value.toString()));
            else
                ReportedValue::load(edit, value.toString(), rowTextLegal(row, value.toString()));
        }
        break;
    case FieldRows::Kind::Label:
        if (auto *label = qobject_cast<QLabel *>(w))
            label->setText(value.toString());
        break;
    case FieldRows::Kind::Value:
        // A value the box cannot take is shown as the device's own.
        if (auto *spin = qobject_cast<QSpinBox *>(w))
            ReportedValue::load(spin, value.toLongLong(), sized ? field : ReportedValue::fieldOf<int>());
        break;
    case FieldRows::Kind::Double:
        if (auto *spin = qobject_cast<QDoubleSpinBox *>(w))
            ReportedValue::load(spin, value.toDouble());
        break;
    case FieldRows::Kind::Check:
        // QAbstractButton takes in check boxes and radio buttons alike.
        if (auto *box = qobject_cast<QAbstractButton *>(w))
            box->setChecked(value.toBool());
        break;
    case FieldRows::Kind::SelectText:
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            const QString text = value.toString();
            if (row.coded) {
                showCodedValue(row, combo, text, unreportedText(text));
                break;
            }
            // The findText() match is exact, including case, so "hold" does not select an item
            // "HOLD" but is treated as a text the list lacks.
            const int i = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            // A text no device reported shows no item; another text the
            // list lacks is the device's own.
            if (i < 0 && unreportedText(text))
                combo->setCurrentIndex(-1);
            else if (i < 0)
                ReportedValue::loadText(combo, text);
            else
                ReportedValue::load(combo, i);
        }
        break;
    case FieldRows::Kind::Index:
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // A text the list has no item for stands as the device's.
            if (value.typeId() == QMetaType::QString && unreportedText(value.toString()))
                combo->setCurrentIndex(-1);
            else if (value.typeId() == QMetaType::QString)
                ReportedValue::loadText(combo, value.toString());
            else if (sized)
                ReportedValue::load(combo, value.toInt(), field, row.meaning ? row.meaning(value.toInt()) : QString());
            else
                ReportedValue::load(combo, value.toInt(), row.meaning ? row.meaning(value.toInt()) : QString());
        }
        break;
    }
}

// Selects by code instead of by text, since the items may be translated while the device's text is
// not. With device code 5 and item codes 1, 4 and 7 the distances are 4, 1 and 2: no item matches,
// and the one with code 4 is passed on as nearest. For a text without a code the loop does not run
// and nearest stays -1.
void PropertyConfiguration::showCodedValue(const FieldRows::Row &row, QComboBox *combo, const QString &text,
                                           bool unreported)
{
    // The item of the device's code, whatever language its text is in.
    const std::optional<int> code = CodeTables::tableOf(*row.coded).code(text);
    int nearest = -1;
    int distance = 0;
    for (int i = 0; code && i < combo->count(); ++i) {
        const std::optional<int> own = FieldRows::itemCode(row, i, combo->itemText(i));
        // Items without a code, and an item that merely stands for a device's own value, are no
        // candidates.
        if (!own || ReportedValue::isKeptItem(combo, i))
            continue;
        if (*own == *code) {
            ReportedValue::load(combo, i);
            return;
        }
        // Strictly smaller, so of two items equally far away the earlier one wins.
        if (nearest < 0 || qAbs(*own - *code) < distance) {
            nearest = i;
            distance = qAbs(*own - *code);
        }
    }
    // A text no device reported shows no item; another text the list
    // lacks is the device's own, its first step going to the item of the
    // nearest code.
    if (unreported)
        combo->setCurrentIndex(-1);
    else
        ReportedValue::loadText(combo, text, nearest);
}

void PropertyConfiguration::fillDimmerLists()
{
    const auto *dravin = qobject_cast<const Dravin *>(current);
    if (!dravin)
        return;
    // Cut at the first NUL, as the type text is parsed to make the items below.
    const QString type = PropertyRules::uptoNul(dravin->getDim_type());
    ui->dimnumber_cb->clear();
    ui->Dimselect_cb->clear();
    ui->Dimselect_cb->addItems(PropertyRules::dimSelectItems(type));
    // Filling an empty combo box selects its first item, so this is the first kind of the dimmer
    // type, or an empty text if the type yields none; the channel list is then made for it.
    shownKind = ui->Dimselect_cb->currentText();
    fillChannelList(shownKind);
}

void PropertyConfiguration::fillRanging()
{
    // The count comes from the controller itself; a device of another class leaves the lists
    // alone.
    if (const auto *caldrix = qobject_cast<const Caldrix *>(current))
        rebuildSubDevices(caldrix->getSlaveCount());
}

void PropertyConfiguration::fillInformation()
{
    for (const QString &line : InfoTexts::hardwareLines(*current))
        ui->Hardware_text->appendPlainText(line);
    for (const QString &line : InfoTexts::softwareLines(*current))
        ui->Software_text->appendPlainText(line);
    for (const QString &line : InfoTexts::counterLines(*current))
        ui->Counter_text->appendPlainText(line);
    const QStringList dimmer = InfoTexts::dimmerLines(*current);
    // Fewer than four tabs means that none was added for this load: restoreFormStates() has
    // already removed an earlier one. The new tab lands at index 3, where that method looks for
    // it.
    if (productOfText(productText) == Product::Dravin && ui->Info_tabcontainer->count() < 4) {
        auto *tab = new QWidget;
        auto *grid = new QGridLayout(tab);
        grid->setContentsMargins(0, 0, 0, 0);
        auto *view = new QPlainTextEdit(tab);
        view->setObjectName(QStringLiteral("Dimmer_text"));
        view->setReadOnly(true);
        view->setFont(QFont(QStringLiteral("Arial"), 13));
        grid->addWidget(view);
        for (const QString &line : dimmer)
            view->appendPlainText(line);
        ui->Info_tabcontainer->addTab(tab, QStringLiteral("Dimmer"));
        ui->Info_tabcontainer->setCurrentWidget(tab);
    }
}

// Runs for a click in the side bar as well as for a page set by the program. It adjusts the width
// first, then turns the page's entry bold and the others normal.
void PropertyConfiguration::on_Contents_widget_currentChanged(int index)
{
    if (index < 0 || index >= 13)
        return;
    fitPageWidth();
    const QObjectList children = ui->Category_widget->children();
    // With fewer than two children there is no entry to style. This happens when loadDevice() sets
    // the page before it attaches the new side bar.
    if (children.size() < 2)
        return;
    const QString name = pageName(index);
    for (qsizetype i = 1; i < children.size(); ++i) {
        if (auto *button = qobject_cast<QPushButton *>(children[i]))
            button->setStyleSheet(button->text() == name ? BoldStyle : NormalStyle);
    }
}

// The page's own width, but once shown never less than the layout needs:
// longer texts (English) must not cut the page's controls.
void PropertyConfiguration::fitPageWidth()
{
    const int index = ui->Contents_widget->currentIndex();
    if (index < 0 || index >= 13)
        return;
    // Before the dialog is visible the layout's need counts as 0 and the table decides. Later the
    // larger wins: for the PSU page with 738, a need of 760 gives 760 and a need of 700 leaves
    // 738.
    const int needed = isVisible() && layout() ? layout()->totalMinimumSize().width() : 0;
    setMinimumWidth(qMax(Pages[index].minimumWidth, needed));
}

void PropertyConfiguration::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Repeated here because the calls made while the dialog was hidden could not take the layout's
    // need into account.
    fitPageWidth();
}

void PropertyConfiguration::acceptIfKnownProduct()
{
    if (!PropertyRules::isKnownProduct(productText))
        return;
    // The order matters: QDialog answers close() on a visible dialog with reject(), which here
    // would copy the cancel clones back over the edits.
    accept();
    close();
}

void PropertyConfiguration::on_Back_btn_clicked()
{
    reject();
}

void PropertyConfiguration::on_prev_btn_clicked()
{
    // The chosen file was judged for this device only.
    if (!ui->Firmwarefile_edit->text().isEmpty())
        firmware->clear();
    // Only asks for the step. The device changes when reloadDevice() is called with the neighbour.
    emit previousDevRequested();
}

void PropertyConfiguration::on_next_btn_clicked()
{
    if (!ui->Firmwarefile_edit->text().isEmpty())
        firmware->clear();
    emit nextDevRequested();
}

void PropertyConfiguration::setReportedOf(std::function<std::unique_ptr<Device>(const Device *)> of)
{
    reportedOf = std::move(of);
    if (!current || !reportedOf)
        return;
    // The constructor has already shown the first device without this source, so its reasons are
    // made again. Only those of kind Kept use the reported device; the others would come out the
    // same.
    const std::unique_ptr<Device> reportedNow = reportedOf(current);
    for (const GreyedControls::Greyed &g : GreyedControls::of(*current)) {
        if (g.why == GreyedControls::Why::Kept)
            GreyedReason::set(findChild<QWidget *>(QLatin1String(g.widget)), false,
                              greyedReason(g, *current, reportedNow.get()));
    }
}

QString PropertyConfiguration::greyedReason(const GreyedControls::Greyed &g, const Device &copy,
                                            const Device *reported) const
{
    // A value a file or reference put in the copy goes with the packet that
    // carries it: the reason says so, not that the device keeps its own.
    const QString other = g.why == GreyedControls::Why::Kept && reported
        ? reportedWhereDiffering(QLatin1String(g.widget), copy, *reported)
        : QString();
    // An empty text means there was no reported device to compare with, or no differing value, and
    // the general reason for the greying applies.
    return other.isEmpty() ? GreyedControls::reason(g.why) : GreyedControls::sentReason(other);
}

// Lists the reported values that differ from the copy, for one control or for all rows inside it
// if it is a group. With a box reported as on and a number reported as 7, both changed in the
// copy, the result is "an, 7" in German; without a difference it is empty.
QString PropertyConfiguration::reportedWhereDiffering(const QString &widget, const Device &copy,
                                                     const Device &reported) const
{
    QWidget *control = findChild<QWidget *>(widget);
    if (!control)
        return {};
    QStringList values;
    for (const FieldRows::Row *row : FieldRows::rowsFor(copy)) {
        QWidget *shown = findChild<QWidget *>(row->widget);
        if (!shown || (shown != control && !control->isAncestorOf(shown)) || !row->applies(reported))
            continue;
        const QVariant held = row->read(reported);
        if (!held.isValid() || row->read(copy) == held)
            continue;
        values << (held.typeId() == QMetaType::Bool ? (held.toBool() ? tr("an") : tr("aus")) : held.toString());
    }
    return values.join(QStringLiteral(", "));
}

bool PropertyConfiguration::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress
        && (watched == ui->File_edit || watched == ui->paramfile_edit || watched == ui->Firmwarefile_edit)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true swallows the key before the edit sees it, so it does not travel on to the
        // dialog's default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    const bool isSource = watched == ui->Logsrc_edit;
    if (event->type() == QEvent::FocusIn && (isSource || watched == ui->Logtar_edit)) {
        QLineEdit *edit = isSource ? ui->Logsrc_edit : ui->Logtar_edit;
        logPopup->setAttribute(Qt::WA_AlwaysStackOnTop);
        logPopup->setWindowFlags(Qt::WindowStaysOnTopHint);
        // Reparenting hides a widget and makes its coordinates relative to the new parent. The
        // geometry is therefore set after this line, in Log_group's coordinates, and show() comes
        // at the end.
        logPopup->setParent(ui->Log_group);
        logPopup->hide();
        const QPoint at = edit->mapTo(ui->Log_group, QPoint(0, 0));
        if (isSource)
            logPopup->setGeometry(at.x(), at.y() - 1 - 140, edit->width(), 140);
        else
            logPopup->setGeometry(at.x(), at.y(), edit->width(), 110);
        logPopup->clear();
        const std::optional<quint32> mask = PropertyRules::parseMask(edit->text());
        if (isSource) {
            const QStringList &items = PropertyRules::logSourceItems();
            for (int i = 0; i < items.size(); ++i) {
                auto *item = new QListWidgetItem(items[i], logPopup);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                // Item i stands for bit i, so 0x5 ticks the items 0 and 2. A text that is no mask
                // gives no value and leaves all items unticked.
                item->setCheckState(mask && (*mask & (1u << i)) ? Qt::Checked : Qt::Unchecked);
            }
        } else {
            for (const PropertyRules::TargetItem &t : PropertyRules::logTargetItems()) {
                auto *item = new QListWidgetItem(QString::fromLatin1(t.text), logPopup);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(mask && (*mask & t.bit) ? Qt::Checked : Qt::Unchecked);
            }
            // The targets as opened: a write-back without a change of them
            // leaves the edit's text (also a device's value it cannot take).
            logPopup->setProperty("openedTargets",
                                  QVariant::fromValue(quint32(mask.value_or(0)) & PropertyRules::ShownTargetBits));
        }
        logPopup->show();
    } else if (event->type() == QEvent::FocusOut && watched == ui->Logtar_edit) {
        refuseUnfinishedTarget();
    } else if (event->type() == QEvent::MouseButtonPress && watched != logPopup && watched != ui->Logsrc_edit
               && watched != ui->Logtar_edit && logPopup && logPopup->isVisible()) {
        writeLogPopup();
    }
    return false;
}

void PropertyConfiguration::writeLogPopup()
{
    // The same list widget serves both popups, and the number of items tells them apart: 32
    // sources against five targets. A target list grown beyond six items would be read as the
    // source list.
    if (logPopup->count() > 6) {
        quint32 mask = 0;
        // The limit of 32 keeps the shift inside the 32-bit mask. Ticked items 0 and 3 give 0x9.
        for (int i = 0; i < logPopup->count() && i < 32; ++i) {
            if (logPopup->item(i)->checkState() == Qt::Checked)
                mask |= 1u << i;
        }
        ui->Logsrc_edit->clear();
        ui->Logsrc_edit->setText(PropertyRules::hexMask(mask));
    } else {
        // Only the target bits: any other bit of the word is the log level.
        quint32 mask = 0;
        bool syslog = false;
        const QList<PropertyRules::TargetItem> &targets = PropertyRules::logTargetItems();
        for (int i = 0; i < logPopup->count() && i < targets.size(); ++i) {
            if (logPopup->item(i)->checkState() != Qt::Checked)
                continue;
            mask |= targets[i].bit;
            if (targets[i].bit == 0x40)
                syslog = true;
        }
        // Follows the tick at once, even where the mask is unchanged and the edit is not
        // rewritten.
        for (const char *name : FieldRows::SyslogWidgets) {
            if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
                w->setVisible(syslog);
        }
        // Opened with 0x50 and closed unchanged, the popup leaves the edit as it is; with the 0x40
        // target unticked it writes "0x10".
        if (mask != logPopup->property("openedTargets").toUInt()) {
            ui->Logtar_edit->clear();
            ui->Logtar_edit->setText(PropertyRules::hexMask(mask));
        }
    }
    logPopup->close();
}

void PropertyConfiguration::showAdvancedEthernet()
{
    auto *node = qobject_cast<NetworkNode *>(current);
    if (!node || !subDialogs.ethernet)
        return;
    if (subDialogs.ethernet(node, this))
        subDialogChanged = true;
    // Tests the flag and not just this run: after one change, a later opening that ends without
    // any still brings the two controls below up to date.
    if (!subDialogChanged)
        return;
    const QString protocol = node->getProtocol();
    if (protocol.contains(QLatin1Char(';')))
        appendItemOnce(ui->Protocol_cb, protocol);
    // The item must be in the list by now, as a box that cannot be edited ignores a text it has no
    // item for.
    ui->Protocol_cb->setCurrentText(protocol);
    if (node->getBrokermode() == 2)
        ui->Mdns_cb->setChecked(true);
}

void PropertyConfiguration::on_extraparam_btn_clicked()
{
    auto *dravin = qobject_cast<Dravin *>(current);
    if (!dravin || !subDialogs.dimmer)
        return;
    // Set but not cleared here, so a later opening without a change does not hide an earlier one.
    if (subDialogs.dimmer(dravin, this))
        dimmerChanged = true;
}

namespace {

// The port dialog reads the whole block of its port; a table the device has
// not reported that far yet has none.
bool holdsPort(const QByteArray &table, int port)
{
    // Ports count from 1 and blocks from 0: port 2 is read as block 1.
    return PortBlock::read(table, port - 1).has_value();
}

} // namespace

// Ostavi edits output port 2, Solvane input port 1. The sub-dialog is given the whole table and
// hands a whole table back, which replaces the stored one; a table too short for the port's block
// opens nothing.
void PropertyConfiguration::on_extraconfig_btn_clicked()
{
    if (!subDialogs.port)
        return;
    if (ProductTable::family(productText) == ProductTable::Family::Ostavi) {
        auto *ostavi = qobject_cast<Ostavi *>(current);
        if (!ostavi || !holdsPort(ostavi->getPorts_Out(), 2))
            return;
        const std::optional<QByteArray> block =
            subDialogs.port(this, ostavi->getPorts_Out(), 2, false, QStringLiteral("sACN"));
        // An untouched Übernehmen gives the block back as it was: no change.
        if (block && *block != ostavi->getPorts_Out()) {
            ostavi->setPorts_Out(*block);
            subDialogChanged = true;
        }
    } else if (ProductTable::family(productText) == ProductTable::Family::Solvane) {
        auto *solvane = qobject_cast<Solvane *>(current);
        if (!solvane || !holdsPort(solvane->getPorts_In(), 1))
            return;
        const std::optional<QByteArray> block =
            subDialogs.port(this, solvane->getPorts_In(), 1, true, QStringLiteral("sACN"));
        // As above, an empty result or an identical table does not set the change flag.
        if (block && *block != solvane->getPorts_In()) {
            solvane->setPorts_In(*block);
            subDialogChanged = true;
        }
    }
}

void PropertyConfiguration::on_inoutswap_btn_clicked()
{
    // No product shows the button.
}

// Input checks, apply, undo, the dimmer channels and the rail controller's
// sub-devices: property/propertyconfiguration_edit.cpp. The XML page:
// property/propertyconfiguration_files.cpp. The upload reads through a reader
// of the Art-Net link: the dialog runs under its opener's lease of port 6454.
void PropertyConfiguration::on_Firmwaresearch_btn_clicked()
{
    // The chosen file and the verdict on it live in the firmware page; this slot and the ones
    // below only pass the click on.
    firmware->chooseFile();
}

void PropertyConfiguration::on_Update_btn_clicked()
{
    firmware->update();
}

void PropertyConfiguration::on_firminfo_btn_clicked()
{
    firmware->showHelp();
}

void PropertyConfiguration::on_URL_lbl_linkActivated(const QString &link)
{
    // The link text does not matter: the anchor set for dark mode and the link of the form both
    // lead to the same call.
    Q_UNUSED(link);
    firmware->openDownloadPage();
}

void PropertyConfiguration::on_Firmwarelast_btn_clicked()
{
    firmware->checkLastFile();
}
