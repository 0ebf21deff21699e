// The full reply through the simulated devices' own encoder and back
// through the program's decoder, for every product in the short and the
// long form. No sockets: the same comparison the end-to-end test makes on
// loopback, on byte arrays.
#include "model/devices/products.h"
#include "model/wire/quvreply.h"
#include "sim/quvreply_check.h"
#include "sim/quvreply_encoder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(SimProduct)

namespace {

struct Case
{
    const char *name;
    SimProduct product;
    int index;
};

// Brontel's generation follows its index: 0 older, 1 second, 2 third.
const Case cases[] = {
    {"Quennic", SimProduct::Quennic, 0},       {"Quennic3", SimProduct::Quennic3, 1},
    {"QuennicPSU", SimProduct::QuennicPSU, 2}, {"Dravin", SimProduct::Dravin, 3},
    {"Solvane", SimProduct::Solvane, 4},       {"Ostavi", SimProduct::Ostavi, 5},
    {"QuennicRM", SimProduct::QuennicRM, 6},   {"Brontel1", SimProduct::Brontel, 9},
    {"Brontel2", SimProduct::Brontel, 10},     {"Brontel3", SimProduct::Brontel, 11},
    {"Caldrix", SimProduct::Caldrix, 12},
};

bool keepsState(SimProduct p)
{
    return p != SimProduct::Solvane && p != SimProduct::Ostavi && p != SimProduct::Caldrix;
}

// The device as discovery leaves it after the ArtPollReply and, for the
// products whose port states are kept, the "QUV-State".
std::unique_ptr<Device> discovered(const SimQuvState &s)
{
    auto d = std::make_unique<Device>();
    d->setIP(QStringLiteral("127.0.0.5"));
    d->setProduct_type(SimQuvReply::productName(s.product));
    d->setFirmware_vers(QStringLiteral("%1.%2").arg(s.versionHi).arg(s.versionLo, 2, 10, QLatin1Char('0')).toFloat());
    const QByteArray rev = SimQuvReply::revision(s.product);
    d->setRevision(QString::fromUtf8(rev.constData(), rev.size()));
    if (keepsState(s.product))
        d->setStatus(SimQuvReply::encodeState(s));
    return d;
}

QString corpusDir()
{
    return QDir::cleanPath(QStringLiteral(LV_TEST_DATA "/../fuzz/corpus/quvreply"));
}

} // namespace

class TestQuvReplyRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void stateLayouts();
    void corpusSeeds_data();
    void corpusSeeds();
};

void TestQuvReplyRoundTrip::roundTrip_data()
{
    QTest::addColumn<SimProduct>("product");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("length");
    for (const Case &c : cases) {
        QTest::addRow("%s short", c.name) << c.product << c.index << SimQuvReply::ShortLength;
        QTest::addRow("%s long", c.name) << c.product << c.index << SimQuvReply::LongLength;
    }
}

void TestQuvReplyRoundTrip::roundTrip()
{
    QFETCH(SimProduct, product);
    QFETCH(int, index);
    QFETCH(int, length);

    const SimQuvState s = SimQuvState::make(product, index);
    const QByteArray reply = SimQuvReply::encodeReply(s, QHostAddress(QStringLiteral("127.0.0.5")), length);
    QCOMPARE(reply.size(), length);
    QCOMPARE(QuvReply::addressText(reply), QStringLiteral("127.0.0.5"));

    auto d = discovered(s);
    std::unique_ptr<Device> promoted(QuvReply::decode(reply, d.get()));
    QVERIFY(promoted.get() != d.get());
    QCOMPARE(promoted->getReply_type(), QStringLiteral("QUV-Reply"));
    QStringList diff = SimQuvCheck::mismatches(promoted.get(), s, length, keepsState(product));
    QVERIFY2(diff.isEmpty(), qPrintable(diff.join(QLatin1Char('\n'))));

    // The next reply of the device finds the object of its class and
    // updates it in place, also after the device changed its settings.
    SimQuvState changed = SimQuvState::make(product, index + 3 * 7);
    changed.versionHi = s.versionHi;
    changed.versionLo = s.versionLo;
    changed.softwareVer = s.softwareVer;
    changed.ftpFlagLayout = s.ftpFlagLayout;
    changed.stateLayout = s.stateLayout;
    changed.portStates = s.portStates;
    const QByteArray again = SimQuvReply::encodeReply(changed, QHostAddress(QStringLiteral("127.0.0.5")), length);
    QCOMPARE(QuvReply::decode(again, promoted.get()), promoted.get());
    diff = SimQuvCheck::mismatches(promoted.get(), changed, length, keepsState(product));
    QVERIFY2(diff.isEmpty(), qPrintable(diff.join(QLatin1Char('\n'))));
}

void TestQuvReplyRoundTrip::stateLayouts()
{
    // The rail node's 40-byte states and the gateway's 84-byte states land
    // on the records the layout names.
    SimQuvState rm = SimQuvState::make(SimProduct::QuennicRM, 0);
    QCOMPARE(SimQuvReply::encodeState(rm).size(), 22 + 16 * 40);
    SimQuvState gw = SimQuvState::make(SimProduct::Brontel, 0);
    QCOMPARE(SimQuvReply::encodeState(gw).size(), 18 + 8 * 84);
    auto d = discovered(gw);
    std::unique_ptr<Device> g(QuvReply::decode(SimQuvReply::encodeReply(gw, QHostAddress(QStringLiteral("127.0.0.5")), 958), d.get()));
    const QList<PortConfig *> ports = qobject_cast<Brontel *>(g.get())->getPortConfig();
    QCOMPARE(ports[2]->getState(), gw.portStates[0]);
    QCOMPARE(ports[9]->getState(), gw.portStates[7]);
    QCOMPARE(ports[0]->getState(), QByteArray(100, '\0'));
}

void TestQuvReplyRoundTrip::corpusSeeds_data()
{
    QTest::addColumn<SimProduct>("product");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("file");
    for (const Case &c : cases) {
        for (const auto &[form, length] : {std::pair{"short", SimQuvReply::ShortLength}, std::pair{"long", SimQuvReply::LongLength}}) {
            const QString file = QStringLiteral("%1-%2.bin").arg(QString::fromLatin1(c.name).toLower(), QLatin1String(form));
            QTest::addRow("%s %s", c.name, form) << c.product << c.index << length << file;
        }
    }
}

void TestQuvReplyRoundTrip::corpusSeeds()
{
    // The fuzzers' seeds are the encoder's replies; LV_WRITE_QUV_CORPUS=1
    // rewrites them after a change of the encoder.
    QFETCH(SimProduct, product);
    QFETCH(int, index);
    QFETCH(int, length);
    QFETCH(QString, file);

    const QByteArray reply = SimQuvReply::encodeReply(SimQuvState::make(product, index),
                                                      QHostAddress(QStringLiteral("127.0.0.5")), length);
    QFile f(QDir(corpusDir()).filePath(file));
    if (qEnvironmentVariableIntValue("LV_WRITE_QUV_CORPUS") == 1) {
        QVERIFY(QDir().mkpath(corpusDir()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(reply);
        f.close();
    }
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    QCOMPARE(f.readAll(), reply);
}

QTEST_GUILESS_MAIN(TestQuvReplyRoundTrip)
#include "test_quvreply_roundtrip.moc"
