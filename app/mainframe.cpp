#include "mainframe.h"

#include "app/core/maintenancetool.h"
#include "app/core/updatecheck.h"
#include "app/helpmenu.h"
#include "app/programsettings.h"
#include "dialogs/textroom.h"
#include "model/wire/artaddress.h"
#include "monitor/core/editsession.h"
#include "monitor/devicetree.h"
#include "ui_mainframe.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QDeadlineTimer>
#include <QFile>
#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QSettings>
#include <QThread>
#include <QTime>
#include <QTreeWidget>

namespace {

// What the settings dialog lets the user choose for the tree's font, and the
// size used for anything else found in the store.
constexpr uint MinListFontSize = 4;
constexpr uint MaxListFontSize = 36;
constexpr uint DefaultListFontSize = 11;

// Closing waits this long for the poll thread; a cycle ends early once its
// thread's interruption is requested, so this bound is only reached by a
// cycle that hangs.
constexpr int PollThreadCloseWaitMs = 5000;

// The base information's name cells: Tab and Backtab in a cell's editor
// commit it and go on to the next name cell the page lets the user edit,
// never to a label or a value the page only shows (the table's own step
// opens an editor on any editable cell, the label beside it first).
class BaseCellDelegate : public QStyledItemDelegate
{
public:
    BaseCellDelegate(QTableWidget *table, std::function<void(int row, int step)> next)
        : QStyledItemDelegate(table), table(table), next(std::move(next))
    {
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QWidget *>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                const int row = table->indexAt(editor->geometry().center()).row();
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                // After the commit's own handling has run.
                QMetaObject::invokeMethod(
                    table, [step = next, row, back = key == Qt::Key_Backtab] { step(row, back ? -1 : 1); },
                    Qt::QueuedConnection);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    QTableWidget *table;
    std::function<void(int row, int step)> next;
};

} // namespace

MainFrame::MainFrame(ArtNetLink &link, QTranslator *translator, QWidget *parent)
    : QMainWindow(parent)
    , appTranslator(translator)
    , ui(new Ui_MainFrame)
    , appSession(std::make_unique<AppSession>(link))
{
    {
        QSettings settings;
        compare().setReplyCheck(settings.value(QStringLiteral("enableReplyCheck")).toBool());
        programSettings.showDeviceCount = settings.value(QStringLiteral("showDevcount")).toBool();
        programSettings.darkMode = settings.value(QStringLiteral("enableDarkmode")).toBool();
        compare().setOn(settings.value(QStringLiteral("comparemode"), false).toBool());
        const QVariant storedLanguage = settings.value(QStringLiteral("language"));
        if (!storedLanguage.isNull())
            programSettings.language = storedLanguage.toString();

        // The revision check is on at every start, whatever an earlier run
        // stored.
        settings.setValue(QStringLiteral("disableRevisionCheck"), false);
    }

    ui->setupUi(this);
    setUpTransfer();
    watchFieldEdits();
    followNewestLogLine();

    // The same style and log prefix as the settings dialog applies.
    programSettings.logPrefix = ProgramSettings::applyStyle(*this, programSettings.darkMode);

    {
        QSettings settings;
        bool ok = false;
        uint size = settings.value(QStringLiteral("ListFontSize"), DefaultListFontSize).toUInt(&ok);
        // A size the settings dialog cannot have stored (0 would make the
        // tree's font invalid) falls back to the default.
        if (!ok || size < MinListFontSize || size > MaxListFontSize)
            size = DefaultListFontSize;
        QFont treeFont(QStringLiteral("Arial"));
        treeFont.setPointSize(int(size));
        ui->Device_tree->setFont(treeFont);
    }

    ui->functionalbutton_layout->setAlignment(Qt::AlignTop);
    ui->Changes_lbl->hide();
    ui->Update_btn->hide();
    ui->Discard_btn->hide();
    ui->Cues_btn->hide();
    ui->devcnt_lbl->setVisible(programSettings.showDeviceCount);

    buildHelpMenu();
    bindShortcuts();
    installRdmDialogs();
    installConflictDialogs();

    clearPropertySteps();
    // Made now, so that it watches the tree's presses from the first one.
    DeviceTree::of(ui->Device_tree);
    // The universes under the four-port node's picture sit as wide as their
    // texts: two spaces between them, so neighbours never read as one number.
    ui->horizontalLayout_6->setSpacing(ui->Port1_lbl->fontMetrics().horizontalAdvance(QStringLiteral("  ")));
    ui->BaseInfo_table->setItemDelegate(new BaseCellDelegate(ui->BaseInfo_table, [this](int row, int step) {
        // Long name, short name and location, round.
        for (int k = 1; k <= 3; ++k) {
            const int next = ((row + step * k) % 3 + 3) % 3;
            const QTableWidgetItem *cell = ui->BaseInfo_table->item(next, 1);
            if (cell && cell->flags().testFlag(Qt::ItemIsEditable)) {
                on_BaseInfo_table_cellDoubleClicked(next, 1);
                return;
            }
        }
    }));
    ui->Device_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->Device_tree, &QWidget::customContextMenuRequested, this, &MainFrame::ShowContextMenu);

