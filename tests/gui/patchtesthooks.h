/*
 * Stands in for the patch editor's dialogs and clock: the functions that hooks() hands out write
 * what they were asked into one PatchTestHooks and read their replies from it, so a test sets the
 * replies first and checks the records afterwards.
 */
#pragma once

// Answers the patch editor's boxes and file dialogs in tests: every box is
// recorded and answered by the button whose text the test names (default
// "Ja", or OK), the destination dialog gets `copyDestination`.

#include "dialogs/patching.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

struct PatchTestHooks
{
    struct Box
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
    };
    QList<Box> boxes;
    QString answer = QStringLiteral("Ja");
    int copyDestination = 0; // 0: the destination dialog is cancelled
    // Left empty, a path reads as a cancelled file dialog, as with Qt's own.
    QString openPath;
    QString savePath;
    QString openStart;
    QString saveStart;
    quint32 now = 0x6553F100u;

    // The lambdas capture `this`, so the object must outlive the hooks and stay in place; replies
    // changed later still take effect.
    PatchDialogHooks hooks()
    {
        PatchDialogHooks h;
        h.exec = [this](QDialog *d) {
            if (auto *box = qobject_cast<QMessageBox *>(d)) {
                boxes.append({box->icon(), box->windowTitle(), box->text()});
                for (QAbstractButton *b : box->buttons()) {
                    // The match is exact, a mnemonic's "&" included.
                    if (b->text() == answer) {
                        b->click();
                        // The click carries the choice, readable through clickedButton(); 0 names
                        // no button.
                        return 0;
                    }
                }
                // Nothing is clicked here, so clickedButton() stays null.
                return int(QMessageBox::Ok);
            }
            if (auto *input = qobject_cast<QInputDialog *>(d)) {
                if (!copyDestination)
                    return int(QDialog::Rejected);
                input->setIntValue(copyDestination);
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        };
        h.openFileName = [this](QWidget *, const QString &, const QString &start, const QString &) {
            openStart = start;
            return openPath;
        };
        h.saveFileName = [this](QWidget *, const QString &, const QString &start, const QString &) {
            saveStart = start;
            return savePath;
        };
        // Time stands still until the test changes `now`.
        h.clock = [this] { return now; };
        return h;
    }

    QStringList titles() const
    {
        QStringList t;
        for (const Box &b : boxes)
            t.append(b.title);
        return t;
    }
};
