/*
 * Keeps the rail-mount group within its known values and tells, for a given page, which group is
 * on screen: `showRailMount` stores what `of` later returns.
 */
#include "pages/core/shownportgroups.h"

void ShownPortGroups::showRailMount(int group)
{
    railMountGroup = group == RailMountPage::Ports7To12 || group == RailMountPage::Port13 ? group
                                                                                         : RailMountPage::Ports1To6;
}

int ShownPortGroups::of(ProductTable::Page page) const
{
    switch (page) {
    case ProductTable::Page::RailMount: return railMountGroup;
    case ProductTable::Page::Gateway: return gatewayBottom ? 1 : 0;
    default: return 0;
    }
}
