// Reading and writing the state kept in the port, group and row buttons'
// style sheets, on the sheets the form gives them.

#include "pages/portbuttonstyle.h"
#include "ui_mainframe.h"

#include <QtTest>

#include <QMainWindow>

// Builds the real form and runs its buttons' style sheets through PortButtonStyle, comparing the
// resulting text down to single characters. A new window is made for each test function and each
// data row, so an edit to one sheet can't reach the next case. Three of the tests share one table
// of button names, colour offsets and starting colours, and several compare fixed offsets, so a
// change to the form's sheets that moves the border or colour text must be matched here. The
// malformed-sheet test passes plain strings instead of buttons, and the last test counts style
// events to show that a write without a change is skipped.
class TestPortButtonStyle : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readsFormColours_data();
    void readsFormColours();
    void recolourChangesOnlyTheDigits_data();
    void recolourChangesOnlyTheDigits();
    void recolourUnframedButton();
    void frameRoundTrip_data();
    void frameRoundTrip();
    void groupMarks_data();
    void groupMarks();
    void groupMarkKeepsFixedPositions();
    void malformedSheets_data();
    void malformedSheets();
    void widgetSheetUntouchedWhenNothingChanges();

private:
    // Finds by object name, which setupUi sets from the form, so the data rows can carry plain
    // names. The result is null when no button has that name.
    QPushButton *button(const QString &name) const { return m_window->findChild<QPushButton *>(name); }

    QMainWindow *m_window = nullptr;
    Ui_MainFrame *m_ui = nullptr;
};

void TestPortButtonStyle::init()
{
    m_window = new QMainWindow;
    m_ui = new Ui_MainFrame;
    m_ui->setupUi(m_window);
}

// Qt Test calls this after a failed check too, so the window is freed either way. Ui_MainFrame
// only holds pointers to the widgets; the window owns them, and deleting m_ui leaves them alive
// until the window goes.
void TestPortButtonStyle::cleanup()
{
    delete m_ui;
    m_ui = nullptr;
    delete m_window;
    m_window = nullptr;
}

namespace {

// Rows for the tests that work on the form's own sheets. colourAt is the index of the first of the
// three colour digits, just after the '#', and colour is what the form sets before any test
// changes it.
void addButtonRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("colourAt");
    QTest::addColumn<QString>("colour");
    for (int k = 1; k <= 4; ++k) {
        // The digits of Port2_btn start three characters later than those of the other buttons
        // listed here, so code that assumed 75 for all of them would cut into the wrong text.
        const QString name = QStringLiteral("Port%1_btn").arg(k);
        QTest::newRow(qPrintable(name)) << name << (k == 2 ? 78 : 75) << "282";
    }
    for (int s = 1; s <= 6; ++s) {
        const QString name = QStringLiteral("rmport%1_btn").arg(s);
        QTest::newRow(qPrintable(name)) << name << 75 << "282";
    }
    for (const char *name : {"blin1_btn", "blin2_btn", "blout1_btn", "blout3_btn", "blout5_btn", "blout7_btn"})
        QTest::newRow(name) << name << 75 << "282";
    // The group and row buttons start with one of each pair shown (289) and the other hidden
    // (222); the middle digit tells them apart.
    QTest::newRow("rm1to6_btn") << "rm1to6_btn" << 75 << "289";
    QTest::newRow("rm13_btn") << "rm13_btn" << 75 << "222";
    QTest::newRow("bltoprow_btn") << "bltoprow_btn" << 75 << "289";
    QTest::newRow("blbottomrow_btn") << "blbottomrow_btn" << 75 << "222";
}

} // namespace

void TestPortButtonStyle::readsFormColours_data()
{
    addButtonRows();
}

void TestPortButtonStyle::readsFormColours()
{
    QFETCH(QString, name);
    QFETCH(int, colourAt);
    QFETCH(QString, colour);
    QPushButton *b = button(name);
    QVERIFY(b);
    QCOMPARE(PortButtonStyle::colorPosition(b->styleSheet()), colourAt);
    QCOMPARE(PortButtonStyle::borderColor(b), colour);
    QVERIFY(PortButtonStyle::isFramed(b));
}

void TestPortButtonStyle::recolourChangesOnlyTheDigits_data()
{
    addButtonRows();
}

