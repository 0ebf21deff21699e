#pragma once

#include "addressranges.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

// What the start dialog changes on the chosen adapter, and how the platform
// carries it out: netsh on Windows, ip(8) on Linux. Commands are always a
// program and an argument list; nothing goes through a shell.

struct AddressOp
{
    enum class Kind { Coexistence, Delete, Add };
    Kind kind = Kind::Coexistence;
    QHostAddress address;  // Delete, Add
    QHostAddress netmask;  // Delete, Add
    QString gateway;       // Add (netsh only)

    bool operator==(const AddressOp &) const = default;
};

// One row of the start dialog's address table.
struct AddressRow
{
    QString ip;
    QString netmask;
};

struct AddressPlanInput
{
    // The adapter choice or a range box changed after the dialog opened.
    bool changed = false;
    QList<AddressRow> rows;  // in table order
    bool add[AddressRanges::Count] = {};
    bool remove[AddressRanges::Count] = {};
    QHostAddress existing[AddressRanges::Count];
};

// The operations in passes, one pass per IPv4 row of the table: the first
// pass starts with the coexistence command and the marked deletions, then
// each pass adds its row's address when that range is to be added.
// Nothing is planned when nothing changed or no IPv4 row is left. A deletion
// is planned only for an address the adapter really had, and an address or
// netmask that does not parse is never handed on.
QList<QList<AddressOp>> planAddressOps(const AddressPlanInput &in);

struct PlatformCommand
{
    QString program;
    QStringList arguments;
    // Delete and add: their standard output goes to the diagnostic log.
    bool logOutput = false;

    bool operator==(const PlatformCommand &) const = default;
};

struct CommandResult
{
    bool started = false;
    bool finished = false;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;

    bool succeeded() const { return started && finished && exitCode == 0; }
};

// Runs one external program; the seam that tests replace with a recorder.
class CommandRunner
{
public:
    virtual ~CommandRunner() = default;
    virtual CommandResult run(const QString &program, const QStringList &arguments,
                              int timeoutMs) = 0;
};

// Runs each command in a fresh QProcess and waits for it.
class ProcessRunner final : public CommandRunner
{
public:
    CommandResult run(const QString &program, const QStringList &arguments,
                      int timeoutMs) override;
};

class AddressCommands
{
public:
    enum class Platform { Windows, Linux };
    static constexpr int TimeoutMs = 30000;

    // program: the tool to start; empty takes "netsh" on Windows and ip(8)
    // from the system folders on Linux.
    explicit AddressCommands(Platform platform, QString program = QString());

    static Platform hostPlatform();
    Platform platform() const { return platformKind; }

    // The command for one operation on an adapter. Windows names the adapter
    // by its display name, Linux by its system name. Linux has no
    // counterpart of the coexistence setting: no command. An operation
    // without a valid address or netmask gives no command.
    QList<PlatformCommand> commandsFor(const AddressOp &op, const QString &systemName,
                                       const QString &displayName) const;

    // Runs every pass's commands one after another. netsh's exit codes say
    // nothing reliable and are not examined; on Linux a command that fails
    // to start, times out or exits with an error is reported. Returns one
    // text per reported failure; everything goes to the diagnostic log too.
    QStringList run(const QList<QList<AddressOp>> &passes, const QString &systemName,
                    const QString &displayName, CommandRunner &runner) const;

private:
    Platform platformKind;
    QString programPath;
};
