#pragma once

// Dialog hooks for the firmware dialogs' tests: message boxes are recorded
// and answered, the open-file dialog returns a prepared path, and other
// dialogs go to a handler the test sets.

#include "firmware/firmwaredialogs.h"

#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QString>

#include <functional>

struct ShownBox
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
};

struct FirmwareTestHooks
{
    QList<ShownBox> boxes;
    QString nextFile;                       // what the open-file dialog returns
    QString fileDialogStart;                // the start path it was given
    std::function<int(QDialog *)> other;     // dialogs that are no message box
    std::function<void(QMessageBox *)> onBox; // looks at a box before it is answered

    FirmwareDialogHooks hooks()
    {
        FirmwareDialogHooks h;
        h.exec = [this](QDialog *d) {
            if (auto *box = qobject_cast<QMessageBox *>(d)) {
                boxes.append({box->icon(), box->windowTitle(), box->text()});
                if (onBox)
                    onBox(box);
                return int(QMessageBox::Ok);
            }
            return other ? other(d) : int(QDialog::Rejected);
        };
        h.openFileName = [this](QWidget *, const QString &, const QString &start, const QString &) {
            fileDialogStart = start;
            return nextFile;
        };
        return h;
    }

    QStringList titles() const
    {
        QStringList t;
        for (const ShownBox &b : boxes)
            t.append(b.title);
        return t;
    }
};