    connect(ui->actionprogramconfig, &QAction::triggered, this, &MainFrame::showProgramConfig);
    connect(this, &MainFrame::bindRequested, &deviceList, &DeviceList::requestBind);
    // Each cycle's start, queued from the poll thread.
    connect(&poll(), &PollController::refreshDue, this, &MainFrame::performRefresh);
    connect(&session().identify(), &IdentifyController::logLine, this, &MainFrame::appendLogLine);
    connect(&session().identify(), &IdentifyController::running, this, &MainFrame::showIdentifyRunning);
    connect(&session().rdm(), &RdmController::logLine, this, &MainFrame::appendLogLine);

    // The reply is handled whenever it arrives, also while the start dialog
    // is still open.
    connect(&updateNetwork, &QNetworkAccessManager::finished, this, &MainFrame::fileDownloaded);
    UpdateCheck::requestFeed(updateNetwork);

    if (compare().isOn()) {
        // The second column carries the conflict icons.
        ui->Device_tree->setColumnCount(2);
        // The style's minimum section size would widen the icon column.
        ui->Device_tree->header()->setMinimumSectionSize(12);
        ui->Device_tree->setColumnWidth(0, 460);
        ui->Device_tree->setColumnWidth(1, 12);
        connect(ui->Device_tree, &QTreeWidget::itemClicked, this, &MainFrame::resolveDisparity);
    }

    disableUnbuiltEntries();
    // No device is selected yet: the page of none, as after the list is
    // deleted (no command offered, the rows named).
    showNoDevice();
}

MainFrame::~MainFrame()
{
    // The poll cycle works on this window's members; it has to end before
    // they do.
    finishPolling(QDeadlineTimer(QDeadlineTimer::Forever));
    // Closing the window in ~QWidget takes the focus from an edit field,
    // whose editingFinished would reach this half-destroyed window.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
    // The help popup is a window of its own, not a child.
    delete helpPopup;
    delete ui;
}

void MainFrame::buildHelpMenu()
{
    const HelpMenu::Actions help = HelpMenu::create(ui->menubar, MaintenanceTool::isAvailable());
    connect(help.about, &QAction::triggered, this, &MainFrame::showAbout);
    connect(help.contextHelp, &QAction::triggered, this, &MainFrame::switchHelpMode);
    connect(help.checkUpdate, &QAction::triggered, this, &MainFrame::checkVersion);
}

