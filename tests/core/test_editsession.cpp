// The pending edits without a window: the name editor's rules, the label's
// texts and Discard's restores, all under the device list's lock.

#include "model/devices/products.h"
#include "model/discovery/devicelist.h"
#include "monitor/core/editsession.h"
#include "sim/fakeartnetlink.h"
#include "transfer/core/configcompare.h"

#include <QtTest>

class TestEditSession : public QObject
{
    Q_OBJECT
private slots:
    void nameEdit_data();
    void nameEdit();
    void labelForOneAndMany();
    void labelCountsOnlyChangedEntries();
    void labelCountsOnlyCopiesThatDiffer();
    void revertGivesBackRowsAndDropsCopies();
    void entriesByIdAndHandle();
};

namespace {

Device *listed(DeviceList &list, Device *d, const QString &ip, const QString &mac, const QString &name)
{
    d->setIP(ip);
    d->setMAC(mac);
    d->setShortname(name);
    d->setLongname(QStringLiteral("long ") + name);
    d->setLocation(QStringLiteral("stage"));
    auto locked = list.lock();
    locked.append(d);
    return d;
}

} // namespace

void TestEditSession::nameEdit_data()
{
    QTest::addColumn<bool>("maker");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("together"); // long name + location length after the edit
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("stored"); // the field in the copy afterwards, or restored text

    const QString longName(70, QLatin1Char('L'));
    QTest::newRow("short name applied, cut to 17") << true << 1 << QString(20, QLatin1Char('s')) << 0
                                                   << int(EditSession::NameEdit::Applied) << QString(17, QLatin1Char('s'));
    QTest::newRow("long name applied, cut to 63") << false << 0 << longName << 0
                                                  << int(EditSession::NameEdit::Applied) << QString(63, QLatin1Char('L'));
    QTest::newRow("other maker has no location") << false << 2 << "hall" << 0
                                                 << int(EditSession::NameEdit::Restored) << "stage";
    QTest::newRow("maker: long name and location over 61") << true << 0 << "x" << 62
                                                           << int(EditSession::NameEdit::TooLong) << "long dev";
    QTest::newRow("maker: exactly 61 pass") << true << 2 << "hall" << 61 << int(EditSession::NameEdit::Applied)
                                            << "hall";
    QTest::newRow("separator refused in maker's long name") << true << 0 << "a#$b" << 4
                                                            << int(EditSession::NameEdit::Restored) << "long dev";
    QTest::newRow("non-ASCII refused") << true << 1 << QStringLiteral("Bühne") << 0
                                       << int(EditSession::NameEdit::Restored) << "dev";
}

void TestEditSession::nameEdit()
{
    QFETCH(bool, maker);
    QFETCH(int, row);
    QFETCH(QString, value);
    QFETCH(int, together);
    QFETCH(int, outcome);
    QFETCH(QString, stored);

    FakeArtNetLink link;
    DeviceList list{link};
    EditSession session(list);
    Device *device = maker ? static_cast<Device *>(new Quennic) : new Device;
    listed(list, device, QStringLiteral("10.0.0.1"), QStringLiteral("00:50:c2:00:00:01"), QStringLiteral("dev"));
    const QString longText(together / 2, QLatin1Char('a'));
    const QString locationText(together - together / 2, QLatin1Char('b'));

    const EditSession::NameEdit edit = session.editName([device](const DeviceList::Locked &) { return device; },
                                                        row, value, longText, locationText, false);
    QCOMPARE(int(edit.outcome), outcome);
    if (edit.outcome == EditSession::NameEdit::Applied) {
        QVERIFY(edit.copy && edit.copy.copy.get() != device);
        // The handle names the listed device the copy stands for.
        QCOMPARE(edit.copy.id, list.lock().idOf(device));
        QVERIFY(!edit.copy.id.isNull());
        const QString field = row == 0 ? edit.copy.copy->getLongname()
                              : row == 1 ? edit.copy.copy->getShortname()
                                         : edit.copy.copy->getLocation();
        QCOMPARE(field, stored);
        // The listed device keeps what it reports.
        QCOMPARE(device->getShortname(), QStringLiteral("dev"));
        QCOMPARE(session.copies().size(), 1);
    } else {
        QVERIFY(!edit.restore.isEmpty());
        QCOMPARE(edit.stored[edit.restore.first()], stored);
        QVERIFY(session.copies().isEmpty());
    }
}

