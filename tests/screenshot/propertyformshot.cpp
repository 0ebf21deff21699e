// Draws the property dialog's form, every page of it, into one picture for
// checking the layout by eye:
//     lumivark_propertyformshot OUTPUT.png
// The form is built in German into a bare dialog, as the dialog would build
// it before filling anything in.

#include "ui_propertyconfiguration.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: lumivark_propertyformshot OUTPUT.png\n";
        return 2;
    }

    QDialog dialog;
    Ui_PropertyConfiguration ui;
    ui.setupUi(&dialog);
    dialog.show();
    QApplication::processEvents();

    const int pages = ui.Contents_widget->count();
    const int columns = 4;
    const QSize cell = dialog.size();
    const int captionHeight = 28;
    QImage sheet(columns * cell.width(), ((pages + columns - 1) / columns) * (cell.height() + captionHeight),
                 QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont caption(QStringLiteral("Arial"), 12, QFont::Bold);
    painter.setFont(caption);
    for (int i = 0; i < pages; ++i) {
        ui.Contents_widget->setCurrentIndex(i);
        QApplication::processEvents();
        const QPoint at((i % columns) * cell.width(), (i / columns) * (cell.height() + captionHeight));
        painter.drawText(QRect(at, QSize(cell.width(), captionHeight)), Qt::AlignCenter,
                         QStringLiteral("%1  %2").arg(i).arg(ui.Contents_widget->widget(i)->objectName()));
        painter.drawPixmap(at + QPoint(0, captionHeight), dialog.grab());
    }
    painter.end();
    const QString output = QDir::current().absoluteFilePath(args[1]);
    if (!sheet.save(output)) {
        QTextStream(stderr) << "cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
