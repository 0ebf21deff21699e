#pragma once

#include <QDialog>
#include <QString>

class QLabel;

// The modal About box: the maker's heading, the release line, the toolkit
// version and the folder the program is installed in. It has no buttons;
// Escape or the close button ends it.
class AboutBox : public QDialog
{
    Q_OBJECT
public:
    // installFolder: where the program file lies; empty means the running
    // program's own folder.
    explicit AboutBox(QWidget *parent = nullptr, const QString &installFolder = QString());

    // The about resource followed by the (escaped) folder in a paragraph of
    // its own, below the "Installation:" line.
    static QString aboutHtml(const QString &aboutText, const QString &installFolder);

    // The about text with its toolkit line naming the Qt the program runs
    // on (`qVersion()`), in the program's language.
    static QString withRuntime(const QString &aboutText);

    // The compiled-in about text ":/text/about_info"; empty when unreadable.
    static QString aboutText();

    QLabel *textLabel() const { return text; }
    QLabel *headingLabel() const { return heading; }

private:
    QLabel *heading;
    QLabel *text;
};