void MainFrame::bindShortcuts()
{
    // Actions added to the window itself work wherever the focus is in it.
    const struct
    {
        QKeySequence key;
        const char *name;
        void (MainFrame::*slot)();
    } bindings[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Left), "shortcutPreviousPortconf", &MainFrame::moveToPreviousPortconf},
        {QKeySequence(Qt::CTRL | Qt::Key_Right), "shortcutNextPortconf", &MainFrame::moveToNextPortconf},
        {QKeySequence(Qt::CTRL | Qt::Key_Down), "shortcutNextEntry", &MainFrame::moveToNextEntry},
        {QKeySequence(Qt::CTRL | Qt::Key_Up), "shortcutPreviousEntry", &MainFrame::moveToPreviousEntry},
        {QKeySequence(Qt::Key_Delete), "shortcutRemoveEntry", &MainFrame::removeEntry},
    };
    for (const auto &binding : bindings) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(binding.name));
        action->setShortcut(binding.key);
        addAction(action);
        connect(action, &QAction::triggered, this, binding.slot);
    }
}

// Menu entries and buttons whose behaviour belongs to a subsystem that this
// build does not contain yet stay disabled, so that nothing offers a function
// that does not exist. Each subsystem takes its own lines out of this list
// when it arrives.
void MainFrame::disableUnbuiltEntries()
{
    // Every menu entry and button has its function in this build. Entries
    // of a subsystem that arrives without them are disabled here, buttons
    // also put into unbuilt, which keeps setButtonUsable from
    // enabling them. The device tree's context menu keeps the custom policy
    // the constructor gives it.
}

void MainFrame::finishPolling(QDeadlineTimer deadline)
{
    poll().finish(deadline);
}

void MainFrame::closeEvent(QCloseEvent *event)
{
    if (transfer().isRunning()) {
        // Never close inside a transfer: it stops sending (what was not
        // sent stays pending), then the window closes.
        closeAfterTransfer = true;
        transfer().stop();
        event->ignore();
        return;
    }
    if (helpMode && helpPopup)
        helpPopup->close();
    finishPolling(QDeadlineTimer(PollThreadCloseWaitMs));
    poll().setPaused(true);
    event->accept();
}

void MainFrame::followNewestLogLine()
{
    // The bar's range grows whenever the pane's text does (also later, when
    // a pane filled while hidden is laid out): where the bar stood at the
    // end before, it goes to the new end.
    QScrollBar *bar = ui->Log_textfield->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (bar->value() >= logBarEnd)
            bar->setValue(maximum);
        logBarEnd = maximum;
    });
}

void MainFrame::writeLogHtml(const QString &html)
{
    // The pane's own append scrolls to the end whenever it is visible: a
    // user who scrolled up to read stays where they are.
    QScrollBar *bar = ui->Log_textfield->verticalScrollBar();
    const int at = bar->value();
    const bool atEnd = at >= bar->maximum();
    ui->Log_textfield->appendHtml(html);
    if (!atEnd)
        bar->setValue(at);
}

void MainFrame::appendLogLine(const QString &message)
{
    // Device names come from the network: they are text, not markup.
    writeLogHtml(programSettings.logPrefix + QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))
                 + QStringLiteral(") ") + message.toHtmlEscaped());
}

