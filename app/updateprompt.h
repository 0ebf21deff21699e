#pragma once

#include "app/core/updatecheck.h"

#include <QByteArray>

#include <functional>

class QMessageBox;
class QWidget;

// The user-facing side of the update check.
namespace UpdatePrompt {

// The box "Neue Version verfügbar" (no parent, like a notice of its own).
// With the update tool installed it offers "Aktualisieren" and "Später",
// without it only "Später". The caller owns the box.
QMessageBox *createBox(bool toolAvailable);

// Runs the box modally; true when the user chose "Aktualisieren".
bool ask(bool toolAvailable);

// Handles a finished feed: logs the success line when the program is up to
// date, asks the user when a newer release exists and reports whether to
// start the update tool. aboutText is the program's own about text.
struct Outcome
{
    UpdateCheck::Decision decision = UpdateCheck::Decision::NoFeed;
    bool startTool = false;
};
Outcome processFeed(const QByteArray &body, const QString &aboutText, bool toolAvailable,
                    const std::function<bool(bool)> &asker = ask);

} // namespace UpdatePrompt
