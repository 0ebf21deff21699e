/*
 * Shows the modal dialogs and boxes of the file actions and keeps the path that decides where they
 * start. The virtual methods return plain values, so a subclass can answer without a window.
 * DefaultDir does not go through that seam: it uses QSettings directly, which finds its store by
 * the application's organization and name.
 */
#include "fileui.h"

#include "files/core/filevalues.h"
#include "files/savedialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

QString FileUi::saveFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter)
{
    // Calls back into the virtual runDialog, so overriding that alone is enough to answer the
    // dialog that choose builds.
    return SaveDialog::choose(parent, caption, start, filter, [this](QDialog &dialog) { return runDialog(dialog); });
}

int FileUi::runDialog(QDialog &dialog)
{
    return dialog.exec();
}

QString FileUi::openFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, start, filter);
}

QString FileUi::existingDirectory(QWidget *parent, const QString &caption, const QString &start)
{
    return QFileDialog::getExistingDirectory(parent, caption, start, QFileDialog::ShowDirsOnly);
}

void FileUi::critical(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    // Qt's default guesses the format and would render text that looks like HTML as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void FileUi::information(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool FileUi::question(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    // Escape counts as No too, the only button with a rejecting role.
    return box.exec() == QMessageBox::Yes;
}

QDateTime FileUi::now()
{
    return QDateTime::currentDateTime();
}

namespace DefaultDir {

QString read()
{
    return QSettings().value(QStringLiteral("default_dir")).toString();
}

void store(const QString &path)
{
    // Absolute, so the value does not depend on the working directory of a later run.
    QSettings().setValue(QStringLiteral("default_dir"), QFileInfo(path).absoluteFilePath());
}

QString startFolder()
{
    return FileValues::startFolder(read());
}

QString proposal(const QString &name, const QString &filter)
{
    return startFolder() + QLatin1Char('/') + SaveDialog::withSuffix(name, filter);
}

} // namespace DefaultDir
