/*
 * Carries address changes from the start dialog to the system in three stages. planAddressOps()
 * turns the table and the range marks into platform-neutral operations without touching the
 * system, commandsFor() translates one operation into at most one command line, and run() hands
 * these to a CommandRunner in order. ProcessRunner blocks the calling thread while a tool works. A
 * failed command does not stop the ones after it, and nothing is rolled back.
 */
#include "addresscommands.h"

#include <QDebug>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <iterator>

using AddressRanges::Range;

namespace {

bool isIPv4(const QHostAddress &a)
{
    return a.protocol() == QAbstractSocket::IPv4Protocol;
}

bool validAddressAndMask(const AddressOp &op)
{
    return isIPv4(op.address) && AddressRanges::prefixLength(op.netmask) > 0;
}

} // namespace

QList<QList<AddressOp>> planAddressOps(const AddressPlanInput &in)
{
    QList<QList<AddressOp>> passes;
    if (!in.changed)
        return passes;

    QList<AddressOp> rows;
    for (const AddressRow &row : in.rows) {
        const QHostAddress ip(row.ip);
        // A dropped row makes no pass. If none is left, the loop below never runs, so marked
        // deletions are not planned either.
        if (!isIPv4(ip))
            continue;
        AddressOp op;
        op.kind = AddressOp::Kind::Add;
        op.address = ip;
        // Not checked yet: a row with a bad netmask still gets its pass, and with it any
        // deletions; only its own add is left out below.
        op.netmask = QHostAddress(row.netmask);
        op.gateway = AddressRanges::gatewayFor(ip.toString());
        rows.append(op);
    }

    // A local copy, because each mark is cleared once handled while the input stays unchanged.
    bool remove[AddressRanges::Count];
    std::copy(std::begin(in.remove), std::end(in.remove), remove);
    for (int i = 0; i < rows.size(); ++i) {
        QList<AddressOp> pass;
        if (i == 0)
            pass.append(AddressOp{});
        for (Range r : AddressRanges::All) {
            const int k = AddressRanges::index(r);
            if (!remove[k])
                continue;
            // Cleared before the address is examined, so each range is handled in the first pass
            // only and later rows do not repeat the deletion.
            remove[k] = false;
            // A proposal that was taken back again: the adapter never had it.
            const QHostAddress &existing = in.existing[k];
            if (!isIPv4(existing))
                continue;
            AddressOp del;
            del.kind = AddressOp::Kind::Delete;
            del.address = existing;
            // The range's standard netmask is used, not the one the adapter reported; a 10.x
            // address is deleted as 255.0.0.0.
            del.netmask = QHostAddress(AddressRanges::netmask(r));
            pass.append(del);
        }
        const AddressOp &row = rows.at(i);
        for (Range r : AddressRanges::All) {
            if (in.add[AddressRanges::index(r)] && AddressRanges::contains(r, row.address)
                && validAddressAndMask(row)) {
                pass.append(row);
                break;
            }
        }
        passes.append(pass);
    }
    return passes;
}

