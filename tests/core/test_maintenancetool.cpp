// The update tool: looked up beside the program file and started detached.

#include "app/core/maintenancetool.h"

#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

class TestMaintenanceTool : public QObject
{
    Q_OBJECT
private slots:
    void programFolderByDefault();
    void missingTool();
    void startsDetachedInItsFolder();
};

void TestMaintenanceTool::programFolderByDefault()
{
    QCOMPARE(MaintenanceTool::path(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/LV_MaintenanceTool.exe"));
    // The current directory does not count.
    QTemporaryDir cwd;
    QFile fake(cwd.filePath(QStringLiteral("LV_MaintenanceTool.exe")));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.close();
    const QString old = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd.path()));
    const bool available = MaintenanceTool::isAvailable();
    QDir::setCurrent(old);
    QVERIFY(!available);
}

void TestMaintenanceTool::missingTool()
{
    QTemporaryDir dir;
    QVERIFY(!MaintenanceTool::isAvailable(dir.path()));
    QVERIFY(!MaintenanceTool::start(dir.path()));
    // A folder of that name is no tool.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("LV_MaintenanceTool.exe")));
    QVERIFY(!MaintenanceTool::isAvailable(dir.path()));
}

void TestMaintenanceTool::startsDetachedInItsFolder()
{
#ifdef Q_OS_UNIX
    // A stand-in tool: a script that records its arguments and waits a
    // little, so a blocking start would be noticed.
    QTemporaryDir dir;
    QFile tool(MaintenanceTool::path(dir.path()));
    QVERIFY(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/sh\nsleep 4\necho \"args:$#\" > started.txt\n");
    tool.close();
    QVERIFY(tool.setPermissions(tool.permissions() | QFileDevice::ExeOwner));
    QVERIFY(MaintenanceTool::isAvailable(dir.path()));

    QElapsedTimer clock;
    clock.start();
    QVERIFY(MaintenanceTool::start(dir.path()));
    QVERIFY(clock.elapsed() < 3000);
    const QString marker = dir.filePath(QStringLiteral("started.txt"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker) && QFileInfo(marker).size() > 0, 10000);
    QFile out(marker);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll().trimmed(), QByteArray("args:0"));
#else
    QSKIP("stand-in tool is a shell script");
#endif
}

QTEST_GUILESS_MAIN(TestMaintenanceTool)
#include "test_maintenancetool.moc"
