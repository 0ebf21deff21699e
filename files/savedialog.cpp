#include "savedialog.h"

#include "files/core/filevalues.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace SaveDialog {

namespace {

// Qt's own overwrite question, in Qt's own translation (the native branch
// below asks it where Qt's dialog would).
const char *const QtDialogContext = "QFileDialog";
const char *const QtOverwriteText = "%1 already exists.\nDo you want to replace it?";

class SuffixDialog : public QFileDialog
{
public:
    SuffixDialog(QWidget *parent, const QString &caption, const QString &start, const QString &filter)
        : QFileDialog(parent, caption, start, filter)
        , dialogFilter(filter)
    {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setDefaultSuffix(filterSuffix(filter));
    }

    QString chosen;

    void accept() override
    {
        const QString picked = selectedFiles().value(0);
        const QString full = picked.isEmpty() || QFileInfo(picked).isDir() ? picked : withSuffix(picked, dialogFilter);
        auto *edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const bool ownWidgets = edit && edit->isVisible();
        if (full != picked) {
            if (ownWidgets) {
                // Qt's own checks, the overwrite question among them, then
                // see the name the file gets.
                const QFileInfo info(full);
                edit->setText(info.absolutePath() == directory().absolutePath() ? info.fileName() : full);
            } else if (QFileInfo::exists(full) && !confirmOverwrite(full)) {
                // A native dialog asked about the name without the suffix.
                return;
            }
        }
        QFileDialog::accept();
        if (result() == QDialog::Accepted)
            chosen = ownWidgets ? selectedFiles().value(0) : full;
    }

private:
    bool confirmOverwrite(const QString &path)
    {
        const QString text = QCoreApplication::translate(QtDialogContext, QtOverwriteText).arg(QFileInfo(path).fileName());
        return QMessageBox::warning(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    }

    QString dialogFilter;
};

} // namespace

QString filterSuffix(const QString &filter)
{
    return FileValues::filterSuffixes(filter).value(0);
}

QString withSuffix(const QString &path, const QString &filter)
{
    const QStringList listed = FileValues::filterSuffixes(filter);
    const QString suffix = listed.value(0);
    if (suffix.isEmpty())
        return path;
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty())
        return path;
    // Only the dialog's own kind counts as the user's suffix. Any other
    // ending is part of the name: "Halle.A" and "Show.cue" are lighting
    // names, and "Show.pdf" typed into a device-list save would be an XML
    // list that the list's load dialog hides and a PDF viewer cannot open.
    for (const QString &kind : listed)
        if (name.endsWith(QLatin1Char('.') + kind, Qt::CaseInsensitive))
            return path;
    if (name.endsWith(QLatin1Char('.')))
        return path + suffix;
    return path + QLatin1Char('.') + suffix;
}

QString choose(QWidget *parent, const QString &caption, const QString &start, const QString &filter,
               const std::function<int(QDialog &)> &run)
{
    SuffixDialog dialog(parent, caption, start, filter);
    if (run(dialog) != QDialog::Accepted)
        return QString();
    return dialog.chosen;
}

} // namespace SaveDialog
