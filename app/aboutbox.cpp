/*
 * Builds a dialog from two rich-text labels side by side, a fixed heading and the about text. The
 * text passes through the static helpers in a set order: aboutText() reads the resource,
 * withRuntime() puts in the toolkit line, and aboutHtml() adds the folder last. An unreadable
 * resource only leaves the first part empty, so the box still shows the runtime line and the
 * folder.
 */
#include "aboutbox.h"

#include "app/core/updatecheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>

AboutBox::AboutBox(QWidget *parent, const QString &installFolder)
    : QDialog(parent)
    , heading(new QLabel(this))
    , text(new QLabel(this))
{
    setObjectName(QStringLiteral("aboutBox"));
    setFont(QFont(QStringLiteral("Arial"), 11));
    setWindowTitle(QCoreApplication::translate("MainFrame", "Über Lumivark"));

    const QString folder = installFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                   : installFolder;
    text->setObjectName(QStringLiteral("aboutText"));
    text->setTextFormat(Qt::RichText);
    text->setText(aboutHtml(withRuntime(aboutText()), folder));
    text->setScaledContents(true);
    text->setWordWrap(true);
    text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    text->setAlignment(Qt::AlignLeft);

    heading->setObjectName(QStringLiteral("aboutHeading"));
    heading->setTextFormat(Qt::RichText);
    heading->setText(QStringLiteral(
        "<h1><strong><span style=\"color: #ff0000;\">QUV</span>&nbsp;</strong></h1>"));
    heading->setFont(QFont(QStringLiteral("Arial"), 14));

    auto *layout = new QHBoxLayout;
    layout->setAlignment(Qt::AlignLeft);
    layout->addWidget(heading);
    layout->addWidget(text);
    setBaseSize(650, 400);
    setLayout(layout);
}

QString AboutBox::aboutHtml(const QString &aboutText, const QString &installFolder)
{
    // The folder is escaped because the label renders rich text: a folder named "a<b" would
    // otherwise be read as the start of a tag. A relative folder is resolved against the current
    // directory.
    return aboutText + QStringLiteral("<p>")
        + QDir::fromNativeSeparators(QDir(installFolder).absolutePath()).toHtmlEscaped()
        + QStringLiteral("</p>");
}

QString AboutBox::withRuntime(const QString &aboutText)
{
    // The shipped text names the Qt the release was built with, in English;
    // a user's system may run the program on another one.
    static const QRegularExpression built(QStringLiteral("<p>Built with Qt[^<]*</p>"));
    const QString runtime = QStringLiteral("<p>")
        + QCoreApplication::translate("MainFrame", "Läuft mit Qt %1").arg(QString::fromLatin1(qVersion())).toHtmlEscaped()
        + QStringLiteral("</p>");
    QString out = aboutText;
    if (out.contains(built))
        return out.replace(built, runtime);
    // With no line to replace, the runtime line goes before the installation heading, so that the
    // folder aboutHtml() appends still follows that heading. With no heading either, it goes at
    // the end.
    const qsizetype install = out.indexOf(QStringLiteral("<p>Installation:</p>"));
    return install >= 0 ? out.insert(install, runtime) : out + runtime;
}

QString AboutBox::aboutText()
{
    QFile file(QString::fromLatin1(UpdateCheck::AboutResource));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}