void MainFrame::appendLogLines(const QStringList &messages)
{
    if (messages.size() <= 1) {
        for (const QString &m : messages)
            appendLogLine(m);
        return;
    }
    // The pane follows its newest line by itself (`followNewestLogLine`);
    // a user who scrolled up stays where they are.
    QPlainTextEdit *pane = ui->Log_textfield;
    QScrollBar *bar = pane->verticalScrollBar();
    const int at = bar->value();
    const bool atEnd = at >= bar->maximum();
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    QTextCursor cursor(pane->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    bool first = pane->document()->isEmpty();
    for (const QString &message : messages) {
        // A block of its own per line, as appendHtml makes it.
        if (!first)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        first = false;
        cursor.insertHtml(programSettings.logPrefix + time + QStringLiteral(") ") + message.toHtmlEscaped());
    }
    cursor.endEditBlock();
    if (!atEnd)
        bar->setValue(at);
}

void MainFrame::adapterChosen(QString name)
{
    programSettings.adapterName = name;
}

void MainFrame::on_BaseInfo_table_cellDoubleClicked(int row, int column)
{
    // Rows 0 to 2 hold long name, short name and location; column 1 the
    // values. Only a filled cell can be edited.
    if (row < 0 || row > 2 || column != 1)
        return;
    // A cell the page made read-only (another maker's location) stays so.
    QTableWidgetItem *item = ui->BaseInfo_table->item(row, column);
    if (!item || !item->flags().testFlag(Qt::ItemIsEditable))
        return;
    bool maker = true;
    if (const QTreeWidgetItem *current = ui->Device_tree->currentItem()) {
        auto locked = deviceList.lock();
        if (const Device *device = deviceOfTreeItem(locked, current))
            maker = device->isMakerDevice();
    }
    ui->BaseInfo_table->editItem(item);
    // The edit takes what the name's field holds and the characters a name
    // carries (the name editor's rule, asked again when the edit ends); a
    // longer name the device reported stays shown whole. Long name and
    // location share their field: their joint room is checked when the edit
    // ends.
    const int rooms[] = {EditSession::LongnameMax, EditSession::ShortnameMax, EditSession::NamesShare};
    if (auto *editor = qobject_cast<QLineEdit *>(ui->BaseInfo_table->indexWidget(ui->BaseInfo_table->model()->index(row, column)))) {
        const bool withSeparator = row != 1 && maker;
        const QString own = editor->text();
        TextRoom::limit(editor, rooms[row], ArtNet::NameEncoding, [withSeparator, own](const QString &text) {
            return ArtNet::nameRefusalText(ArtNet::checkNameText(text, withSeparator, own));
        });
    }
}

void MainFrame::moveToNextPortconf()
{
    stepToPortconf(1);
}

void MainFrame::moveToPreviousPortconf()
{
    stepToPortconf(-1);
}

void MainFrame::stepToPortconf(int step)
{
    QTreeWidget *tree = ui->Device_tree;
    QTreeWidgetItem *current = tree->currentItem();
    if (!current)
        return;
    if (DeviceTree::entryOf(current) == ProductTable::TreeEntry::None)
        return;
    const int from = tree->indexOfTopLevelItem(current->parent());
    if (from < 0)
        return;
    for (int i = from + step; i >= 0 && i < tree->topLevelItemCount(); i += step) {
        QTreeWidgetItem *device = tree->topLevelItem(i);
        if (device->childCount() > 0) {
            tree->setCurrentItem(device->child(0));
            return;
        }
    }
}

void MainFrame::retranslateDynamicTexts()
{
    QTableWidget *table = ui->BaseInfo_table;
    if (table->item(0, 0)) {
        const QString labels[] = {tr("Langname"), tr("Kurzname"), tr("Standort"), tr("IP-Adresse"),
                                  tr("MAC-Adresse")};
        for (int row = 0; row < 5; ++row) {
            if (QTableWidgetItem *item = table->item(row, 0))
                item->setText(labels[row]);
            else
                makeBaseLabels();
        }
    }

    HelpMenu::retranslate(HelpMenu::find(ui->menubar), MaintenanceTool::isAvailable());

    // The form's retranslation wrote the idle text over a running identify.
    if (session().identify().isRunning())
        ui->Ident_btn->setText(QStringLiteral("Stop"));

    QTreeWidget *tree = ui->Device_tree;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *device = tree->topLevelItem(i);
        if (device->childCount() == 0)
            continue;
        QTreeWidgetItem *entry = device->child(0);
        const ProductTable::TreeEntry kind = DeviceTree::entryOf(entry);
        if (kind != ProductTable::TreeEntry::None)
            entry->setText(0, DeviceTree::entryText(kind));
    }
}
