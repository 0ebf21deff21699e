// The main window's form: the names, indexes, texts and properties that the
// window's behaviour and the context help find their widgets by.

#include "ui_mainframe.h"

#include <QtTest>

#include <QAbstractButton>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

// A window with slots named like the form's widgets, to see when the form
// connects them.
class ProbeWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Each counter belongs to one slot below and goes up by one per call. Tests read them
    // directly; they start at 0 in every test because init() builds a new window.
    int sortChanged = 0;
    int typeChanged = 0;
    int locationChanged = 0;
    int updateClicked = 0;
    int portClicked = 0;
    int phantomToggled = 0;
    int treeChanged = 0;

private slots:
    // The names follow Qt's on_<object name>_<signal> pattern, and no test connects them by hand.
    // Renaming a widget in the form leaves its slot unconnected without a compile error; the
    // counter then stays at 0. The int must stay too, as the parameters have to fit the signal's.
    void on_sort_cb_currentIndexChanged(int) { ++sortChanged; }
    void on_devtype_cb_currentIndexChanged(int) { ++typeChanged; }
    void on_devlocation_cb_currentIndexChanged(int) { ++locationChanged; }
    // Takes no bool, so it pairs with the form of clicked that has no argument; one click counts
    // once.
    void on_Update_btn_clicked() { ++updateClicked; }
    void on_Port1_btn_clicked() { ++portClicked; }
    // Runs on a change of the checked state, so the action must be checkable for this count ever
    // to rise.
    void on_actionphantommode_toggled(bool) { ++phantomToggled; }
    void on_Device_tree_currentItemChanged(QTreeWidgetItem *, QTreeWidgetItem *) { ++treeChanged; }
};

// Test functions share nothing but the two pointers, which init() and cleanup() renew. A test may
// therefore change the form freely, and the order of the tests does not matter.
class TestMainForm : public QObject
{
    Q_OBJECT
private slots:
    // QtTest finds init() and cleanup() by name and runs them around every test function, and
    // around every row of a function that has data.
    void init();
    void cleanup();

    void window();
    void keepsGivenObjectName();
    // A slot ending in _data fills the table for the function of the same name without the ending,
    // which then runs once per row. Renaming one of the two breaks the pair.
    void pages_data();
    void pages();
    void emptyPage();
    void tabs();
    void comboItems_data();
    void comboItems();
    void initialState();
    void buildingCallsNoSlot();
    void slotsConnectedByName();
    void returnPressesVisibleUpdateButton();
    void menus();
    void actions();
    void texts_data();
    void texts();
    void tables();
    void portPageControls_data();
    void portPageControls();
    void bufferFields();
    void buttonStyleSheets_data();
    void buttonStyleSheets();
    void fonts_data();
    void fonts();
    void layoutsAndSpacers();

private:
    // Searches the whole tree below the window and gives null when no widget has the name. Layouts
    // and actions are no widgets, so tests that need those call findChild with their own type.
    QWidget *child(const QString &name) const { return m_window->findChild<QWidget *>(name); }

    // Both pointers are null outside a running test. m_ui points into the widget tree of m_window,
    // so it is of no use once the window is gone.
    ProbeWindow *m_window = nullptr;
    Ui_MainFrame *m_ui = nullptr;
};

void TestMainForm::init()
{
    // The window must be a ProbeWindow before setupUi() runs: the connecting by name looks for the
    // slots on the object passed in, and a plain QMainWindow has none of them.
    m_window = new ProbeWindow;
    m_ui = new Ui_MainFrame;
    m_ui->setupUi(m_window);
}

void TestMainForm::cleanup()
{
    // The form goes first, while the widgets it points to still exist; those are in the window's
    // tree and go with the window. QtTest calls this after a failed test as well, so an early
    // return from QCOMPARE leaks nothing.
    delete m_ui;
    m_ui = nullptr;
    delete m_window;
    m_window = nullptr;
}

void TestMainForm::window()
{
    // init() gives the window no name, so this one comes from the form. keepsGivenObjectName()
    // covers a window that has a name already.
    QCOMPARE(m_window->objectName(), QStringLiteral("MainFrame"));
    QCOMPARE(m_window->size(), QSize(1047, 680));
    // Widgets without a font of their own take this one from the window, which is why fonts()
    // expects Arial throughout.
    QCOMPARE(m_window->font().family(), QStringLiteral("Arial"));
    QCOMPARE(m_window->font().pointSize(), 10);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Lumivark"));
    QCOMPARE(m_window->centralWidget(), m_ui->centralwidget);
    // Looked up with findChild on purpose: QMainWindow::statusBar() would create a bar when there
    // is none, and the check could not tell the difference.
    QVERIFY(m_window->findChild<QToolBar *>() == nullptr);
    QVERIFY(m_window->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly) == nullptr);
    // windowIcon() falls back to the application's icon, so this also relies on the test program
    // setting none.
    QVERIFY(m_window->windowIcon().isNull());

    QCOMPARE(m_ui->splitter->orientation(), Qt::Vertical);
    QCOMPARE(m_ui->splitter->handleWidth(), 18);
    QVERIFY(m_ui->splitter->opaqueResize());
    QCOMPARE(m_ui->splitter->count(), 2);
    // A vertical splitter counts its parts from the top, so these two lines fix which part is
    // above and which below.
    QCOMPARE(m_ui->splitter->widget(0), m_ui->horizontalLayoutWidget_3);
    QCOMPARE(m_ui->splitter->widget(1), m_ui->MultiTabWidget);
    // Item 0 is a widget and item 1 a nested layout. An item answers null for the kind it is not,
    // so the kind is checked along with the place.
    QCOMPARE(m_ui->horizontalLayout_4->itemAt(0)->widget(), m_ui->DynamicScreen);
    QCOMPARE(m_ui->horizontalLayout_4->itemAt(1)->layout(), m_ui->verticalLayout);
    // The window has not been shown here, so no layout pass has moved the bar and the geometry is
    // still the one the form set. Its width matches the window's 1047.
    QCOMPARE(m_ui->menubar->geometry(), QRect(0, 0, 1047, 20));
}

