#pragma once

#include "model/devices/producttable.h"
#include "pages/core/recordstatus.h"

// Which part of a port page is on screen: the rail-mount node's group of
// ports (RailMountPage::Group) and the gateway's row of outputs. The window
// keeps it as page state; the group buttons' look follows it and is never
// read back. It starts as the form shows the pages: the group 1-6, the top
// row.
class ShownPortGroups
{
public:
    int railMount() const { return railMountGroup; }
    // An unknown group counts as the group 1-6.
    void showRailMount(int group);
    bool gatewayBottomRow() const { return gatewayBottom; }
    void showGatewayRow(bool bottom) { gatewayBottom = bottom; }

    // The group a page's row edits and port dialogs work on: the rail-mount
    // node's group, the gateway's row (1 the bottom one); 0 on other pages.
    int of(ProductTable::Page page) const;

private:
    int railMountGroup = RailMountPage::Ports1To6;
    bool gatewayBottom = false;
};
