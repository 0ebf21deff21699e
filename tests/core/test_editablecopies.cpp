// The store of editable copies: one entry per device identity, deep copies
// of the listed device's class, shared ownership.

#include "devicehelpers.h"
#include "sim/fakeartnetlink.h"

#include "model/discovery/devicelist.h"
#include "model/devices/products.h"
#include "model/devices/promotion.h"
#include "files/core/devicelistreader.h"
#include "monitor/core/editablecopies.h"

#include <QtTest>

class TestEditableCopies : public QObject
{
    Q_OBJECT
private slots:
    void copyPerClass_data();
    void copyPerClass();
    void secondCallKeepsEntryAndEdits();
    void entrySurvivesPromotion();
    void oneAddressTwoMacs();
    void copyComesFromListedDevice();
    void heldCopyOutlivesDrop();
    void referenceInCompareMode_data();
    void referenceInCompareMode();
    void marksAndSources();
    void addressChangeKeepsEntry();
    void liveStatusIntoCopy();
    void entryHoldsSourceId();
    void loadedEntryTakesIdWhenListed();
    void editedReferenceStopsFollowingFile();
    void editedReferenceKeepsDevicesGreyedValues();
    void editedReferenceFollowsFileWithEditOver();
    void domainPartLeftUntilSettingsWent();
};

namespace {

Device *listed(DeviceList &list, const QString &cls, const QString &ip, const QString &mac)
{
    Device *d = DeviceHelpers::make(cls);
    DeviceHelpers::mark(d);
    d->setIP(ip);
    d->setMAC(mac);
    auto locked = list.lock();
    locked.append(d);
    return d;
}

} // namespace

void TestEditableCopies::copyPerClass_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("revision");
    QTest::newRow("Device") << "Device" << "notype" << "1";
    QTest::newRow("NetworkNode") << "NetworkNode" << "OemQuennic" << "1";
    QTest::newRow("RDMDevice") << "RDMDevice" << "OemQuvPikkel" << "1";
    QTest::newRow("Quennic3 6.1") << "Quennic3" << "OemQuennic" << "6.1";
    QTest::newRow("Quennic 2.0") << "Quennic" << "OemQuennic" << "2.0";
    QTest::newRow("PSU") << "QuennicPSU" << "OemQuennicPsu" << "1";
    QTest::newRow("Dravin") << "Dravin" << "OemQuvDravin" << "3";
    QTest::newRow("RM") << "QuennicRM" << "OemZunTrelvonet" << "1";
    QTest::newRow("Brontel") << "Brontel" << "OemQuvBrontel" << "1";
    QTest::newRow("Solvane") << "Solvane" << "OemSolvane" << "1";
    QTest::newRow("Ostavi") << "Ostavi" << "OemOstavix" << "1";
    QTest::newRow("Caldrix") << "Caldrix" << "OemQuvCaldrix" << "1";
}

void TestEditableCopies::copyPerClass()
{
    QFETCH(QString, cls);
    QFETCH(QString, product);
    QFETCH(QString, revision);
    FakeArtNetLink link;
    DeviceList list{link};
    Device *device = listed(list, cls, QStringLiteral("127.0.0.5"), QStringLiteral("aa:05"));
    device->setProduct_type(product);
    device->setRevision(revision);
    if (auto *dravin = qobject_cast<Dravin *>(device)) {
        dravin->resizeDimmerSetup(24);
        dravin->resizeRelaySetup(24);
        dravin->resizeOptRelaySetup(3);
    }

    EditableCopies store;
    Device *copy = nullptr;
    {
        auto locked = list.lock();
        copy = store.copyFor(locked, device, false);
    }
    QVERIFY(copy);
    QVERIFY(copy != device);
    QCOMPARE(copy->metaObject()->className(), device->metaObject()->className());
    QCOMPARE(store.size(), 1);
    QCOMPARE(store.entries()[0].source, device);
    QVERIFY(!store.entries()[0].reference);

    // The four run-time fields start as in a new object, the rest is equal.
    QCOMPARE(copy->getAlive_cnt(), 0);
    QVERIFY(copy->getReply_type().isEmpty());
    QVERIFY(copy->getNew_IP().isEmpty());
    QVERIFY(copy->getDisparities().isEmpty());
    device->setAlive_cnt(0);
    device->setReply_type(QString());
    device->setNew_IP(QString());
    device->setDisparities({});
    QVERIFY(DeviceHelpers::sameFields(copy, device));

    // Records are the copy's own.
    const QList<const void *> own = DeviceHelpers::records(copy);
    const QList<const void *> theirs = DeviceHelpers::records(device);
    QCOMPARE(own.size(), theirs.size());
    for (const void *r : own)
        QVERIFY(!theirs.contains(r));
    if (auto *q3 = qobject_cast<Quennic3 *>(copy)) {
        QCOMPARE(q3->getPortConfig().size(), 4);
        q3->getPortConfig()[1]->setTX_Uni(77);
        QVERIFY(qobject_cast<Quennic3 *>(device)->getPortConfig()[1]->getTX_Uni() != 77);
    }
    if (auto *dravin = qobject_cast<Dravin *>(copy)) {
        dravin->getDimmerSetup()[5]->setDMX_Addr(99);
        QVERIFY(qobject_cast<Dravin *>(device)->getDimmerSetup()[5]->getDMX_Addr() != 99);
    }
}

