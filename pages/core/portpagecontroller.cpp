/*
 * Runs one edit of a port row by handing it to the layout's rule functions, which call back into
 * the controller to change the row and record events. `check` and `chooseDirection` start further
 * rules from inside a running one, so nested rules share one row, one event list and one device
 * copy. The copy and the reported device are each fetched at most once and then kept as long as
 * the controller lives.
 */
#include "portpagecontroller.h"

#include "model/devices/device.h"

// The layout is held by reference and has to outlive the controller.
PortPageController::PortPageController(const PortPageLayout &layout, std::function<Device *()> copyOf, int group,
                                       std::function<std::unique_ptr<Device>()> reportedOf)
    : pageLayout(layout), copyOf(std::move(copyOf)), reportedOf(std::move(reportedOf)), shownGroup(group)
{
}

// Defined here, where `Device` is a complete type, as the owned `reportedDevice` needs it for
// deletion.
PortPageController::~PortPageController() = default;

bool PortPageController::Result::pending() const
{
    // Nested rules each add their own Finish, so one that changed the copy counts even if the
    // outer rule then finishes with false.
    for (const PortPage::Event &event : events) {
        if (event.kind == PortPage::Event::Finish && event.changed)
            return true;
    }
    return false;
}

PortPageController::Result PortPageController::run(const PortPage::RowState &shown, const std::function<void()> &edit)
{
    current = shown;
    // The flags tell what this edit set, so marks that came in with the row must not survive.
    current.enabledSet = current.directionSet = current.universeSet = current.rdmSet = false;
    events.clear();
    edit();
    return {current, events};
}

PortPageController::Result PortPageController::switchRow(int row, int state, const PortPage::RowState &shown)
{
    return run(shown, [&] {
        if (pageLayout.switchRow)
            pageLayout.switchRow(*this, row, state);
    });
}

PortPageController::Result PortPageController::direction(int row, int index, const PortPage::RowState &shown)
{
    // A layout without a direction rule returns the row as it came, with no events, and so nothing
    // pending.
    return run(shown, [&] {
        if (pageLayout.direction)
            pageLayout.direction(*this, row, index);
    });
}

PortPageController::Result PortPageController::universe(int row, const PortPage::RowState &shown)
{
    return run(shown, [&] {
        if (pageLayout.universe)
            pageLayout.universe(*this, row);
    });
}

PortPageController::Result PortPageController::rdm(int row, int state, const PortPage::RowState &shown)
{
    return run(shown, [&] {
        if (pageLayout.rdm)
            pageLayout.rdm(*this, row, state);
    });
}

Device *PortPageController::editableCopy()
{
    // A separate flag, because null is a valid answer that must not be asked for again. The copy
    // is not owned here, unlike the reported device.
    if (!copyAsked) {
        copyAsked = true;
        copy = copyOf ? copyOf() : nullptr;
    }
    return copy;
}

const Device *PortPageController::reported()
{
    if (!reportedAsked) {
        reportedAsked = true;
        if (reportedOf)
            reportedDevice = reportedOf();
    }
    return reportedDevice.get();
}

void PortPageController::setText(const QString &text)
{
    // Setting a text clears the edit's modified flag.
    current.universe = text;
    current.universeModified = false;
    current.universeSet = true;
}

void PortPageController::check(int row, bool on)
{
    // Returning on an equal value, and setting the value before its rule runs, ends the circle in
    // which `railSwitch` chooses a direction and `railDirection` ticks the box.
    if (current.enabled == on)
        return;
    checkQuietly(on);
    // 2 and 0 are Qt's checked and unchecked states, the only ones the switch rules act on.
    if (pageLayout.switchRow)
        pageLayout.switchRow(*this, row, on ? 2 : 0);
}

void PortPageController::checkQuietly(bool on)
{
    current.enabled = on;
    current.enabledSet = true;
}

void PortPageController::showRdm(bool on)
{
    current.rdm = on;
    current.rdmSet = true;
}

void PortPageController::chooseDirection(int row, int index)
{
    if (current.direction == index)
        return;
    current.direction = index;
    current.directionSet = true;
    if (pageLayout.direction)
        pageLayout.direction(*this, row, index);
}

void PortPageController::showDirection(int index)
{
    current.direction = index;
    current.directionSet = true;
}

void PortPageController::refuse(int port, const QString &reason)
{
    // Only records the refusal; the rule still has to call `finish` itself.
    events.append({PortPage::Event::Refused, false, 0, port, reason});
}

void PortPageController::finish(bool changed)
{
    events.append({PortPage::Event::Finish, changed, 0, 0, {}});
}

void PortPageController::tableFull(quint16 universe)
{
    // Undoes nothing: `gatewayUniverse`, for one, keeps the universe in the record and still
    // finishes as changed.
    events.append({PortPage::Event::TableFull, false, universe, 0, {}});
}