void TestPortButtonStyle::recolourChangesOnlyTheDigits()
{
    QFETCH(QString, name);
    QFETCH(int, colourAt);
    QPushButton *b = button(name);
    const QString before = b->styleSheet();
    PortButtonStyle::setBorderColor(b, u"940");
    const QString after = b->styleSheet();
    // Three digits replace three digits, so the length must stay the same and everything behind
    // the colour keeps its index.
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.mid(colourAt, 3), QStringLiteral("940"));
    QCOMPARE(after.left(colourAt), before.left(colourAt));
    QCOMPARE(after.mid(colourAt + 3), before.mid(colourAt + 3));
    QCOMPARE(PortButtonStyle::borderColor(b), QStringLiteral("940"));
    // Qt still accepts the sheet (an unparsable sheet would be ignored).
    QVERIFY(after.contains(QLatin1String("border-color: #940;")));
}

void TestPortButtonStyle::recolourUnframedButton()
{
    // With the frame taken away the colour moves 13 characters to the front;
    // it is still found and the frame comes back around the new colour.
    QPushButton *b = m_ui->rmport3_btn;
    PortButtonStyle::setFramed(b, false);
    // The border value starts at index 43. Unframed, it is the single character 0 in place of the
    // 14 characters of "2px solid #555".
    QCOMPARE(b->styleSheet().at(43), QLatin1Char('0'));
    // 75 - 13 = 62: the colour follows the border value, so it moves by the 14 - 1 characters that
    // were taken out.
    QCOMPARE(PortButtonStyle::colorPosition(b->styleSheet()), 62);
    PortButtonStyle::setBorderColor(b, u"191");
    QCOMPARE(PortButtonStyle::borderColor(b), QStringLiteral("191"));
    PortButtonStyle::setFramed(b, true);
    QCOMPARE(b->styleSheet().mid(43, 14), QStringLiteral("2px solid #555"));
    QCOMPARE(b->styleSheet().mid(75, 3), QStringLiteral("191"));
}

void TestPortButtonStyle::frameRoundTrip_data()
{
    addButtonRows();
}

void TestPortButtonStyle::frameRoundTrip()
{
    QFETCH(QString, name);
    QPushButton *b = button(name);
    const QString original = b->styleSheet();

    PortButtonStyle::setFramed(b, false);
    QVERIFY(!PortButtonStyle::isFramed(b));
    // 14 characters become 1, hence 13 fewer.
    QCOMPARE(b->styleSheet().size(), original.size() - 13);
    QVERIFY(b->styleSheet().startsWith(QLatin1String("QPushButton {\n    color: #333;\n    border: 0;\n")));

    // Unframing twice removes nothing more.
    PortButtonStyle::setFramed(b, false);
    QCOMPARE(b->styleSheet().size(), original.size() - 13);

    PortButtonStyle::setFramed(b, true);
    QVERIFY(PortButtonStyle::isFramed(b));
    // Framing again must give back the exact text, not just an equivalent style, or the fixed
    // offsets would drift with each round.
    QCOMPARE(b->styleSheet(), original);
    PortButtonStyle::setFramed(b, true);
    QCOMPARE(b->styleSheet(), original);
}

void TestPortButtonStyle::groupMarks_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QChar>("middleDigit");
    QTest::newRow("hidden") << "222" << false << QChar(u'2');
    QTest::newRow("shown") << "289" << true << QChar(u'8');
}

void TestPortButtonStyle::groupMarks()
{
    QFETCH(QString, mark);
    QFETCH(bool, shown);
    QFETCH(QChar, middleDigit);
    for (QPushButton *b : {m_ui->rm1to6_btn, m_ui->rm13_btn, m_ui->rm7to12_btn, m_ui->bltoprow_btn, m_ui->blbottomrow_btn}) {
        PortButtonStyle::setGroupShown(b, shown);
        QCOMPARE(b->styleSheet().mid(75, 3), mark);
        // Index 76 is the second of the digits at 75 to 77: '8' in 289, '2' in 222.
        QCOMPARE(b->styleSheet().at(76), middleDigit);
        QCOMPARE(PortButtonStyle::isGroupShown(b), shown);
    }
}

