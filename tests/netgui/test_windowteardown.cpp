#include "dialogs/advancedethernetconfig.h"
#include "model/devices/networknode.h"
#include "sacn/lichtsenden.h"
#include "tests/core/devicehelpers.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

// A window destroyed while it is shown (its parent went first, or the
// program ends with it open) closes itself inside ~QWidget, after its own
// destructor ran. The edit field holding the focus then emits
// editingFinished; no slot of the half-destroyed window may run on it
// (its form is already gone: the sanitizer build reports the use).
// Binds no UDP 6454.

using Make = std::function<std::unique_ptr<QWidget>()>;
Q_DECLARE_METATYPE(Make)

class TestWindowTeardown : public QObject
{
    Q_OBJECT

private slots:
    void focusedFieldAtTeardown_data();
    void focusedFieldAtTeardown();

private:
    std::unique_ptr<Device> node;
};

void TestWindowTeardown::focusedFieldAtTeardown_data()
{
    node.reset(DeviceHelpers::make(QStringLiteral("Quennic")));
    NetworkNode *n = static_cast<NetworkNode *>(node.get());
    QTest::addColumn<Make>("make");
    QTest::addColumn<QString>("field");
    QTest::newRow("sACN sender, level field")
        << Make([] { return std::make_unique<LichtSenden>(nullptr, QStringLiteral("lo"), 7); }) << QStringLiteral("lineEdit_1");
    QTest::newRow("Ethernet dialog, byte length")
        << Make([n] { return std::make_unique<AdvancedEthernetConfig>(n); }) << QStringLiteral("protlen_edit");
}

void TestWindowTeardown::focusedFieldAtTeardown()
{
    QFETCH(Make, make);
    QFETCH(QString, field);
    std::unique_ptr<QWidget> window = make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *edit = window->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // Typed into and not yet finished.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral("1"));

    // Counted outside the window, which is gone when the signal comes.
    int finished = 0;
    QObject counter;
    connect(edit, &QLineEdit::editingFinished, &counter, [&finished] { ++finished; });
    window.reset();
    // The teardown did take the focus from the field: the case is reached.
    QCOMPARE(finished, 1);
}

QTEST_MAIN(TestWindowTeardown)
#include "test_windowteardown.moc"