void TestEditSession::labelForOneAndMany()
{
    FakeArtNetLink link;
    DeviceList list{link};
    EditSession session(list);
    Device *a = listed(list, new Quennic, QStringLiteral("10.0.0.1"), QStringLiteral("00:50:c2:00:00:01"),
                       QStringLiteral("A<b>"));
    Device *b = listed(list, new Quennic, QStringLiteral("10.0.0.10"), QStringLiteral("00:50:c2:00:00:02"),
                       QStringLiteral("B"));
    QVERIFY(!session.relabel());

    const EditSession::CopyHandle handleA = session.copyFor(a, false);
    Device *copyA = handleA.copy.get();
    QCOMPARE(handleA.id, list.lock().idOf(a));
    EditSession::Label one = session.mark(handleA, EditSession::Edit::Names);
    QCOMPARE(one.text, QStringLiteral("Änderungen vorgemerkt für ") + copyA->treeKey());
    QVERIFY(!one.toolTip); // the label keeps the tooltip it has
    QVERIFY(session.namesPending());
    QVERIFY(!session.settingsPending());

    EditSession::Label many = session.mark(session.copyFor(b, false), EditSession::Edit::Settings);
    QCOMPARE(many.text, QStringLiteral("Änderungen vorgemerkt für mehrere Geräte"));
    QVERIFY(many.toolTip);
    // Names come from the network: escaped, one line per device.
    QVERIFY(many.toolTip->contains(QStringLiteral("A&lt;b&gt; (10.0.0.1)\nB (10.0.0.10)\n")));
    QVERIFY(session.settingsPending());

    QVERIFY(session.drop(session.handles().at(1).id));
    const std::optional<EditSession::Label> left = session.relabel();
    QVERIFY(left);
    QCOMPARE(left->text, QStringLiteral("Änderungen vorgemerkt für ") + a->treeKey());
    QCOMPARE(left->toolTip, std::optional<QString>(QString()));
    QCOMPARE(EditSession::editedLine(QStringLiteral("X 10.0.0.1")), QStringLiteral("X 10.0.0.1 wurde angepasst."));
}

// Entries an editor made and left as they were stand for devices with
// nothing pending: the label neither counts nor lists them.
void TestEditSession::labelCountsOnlyChangedEntries()
{
    FakeArtNetLink link;
    DeviceList list{link};
    EditSession session(list);
    Device *a = listed(list, new Quennic, QStringLiteral("10.0.0.1"), QStringLiteral("00:50:c2:00:00:01"),
                       QStringLiteral("A"));
    Device *b = listed(list, new Quennic, QStringLiteral("10.0.0.2"), QStringLiteral("00:50:c2:00:00:02"),
                       QStringLiteral("B"));
    Device *c = listed(list, new Quennic, QStringLiteral("10.0.0.3"), QStringLiteral("00:50:c2:00:00:03"),
                       QStringLiteral("C"));
    const QString one = QStringLiteral("Änderungen vorgemerkt für ");
    const QString many = QStringLiteral("Änderungen vorgemerkt für mehrere Geräte");

    // B's entry first, untouched; then A changed.
    QVERIFY(session.copyFor(b, false));
    QVERIFY(!session.relabel());
    const EditSession::CopyHandle handleA = session.copyFor(a, false);
    QCOMPARE(session.mark(handleA, EditSession::Edit::Settings).text, one + handleA->treeKey());
    std::optional<EditSession::Label> label = session.relabel();
    QVERIFY(label);
    QCOMPARE(label->text, one + a->treeKey());
    QCOMPARE(label->toolTip, std::optional<QString>(QString()));

    // A second change: two devices, B not among them.
    QCOMPARE(session.mark(session.copyFor(c, false), EditSession::Edit::Names).text, many);
    label = session.relabel();
    QVERIFY(label);
    QCOMPARE(label->text, many);
    QCOMPARE(label->toolTip, std::optional<QString>(QStringLiteral("<p style=\"white-space:pre\">A (10.0.0.1)\nC (10.0.0.3)\n</p>")));

    // Only untouched entries left: nothing is pending, the entry stays.
    QVERIFY(session.drop(session.find(list.lock().idOf(a))));
    QVERIFY(session.drop(session.find(list.lock().idOf(c))));
    QVERIFY(!session.relabel());
    QCOMPARE(session.copies().size(), 1);
}

// With the session's comparison, a marked copy equal to its listed device
// (an editor accepted with nothing changed, or an edit set back) is not
// pending; the label names the one device whose copy differs.
void TestEditSession::labelCountsOnlyCopiesThatDiffer()
{
    FakeArtNetLink link;
    DeviceList list{link};
    EditSession session(list);
    session.setChangeTest(ConfigCompare::holdsChange);
    Device *a = listed(list, new Quennic, QStringLiteral("10.0.0.1"), QStringLiteral("00:50:c2:00:00:01"),
                       QStringLiteral("A"));
    Device *b = listed(list, new Quennic, QStringLiteral("10.0.0.2"), QStringLiteral("00:50:c2:00:00:02"),
                       QStringLiteral("B"));
    {
        auto locked = list.lock();
        a->setProduct_type(QStringLiteral("OemQuennic"));
        b->setProduct_type(QStringLiteral("OemQuennic"));
    }
    const QString one = QStringLiteral("Änderungen vorgemerkt für ");

    const EditSession::CopyHandle handleA = session.copyFor(a, false);
    QVERIFY(!session.mark(handleA, EditSession::Edit::Settings).pending);
    QVERIFY(!session.relabel());
    QVERIFY(session.settingsPending());

    const EditSession::CopyHandle handleB = session.copyFor(b, false);
    qobject_cast<Quennic *>(handleB.get())->setContrast(7);
    EditSession::Label label = session.mark(handleB, EditSession::Edit::Settings);
    QVERIFY(label.pending);
    QCOMPARE(label.text, one + handleB->treeKey());
    // A marked again, still unchanged: the label names B alone.
    label = session.mark(handleA, EditSession::Edit::Settings);
    QVERIFY(label.pending);
    QCOMPARE(label.text, one + handleB->treeKey());
    QCOMPARE(session.relabel()->text, one + b->treeKey());

    // B set back to what the device reports: nothing pending.
    qobject_cast<Quennic *>(handleB.get())->setContrast(qobject_cast<Quennic *>(b)->getContrast());
    QVERIFY(!session.relabel());
    QCOMPARE(session.copies().size(), 2);
}

