/*
 * Translates between the simulated controller's state and two datagrams of equal length: the reply
 * that encode builds and the bus packet that applyBusSettings reads. Both use the same offsets:
 * bus values below byte 48, ten 100-byte parameter sets from 48, single values from 1048 and
 * thirty 12-byte patch records from 1060. The baud and diagnosis tables serve both directions, so
 * a change to a table or an offset affects both. Nothing is kept here: what a bus packet sets
 * lives in the CaldrixFields and goes out with the next reply.
 */
#include "cx_encoder.h"

#include "simbytes.h"

namespace SimCx {

namespace {

using SimBytes::put16;
using SimBytes::put32;
using SimBytes::put8;

// The position is the code on the wire, for example 3 for "187.5 kbps", so the order must stay.
constexpr const char *bauds[] = {
    "9600 bps", "19200 bps", "93750 bps", "187.5 kbps", "500 kbps", "750 kbps",
    "1.5 Mbps", "3 Mbps",    "6 Mbps",    "12 Mbps",    "??",       "45.45 kbps",
};

struct Diagnosis
{
    int code;
    const char *german;
    const char *english;
};

// The codes have gaps, so each is stored beside its texts instead of following from its position.
constexpr Diagnosis diagnoses[] = {
    {0, "Datenaustausch", "Data exchange"},
    {1, "nicht existent", "not existent"},
    {2, "nicht bereit", "not ready"},
    {6, "Konfigurationsfehler", "Configuration error"},
    {32, "Fehler", "Error"},
    {66, "Parameterfehler", "Parameter error"},
};

// A text outside the table goes out as a code the device never sends.
constexpr int UnknownDiagnosis = 0xEE;

// Accepts either language: "nicht bereit" and "not ready" both give 2.
int diagnosisCode(const QString &text)
{
    for (const Diagnosis &e : diagnoses)
        if (text == QString::fromUtf8(e.german) || text == QString::fromUtf8(e.english))
            return e.code;
    return UnknownDiagnosis;
}

// The width counts bytes. Longer input is cut and shorter input filled up with zeros, so a field
// cannot run into the next one.
QByteArray fixed(const QByteArray &bytes, int width)
{
    QByteArray out = bytes.left(width);
    out.append(QByteArray(width - out.size(), '\0'));
    return out;
}

} // namespace

QByteArray encode(const CaldrixFields &s)
{
    QByteArray d = SimBytes::head(0x5155, Length);
    put8(d, 16, s.getProfibusMaster());
    // Stays in place when the baud text matches no table entry; a match overwrites it with the
    // index.
    put8(d, 17, 0xFF);
    for (int i = 0; i < 12; ++i)
        if (s.getBaud() == QString::fromUtf8(bauds[i]))
            put8(d, 17, i);
    put16(d, 18, s.getTSL());
    put16(d, 20, s.getMin_Tsdr());
    put16(d, 22, s.getMax_Tsdr());
    put8(d, 24, s.getTquiet());
    put8(d, 25, s.getTset());
    put32(d, 26, s.getTargetRotationTime());
    put8(d, 30, s.getGAP());
    put8(d, 31, s.getHighestStation());
    put8(d, 32, s.getMaxRetries());
    put8(d, 33, s.getBP_Flag());
    put16(d, 34, s.getMinSlaveInterval());
    put16(d, 36, s.getPollTimeout());
    put16(d, 38, s.getDataControlTime());
    put16(d, 46, s.getWatchdogTime());

    const QList<ParameterSet *> sets = s.getParameterSet();
    for (int k = 0; k < 10 && k < sets.size(); ++k) {
        // The last set (k = 9) starts at 948 and ends at 1047, just before the slave count.
        const int b = 48 + 100 * k;
        SimBytes::putBytes(d, b, fixed(sets.at(k)->getName().toUtf8(), 31));
        put8(d, b + 31, sets.at(k)->getDMXCount());
        SimBytes::putBytes(d, b + 32, fixed(sets.at(k)->getParameterBytes(), 68));
    }

    put8(d, 1048, s.getSlaveCount());
    put8(d, 1049, s.getYoke_Start());
    put8(d, 1050, s.getYoke_Axis());
    put8(d, 1051, s.getDMX_Start());
    put8(d, 1052, s.getDMX_Channel());
    put16(d, 1053, s.getControlMask());
    put8(d, 1055, s.getMA_Buffer());
    put16(d, 1056, s.getMA_TriggerSend());
    put16(d, 1058, s.getMA_TriggerRec());

    const QList<PatchDevice *> patches = s.getPatchDevice();
    for (int k = 0; k < 30 && k < patches.size(); ++k) {
        const PatchDevice &p = *patches.at(k);
        // The last record (k = 29) covers bytes 1408 to 1419 and so ends the datagram.
        const int b = 1060 + 12 * k;
        put8(d, b + 0, p.getParam_Set());
        put8(d, b + 1, p.getYokeBuffer());
        put16(d, b + 2, p.getYokeStartAddress());
        put8(d, b + 4, p.getExtraCh_Buffer());
        put16(d, b + 5, p.getExtraChannelStart());
        put8(d, b + 7, p.getExtraChannelCount());
        put16(d, b + 8, p.getTelescopeNumber());
        put8(d, b + 10, diagnosisCode(p.getTelescopeDiag()));
        put8(d, b + 11, p.getIO_Type());
    }
    return d;
}

bool applyBusSettings(const QByteArray &d, CaldrixFields &s)
{
    // The length is tested first, so the byte accesses after it stay in range. The 8 compared
    // bytes include the zero that ends "Art-Net", and the opcode 0x5156 arrives low byte first.
    if (d.size() != Length || !d.startsWith(QByteArray("Art-Net", 8)) || quint8(d[8]) != 0x56 || quint8(d[9]) != 0x51
        || quint8(d[14]) != 0x7A || quint8(d[15]) != 0x42)
        return false;
    // Without the cast to quint8 a byte such as 0xFF could come out as -1 where char is signed.
    auto u8 = [&d](int at) { return int(quint8(d[at])); };
    // High byte first, unlike the opcode: 0x01 0x2C gives 300.
    auto u16 = [&](int at) { return u8(at) << 8 | u8(at + 1); };
    s.setProfibusMaster(u8(16));
    if (u8(17) < 12)
        s.setBaud(QString::fromUtf8(bauds[u8(17)]));
    s.setTSL(u16(18));
    s.setMin_Tsdr(u16(20));
    s.setMax_Tsdr(u16(22));
    s.setTquiet(u8(24));
    s.setTset(u8(25));
    // Joined as unsigned, since a high half of 0x8000 or more would not fit a shifted int.
    s.setTargetRotationTime(int(quint32(u16(26)) << 16 | quint32(u16(28))));
    s.setGAP(u8(30));
    s.setHighestStation(u8(31));
    s.setMaxRetries(u8(32));
    s.setBP_Flag(quint8(u8(33)));
    s.setMinSlaveInterval(u16(34));
    s.setPollTimeout(u16(36));
    s.setDataControlTime(u16(38));
    s.setWatchdogTime(u16(46));
    // Must come before the list is fetched: the loop below indexes ten sets without a size check.
    s.resizeParameterSet(10);
    const QList<ParameterSet *> sets = s.getParameterSet();
    for (int k = 0; k < 10; ++k) {
        const int b = 48 + 100 * k;
        QByteArray name = d.mid(b, 31);
        // A name that fills all 31 bytes has no zero and is taken whole.
        const qsizetype z = name.indexOf('\0');
        if (z >= 0)
            name.truncate(z);
        sets.at(k)->setName(QString::fromUtf8(name));
        sets.at(k)->setDMXCount(u8(b + 31));
        sets.at(k)->setParameterBytes(d.mid(b + 32, 68));
    }
    s.setSlaveCount(u8(1048));
    s.setYoke_Start(u8(1049));
    s.setYoke_Axis(u8(1050));
    s.setDMX_Start(u8(1051));
    s.setDMX_Channel(u8(1052));
    s.setControlMask(quint16(u16(1053)));
    s.setMA_Buffer(u8(1055));
    s.setMA_TriggerSend(u16(1056));
    s.setMA_TriggerRec(u16(1058));
    s.resizePatchDevice(30);
    const QList<PatchDevice *> patches = s.getPatchDevice();
    for (int k = 0; k < 30; ++k) {
        PatchDevice &p = *patches.at(k);
        const int b = 1060 + 12 * k;
        p.setParam_Set(u8(b));
        p.setYokeBuffer(u8(b + 1));
        p.setYokeStartAddress(u16(b + 2));
        p.setExtraCh_Buffer(u8(b + 4));
        p.setExtraChannelStart(u16(b + 5));
        p.setExtraChannelCount(u8(b + 7));
        p.setTelescopeNumber(u16(b + 8));
        // The text becomes the German one even if the state held the English one; a code outside
        // the table leaves the old text.
        for (const Diagnosis &e : diagnoses)
            if (e.code == u8(b + 10))
                p.setTelescopeDiag(QString::fromUtf8(e.german));
        p.setIO_Type(u8(b + 11));
    }
    return true;
}

} // namespace SimCx
