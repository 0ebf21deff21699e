#include "savedialog.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace SaveDialog {

QString filterSuffix(const QString &filter)
{
    // "*.xml" up to a blank, ";" or ")"; "*.*" and patterns with wildcards
    // in the suffix give none.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;()*?\\[\\]]+)(?=[\\s;)]|$)"));
    const QRegularExpressionMatch m = pattern.match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString choose(QWidget *parent, const QString &caption, const QString &start, const QString &filter,
               const std::function<int(QDialog &)> &run)
{
    QFileDialog dialog(parent, caption, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(filterSuffix(filter));
    if (run(dialog) != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace SaveDialog