CommandResult ProcessRunner::run(const QString &program, const QStringList &arguments,
                                 int timeoutMs)
{
    CommandResult r;
    QProcess process;
    process.start(program, arguments, QIODevice::ReadWrite);
    // The timeout applies to starting and to finishing separately, so one call can take about
    // twice timeoutMs, plus the second allowed after a kill.
    r.started = process.waitForStarted(timeoutMs);
    if (!r.started)
        return r;
    r.finished = process.waitForFinished(timeoutMs);
    if (!r.finished) {
        // No longer waited for; the tool must not outlive the dialog.
        process.kill();
        // Lets the killed process end before the QProcess is destroyed, and collects what it wrote
        // until then.
        process.waitForFinished(1000);
    } else {
        // After a crash exitCode() is not meaningful; -1 makes succeeded() false.
        r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    r.standardOutput = process.readAllStandardOutput();
    r.standardError = process.readAllStandardError();
    return r;
}

AddressCommands::AddressCommands(Platform platform, QString program)
    : platformKind(platform), programPath(std::move(program))
{
    if (!programPath.isEmpty())
        return;
    if (platformKind == Platform::Windows) {
        programPath = QStringLiteral("netsh");
    } else {
        // /usr/sbin is not on every user's search path.
        programPath = QStandardPaths::findExecutable(
            QStringLiteral("ip"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                   QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
        // The bare name leaves the search to QProcess and the user's path. If that fails too,
        // run() reports that the command could not be started.
        if (programPath.isEmpty())
            programPath = QStringLiteral("ip");
    }
}

AddressCommands::Platform AddressCommands::hostPlatform()
{
#ifdef Q_OS_WIN
    return Platform::Windows;
#else
    return Platform::Linux;
#endif
}

// Each early return hands back an empty list, which run() simply passes over. The coexistence
// operation carries no address, so it is exempt from the address check.
QList<PlatformCommand> AddressCommands::commandsFor(const AddressOp &op,
                                                    const QString &systemName,
                                                    const QString &displayName) const
{
    QList<PlatformCommand> out;
    const bool isAdd = op.kind == AddressOp::Kind::Add;
    if (op.kind != AddressOp::Kind::Coexistence && !validAddressAndMask(op))
        return out;

    if (platformKind == Platform::Windows) {
        if (displayName.isEmpty())
            return out;
        PlatformCommand c;
        c.program = programPath;
        if (op.kind == AddressOp::Kind::Coexistence) {
            c.arguments = {QStringLiteral("interface"), QStringLiteral("ipv4"),
                           QStringLiteral("set"), QStringLiteral("interface"),
                           QStringLiteral("interface=") + displayName,
                           QStringLiteral("dhcpstaticipcoexistence=enabled")};
        } else {
            c.arguments = {QStringLiteral("interface"), QStringLiteral("ipv4"),
                           isAdd ? QStringLiteral("add") : QStringLiteral("delete"),
                           QStringLiteral("address"), displayName, op.address.toString(),
                           op.netmask.toString()};
            if (isAdd) {
                // An add without a valid IPv4 gateway is dropped as a whole, not sent without the
                // gateway.
                const QHostAddress gateway(op.gateway);
                if (!isIPv4(gateway))
                    return out;
                c.arguments.append(gateway.toString());
            }
            c.logOutput = true;
        }
        out.append(c);
        return out;
    }

    // Linux: the setting has no counterpart.
    if (op.kind == AddressOp::Kind::Coexistence || systemName.isEmpty())
        return out;
    PlatformCommand c;
    c.program = programPath;
    c.arguments = {QStringLiteral("address"), isAdd ? QStringLiteral("add") : QStringLiteral("del"),
                   op.address.toString() + QLatin1Char('/')
                       + QString::number(AddressRanges::prefixLength(op.netmask)),
                   QStringLiteral("dev"), systemName};
    c.logOutput = true;
    out.append(c);
    return out;
}

QStringList AddressCommands::run(const QList<QList<AddressOp>> &passes,
                                 const QString &systemName, const QString &displayName,
                                 CommandRunner &runner) const
{
    QStringList failures;
    for (const QList<AddressOp> &pass : passes) {
        for (const AddressOp &op : pass) {
            for (const PlatformCommand &c : commandsFor(op, systemName, displayName)) {
                const CommandResult r = runner.run(c.program, c.arguments, TimeoutMs);
                if (c.logOutput)
                    qDebug().noquote() << QString::fromLocal8Bit(r.standardOutput);
                // On Windows no result is examined, not even a failed start, so the returned list
                // stays empty there.
                if (platformKind == Platform::Windows || r.succeeded())
                    continue;
                const QString line = c.program + QLatin1Char(' ') + c.arguments.join(QLatin1Char(' '));
                QString reason;
                // The order matters: the exit code means something only once the command has
                // started and finished.
                if (!r.started)
                    reason = QStringLiteral("could not be started");
                else if (!r.finished)
                    reason = QStringLiteral("did not finish within %1 ms").arg(TimeoutMs);
                else
                    reason = QStringLiteral("exit code %1: %2")
                                 .arg(r.exitCode)
                                 .arg(QString::fromLocal8Bit(r.standardError).trimmed());
                const QString text = line + QStringLiteral(" - ") + reason;
                qWarning().noquote() << text;
                failures.append(text);
            }
        }
    }
    return failures;
}
