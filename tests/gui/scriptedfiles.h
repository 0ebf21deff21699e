#pragma once

// A file UI that answers every file dialog with one path and records the
// boxes, and the window's log lines without their time stamps: what the
// list-limit and save-failure tests read back after an action.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"

#include "files/fileui.h"

#include <QRegularExpression>
#include <QStringList>

namespace ScriptedFiles {

class Ui : public FileUi
{
public:
    QString answer;
    QStringList boxes;
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return answer; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return answer; }
    void critical(QWidget *, const QString &title, const QString &text) override
    {
        boxes << title + QStringLiteral(" | ") + text;
    }
    void information(QWidget *, const QString &title, const QString &text) override
    {
        boxes << title + QStringLiteral(" | ") + text;
    }
};

inline QStringList logLines(MainFrame &frame)
{
    QStringList out;
    static const QRegularExpression stamp(QStringLiteral("^.*?\\d\\d:\\d\\d:\\d\\d\\) "));
    const QStringList lines =
        MainFrameAccess::ui(frame).Log_textfield->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString line : lines)
        out << line.remove(stamp);
    return out;
}

} // namespace ScriptedFiles
