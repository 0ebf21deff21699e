/*
 * Fills the conflict form from the caller's list of differences and lets the caller read the
 * user's decision back. The constructor does all the shaping: label text, preselected choice,
 * removal of the unused check box, and white icons for dark mode. The getters then read the live
 * widgets, so their answers follow what the user last clicked.
 */
#include "conflictdialog.h"

#include "ui_conflictdialog.h"

#include <QPainter>

namespace {

constexpr int ShownNames = 11;

} // namespace

ConflictDialog::ConflictDialog(const QStringList &differences, bool otherConflicts, bool darkMode, QWidget *parent,
                               const QString &unitChange)
    : QDialog(parent)
    , ui(std::make_unique<Ui_ConflictDialog>())
{
    ui->setupUi(this);
    const QString rows = differencesLabel(differences);
    ui->differences_lbl->setText(unitChange.isEmpty() ? rows : unitChange + QLatin1Char('\n') + rows);
    // Another unit answers: sending is refused for it (the reference's MAC is
    // not the unit's), so the choice that can succeed comes first.
    if (!unitChange.isEmpty())
        ui->receive_radio->setChecked(true);
    // The layout does not own up to a deleted spacer by itself, so each item leaves the layout
    // before it is deleted. The null pointers are what applyToAll() and hasApplyToAll() test
    // afterwards.
    if (!otherConflicts) {
        ui->verticalLayout->removeWidget(ui->applyAll_check);
        delete ui->applyAll_check;
        ui->applyAll_check = nullptr;
        ui->verticalLayout->removeItem(ui->applyAll_spacer);
        delete ui->applyAll_spacer;
        ui->applyAll_spacer = nullptr;
    }
    if (darkMode) {
        const QSize size = ui->send_radio->iconSize();
        ui->send_radio->setIcon(QIcon(whitened(QIcon(QStringLiteral(":/image/send.png")).pixmap(size))));
        ui->receive_radio->setIcon(QIcon(whitened(QIcon(QStringLiteral(":/image/retrieve.png")).pixmap(size))));
    }
}

ConflictDialog::~ConflictDialog() = default;

ConflictDialog::Choice ConflictDialog::choice() const
{
    // Send is the answer whenever the receive button is not checked.
    return ui->receive_radio->isChecked() ? Choice::Receive : Choice::Send;
}

bool ConflictDialog::applyToAll() const
{
    return ui->applyAll_check && ui->applyAll_check->isChecked();
}

bool ConflictDialog::hasApplyToAll() const
{
    return ui->applyAll_check != nullptr;
}

QString ConflictDialog::differencesText() const
{
    return ui->differences_lbl->text();
}

QString ConflictDialog::differencesLabel(const QStringList &differences)
{
    QString text = tr("Unterschiede bei:");
    for (qsizetype i = 0; i < differences.size(); ++i) {
        text += QLatin1Char('\n') + differences.at(i);
        if (i + 1 == ShownNames) {
            text += QStringLiteral("\netc.");
            break;
        }
    }
    return text;
}

QPixmap ConflictDialog::whitened(const QPixmap &picture)
{
    QPixmap out = picture;
    QPainter painter(&out);
    // SourceIn weighs the white by the alpha already in the picture, so transparent pixels stay
    // transparent and soft edges stay soft.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(out.rect(), Qt::white);
    painter.end();
    return out;
}
