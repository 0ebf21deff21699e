#include "portlease.h"

struct PortLease::State
{
    std::function<void()> lend;
    std::function<void()> giveBack;
    int leases = 0;
    bool lenderAlive = true;
};

PortLease::PortLease(std::shared_ptr<State> s)
    : state(std::move(s))
{
}

PortLease::~PortLease()
{
    if (!state || state->leases <= 0)
        return;
    if (--state->leases == 0 && state->lenderAlive && state->giveBack)
        state->giveBack();
}

PortLender::PortLender(std::function<void()> lend, std::function<void()> giveBack)
    : state(std::make_shared<PortLease::State>())
{
    state->lend = std::move(lend);
    state->giveBack = std::move(giveBack);
}

PortLender::~PortLender()
{
    // Leases still held (a dialog closing after the window) find nothing
    // to give back to.
    state->lenderAlive = false;
}

std::unique_ptr<PortLease> PortLender::take()
{
    // Counted first: the owner's step may run events that take or drop
    // leases themselves.
    if (state->leases++ == 0 && state->lend)
        state->lend();
    return std::unique_ptr<PortLease>(new PortLease(state));
}

int PortLender::count() const
{
    return state->leases;
}
