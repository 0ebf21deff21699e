/*
 * Turns the style and font settings into visible changes on widgets and on the log. The functions
 * keep no state, so the caller passes the wanted style each time. applyStyle() covers the widgets
 * and returns the prefix for new log lines, while recolourLog() converts lines already written; a
 * style switch therefore needs both, with the same flag.
 */
#include "programsettings.h"

#include <QFile>
#include <QFont>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

namespace ProgramSettings {

// The font tag and the bracket are left open for the text that follows.
QString logPrefix(bool dark)
{
    return dark ? QStringLiteral("<font color=white>(") : QStringLiteral("<font color=black>(");
}

QString applyStyle(QWidget &window, bool dark)
{
    QString sheet;
    if (dark) {
        QFile file(QString::fromLatin1(DarkStyleResource));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            sheet = QString::fromUtf8(file.readAll());
        // The dark sheet pads every label on both sides; the port pages'
        // labels are sized for their text alone ("Enabl", "RDI" otherwise).
        // Colours change with the style, the pages' geometry does not.
        if (!sheet.isEmpty())
            sheet += QLatin1String("\nQStackedWidget#DynamicScreen QLabel { padding: 0px; }\n");
    }
    // An empty sheet replaces the previous one, which is how a switch back to light removes the
    // dark style.
    window.setStyleSheet(sheet);
    return logPrefix(dark);
}

void recolourLog(QTextDocument &log, bool dark)
{
    // The colours the window's log lines are written in, light and dark.
    struct Pair
    {
        QColor light;
        QColor dark;
    };
    const Pair pairs[] = {{QColor(Qt::black), QColor(Qt::white)},
                          {QColor(QStringLiteral("green")), QColor(QStringLiteral("lawngreen"))}};
    struct Change
    {
        int from;
        int to;
        QColor colour;
    };
    // Changes are collected first because formatting during the walk could split or join the
    // fragments being iterated. Formatting does not alter the text length, so the positions stay
    // valid: a black fragment at 10 of length 5 becomes {10, 15, white} for dark.
    QList<Change> changes;
    for (QTextBlock block = log.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().hasProperty(QTextFormat::ForegroundBrush))
                continue;
            const QRgb colour = fragment.charFormat().foreground().color().rgb();
            for (const Pair &p : pairs)
                if (colour == (dark ? p.light : p.dark).rgb())
                    changes.append({fragment.position(), fragment.position() + fragment.length(), dark ? p.dark : p.light});
        }
    }
    if (changes.isEmpty())
        return;
    QTextCursor cursor(&log);
    cursor.beginEditBlock();
    for (const Change &c : std::as_const(changes)) {
        cursor.setPosition(c.from);
        cursor.setPosition(c.to, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(c.colour);
        // Merging sets only the foreground; bold and other properties of the text stay.
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
}

void applyListFont(QWidget &list, int pointSize)
{
    list.setFont(QFont(QStringLiteral("Arial"), pointSize));
}

} // namespace ProgramSettings
