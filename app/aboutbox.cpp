#include "aboutbox.h"

#include "app/core/updatecheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>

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
    text->setText(aboutHtml(aboutText(), folder));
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
    return aboutText + QStringLiteral("<p>")
        + QDir::fromNativeSeparators(QDir(installFolder).absolutePath()).toHtmlEscaped()
        + QStringLiteral("</p>");
}

QString AboutBox::aboutText()
{
    QFile file(QString::fromLatin1(UpdateCheck::AboutResource));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}
