#include "app/mainframe.h"

// Program settings dialog. Not built yet. Until then nothing reaches these
// slots: the entries that lead here are disabled
// (MainFrame::disableUnbuiltEntries).

void MainFrame::showProgramConfig()
{
}