void TestMainForm::keepsGivenObjectName()
{
    // A plain QMainWindow will do, as the name alone is checked. The name has to be set before
    // setupUi(), which must fill in its own just when it finds none.
    QMainWindow named;
    named.setObjectName(QStringLiteral("SecondFrame"));
    Ui_MainFrame ui;
    ui.setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("SecondFrame"));
}

void TestMainForm::pages_data()
{
    // The index is part of what is tested: a page inserted before another shifts all later ones,
    // and a number used to switch pages would then show the wrong one.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("page");
    QTest::newRow("device") << 0 << "page_standard";
    QTest::newRow("four ports") << 1 << "page_portconf";
    QTest::newRow("rail mount") << 2 << "page_rmconf";
    QTest::newRow("gateway") << 3 << "page_blconf";
    QTest::newRow("rail controller") << 4 << "page_cxconf";
    QTest::newRow("rdmnet") << 5 << "page_rdmnet";
}

void TestMainForm::pages()
{
    QFETCH(int, index);
    QFETCH(QString, page);
    // Must come first: QCOMPARE leaves the function on failure, so with six pages widget(index) is
    // not null for the rows 0 to 5. It also catches a seventh page that no row names.
    QCOMPARE(m_ui->DynamicScreen->count(), 6);
    QCOMPARE(m_ui->DynamicScreen->widget(index)->objectName(), page);
    // The way back, from name to index. A missing page makes child() return null and indexOf() -1;
    // a second widget of the same name that is found first gives a wrong index too.
    QCOMPARE(m_ui->DynamicScreen->indexOf(child(page)), index);
}

void TestMainForm::emptyPage()
{
    QVERIFY(m_ui->page_rdmnet->layout() == nullptr);
    // children() lists every child object, a layout included, so the page must be entirely bare.
    // Code that fills it can set a layout without meeting an older one.
    QVERIFY(m_ui->page_rdmnet->children().isEmpty());
}

void TestMainForm::tabs()
{
    QCOMPARE(m_ui->MultiTabWidget->count(), 2);
    QCOMPARE(m_ui->MultiTabWidget->widget(0), m_ui->tab_rdmnet);
    QCOMPARE(m_ui->MultiTabWidget->widget(1), m_ui->tab_log);
    QCOMPARE(m_ui->MultiTabWidget->tabText(0), QStringLiteral("RDMNet"));
    QCOMPARE(m_ui->MultiTabWidget->tabText(1), QStringLiteral("Log"));
    QVERIFY(m_ui->tab_log->autoFillBackground());
    // itemAtPosition() takes row, then column, and gives null for an empty cell, so a widget moved
    // to another cell ends this test with a crash and not with a message.
    QCOMPARE(m_ui->gridLayout_3->itemAtPosition(0, 0)->widget(), m_ui->RDMNet_table);
    QCOMPARE(m_ui->gridLayout_4->itemAtPosition(0, 0)->widget(), m_ui->Log_textfield);
    QCOMPARE(m_ui->gridLayout_4->itemAtPosition(1, 0)->widget(), m_ui->artpoll_lbl);
    QCOMPARE(m_ui->MultiTabWidget->minimumHeight(), 133);
}

void TestMainForm::comboItems_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QStringList>("items");
    // The order counts as much as the words: the slots receive an index, not a text, so swapping
    // two items would change what a number stands for.
    QTest::newRow("type filter") << "devtype_cb"
                                 << QStringList{"keine", "Quennic", "QuennicPSU", "Dravin", "QuennicRM", "Brontel", "Caldrix"};
    QTest::newRow("location filter") << "devlocation_cb" << QStringList{"alle Orte", "unbestimmt"};
    QTest::newRow("sorting") << "sort_cb"
                             << QStringList{"Name (alphabetisch)", "Name (invertiert)", "IP-Adresse (aufsteigend)",
                                            "IP-Adresse (absteigend)", "Live-Status"};
    // Gives rminout1_cb to rminout6_cb the same three items, so index 0 is "aus", 1 is "OUT" and 2
    // is "IN" in all six.
    for (int s = 1; s <= 6; ++s) {
        const QString name = QStringLiteral("rminout%1_cb").arg(s);
        QTest::newRow(qPrintable(name)) << name << QStringList{"aus", "OUT", "IN"};
    }
}

void TestMainForm::comboItems()
{
    QFETCH(QString, combo);
    QFETCH(QStringList, items);
    // The type is part of the search: a widget of this name that is not a combo box gives null and
    // fails in the next line.
    auto *box = m_window->findChild<QComboBox *>(combo);
    QVERIFY(box);
    QStringList actual;
    for (int i = 0; i < box->count(); ++i)
        actual << box->itemText(i);
    // Comparing whole lists covers number, order and words at once, and a failure names the first
    // index that differs.
    QCOMPARE(actual, items);
}

