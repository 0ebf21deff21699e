#pragma once

#include <QString>

// The session's copies of the program settings: read at the start, again
// after the settings dialog; the adapter and the sACN universe as the start
// dialog and the sender left them.
struct SessionSettings
{
    bool darkMode = false;
    QString language = QStringLiteral("ger");
    QString adapterName;
    int sacnUniverse = 1;
    bool showDeviceCount = false;
    // The log pane's line prefix in the colour of the present style.
    QString logPrefix;
};