void TestEditableCopies::secondCallKeepsEntryAndEdits()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Device *device = listed(list, QStringLiteral("Quennic"), QStringLiteral("127.0.0.5"), QStringLiteral("aa:05"));
    EditableCopies store;
    auto locked = list.lock();
    Device *first = store.copyFor(locked, device, false);
    first->setShortname(QStringLiteral("edited"));
    // Again for the listed device and for its id: the same copy, edits kept.
    QCOMPARE(store.copyFor(locked, device, false), first);
    QCOMPARE(store.copyForId(locked, locked.idOf(device), false), first);
    QCOMPARE(store.size(), 1);
    QCOMPARE(first->getShortname(), QStringLiteral("edited"));
    QCOMPARE(store.entries()[0].source, device);
}

void TestEditableCopies::entrySurvivesPromotion()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Device *plain = listed(list, QStringLiteral("Device"), QStringLiteral("127.0.0.5"), QStringLiteral("aa:05"));
    plain->setProduct_type(QStringLiteral("OemQuennic"));
    EditableCopies store;
    Device *copy = nullptr;
    {
        auto locked = list.lock();
        copy = store.copyFor(locked, plain, false);
    }
    Quennic *promoted = promoteToQuennic(plain);
    QVERIFY(list.replaceDevice(plain, promoted));
    auto locked = list.lock();
    QCOMPARE(store.findFor(locked, *promoted), &store.entries()[0]);
    QCOMPARE(store.copyFor(locked, promoted, false), copy);
    // The source is now the promoted object: the one the list holds.
    QCOMPARE(EditableCopies::sourceOf(locked, store.entries()[0]), promoted);
}

void TestEditableCopies::oneAddressTwoMacs()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Device *a = listed(list, QStringLiteral("Quennic"), QStringLiteral("127.0.0.5"), QStringLiteral("aa:01"));
    Device *b = listed(list, QStringLiteral("Quennic"), QStringLiteral("127.0.0.5"), QStringLiteral("aa:02"));
    EditableCopies store;
    auto locked = list.lock();
    Device *copyA = store.copyFor(locked, a, false);
    Device *copyB = store.copyFor(locked, b, false);
    QVERIFY(copyA != copyB);
    QCOMPARE(store.size(), 2);
    QCOMPARE(store.entries()[0].source, a);
    QCOMPARE(store.entries()[1].source, b);
    QCOMPARE(copyB->getMAC(), QStringLiteral("aa:02"));
    QCOMPARE(EditableCopies::sourceOf(locked, store.entries()[1]), b);
}