void TestMainForm::initialState()
{
    QCOMPARE(m_ui->DynamicScreen->currentIndex(), 0);
    // The second tab, tab_log, is in front at the start, not the first one.
    QCOMPARE(m_ui->MultiTabWidget->currentIndex(), 1);
    QCOMPARE(m_ui->devtype_cb->currentIndex(), 0);
    QCOMPARE(m_ui->devlocation_cb->currentIndex(), 0);
    // Starts at the second item, "Name (invertiert)". The choice is made inside setupUi(), which
    // is what makes the zero count in buildingCallsNoSlot() meaningful.
    QCOMPARE(m_ui->sort_cb->currentIndex(), 1);
    QCOMPARE(m_ui->rmport_stacker->currentIndex(), 0);
    QCOMPARE(m_ui->rmport_stacker->count(), 3);
    QCOMPARE(m_ui->rmport_stacker->widget(0), m_ui->page_1to6);
    QCOMPARE(m_ui->rmport_stacker->widget(1), m_ui->page_7to12);
    QCOMPARE(m_ui->rmport_stacker->widget(2), m_ui->page_13);
    // Of the three pages just the first may hold anything at the start; an empty children() rules
    // out a layout here too.
    QVERIFY(m_ui->page_7to12->children().isEmpty());
    QVERIFY(m_ui->page_13->children().isEmpty());
    QVERIFY(!m_ui->actionphantommode->isChecked());

    // Every widget starts enabled and not hidden explicitly.
    const auto widgets = m_window->findChildren<QWidget *>();
    // findChildren() gives descendants and not the window itself, so parentWidget() is not null
    // for any of them. Parts of the tab bar are left out by their parent, as their names need not
    // begin with "qt_".
    for (const QWidget *w : widgets) {
        // Only the form's own widgets, not the parts Qt builds inside them.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))
            || w->parentWidget()->inherits("QTabBar"))
            continue;
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        // isHidden() is used because isVisible() is false for everything in a window that was not
        // shown. Two kinds are hidden by nature: a menu until it opens, and the pages of a stack
        // that are not current. tab_rdmnet is such a page, since a tab widget keeps its pages in a
        // QStackedWidget and tab 1 is current.
        QVERIFY2(!w->isHidden() || qobject_cast<const QMenu *>(w) || w->parentWidget()->inherits("QStackedWidget"),
                 qPrintable(w->objectName()));
    }
}

void TestMainForm::buildingCallsNoSlot()
{
    // setupUi() moves sort_cb from index 0 to 1, which emits currentIndexChanged. The count stays
    // 0 only if the slots are connected after the values are set; connecting earlier would run the
    // window's slots on a half-built form.
    QCOMPARE(m_window->sortChanged, 0);
    QCOMPARE(m_window->typeChanged, 0);
    QCOMPARE(m_window->locationChanged, 0);
    QCOMPARE(m_window->treeChanged, 0);
    QCOMPARE(m_window->phantomToggled, 0);
}

void TestMainForm::slotsConnectedByName()
{
    // Each new value differs from the start value (1 to 3, 0 to 2, 0 to 1). A combo box set to the
    // index it already has emits nothing, and the count would stay at 0.
    m_ui->sort_cb->setCurrentIndex(3);
    m_ui->devtype_cb->setCurrentIndex(2);
    m_ui->devlocation_cb->setCurrentIndex(1);
    // click() emits the signal without the window being shown, but needs the button enabled.
    m_ui->Update_btn->click();
    m_ui->Port1_btn->click();
    m_ui->actionphantommode->toggle();
    // The item is created with the tree as its parent, so the tree owns and deletes it. The tree
    // had no current item before, so this is one change.
    m_ui->Device_tree->setCurrentItem(new QTreeWidgetItem(m_ui->Device_tree, {QStringLiteral("Node 2.0.0.1")}));
    // Exactly 1 and not just more than 0: a slot connected by name and once more by hand would
    // count 2.
    QCOMPARE(m_window->sortChanged, 1);
    QCOMPARE(m_window->typeChanged, 1);
    QCOMPARE(m_window->locationChanged, 1);
    QCOMPARE(m_window->updateClicked, 1);
    QCOMPARE(m_window->portClicked, 1);
    QCOMPARE(m_window->phantomToggled, 1);
    QCOMPARE(m_window->treeChanged, 1);
}

void TestMainForm::returnPressesVisibleUpdateButton()
{
    QCOMPARE(m_ui->Update_btn->shortcut(), QKeySequence(Qt::Key_Return));
    // Shortcuts work in an active window and on a visible button, so here, unlike in the other
    // tests, the window must be shown and activated. Where the platform cannot activate a window,
    // the test stops at the wait.
    m_window->show();
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));

    // A shortcut animates the click, which ends a moment later.
    m_ui->Device_tree->setFocus();
    // The focus is in the tree, so a count of 1 shows that the key reaches the button from
    // elsewhere in the window.
    QTest::keyClick(m_window, Qt::Key_Return);
    // Polls until the count is right, because the click arrives after keyClick() has returned.
    QTRY_COMPARE(m_window->updateClicked, 1);

    // First case where nothing may happen: visible but disabled.
    m_ui->Update_btn->setEnabled(false);
    QTest::keyClick(m_window, Qt::Key_Return);
    // There is no event to wait for when a click must not come, so the test waits a fixed time,
    // longer than an animated click takes, before it reads the count. A shorter wait could pass
    // before a late click arrives.
    QTest::qWait(300);
    QCOMPARE(m_window->updateClicked, 1);

    // Enabled again before it is hidden, so that being hidden is the one reason left for the key
    // to do nothing.
    m_ui->Update_btn->setEnabled(true);
    m_ui->Update_btn->hide();
    QTest::keyClick(m_window, Qt::Key_Return);
    QTest::qWait(300);
    QCOMPARE(m_window->updateClicked, 1);

    m_ui->Update_btn->show();
    QTest::keyClick(m_window, Qt::Key_Return);
    // 2 and not more: the shortcut works again after show(), and the two presses in between were
    // dropped, not saved up.
    QTRY_COMPARE(m_window->updateClicked, 2);
}