void TestEditSession::revertGivesBackRowsAndDropsCopies()
{
    FakeArtNetLink link;
    DeviceList list{link};
    EditSession session(list);
    Device *a = listed(list, new Quennic, QStringLiteral("10.0.0.1"), QStringLiteral("00:50:c2:00:00:01"),
                       QStringLiteral("A"));
    const EditSession::CopyHandle handle = session.copyFor(a, false);
    Device *copy = handle.get();
    copy->setShortname(QStringLiteral("renamed"));
    session.mark(handle, EditSession::Edit::Names);
    // Revert drops the copy: what it showed is read before.
    const QString copyKey = copy->treeKey();

    const QList<EditSession::Restore> restores = session.revert();
    QCOMPARE(restores.size(), 1);
    QCOMPARE(restores.first().row.shortname, QStringLiteral("A"));
    QCOMPARE(restores.first().row.treeKey, a->treeKey());
    QCOMPARE(restores.first().copyKey, copyKey);
    QVERIFY(session.copies().isEmpty());
    QCOMPARE(a->getShortname(), QStringLiteral("A"));
}

void TestEditSession::entriesByIdAndHandle()
{
    FakeArtNetLink link;
    DeviceList list{link};
    EditSession session(list);
    Device *a = listed(list, new Quennic, QStringLiteral("10.0.0.1"), QStringLiteral("00:50:c2:00:00:01"),
                       QStringLiteral("A"));
    Device *b = listed(list, new Quennic, QStringLiteral("10.0.0.2"), QStringLiteral("00:50:c2:00:00:02"),
                       QStringLiteral("B"));
    const DeviceId idA = list.lock().idOf(a);
    const DeviceId idB = list.lock().idOf(b);
    QVERIFY(!session.find(idA));
    QVERIFY(session.isEmpty());

    const EditSession::CopyHandle handleA = session.copyFor(a, false);
    QVERIFY(handleA && handleA.get() != a);
    handleA->setShortname(QStringLiteral("edited"));
    // Again for the listed device, for the copy an editor holds and by id:
    // the same entry, edits kept.
    QCOMPARE(session.copyFor(a, false), handleA);
    QCOMPARE(session.copyFor(handleA.get(), false), handleA);
    QCOMPARE(session.copyForId(idA, false), handleA);
    QCOMPARE(session.find(idA), handleA);
    QCOMPARE(session.findFor(list.lock(), *a), handleA);
    QCOMPARE(session.copies().size(), 1);
    QCOMPARE(handleA->getShortname(), QStringLiteral("edited"));
    QVERIFY(!session.copyFor(nullptr, false));
    QVERIFY(!session.copyForId(DeviceId(999999), false));

    const EditSession::CopyHandle handleB = session.copyForId(idB, false);
    QCOMPARE(handleB.id, idB);
    QCOMPARE(session.handles(), (QList<EditSession::CopyHandle>{handleA, handleB}));
    // What an editor holds names its listed device; a handle names its
    // entry's id while that entry keeps its copy.
    QCOMPARE(session.idOf(handleA.get()), idA);
    QCOMPARE(session.idOf(b), idB);
    QCOMPARE(session.idOf(handleB), idB);
    Device stray;
    QVERIFY(session.idOf(&stray).isNull());

    QVERIFY(session.drop(handleB));
    QVERIFY(!session.drop(handleB));
    QVERIFY(session.idOf(handleB).isNull());
    QCOMPARE(session.handles(), QList<EditSession::CopyHandle>{handleA});
    // Made again: a new copy under the same id; the old handle stays gone.
    const EditSession::CopyHandle again = session.copyForId(idB, false);
    QVERIFY(again.get() != handleB.get());
    QVERIFY(session.idOf(handleB).isNull());
    QCOMPARE(session.idOf(again), idB);
    // The old handle marks nothing.
    session.mark(handleB, EditSession::Edit::Settings);
    QVERIFY(!session.settingsPending());
    QVERIFY(session.drop(idA));
    QCOMPARE(session.handles(), QList<EditSession::CopyHandle>{again});
}

QTEST_GUILESS_MAIN(TestEditSession)
#include "test_editsession.moc"