void TestPortButtonStyle::groupMarkKeepsFixedPositions()
{
    // Code elsewhere reads the shown group at character 76: switching the
    // groups back and forth keeps every sheet's length and layout.
    const QString original = m_ui->rm7to12_btn->styleSheet();
    PortButtonStyle::setGroupShown(m_ui->rm7to12_btn, true);
    PortButtonStyle::setGroupShown(m_ui->rm1to6_btn, false);
    PortButtonStyle::setGroupShown(m_ui->rm13_btn, false);
    QVERIFY(PortButtonStyle::isGroupShown(m_ui->rm7to12_btn));
    QVERIFY(!PortButtonStyle::isGroupShown(m_ui->rm1to6_btn));
    // The full length of this button's sheet in the form; editing that sheet there means updating
    // this number.
    QCOMPARE(m_ui->rm7to12_btn->styleSheet().size(), 698);
    PortButtonStyle::setGroupShown(m_ui->rm7to12_btn, false);
    // Equal to the start only because the form gives this button the hidden mark 222.
    QCOMPARE(m_ui->rm7to12_btn->styleSheet(), original);
}

void TestPortButtonStyle::malformedSheets_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("framed");
    // A sheet without any border line counts as framed; in these rows only the one holding
    // "border: 0;" does not.
    QTest::newRow("empty") << QString() << QString() << true;
    QTest::newRow("no colour") << "QPushButton { border: 2px solid #555; }" << QString() << true;
    // Two digits before the end of the text are not a colour, so the result is empty and nothing
    // is read past the end.
    QTest::newRow("colour cut short") << "QPushButton {\n    border: 0;\n\tborder-color: #28" << QString() << false;
    QTest::newRow("colour at the end") << "border-color: #abc" << "abc" << true;
    QTest::newRow("first of two") << "border-color: #123; border-color: #456;" << "123" << true;
}

void TestPortButtonStyle::malformedSheets()
{
    QFETCH(QString, sheet);
    QFETCH(QString, colour);
    QFETCH(bool, framed);
    QCOMPARE(PortButtonStyle::borderColor(sheet), colour);
    QCOMPARE(PortButtonStyle::isFramed(sheet), framed);
    // The middle digit decides: "abc" counts as shown because of its 'b', while "123" counts as
    // hidden because of its '2'. The empty check comes first so that at(1) is not reached on an
    // empty string.
    QCOMPARE(PortButtonStyle::isGroupShown(sheet), !colour.isEmpty() && colour.at(1) != u'2');
    const QString recoloured = PortButtonStyle::withBorderColor(sheet, u"911");
    if (colour.isEmpty())
        QCOMPARE(recoloured, sheet);
    else
        QCOMPARE(PortButtonStyle::borderColor(recoloured), QStringLiteral("911"));
    // A colour that is not three digits long never shifts the sheet.
    QCOMPARE(PortButtonStyle::withBorderColor(sheet, u"91"), sheet);
    QCOMPARE(PortButtonStyle::withBorderColor(sheet, u"9111"), sheet);
    // "border: " does not match inside "border-color: ", so this runs for the empty sheet and the
    // two that hold nothing but colours.
    if (!sheet.contains(QLatin1String("border: ")))
        QCOMPARE(PortButtonStyle::unframed(sheet), sheet);
}

namespace {

// Counts the StyleChange events sent to the object it is installed on, which shows a restyle even
// when the sheet's text ends up the same.
class StyleChangeCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            ++count;
        // False lets the event go on to the button, so watching it does not alter how it behaves.
        return false;
    }
};

} // namespace

void TestPortButtonStyle::widgetSheetUntouchedWhenNothingChanges()
{
    // Setting a sheet restyles the widget; writing the state it already has
    // must not, since the views rewrite every button on each refresh.
    QPushButton *b = m_ui->Port1_btn;
    StyleChangeCounter counter;
    b->installEventFilter(&counter);
    const QString before = b->styleSheet();
    // 282 and the frame are what the form already gives Port1_btn, so neither call may set the
    // sheet again.
    PortButtonStyle::setBorderColor(b, u"282");
    PortButtonStyle::setFramed(b, true);
    QCOMPARE(b->styleSheet(), before);
    QCOMPARE(counter.count, 0);
    // A real change must reach the counter; otherwise the zero above could just mean that the
    // filter sees nothing. The exact number of events is left to Qt.
    PortButtonStyle::setBorderColor(b, u"055");
    QVERIFY(counter.count > 0);
}

// Supplies a main() that creates the QApplication, which has to exist before init() builds the
// first widget.
QTEST_MAIN(TestPortButtonStyle)
#include "test_portbuttonstyle.moc"