namespace {

// Turns one level of a menu or menu bar into names, in the order shown: "-" for a separator, the
// menu's own name for a submenu, the action's name otherwise. It does not go into submenus;
// menus() calls it for each. An action without a name gives an empty string, which then fails the
// comparison.
QStringList entries(const QWidget *menuOrBar)
{
    QStringList out;
    for (const QAction *a : menuOrBar->actions()) {
        if (a->isSeparator())
            out << QStringLiteral("-");
        else if (a->menu())
            out << a->menu()->objectName();
        else
            out << a->objectName();
    }
    return out;
}

} // namespace

void TestMainForm::menus()
{
    // The parentheses around the list keep the preprocessor from taking the commas in the braces
    // for further macro arguments.
    QCOMPARE(entries(m_ui->menubar), (QStringList{"menuFile", "menuDev", "menuExtras"}));
    QCOMPARE(entries(m_ui->menuFile),
             (QStringList{"actionphantommode", "-", "actionsavelist", "actionloadlist", "-", "actionprogramconfig"}));
    QCOMPARE(entries(m_ui->menuDev), (QStringList{"menuadddevice", "-", "actionDeleteList"}));
    // Four submenus, then two plain actions; entries() shows the difference by name alone,
    // "menu..." against "action...".
    QCOMPARE(entries(m_ui->menuadddevice), (QStringList{"menuQuennic", "menuQuennicPSU", "menuDravin", "menuBrontel",
                                                        "actionQuennicRM", "actionCaldrix"}));
    QCOMPARE(entries(m_ui->menuQuennic), (QStringList{"actionQuennic_1", "actionQuennic_2"}));
    QCOMPARE(entries(m_ui->menuQuennicPSU), (QStringList{"actionQuennicPSU_1", "actionQuennicPSU_2"}));
    QCOMPARE(entries(m_ui->menuDravin), (QStringList{"actionDravin_2", "actionDravin_3", "actionDravin_WM"}));
    QCOMPARE(entries(m_ui->menuBrontel), (QStringList{"actionBrontel_1", "actionBrontel_2"}));
    QCOMPARE(entries(m_ui->menuExtras), (QStringList{"actionsendACN", "actionreceiveACN", "-", "actionmultifirmware",
                                                     "actioncompareview"}));

    // Where a menu is shown and who owns it are separate things in Qt: adding a menu to another
    // does not make it a child. entries() checks the first, this table the second, for example
    // menuQuennic inside menuadddevice inside menuDev.
    const QList<QPair<QMenu *, QObject *>> parents = {
        {m_ui->menuFile, m_ui->menubar},          {m_ui->menuDev, m_ui->menubar},
        {m_ui->menuExtras, m_ui->menubar},        {m_ui->menuadddevice, m_ui->menuDev},
        {m_ui->menuQuennic, m_ui->menuadddevice}, {m_ui->menuQuennicPSU, m_ui->menuadddevice},
        {m_ui->menuDravin, m_ui->menuadddevice},  {m_ui->menuBrontel, m_ui->menuadddevice},
    };
    for (const auto &[menu, parent] : parents)
        QVERIFY2(menu->parent() == parent, qPrintable(menu->objectName()));

    QCOMPARE(m_ui->menuFile->title(), QStringLiteral("Datei"));
    QCOMPARE(m_ui->menuDev->title(), QStringLiteral("Gerät"));
    QCOMPARE(m_ui->menuadddevice->title(), QStringLiteral("Geräteeintrag hinzufügen"));
    QCOMPARE(m_ui->menuExtras->title(), QStringLiteral("Extras"));
    QCOMPARE(m_ui->menuQuennicPSU->title(), QStringLiteral("QuennicPSU"));
}

void TestMainForm::actions()
{
    // The order is that of creation and differs from the menus': actionDeleteList comes after
    // actionreceiveACN here. A new action must be entered at the place where the form creates it.
    const QList<QPair<QString, QString>> expected = {
        {"actionphantommode", "Phantommodus"},
        {"actionsendACN", "Licht senden (sACN)"},
        {"actionsavelist", "Geräteliste speichern"},
        {"actionloadlist", "Geräteliste laden"},
        {"actionQuennic_1", "Quennic 1"},
        {"actionQuennic_2", "Quennic 2"},
        {"actionQuennicPSU_1", "QuennicPSU 1"},
        {"actionQuennicPSU_2", "QuennicPSU 2"},
        {"actionDravin_2", "Dravin 2"},
        {"actionDravin_3", "Dravin 3"},
        {"actionDravin_WM", "Dravin WM"},
        {"actionQuennicRM", "QuennicRM"},
        {"actionBrontel_1", "Brontel 1"},
        {"actionBrontel_2", "Brontel 2"},
        {"actionreceiveACN", "Licht empfangen (sACN)"},
        {"actionDeleteList", "Geräteliste löschen"},
        {"actionCaldrix", "Caldrix"},
        {"actionprogramconfig", "Einstellungen"},
        {"actionmultifirmware", "Multi-Firmware-Update"},
        {"actioncompareview", "Eigenschaftstabelle"},
    };
    // The window's own actions, in creation order.
    const QList<QAction *> own = m_window->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
    // Collects the names found on the window itself. The action that stands for a menu is a child
    // of that menu, so the direct search does not bring it in; actions without a name are skipped.
    QStringList names;
    for (const QAction *a : own)
        if (!a->objectName().isEmpty())
            names << a->objectName();
    QStringList expectedNames;
    for (const auto &[name, text] : expected) {
        expectedNames << name;
        // Checked before use, so a missing action fails with its name; the list comparison at the
        // end then finds extra or reordered ones.
        auto *action = m_window->findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->text(), text);
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY(action->icon().isNull());
        // True for actionphantommode and false for all others, so one line checks both that it can
        // be checked and that no other action can.
        QCOMPARE(action->isCheckable(), name == QLatin1String("actionphantommode"));
    }
    QCOMPARE(names, expectedNames);
}

