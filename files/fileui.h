#pragma once

#include <QDateTime>
#include <QString>

class QDialog;
class QWidget;

// File dialogs and message boxes of the device files, behind one seam that
// tests answer. Boxes show plain text (paths and device names are outside
// input).
class FileUi
{
public:
    virtual ~FileUi() = default;
    // A save dialog with the filter's suffix (SaveDialog::choose), run
    // through runDialog.
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter);
    // Execs a dialog built here; tests answer it instead.
    virtual int runDialog(QDialog &dialog);
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter);
    virtual QString existingDirectory(QWidget *parent, const QString &caption, const QString &start);
    // A critical box with the single button OK.
    virtual void critical(QWidget *parent, const QString &title, const QString &text);
    // An information box with the single button OK.
    virtual void information(QWidget *parent, const QString &title, const QString &text);
    // A question with Yes and No (No the default); true for Yes.
    virtual bool question(QWidget *parent, const QString &title, const QString &text);
    // Date and time stamped on a report.
    virtual QDateTime now();
};

// The setting "default_dir": where every file dialog of the program starts.
// It holds the path of the file last chosen (a folder's after a folder
// dialog), whatever its kind, so a dialog takes only its folder from it.
namespace DefaultDir {
QString read();
void store(const QString &path);
// The folder a dialog starts in (see FileValues::startFolder): the user's
// documents folder while the setting is empty or its folder is gone.
QString startFolder();
// Start path of a save dialog: the start folder, "/", the dialog's own
// proposed name with the filter's suffix (SaveDialog::withSuffix).
QString proposal(const QString &name, const QString &filter);
} // namespace DefaultDir
