#pragma once

#include <functional>
#include <memory>

class PortLender;

// A loan of the replies on port 6454 to code that talks to devices directly
// (a dialog, an upload): who reads them now, not who may bind (the Art-Net
// link alone binds the port). While any lease lives, polling stays stopped,
// the link's reading sockets are closed and the holder reads through a
// reader of the link (`ArtNetLink::openReader`); dropping the last one lets
// polling read again. Leases nest:
// a dialog that opens another dialog takes a second one. Move-only; drop it
// by destroying it (or resetting its holder). GUI thread only.
class PortLease
{
public:
    PortLease(const PortLease &) = delete;
    PortLease &operator=(const PortLease &) = delete;
    ~PortLease();

private:
    friend class PortLender;
    struct State;
    explicit PortLease(std::shared_ptr<State> state);
    std::shared_ptr<State> state;
};

// Hands out leases and runs the owner's two steps: `lend` when the first
// lease is taken (stop polling, release the port, wait for the poll
// thread), `giveBack` when the last one is dropped (bind again, poll
// again). A lease that outlives its lender does nothing when dropped.
class PortLender
{
public:
    PortLender(std::function<void()> lend, std::function<void()> giveBack);
    PortLender(const PortLender &) = delete;
    PortLender &operator=(const PortLender &) = delete;
    ~PortLender();

    std::unique_ptr<PortLease> take();
    // Leases alive now.
    int count() const;
    bool isLent() const { return count() > 0; }

private:
    std::shared_ptr<PortLease::State> state;
};