void TestMainForm::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Kept as plain C strings to keep the rows short. An empty text is a real expectation: those
    // buttons and check boxes must show no words.
    const QList<QPair<const char *, const char *>> rows = {
        {"Ident_btn", "Ident"},
        {"Default_btn", "Default"},
        {"Reset_btn", "Reset"},
        {"Properties_btn", "Eigenschaften"},
        {"Cues_btn", "Cues"},
        {"Port1_lbl", "1"},
        {"Port4_lbl", "4"},
        {"label_2", "Filter: "},
        {"label", "Sortieren nach:"},
        {"devcnt_lbl", "Geräte: 0 Aktiv: 0"},
        {"Changes_lbl", "<html><head/><body><p><span style=\" color:#ff0000;\">Änderungen vorgenommen an *Kurzname* *IP*"
                        "</span></p></body></html>"},
        {"Update_btn", "Update"},
        {"Discard_btn", "Verwerfen"},
        {"artpoll_lbl", "ArtPoll aktiv"},
        {"label_3", "Enable"},
        {"label_4", "Universe"},
        {"label_5", "RDM"},
        {"label_11", "Ports 1 - 6"},
        {"label_10", " Port 13 "},
        {"label_9", "Ports 7 - 12"},
        {"label_6", "Enable"},
        {"label_12", "IN/OUT"},
        {"label_7", "Universe"},
        {"label_8", "RDM"},
        {"label_13", "RX"},
        {"label_28", "TX"},
        {"Port2_btn", ""},
        {"rm13_btn", ""},
        {"Port3_check", ""},
        {"blrdm7_check", ""},
    };
    // The widget's name doubles as the row's tag, so a failure says which widget it was. The texts
    // go through fromUtf8 because some hold umlauts; fromLatin1 would turn each into two
    // characters.
    for (const auto &[name, text] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(text);
}

void TestMainForm::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QWidget *w = child(name);
    QVERIFY(w);
    // Check boxes and push buttons share QAbstractButton, so two branches cover all rows. A row
    // naming any other kind of widget fails aloud and does not pass unchecked.
    if (auto *label = qobject_cast<QLabel *>(w))
        QCOMPARE(label->text(), text);
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        QCOMPARE(button->text(), text);
    else
        QFAIL("unexpected widget kind");
}

