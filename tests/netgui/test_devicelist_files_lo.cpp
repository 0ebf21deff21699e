// Device lists as files with the real poll thread on adapter "lo":
// simulated devices of every product are found, the list is saved, deleted
// and loaded again while polling runs. Loaded devices are listed blue and
// turn green with the fields their next replies bring.

#include "answermark.h"
#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "core/testhome.h"
#include "files/fileui.h"
#include "model/devices/products.h"
#include "model/devices/devicestatus.h"
#include "monitor/devicetree.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"

#include <QtTest>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using A = MainFrameAccess;
using Icon = DeviceStatus::Icon;

namespace {

class AnsweringFileUi : public FileUi
{
public:
    QString answer;
    QStringList boxes;
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return answer; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return answer; }
    void critical(QWidget *, const QString &title, const QString &text) override { boxes << title + QLatin1Char(' ') + text; }
};

QList<int> icons(QTreeWidget *tree)
{
    QList<int> out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out << tree->topLevelItem(i)->data(0, DeviceTree::StatusRole).toInt();
    return out;
}

bool allProducts(DeviceList &list, int count)
{
    auto locked = list.lock();
    if (locked.devices().size() != count)
        return false;
    for (const Device *d : locked.devices()) {
        if (!qobject_cast<const RDMDevice *>(d) || qobject_cast<const RDMDevice *>(d)->metaObject() == &RDMDevice::staticMetaObject)
            return false;
    }
    return true;
}

} // namespace

class TestDeviceListFilesLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void saveDeleteLoadWhilePolling();

private:
    QTemporaryDir dir;
    QTemporaryDir home; // the user's folders
};

void TestDeviceListFilesLo::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(TestHome::use(home));
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_devicelist_files_lo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void TestDeviceListFilesLo::saveDeleteLoadWhilePolling()
{
    SimNetwork net;
    QVERIFY(net.start());
    const QList<SimProduct> products = {SimProduct::Quennic, SimProduct::Quennic3, SimProduct::QuennicPSU,
                                        SimProduct::Dravin,  SimProduct::Solvane,  SimProduct::Ostavi,
                                        SimProduct::QuennicRM, SimProduct::Brontel, SimProduct::Caldrix};
    // Addresses of their own, away from other tests' devices.
    int index = 700;
    for (SimProduct p : products)
        QVERIFY(net.addDevice(makeQuvDevice(index++, p, 0, false)));

    UdpArtNetLink link;
    auto frame = std::make_unique<MainFrame>(link, nullptr);
    MainFrame &f = *frame;
    auto files = std::make_shared<AnsweringFileUi>();
    f.setFileUi(files);
    QMetaObject::invokeMethod(&f, "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
    A::deviceList(f).setTimings({100, 150, 300});
    f.show();
    f.startRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(allProducts(A::deviceList(f), int(products.size())), 60000);

    // Save the list as one file.
    files->answer = dir.filePath(QStringLiteral("devices.xml"));
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QPushButton *>(QStringLiteral("ok_btn"))->click();
    });
    A::ui(f).actionsavelist->trigger();
    QVERIFY(files->boxes.isEmpty());
    QVERIFY(QFileInfo(files->answer).size() > 0);

    // Delete, keep the devices quiet, load while the cycles go on. Each
    // answers one more poll, marked, and then none: once the list shows
    // every mark, nothing they sent is still on its way.
    for (SimDevice *s : net.devices()) {
        AnswerMark::set(*s, "quiet");
        s->state().pollsToAnswer = 1;
    }
    const auto allMarked = [&] {
        for (SimDevice *s : net.devices())
            if (!AnswerMark::listed(A::deviceList(f), s->ip(), "quiet"))
                return false;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allMarked(), 60000);
    for (SimDevice *s : net.devices()) {
        QCOMPARE(s->state().pollsToAnswer, 0);
        s->state().silent = true;
    }
    A::ui(f).actionDeleteList->trigger();
    QVERIFY(A::deviceList(f).getList().isEmpty());
    net.devices().first()->state().shortName = "Renamed";
    A::ui(f).actionloadlist->trigger();
    QVERIFY(files->boxes.isEmpty());
    QVERIFY(allProducts(A::deviceList(f), int(products.size())));
    QCOMPARE(A::ui(f).Device_tree->topLevelItemCount(), int(products.size()));
    QCOMPARE(icons(A::ui(f).Device_tree), QList<int>(products.size(), int(Icon::Blue)));
    // Silent devices stay blue over several cycles: nothing but replies
    // changes the loaded counters.
    const int loadedAt = A::pollCount(f);
    QTRY_VERIFY_WITH_TIMEOUT(A::pollCount(f) >= loadedAt + 3, 60000);
    QCOMPARE(icons(A::ui(f).Device_tree), QList<int>(products.size(), int(Icon::Blue)));
    for (const Device *d : A::deviceList(f).getList())
        QVERIFY(A::announcedDevices(f).contains(DeviceKey::of(*d)));

    // The devices answer again: green, with the fields of their replies.
    for (SimDevice *s : net.devices()) {
        s->state().silent = false;
        s->state().pollsToAnswer = -1;
    }
    QTRY_COMPARE_WITH_TIMEOUT(icons(A::ui(f).Device_tree), QList<int>(products.size(), int(Icon::Green)), 60000);
    const QString renamedIP = net.devices().first()->ip();
    auto shortnameAt = [&](const QString &ip) {
        auto locked = A::deviceList(f).lock();
        const Device *d = locked.findByIP(ip);
        return d ? d->getShortname() : QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(shortnameAt(renamedIP), QStringLiteral("Renamed"), 60000);
    QVERIFY(allProducts(A::deviceList(f), int(products.size())));
    f.close();
}

QTEST_MAIN(TestDeviceListFilesLo)
#include "test_devicelist_files_lo.moc"