void TestEditableCopies::copyComesFromListedDevice()
{
    // An object kept from before a promotion: the copy is made from what
    // the list holds now, under the same identity.
    FakeArtNetLink link;
    DeviceList list{link};
    Device *plain = listed(list, QStringLiteral("Device"), QStringLiteral("127.0.0.5"), QStringLiteral("aa:05"));
    plain->setProduct_type(QStringLiteral("OemQuennic"));
    Quennic *promoted = promoteToQuennic(plain);
    promoted->setLongname(QStringLiteral("current"));
    QVERIFY(list.replaceDevice(plain, promoted));
    EditableCopies store;
    auto locked = list.lock();
    Device *copy = store.copyFor(locked, plain, false);
    QVERIFY(qobject_cast<Quennic *>(copy));
    QCOMPARE(copy->getLongname(), QStringLiteral("current"));
    QCOMPARE(store.entries()[0].source, promoted);

    // A device the list never had is copied itself.
    Device stray;
    stray.setIP(QStringLiteral("127.0.0.99"));
    Device *strayCopy = store.copyFor(locked, &stray, false);
    QVERIFY(strayCopy && strayCopy != &stray);
    QCOMPARE(EditableCopies::sourceOf(locked, store.entries()[1]), &stray);
    // Asked again, it is found by the object it was made from.
    QCOMPARE(store.copyFor(locked, &stray, false), strayCopy);
    QCOMPARE(store.size(), 2);
    QCOMPARE(store.copyForId(locked, DeviceId(999999), false), nullptr);
    QCOMPARE(store.copyForId(locked, DeviceId(), false), nullptr);
}

void TestEditableCopies::heldCopyOutlivesDrop()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Device *device = listed(list, QStringLiteral("Brontel"), QStringLiteral("127.0.0.5"), QStringLiteral("aa:05"));
    EditableCopies store;
    std::shared_ptr<Device> held;
    const DeviceId id = list.lock().idOf(device);
    {
        auto locked = list.lock();
        Device *copy = store.copyFor(locked, device, false);
        held = store.find(id)->copy;
        QCOMPARE(held.get(), copy);
    }
    QVERIFY(held);
    const std::weak_ptr<Device> watch = held;
    CopyHandle before = store.find(id)->handle();
    QVERIFY(store.drop(id));
    QVERIFY(store.isEmpty());
    QVERIFY(!store.drop(id));
    QVERIFY(!watch.expired());
    held->setShortname(QStringLiteral("still usable"));

    // The entry made again has the same id but another copy: the handle
    // held from before names nothing, and dropping by it leaves the new one.
    {
        auto locked = list.lock();
        store.copyFor(locked, device, false);
    }
    QVERIFY(store.find(id));
    QVERIFY(!store.find(before));
    QVERIFY(!store.drop(before));
    QCOMPARE(store.find(store.find(id)->handle()), store.find(id));
    QCOMPARE(store.size(), 1);

    before = {};
    held.reset();
    QVERIFY(watch.expired());
}

void TestEditableCopies::referenceInCompareMode_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("compareMode");
    QTest::addColumn<bool>("reference");
    QTest::newRow("other maker, compare mode") << "SomeOtherNode" << true << true;
    QTest::newRow("other maker, standard mode") << "SomeOtherNode" << false << false;
    QTest::newRow("maker's product, compare mode") << "OemQuennic" << true << false;
}

void TestEditableCopies::referenceInCompareMode()
{
    QFETCH(QString, product);
    QFETCH(bool, compareMode);
    QFETCH(bool, reference);
    FakeArtNetLink link;
    DeviceList list{link};
    Device *device = listed(list, QStringLiteral("NetworkNode"), QStringLiteral("127.0.0.5"), QStringLiteral("aa:05"));
    device->setProduct_type(product);
    EditableCopies store;
    auto locked = list.lock();
    Device *copy = store.copyFor(locked, device, compareMode);
    // Never the listed object itself: no editor writes into it.
    QVERIFY(copy != device);
    QCOMPARE(store.entries()[0].reference, reference);
}

void TestEditableCopies::marksAndSources()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Device *a = listed(list, QStringLiteral("Quennic"), QStringLiteral("127.0.0.5"), QStringLiteral("aa:01"));
    Device *b = listed(list, QStringLiteral("Dravin"), QStringLiteral("127.0.0.6"), QStringLiteral("aa:02"));
    EditableCopies store;
    auto locked = list.lock();
    Device *copyA = store.copyFor(locked, a, false);
    Device *copyB = store.copyFor(locked, b, false);
    const CopyHandle handleA = store.find(locked.idOf(a))->handle();
    const CopyHandle handleB = store.find(locked.idOf(b))->handle();
    QCOMPARE(handleA.get(), copyA);
    QCOMPARE(handleB.get(), copyB);
    // The listed object under its own id is no copy: it names no entry
    // (not owned here).
    const CopyHandle notA{handleA.id, std::shared_ptr<Device>(a, [](Device *) {})};
    const CopyHandle notB{handleB.id, std::shared_ptr<Device>(b, [](Device *) {})};
    QVERIFY(!store.anyNamesEdited());
    QVERIFY(!store.anySettingsEdited());
    QVERIFY(store.mark(handleA, true, false));
    QVERIFY(store.anyNamesEdited());
    QVERIFY(!store.anySettingsEdited());
    QVERIFY(store.mark(handleB, false, true));
    QVERIFY(store.anySettingsEdited());
    QVERIFY(!store.mark(notA, true, true));
    QVERIFY(!store.mark(CopyHandle(), true, true));
    QVERIFY(store.entries()[0].namesEdited && !store.entries()[0].settingsEdited);
    QVERIFY(store.setMarks(handleB, false, false));
    QVERIFY(!store.anySettingsEdited());
    QVERIFY(!store.setMarks(notB, true, true));
    QVERIFY(!store.drop(notA));
    QVERIFY(store.drop(handleA));
    QVERIFY(!store.drop(handleA));
    QVERIFY(!store.anyNamesEdited());
    QCOMPARE(store.size(), 1);
    store.clear();
    QVERIFY(store.isEmpty());
    QVERIFY(!store.anySettingsEdited());
}