void TestMainForm::tables()
{
    QTableWidget *base = m_ui->BaseInfo_table;
    QCOMPARE(base->rowCount(), 6);
    QCOMPARE(base->columnCount(), 2);
    // A cell has no item until one is set, so code that writes into this table has to create the
    // items and cannot count on item() giving one.
    QCOMPARE(base->item(0, 0), nullptr);
    QCOMPARE(base->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(base->alternatingRowColors());
    QCOMPARE(base->selectionMode(), QAbstractItemView::NoSelection);
    // With both scroll bars off, a row that does not fit cannot be reached with them.
    QCOMPARE(base->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(base->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(base->horizontalHeader()->isHidden());
    QCOMPARE(base->horizontalHeader()->minimumSectionSize(), 180);
    QCOMPARE(base->horizontalHeader()->defaultSectionSize(), 206);
    QVERIFY(base->horizontalHeader()->stretchLastSection());
    QVERIFY(base->verticalHeader()->isHidden());
    QVERIFY(base->verticalHeader()->cascadingSectionResizes());
    QVERIFY(base->verticalHeader()->stretchLastSection());

    QTableWidget *rdm = m_ui->RDMNet_table;
    const QStringList headers{"UID", "Hersteller", "Modell", "Universe", "Port", "Startadresse", "Name", "Software Version"};
    // Guards the loop: with fewer columns than headers, horizontalHeaderItem() would give null.
    QCOMPARE(rdm->columnCount(), headers.size());
    for (int c = 0; c < headers.size(); ++c)
        QCOMPARE(rdm->horizontalHeaderItem(c)->text(), headers.at(c));
    QCOMPARE(rdm->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(rdm->alternatingRowColors());
    QCOMPARE(rdm->selectionMode(), QAbstractItemView::SingleSelection);
    // While sorting is on, setting a cell in the sorted column can move its row at once. Code that
    // fills a row cell by cell has to switch sorting off for that time, or the later cells land in
    // another row.
    QVERIFY(rdm->isSortingEnabled());
    QCOMPARE(rdm->horizontalHeader()->minimumSectionSize(), 96);
    QVERIFY(rdm->horizontalHeader()->stretchLastSection());
    QVERIFY(rdm->verticalHeader()->isHidden());

    QTreeWidget *tree = m_ui->Device_tree;
    QCOMPARE(tree->columnCount(), 1);
    // The header is hidden, so this text is not seen; the check pins the form's value all the
    // same.
    QCOMPARE(tree->headerItem()->text(0), QStringLiteral("1"));
    QVERIFY(tree->isHeaderHidden());
    QVERIFY(tree->isSortingEnabled());

    // Stops typing by the user but not appending by the program. The placeholder checked next
    // shows as long as the log is empty.
    QVERIFY(m_ui->Log_textfield->isReadOnly());
    QCOMPARE(m_ui->Log_textfield->placeholderText(), QStringLiteral("Geräte werden gesucht..."));
    QCOMPARE(m_ui->artpoll_lbl->indent(), 8);
}

void TestMainForm::portPageControls_data()
{
    // Each row names a layout and its items from first to last; an empty string stands for a
    // spacer.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("controls");
    // A control belongs to a port by its place in its row.
    QTest::newRow("enable") << "horizontalLayout_8" << QStringList{"Port1_check", "Port2_check", "Port3_check", "Port4_check"};
    // Index i is port i + 1 in all four rows of this page: index 2 is Port3_check, Uni3_edit,
    // RDM3_check and Port3_btn.
    QTest::newRow("universe") << "horizontalLayout_7" << QStringList{"Uni1_edit", "Uni2_edit", "Uni3_edit", "Uni4_edit"};
    QTest::newRow("rdm") << "horizontalLayout_9" << QStringList{"RDM1_check", "RDM2_check", "RDM3_check", "RDM4_check"};
    QTest::newRow("port buttons") << "horizontalLayout_3" << QStringList{"Port1_btn", "Port2_btn", "Port3_btn", "Port4_btn"};
    // rm13_btn stands between the other two, so the index does not follow the port numbers here,
    // and the spacers take up indexes 1 and 3.
    QTest::newRow("group buttons") << "horizontalLayout_11" << QStringList{"rm1to6_btn", "", "rm13_btn", "", "rm7to12_btn"};
    QTest::newRow("slot buttons") << "horizontalLayout_12"
                                  << QStringList{"rmport1_btn", "rmport2_btn", "rmport3_btn", "rmport4_btn", "rmport5_btn", "rmport6_btn"};
    QTest::newRow("row buttons") << "verticalLayout_7" << QStringList{"bltoprow_btn", "blbottomrow_btn"};
    // The four gateway rows share one order: two inputs, then four outputs with odd numbers. Index
    // 3 is blout3_btn, blport3_check, bluni3_edit and blrdm3_check; changing one row alone would
    // pair a port with another port's field.
    QTest::newRow("gateway ports") << "horizontalLayout_14"
                                   << QStringList{"blin1_btn", "blin2_btn", "blout1_btn", "blout3_btn", "blout5_btn", "blout7_btn"};
    QTest::newRow("gateway enable") << "horizontalLayout_13"
                                    << QStringList{"blin1_check", "blin2_check", "blport1_check", "blport3_check", "blport5_check", "blport7_check"};
    QTest::newRow("gateway universe") << "horizontalLayout_18"
                                      << QStringList{"blinuni1_edit", "blinuni2_edit", "bluni1_edit", "bluni3_edit", "bluni5_edit", "bluni7_edit"};
    QTest::newRow("gateway rdm") << "horizontalLayout_20"
                                 << QStringList{"blrdmin1_check", "blrdmin2_check", "blrdm1_check", "blrdm3_check", "blrdm5_check", "blrdm7_check"};
}

void TestMainForm::portPageControls()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, controls);
    // QBoxLayout is the common base of horizontal and vertical layouts, so verticalLayout_7 is
    // found as well.
    auto *box = m_window->findChild<QBoxLayout *>(layout);
    QVERIFY(box);
    // Spacers count as items, and the check keeps itemAt(i) from being null in the loop.
    QCOMPARE(box->count(), controls.size());
    for (int i = 0; i < controls.size(); ++i) {
        QLayoutItem *item = box->itemAt(i);
        if (controls.at(i).isEmpty())
            QVERIFY(item->spacerItem());
        else
            QCOMPARE(item->widget() ? item->widget()->objectName() : QString(), controls.at(i));
    }
}

void TestMainForm::bufferFields()
{
    // The shared buffer slot tells buffer and field apart by the name alone.
    for (int n = 1; n <= 8; ++n) {
        auto *group = m_window->findChild<QGroupBox *>(QStringLiteral("buf%1_group").arg(n));
        QVERIFY(group);
        QCOMPARE(group->title(), QStringLiteral("Puffer %1").arg(n));
        QVERIFY(group->font().bold());
        // Buffer n is in row n - 1, so buf1_group is in row 0 and buf8_group in row 7, all in
        // column 3.
        QCOMPARE(m_ui->gridLayout_8->itemAtPosition(n - 1, 3)->widget(), group);
        // The six items of a row, with an empty string for the labels at 0 and 3. For n = 3 the
        // rest are rxbuf3uni_edit, rxbuf3sub_edit, txbuf3uni_edit and txbuf3sub_edit.
        const QStringList order{QString(), QStringLiteral("rxbuf%1uni_edit").arg(n), QStringLiteral("rxbuf%1sub_edit").arg(n),
                                QString(), QStringLiteral("txbuf%1uni_edit").arg(n), QStringLiteral("txbuf%1sub_edit").arg(n)};
        QLayout *row = group->layout();
        QCOMPARE(row->count(), 6);
        QCOMPARE(row->spacing(), 8);
        QCOMPARE(row->contentsMargins(), QMargins(4, 2, 4, 2));
        for (int i = 0; i < 6; ++i) {
            QWidget *w = row->itemAt(i)->widget();
            if (order.at(i).isEmpty()) {
                auto *label = qobject_cast<QLabel *>(w);
                QVERIFY(label);
                QCOMPARE(label->text(), i == 0 ? QStringLiteral("RX") : QStringLiteral("TX"));
                // The group's bold font would pass to its children, so the labels need a font of
                // their own that takes it back.
                QVERIFY(!label->font().bold());
                continue;
            }
            auto *edit = qobject_cast<QLineEdit *>(w);
            QVERIFY(edit);
            QCOMPARE(edit->objectName(), order.at(i));
            const QString name = edit->objectName();
            // The digit after the first "f" is the buffer's number: in "rxbuf3uni_edit" the "f" is
            // at 4 and the "3" at 5. This reads a single digit, which is enough for 1 to 8 but not
            // for a buffer 10.
            QCOMPARE(name.at(name.indexOf(QLatin1Char('f')) + 1), QChar(u'0' + n));
            const bool universe = name.contains(QLatin1String("uni"));
            QCOMPARE(edit->placeholderText(), universe ? QStringLiteral("Universe") : QStringLiteral("Subnet"));
            // A universe edit is wide enough for its placeholder.
            QCOMPARE(edit->maximumWidth(), universe ? 70 : 60);
            // Minimum and maximum are both 70 for a universe edit, which fixes its width; a subnet
            // edit may shrink from 60 down to 0.
            QCOMPARE(edit->minimumWidth(), universe ? 70 : 0);
            QVERIFY(edit->text().isEmpty());
        }
    }
    QVERIFY(m_ui->gridLayout_8->itemAtPosition(0, 0) == nullptr);
    QVERIFY(m_ui->gridLayout_8->itemAtPosition(0, 2) == nullptr);
}

void TestMainForm::buttonStyleSheets_data()
{
    // Length, position and colour pin a long sheet without repeating it here. A change to a sheet
    // in the form, even of one space, needs its row changed too.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("colourAt");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("radius");
    QTest::newRow("Port1_btn") << "Port1_btn" << 792 << 75 << "282" << "26px";
    // This sheet differs from its neighbours in length and has its colour three characters later,
    // so a position of 75 cannot be assumed for every button.
    QTest::newRow("Port2_btn") << "Port2_btn" << 794 << 78 << "282" << "26px";
    QTest::newRow("Port3_btn") << "Port3_btn" << 793 << 75 << "282" << "26px";
    QTest::newRow("Port4_btn") << "Port4_btn" << 793 << 75 << "282" << "26px";
    for (int s = 1; s <= 6; ++s) {
        const QString name = QStringLiteral("rmport%1_btn").arg(s);
        QTest::newRow(qPrintable(name)) << name << 792 << 75 << "282" << "26px";
    }
    for (const char *name : {"blin1_btn", "blin2_btn", "blout1_btn", "blout3_btn", "blout5_btn", "blout7_btn"})
        QTest::newRow(name) << name << 792 << 75 << "282" << "34px";
    // The buttons that choose a group or row have a shorter sheet and a radius of 10px, which the
    // test also uses to tell them from the port buttons.
    QTest::newRow("rm1to6_btn") << "rm1to6_btn" << 698 << 75 << "289" << "10px";
    QTest::newRow("rm13_btn") << "rm13_btn" << 698 << 75 << "222" << "10px";
    QTest::newRow("rm7to12_btn") << "rm7to12_btn" << 698 << 75 << "222" << "10px";
    QTest::newRow("bltoprow_btn") << "bltoprow_btn" << 698 << 75 << "289" << "10px";
    QTest::newRow("blbottomrow_btn") << "blbottomrow_btn" << 698 << 75 << "222" << "10px";
}

void TestMainForm::buttonStyleSheets()
{
    QFETCH(QString, button);
    QFETCH(int, length);
    QFETCH(int, colourAt);
    QFETCH(QString, colour);
    QFETCH(QString, radius);
    auto *w = m_window->findChild<QPushButton *>(button);
    QVERIFY(w);
    const QString sheet = w->styleSheet();
    // Compared first, as any insertion or removal would also shift the positions used below.
    QCOMPARE(sheet.size(), length);
    QVERIFY(sheet.startsWith(QLatin1String("QPushButton {\n    color: #333;\n    border: 2px solid #555;\n")));
    // 43 is where the border's value begins: 14 characters for the first line, 17 for the second
    // and 12 for "    border: ", line ends included. The text ends at 57, before the colour at 75
    // or 78.
    QCOMPARE(sheet.mid(43, 14), QStringLiteral("2px solid #555"));
    QCOMPARE(sheet.mid(colourAt, 3), colour);
    // Exactly one such rule, so a search for it cannot hit a second place.
    QCOMPARE(sheet.count(QLatin1String("border-color: #")), 1);
    QVERIFY(sheet.contains(QStringLiteral("border-radius: ") + radius + QLatin1Char(';')));
    // Both sides are bools: the sheet must have a tooltip rule when the radius is not 10px, and
    // must have none when it is.
    QCOMPARE(sheet.contains(QLatin1String("QToolTip{")), radius != QLatin1String("10px"));
    QCOMPARE(w->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(w->text().isEmpty());
}

void TestMainForm::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("DynamicScreen") << "DynamicScreen" << 11 << false << false;
    QTest::newRow("Ident_btn") << "Ident_btn" << 11 << false << false;
    QTest::newRow("Port1_lbl") << "Port1_lbl" << 10 << true << false;
    QTest::newRow("BaseInfo_table") << "BaseInfo_table" << 11 << false << false;
    QTest::newRow("Device_tree") << "Device_tree" << 11 << false << false;
    QTest::newRow("devcnt_lbl") << "devcnt_lbl" << 12 << true << false;
    QTest::newRow("Log_textfield") << "Log_textfield" << 9 << false << false;
    QTest::newRow("artpoll_lbl") << "artpoll_lbl" << 8 << false << true;
    QTest::newRow("label_3") << "label_3" << 10 << true << false;
    QTest::newRow("Uni1_edit") << "Uni1_edit" << 11 << false << false;
    QTest::newRow("label_12") << "label_12" << 10 << true << false;
    // Next to the row below it, this shows the bold title of a group not passing to the edits
    // inside it.
    QTest::newRow("buf3_group") << "buf3_group" << 11 << true << false;
    QTest::newRow("rxbuf3uni_edit") << "rxbuf3uni_edit" << 11 << false << false;
}

void TestMainForm::fonts()
{
    QFETCH(QString, name);
    QFETCH(int, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QWidget *w = child(name);
    QVERIFY(w);
    // family() gives the family asked for, not the one the system found, so this holds on a
    // machine without Arial.
    QCOMPARE(w->font().family(), QStringLiteral("Arial"));
    QCOMPARE(w->font().pointSize(), points);
    QCOMPARE(w->font().bold(), bold);
    QCOMPARE(w->font().italic(), italic);
}

void TestMainForm::layoutsAndSpacers()
{
    // Fixed width; the height follows the tallest page, so no page is
    // squeezed below its controls' height.
    QCOMPARE(m_ui->DynamicScreen->minimumSize(), QSize(495, 0));
    // Width 495 as minimum and maximum fixes the width, while the height may run from 0 to 1800.
    QCOMPARE(m_ui->DynamicScreen->maximumSize(), QSize(495, 1800));
    QCOMPARE(m_ui->DynamicScreen->frameShape(), QFrame::Box);
    QCOMPARE(m_ui->Dev_graphic->minimumSize(), QSize(195, 194));
    QCOMPARE(m_ui->Dev_graphic->maximumHeight(), 208);
    QCOMPARE(m_ui->Imagewidget->minimumSize(), QSize(351, 345));

    QCOMPARE(m_ui->gridLayout_2->contentsMargins(), QMargins(17, 14, 17, 14));
    QCOMPARE(m_ui->gridLayout_2->horizontalSpacing(), 4);
    QCOMPARE(m_ui->gridLayout_2->verticalSpacing(), 6);
    QCOMPARE(m_ui->devimage_layout->stretch(0), 2);
    QCOMPARE(m_ui->horizontalLayout_6->contentsMargins(), QMargins(34, 4, 38, 0));
    // Ties the widget of this layout to its size hint, so it cannot be resized by hand.
    QCOMPARE(m_ui->horizontalLayout_6->sizeConstraint(), QLayout::SetFixedSize);
    QCOMPARE(m_ui->functionalbutton_layout->spacing(), 14);
    QCOMPARE(m_ui->gridLayout_2->itemAtPosition(3, 0)->widget(), m_ui->BaseInfo_table);

    // The spacer after Cues_btn, which the device page resizes.
    QLayoutItem *afterCues = m_ui->functionalbutton_layout->itemAt(m_ui->functionalbutton_layout->indexOf(m_ui->Cues_btn) + 1);
    // A spacer has no name, so it is found by its neighbour, one place after Cues_btn. A widget
    // put between the two would break this, and any code that looks the spacer up in the same way.
    QVERIFY(afterCues->spacerItem());
    QCOMPARE(afterCues->spacerItem()->sizeHint(), QSize(17, 82));

    // Start values of the four-port picture, which the device page changes per product.
    QCOMPARE(m_ui->horizontalLayout_3->contentsMargins(), QMargins(46, 20, 45, 34));
    QCOMPARE(m_ui->horizontalLayout_3->spacing(), 9);
    // Spacers above and below place the button row, which is row 2: 194 high over it and 38 under
    // it, so it sits low in the picture.
    QCOMPARE(m_ui->gridLayout_5->itemAtPosition(0, 0)->spacerItem()->sizeHint(), QSize(20, 194));
    QCOMPARE(m_ui->gridLayout_5->itemAtPosition(4, 0)->spacerItem()->sizeHint(), QSize(20, 38));
    QCOMPARE(m_ui->gridLayout_5->itemAtPosition(2, 0)->layout(), m_ui->horizontalLayout_3);
    // Left and right are compared singly, so the top and bottom margins are not pinned by this
    // test.
    QCOMPARE(m_ui->verticalLayout_7->contentsMargins().left(), 31);
    QCOMPARE(m_ui->verticalLayout_7->contentsMargins().right(), 294);
    QCOMPARE(m_ui->bltoprow_btn->maximumWidth(), 121);

    // Rail-mount slots: slot s is column s of rows 2 to 5.
    for (int s = 1; s <= 6; ++s) {
        // Columns count from 1 here. For s = 3 the column holds rmport3_check, rminout3_cb,
        // rmport3_edit and rmrdm3_check from top to bottom.
        QCOMPARE(m_ui->gridLayout_7->itemAtPosition(2, s)->widget()->objectName(), QStringLiteral("rmport%1_check").arg(s));
        QCOMPARE(m_ui->gridLayout_7->itemAtPosition(3, s)->widget()->objectName(), QStringLiteral("rminout%1_cb").arg(s));
        QCOMPARE(m_ui->gridLayout_7->itemAtPosition(4, s)->widget()->objectName(), QStringLiteral("rmport%1_edit").arg(s));
        QCOMPARE(m_ui->gridLayout_7->itemAtPosition(5, s)->widget()->objectName(), QStringLiteral("rmrdm%1_check").arg(s));
    }
    // The sheets are compared as exact text, so the line end that the first has and the second
    // lacks matters, though both style alike.
    QCOMPARE(m_ui->rmport1_check->styleSheet(), QStringLiteral("margin-left: 20%;\n"));
    QCOMPARE(m_ui->rmport2_check->styleSheet(), QStringLiteral("margin-left: 20%;"));
    // Limits the characters and not the value: "99999" still fits, so a range has to be checked by
    // whoever reads the field.
    QCOMPARE(m_ui->Uni1_edit->maxLength(), 5);
    QCOMPARE(m_ui->Uni1_edit->alignment(), Qt::AlignCenter);
    QCOMPARE(m_ui->blin1_check->layoutDirection(), Qt::RightToLeft);
}

// Makes the QApplication that widgets need before the first one is created, then runs the test
// slots in the order of their declaration. The .moc file is included because both Q_OBJECT classes
// are defined in a .cpp.
QTEST_MAIN(TestMainForm)
#include "test_mainform.moc"
