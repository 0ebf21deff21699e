/*
 * Turns a feed body into a decision and, for a newer release, a modal question. processFeed gets
 * the decision from UpdateCheck and calls its asker only for NewVersion; ask, the default asker,
 * builds the box with createBox, runs it and finds the choice by the button's object name.
 */
#include "updateprompt.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace UpdatePrompt {

QMessageBox *createBox(bool toolAvailable)
{
    auto *box = new QMessageBox;
    box->setObjectName(QStringLiteral("newVersionBox"));
    box->setIcon(QMessageBox::Information);
    box->setWindowTitle(QCoreApplication::translate("MainFrame", "Neue Version verfügbar"));
    box->setText(QCoreApplication::translate("MainFrame", "Es ist eine neue Lumivark-Version verfügbar.\n"));
    box->setFont(QFont(QStringLiteral("Arial"), 10));
    box->setStandardButtons(QMessageBox::NoButton);
    if (toolAvailable) {
        QPushButton *update = box->addButton(QCoreApplication::translate("MainFrame", "Aktualisieren"),
                                             QMessageBox::YesRole);
        // ask compares this name, since the label changes with the translation; renaming it here
        // alone would turn every answer into a no.
        update->setObjectName(QStringLiteral("updateButton"));
    }
    QPushButton *later = box->addButton(QCoreApplication::translate("MainFrame", "Später"),
                                        QMessageBox::NoRole);
    later->setObjectName(QStringLiteral("laterButton"));
    // Escape or closing the box counts as this button, so ask then returns false.
    box->setEscapeButton(later);
    return box;
}

bool ask(bool toolAvailable)
{
    std::unique_ptr<QMessageBox> box(createBox(toolAvailable));
    box->exec();
    const QAbstractButton *clicked = box->clickedButton();
    return clicked && clicked->objectName() == QLatin1String("updateButton");
}

Outcome processFeed(const QByteArray &body, const QString &aboutText, bool toolAvailable,
                    const std::function<bool(bool)> &asker)
{
    Outcome o;
    o.decision = UpdateCheck::decide(aboutText, body);
    switch (o.decision) {
    case UpdateCheck::Decision::NoFeed:
        break;
    case UpdateCheck::Decision::UpToDate:
        qDebug().noquote() << QString::fromLatin1(UpdateCheck::UpToDateLine);
        break;
    case UpdateCheck::Decision::NewVersion:
        // The asker comes first: with the operands swapped, a missing tool would skip the notice
        // too.
        o.startTool = asker(toolAvailable) && toolAvailable;
        break;
    }
    return o;
}

} // namespace UpdatePrompt