void TestEditableCopies::addressChangeKeepsEntry()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Device *a = listed(list, QStringLiteral("Quennic"), QStringLiteral("127.0.0.5"), QStringLiteral("aa:01"));
    Device *b = listed(list, QStringLiteral("Quennic"), QStringLiteral("127.0.0.6"), QStringLiteral("aa:02"));
    EditableCopies store;
    auto locked = list.lock();
    Device *copyA = store.copyFor(locked, a, false);
    Device *copyB = store.copyFor(locked, b, false);
    a->setIP(QStringLiteral("127.0.0.9"));
    QCOMPARE(store.copyFor(locked, a, false), copyA);
    QCOMPARE(store.find(locked.idOf(a))->copy.get(), copyA);
    // Not even onto another entry's former address.
    a->setIP(QStringLiteral("127.0.0.6"));
    QCOMPARE(store.copyFor(locked, a, false), copyA);
    QCOMPARE(store.copyFor(locked, b, false), copyB);
    QCOMPARE(store.size(), 2);
}

void TestEditableCopies::liveStatusIntoCopy()
{
    Quennic live;
    live.setPortstatus3(QByteArray(84, '\x04'));
    Quennic copy;
    EditableCopies::takeLiveStatus(live, copy);
    QCOMPARE(copy.getPortstatus3(), QByteArray(84, '\x04'));

    QuennicRM rm;
    rm.setIP(QStringLiteral("127.0.0.5"));
    rm.getPortConfig()[2]->setState(QByteArray(100, '\x07'));
    QuennicRM rmCopy;
    rmCopy.resizePortConfig(3);
    rmCopy.setIP(QStringLiteral("127.0.0.6"));
    EditableCopies::takeLiveStatus(rm, rmCopy);
    QCOMPARE(rmCopy.getPortConfig()[2]->getState(), QByteArray(100, '\0')); // other address
    rmCopy.setIP(QStringLiteral("127.0.0.5"));
    EditableCopies::takeLiveStatus(rm, rmCopy);
    QCOMPARE(rmCopy.getPortConfig()[2]->getState(), QByteArray(100, '\x07'));
    QCOMPARE(rmCopy.getPortConfig().size(), 3);

    // Another class: nothing taken.
    Dravin dravin;
    EditableCopies::takeLiveStatus(live, dravin);
    QCOMPARE(dravin.getPortstatus3(), QByteArray(84, '\0'));
}


void TestEditableCopies::entryHoldsSourceId()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Device *plain = listed(list, QStringLiteral("Device"), QStringLiteral("127.0.0.5"), QStringLiteral("aa:05"));
    plain->setProduct_type(QStringLiteral("OemQuennic"));
    Device *other = listed(list, QStringLiteral("Quennic"), QStringLiteral("127.0.0.6"), QStringLiteral("aa:06"));
    EditableCopies store;
    DeviceId id;
    {
        auto locked = list.lock();
        id = locked.idOf(plain);
        QVERIFY(!id.isNull());
        store.copyFor(locked, plain, false);
        store.copyFor(locked, other, false);
        QCOMPARE(store.entries()[0].id, id);
        QCOMPARE(store.entries()[1].id, locked.idOf(other));
    }
    QCOMPARE(store.find(id), &store.entries()[0]);
    QVERIFY(!store.find(DeviceId()));
    // The promoted replacement keeps the id, so the entry still names it.
    Quennic *promoted = promoteToQuennic(plain);
    QVERIFY(list.replaceDevice(plain, promoted));
    auto locked = list.lock();
    QCOMPARE(locked.idOf(promoted), id);
    QCOMPARE(locked.find(store.entries()[0].id), promoted);
    // What an editor holds (a copy, or a listed device a dialog showed)
    // names its listed device; an object of neither kind names none.
    QCOMPARE(store.idFor(locked, store.entries()[0].copy.get()), id);
    QCOMPARE(store.idFor(locked, other), locked.idOf(other));
    Device stray;
    QVERIFY(store.idFor(locked, &stray).isNull());
}

