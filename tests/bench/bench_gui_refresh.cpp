// One refresh of the main window (MainFrame::performRefresh) with n devices
// in the list, by hand, never in CI:
//     QT_QPA_PLATFORM=offscreen build-rel/tests/bench_gui_refresh [runs]
// Prints the median time per case for n = 250, 500, 1000, 2000:
//   steady  - every device has its item already, counters unchanged
//   arrival - all n devices are new at once (n items made), address order
//   arrival by name - the same, name order (the tree sorts itself)
//   compare mode - steady, compare mode on, every device of its product's
//                  class with its reference (one in ten marked)
// Pending work the tree defers to the event loop (its own sorting) is
// included: the window processes events after each refresh.

#include "gui/mainframeaccess.h"
#include "sim/fakeartnetlink.h"
#include "ui_mainframe.h"

#include "model/devices/device.h"
#include "model/discovery/devicelist.h"
#include "model/devices/products.h"

#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>
#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>

using A = MainFrameAccess;

namespace {

QList<Device *> makeDevices(int n)
{
    QList<Device *> list;
    list.reserve(n);
    for (int i = 0; i < n; ++i) {
        auto *d = new Device;
        const int hi = 1 + i / 250;
        const int lo = 1 + i % 250;
        d->setShortname(QStringLiteral("Node%1").arg(i));
        d->setIP(QStringLiteral("10.0.%1.%2").arg(hi).arg(lo));
        d->setMAC(QStringLiteral("2:0:0:0:%1:%2").arg(hi, 0, 16).arg(lo, 0, 16));
        d->setProduct_type(i % 3 == 0 ? QStringLiteral("OemQuennic") : QStringLiteral("OemSolvane"));
        d->setAlive_cnt(12 - i % 13);
        list.append(d);
    }
    return list;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0.0 : v.at(v.size() / 2);
}

double timeRefresh(MainFrame &f)
{
    QElapsedTimer t;
    t.start();
    f.performRefresh();
    QCoreApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e6;
}

// All n devices new at once: a fresh window per run.
double arrival(int n, int order, int runs)
{
    QList<double> times;
    for (int r = 0; r < runs; ++r) {
        FakeArtNetLink link;
        MainFrame f(link, nullptr);
        A::ui(f).sort_cb->setCurrentIndex(order);
        A::deviceList(f).setList(makeDevices(n));
        times.append(timeRefresh(f));
    }
    return median(times);
}

double steady(int n, int runs)
{
    FakeArtNetLink link;
    MainFrame f(link, nullptr);
    A::ui(f).sort_cb->setCurrentIndex(2);
    A::deviceList(f).setList(makeDevices(n));
    timeRefresh(f);
    timeRefresh(f);
    QList<double> times;
    for (int r = 0; r < runs; ++r)
        times.append(timeRefresh(f));
    return median(times);
}

double steadyCompare(int n, int runs)
{
    FakeArtNetLink link;
    MainFrame f(link, nullptr);
    f.session().compare().setOn(true);
    A::ui(f).Device_tree->setColumnCount(2);
    A::ui(f).sort_cb->setCurrentIndex(2);
    QList<Device *> list = makeDevices(n);
    for (int i = 0; i < list.size(); ++i) {
        Device *plain = list.at(i);
        Device *product = i % 3 == 0 ? static_cast<Device *>(new Quennic) : new Solvane;
        product->setDeviceFields(plain->deviceFields());
        product->setRevision(QStringLiteral("2"));
        delete plain;
        list[i] = product;
    }
    A::deviceList(f).setList(list);
    timeRefresh(f);
    {
        auto locked = A::deviceList(f).lock();
        for (int i = 0; i < n; i += 10)
            locked.devices().at(i)->setLocation(QStringLiteral("moved"));
    }
    timeRefresh(f);
    QList<double> times;
    for (int r = 0; r < runs; ++r)
        times.append(timeRefresh(f));
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkBench"));
    QCoreApplication::setApplicationName(QStringLiteral("bench_gui_refresh"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());

    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 11;
    QTextStream out(stdout);
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("compare")) {
        out << "devices | steady, compare mode (ms)\n";
        for (int n : {250, 500, 1000, 2000})
            out << n << " | " << QString::number(steadyCompare(n, runs), 'f', 2) << "\n";
        return 0;
    }
    out << "devices | steady (ms) | arrival, address order (ms) | arrival, name order (ms)\n";
    for (int n : {250, 500, 1000, 2000}) {
        out << n << " | " << QString::number(steady(n, runs), 'f', 2) << " | "
            << QString::number(arrival(n, 2, runs), 'f', 2) << " | "
            << QString::number(arrival(n, 0, runs), 'f', 2) << "\n";
        out.flush();
    }
    return 0;
}
