#pragma once

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>

class Brontel;
class QDialog;
class QuennicRM;

// Taking the access returns a held lease of port 6454 (polling stopped and
// the discovery socket closed); dropping the pointer gives it back. The
// caller that opens a port dialog hands it over.
using PortLeaseAccess = std::function<std::shared_ptr<void>()>;

// What the port dialog asks of the DMX patch editor: its window, run
// modally, and after it has closed the LTP table and the per-port flag
// words (entry i - 1 for patch port i).
class PatchEditor
{
public:
    virtual ~PatchEditor() = default;
    virtual QDialog *dialog() = 0;
    virtual QByteArray ltpTable() const = 0;
    virtual void setLtpTable(const QByteArray &table) = 0;
    virtual QList<int> portFlags() const = 0;
};

// One editor for a rail-mount node (`node` set) or a gateway (`gateway`
// set), patch port `port`, merge source `source`. The editor makes its own
// socket while the lease is held.
struct PatchEditorRequest
{
    QuennicRM *node = nullptr;
    Brontel *gateway = nullptr;
    int port = 0;
    int source = 0;
};
using PatchEditorFactory = std::function<std::unique_ptr<PatchEditor>(const PatchEditorRequest &)>;