void TestEditableCopies::loadedEntryTakesIdWhenListed()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Device *loaded = DeviceHelpers::make(QStringLiteral("Quennic"));
    DeviceHelpers::mark(loaded);
    loaded->setIP(QStringLiteral("127.0.0.7"));
    loaded->setMAC(QStringLiteral("aa:07"));
    EditableCopies store;
    Device *copy = store.copyOfLoaded(loaded, true);
    QVERIFY(copy);
    QVERIFY(store.entries()[0].id.isNull());
    // A handle taken before the list holds the object has no id yet.
    const CopyHandle early = store.entries()[0].handle();
    QVERIFY(early.id.isNull());
    QCOMPARE(store.find(early), &store.entries()[0]);
    auto locked = list.lock();
    locked.setList({loaded});
    QVERIFY(store.entries()[0].id.isNull());
    store.releaseRetired(locked);
    QVERIFY(!store.entries()[0].id.isNull());
    QCOMPARE(store.entries()[0].id, locked.idOf(loaded));
    QCOMPARE(store.entries()[0].copy.get(), copy);
    // It still names its entry once the entry has its id.
    QCOMPARE(store.find(early), &store.entries()[0]);
    QVERIFY(store.mark(early, false, true));
    QVERIFY(store.entries()[0].settingsEdited);
}

// Compare mode after a list load: a reference no one edited takes the
// file's values over the listed device once it answered; one the user
// edited and sent is the user's, and the file's values never come back
// over it when its marks clear after the Update.
void TestEditableCopies::editedReferenceStopsFollowingFile()
{
    auto fileValues = std::make_shared<DeviceListReader::Entry>();
    QXmlStreamAttributes node;
    node.append(QStringLiteral("Scope"), QStringLiteral("file.scope"));
    fileValues->elements.append({QStringLiteral("NetworkNode"), node});

    const auto loadedReference = [&fileValues](DeviceList &list, EditableCopies &store, const QString &mac) {
        Device *loaded = DeviceHelpers::make(QStringLiteral("Quennic"));
        DeviceHelpers::mark(loaded);
        loaded->setIP(QStringLiteral("127.0.0.7"));
        loaded->setMAC(mac);
        static_cast<NetworkNode *>(loaded)->setScope(QStringLiteral("file.scope"));
        store.copyOfLoaded(loaded, true, fileValues);
        auto locked = list.lock();
        locked.setList({loaded});
        store.releaseRetired(locked);
        return loaded;
    };

    // Unedited: the device's reply brings the file's value back over it.
    {
        FakeArtNetLink link;
        DeviceList list{link};
        EditableCopies store;
        Device *loaded = loadedReference(list, store, QStringLiteral("aa:08"));
        static_cast<NetworkNode *>(loaded)->setScope(QStringLiteral("device.scope"));
        loaded->setQuvReply_decoded(1);
        auto locked = list.lock();
        QVERIFY(store.followListed(locked, locked.idOf(loaded)));
        QCOMPARE(static_cast<NetworkNode *>(store.entries()[0].copy.get())->getScope(), QStringLiteral("file.scope"));
    }
    // Edited before the reply, sent, marks cleared: the edit stays.
    {
        FakeArtNetLink link;
        DeviceList list{link};
        EditableCopies store;
        Device *loaded = loadedReference(list, store, QStringLiteral("aa:09"));
        const CopyHandle handle = store.entries()[0].handle();
        static_cast<NetworkNode *>(handle.copy.get())->setScope(QStringLiteral("edited.scope"));
        QVERIFY(store.mark(handle, false, true));
        QVERIFY(store.setMarks(handle, false, false));
        static_cast<NetworkNode *>(loaded)->setScope(QStringLiteral("edited.scope"));
        loaded->setQuvReply_decoded(1);
        auto locked = list.lock();
        QVERIFY(!store.followListed(locked, locked.idOf(loaded)));
        QCOMPARE(static_cast<NetworkNode *>(store.entries()[0].copy.get())->getScope(), QStringLiteral("edited.scope"));
    }
}

