#pragma once

#include "pages/core/portpagelayout.h"

#include <functional>
#include <memory>

class Device;
class PortConfig;

// One edit of a port-page row on the device's editable copy, without
// widgets: the row's widgets come in as values, the rules of the page's
// layout change the copy, and the result says what the row shows afterwards
// and whether the entry becomes pending.
//
// A widget the window sets with its handler running (a box ticked, a
// direction chosen) runs that handler here too, on the same copy and row, as
// the widget's signal would: only when the value really changes. The window
// then writes the row back with the handlers held off.
class PortPageController
{
public:
    // `copyOf` yields the device's editable copy (null: none); it is asked
    // only when an edit needs the copy, as making one is not free.
    // `reportedOf` yields the device as listed, what it reports (null: none
    // listed); asked only by an edit that needs it, and kept for the edit.
    PortPageController(const PortPageLayout &layout, std::function<Device *()> copyOf, int group,
                       std::function<std::unique_ptr<Device>()> reportedOf = {});
    ~PortPageController();

    struct Result
    {
        PortPage::RowState row;
        QList<PortPage::Event> events;
        // Some handler changed the copy: the entry is pending.
        bool pending() const;
    };
    Result switchRow(int row, int state, const PortPage::RowState &shown);
    Result direction(int row, int index, const PortPage::RowState &shown);
    Result universe(int row, const PortPage::RowState &shown);
    Result rdm(int row, int state, const PortPage::RowState &shown);

    // The copy as the edit used it; null when it asked for none.
    Device *copyIfAsked() const { return copyAsked ? copy : nullptr; }

    // For the layout's rule functions.
    const PortPageLayout &layout() const { return pageLayout; }
    int group() const { return shownGroup; }
    Device *editableCopy();
    // The device as listed; null when none is.
    const Device *reported();
    PortPage::RowState &row() { return current; }
    void setText(const QString &text);
    // With the box's handler running when the state changes.
    void check(int row, bool on);
    // Without it.
    void checkQuietly(bool on);
    // The RDM box set without its handler: for a box whose handler writes
    // nothing (the gateway zone's, whose RDM is a bit of the flag byte).
    void showRdm(bool on);
    void chooseDirection(int row, int index);
    // Without its handler: for a port that comes back in a mode it already
    // holds (-1: a mode the list has no item for).
    void showDirection(int index);
    void finish(bool changed);
    void tableFull(quint16 universe);
    // What was typed into the row is not taken, and why (port: the device's
    // port number).
    void refuse(int port, const QString &reason);

private:
    Result run(const PortPage::RowState &shown, const std::function<void()> &edit);

    const PortPageLayout &pageLayout;
    std::function<Device *()> copyOf;
    std::function<std::unique_ptr<Device>()> reportedOf;
    std::unique_ptr<Device> reportedDevice;
    bool reportedAsked = false;
    int shownGroup = 0;
    Device *copy = nullptr;
    bool copyAsked = false;
    PortPage::RowState current;
    QList<PortPage::Event> events;
};
