#include "programsettings.h"

#include <QFile>
#include <QFont>
#include <QWidget>

namespace ProgramSettings {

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
    }
    window.setStyleSheet(sheet);
    return logPrefix(dark);
}

void applyListFont(QWidget &list, int pointSize)
{
    list.setFont(QFont(QStringLiteral("Arial"), pointSize));
}

} // namespace ProgramSettings