// A reference from a list edited before its device answered stays the
// user's whole copy, but the values of the controls its page greys (the
// small node's frame rate and contrast here) become the device's at its
// reply: neither the file's nor the loaded object's go out with it.
void TestEditableCopies::editedReferenceKeepsDevicesGreyedValues()
{
    auto fileValues = std::make_shared<DeviceListReader::Entry>();
    QXmlStreamAttributes node;
    node.append(QStringLiteral("DMX_frames"), QStringLiteral("25"));
    fileValues->elements.append({QStringLiteral("Solvane"), node});

    FakeArtNetLink link;
    DeviceList list{link};
    EditableCopies store;
    auto *loaded = static_cast<Solvane *>(DeviceHelpers::make(QStringLiteral("Solvane")));
    DeviceHelpers::mark(loaded);
    loaded->setProduct_type(QStringLiteral("OemSolvane"));
    loaded->setMAC(QStringLiteral("aa:0b"));
    loaded->setDMX_frames(25);
    loaded->setContrast(10);
    store.copyOfLoaded(loaded, true, fileValues);
    {
        auto locked = list.lock();
        locked.setList({loaded});
        store.releaseRetired(locked);
    }
    const CopyHandle handle = store.entries()[0].handle();
    static_cast<NetworkNode *>(handle.copy.get())->setScope(QStringLiteral("edited.scope"));
    QVERIFY(store.mark(handle, false, true));

    // No reply yet: nothing to keep.
    {
        auto locked = list.lock();
        QVERIFY(!store.followListed(locked, locked.idOf(loaded)));
    }
    loaded->setDMX_frames(40);
    loaded->setContrast(70);
    loaded->setScope(QStringLiteral("device.scope"));
    loaded->setQuvReply_decoded(1);
    {
        auto locked = list.lock();
        QVERIFY(store.followListed(locked, locked.idOf(loaded)));
        // Once per kind of reply.
        QVERIFY(!store.followListed(locked, locked.idOf(loaded)));
    }
    auto *copy = static_cast<Solvane *>(handle.copy.get());
    QCOMPARE(copy->getDMX_frames(), 40);
    QCOMPARE(copy->getContrast(), 70);
    QCOMPARE(copy->getScope(), QStringLiteral("edited.scope"));
    QVERIFY(store.entries()[0].settingsEdited);
}

// A reference from a list edited before its device answered: at each new
// kind of reply it is the file over the device again, with what the user
// changed laid over by the caller; a value the file does not hold is the
// device's, never the loaded object's. Where the edit cannot be carried
// over, the copy stays the user's whole.
void TestEditableCopies::editedReferenceFollowsFileWithEditOver()
{
    auto fileValues = std::make_shared<DeviceListReader::Entry>();
    QXmlStreamAttributes node;
    node.append(QStringLiteral("Scope"), QStringLiteral("file.scope"));
    fileValues->elements.append({QStringLiteral("NetworkNode"), node});
    // The user's edit: the domain, measured against what the copy held.
    int calls = 0;
    const EditableCopies::KeepEdit keepEdit = [&calls](Device &into, const Device &edited, const Device &before,
                                                       const Device &) {
        ++calls;
        const auto &e = static_cast<const NetworkNode &>(edited);
        if (e.getDomain() != static_cast<const NetworkNode &>(before).getDomain())
            static_cast<NetworkNode &>(into).setDomain(e.getDomain());
        return true;
    };

    for (const bool carried : {true, false}) {
        FakeArtNetLink link;
        DeviceList list{link};
        EditableCopies store;
        Device *loaded = DeviceHelpers::make(QStringLiteral("Quennic"));
        DeviceHelpers::mark(loaded);
        loaded->setMAC(QStringLiteral("aa:0c"));
        auto *device = static_cast<NetworkNode *>(loaded);
        device->setScope(QStringLiteral("file.scope"));
        device->setBroker_port(1); // the loaded object's: no file holds it
        store.copyOfLoaded(loaded, true, fileValues);
        {
            auto locked = list.lock();
            locked.setList({loaded});
            store.releaseRetired(locked);
        }
        const CopyHandle handle = store.entries()[0].handle();
        static_cast<NetworkNode *>(handle.copy.get())->setDomain(QStringLiteral("edited.example"));
        QVERIFY(store.mark(handle, false, true));

        device->setScope(QStringLiteral("device.scope"));
        device->setBroker_port(8888);
        device->setDomain(QStringLiteral("device.example"));
        loaded->setQuvReply_decoded(1);
        const EditableCopies::KeepEdit refuse = [](Device &, const Device &, const Device &, const Device &) {
            return false;
        };
        {
            auto locked = list.lock();
            QCOMPARE(store.followListed(locked, locked.idOf(loaded), carried ? keepEdit : refuse), carried);
        }
        auto *copy = static_cast<NetworkNode *>(handle.copy.get());
        QCOMPARE(copy->getDomain(), QStringLiteral("edited.example"));
        QCOMPARE(copy->getScope(), QStringLiteral("file.scope"));
        QCOMPARE(copy->getBroker_port(), carried ? 8888 : 1);
        QVERIFY(store.entries()[0].settingsEdited);
        if (!carried)
            continue;
        // The next kind of reply: the device's values taken before are no
        // edit of the user's, the domain still is.
        device->setBroker_port(9000);
        loaded->setQnrm_decoded(1);
        {
            auto locked = list.lock();
            QVERIFY(store.followListed(locked, locked.idOf(loaded), keepEdit));
        }
        QCOMPARE(copy->getDomain(), QStringLiteral("edited.example"));
        QCOMPARE(copy->getBroker_port(), 9000);
    }
    QCOMPARE(calls, 2);
}

// A list's two-part domain over a device whose software keeps one domain:
// the reference holds the first part, and the entry says which part it
// left out. The edit that ends the following does not bring the part back,
// so the entry keeps it until its settings went (the Update names it once).
void TestEditableCopies::domainPartLeftUntilSettingsWent()
{
    auto fileValues = std::make_shared<DeviceListReader::Entry>();
    QXmlStreamAttributes node;
    node.append(QStringLiteral("Software_date"),
                QDateTime(QDate(2023, 3, 1), QTime(12, 0)).toString(Qt::TextDate));
    node.append(QStringLiteral("Domain"), QStringLiteral("a.example;b.example"));
    fileValues->elements.append({QStringLiteral("NetworkNode"), node});

    FakeArtNetLink link;
    DeviceList list{link};
    EditableCopies store;
    Device *loaded = DeviceHelpers::make(QStringLiteral("Quennic"));
    DeviceHelpers::mark(loaded);
    loaded->setIP(QStringLiteral("127.0.0.7"));
    loaded->setMAC(QStringLiteral("aa:0a"));
    store.copyOfLoaded(loaded, true, fileValues);
    {
        auto locked = list.lock();
        locked.setList({loaded});
        store.releaseRetired(locked);
    }
    auto *device = static_cast<NetworkNode *>(loaded);
    DeviceInfo info = device->getDeviceInfo();
    info.setSoftware_date(QDateTime(QDate(2021, 5, 4), QTime(9, 30)));
    device->setDeviceInfo(info);
    device->setDomain(QStringLiteral("device.example"));
    loaded->setQuvReply_decoded(1);
    {
        auto locked = list.lock();
        QVERIFY(store.followListed(locked, locked.idOf(loaded)));
    }
    const CopyHandle handle = store.entries()[0].handle();
    QCOMPARE(static_cast<NetworkNode *>(handle.copy.get())->getDomain(), QStringLiteral("a.example"));
    QCOMPARE(store.entries()[0].domainPartLeft, QStringLiteral("b.example"));

    QVERIFY(store.mark(handle, false, true));
    QCOMPARE(store.entries()[0].domainPartLeft, QStringLiteral("b.example"));
    // Part of the settings still pending after an Update: still to be said.
    QVERIFY(store.setMarks(handle, false, true));
    QCOMPARE(store.entries()[0].domainPartLeft, QStringLiteral("b.example"));
    QVERIFY(store.setMarks(handle, false, false));
    QVERIFY(store.entries()[0].domainPartLeft.isEmpty());
}

QTEST_GUILESS_MAIN(TestEditableCopies)
#include "test_editablecopies.moc"
