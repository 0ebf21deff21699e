#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class Ui_ConflictDialog;

// The compare-mode conflict dialog: the differing properties of one device
// and the choice between sending the local values and taking the device's.
// The check box (apply to every device with a conflict) and its spacer are
// there only when other devices show a conflict.
class ConflictDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Choice { Send, Receive };

    // `unitChange`: the line that says another unit answers than the one
    // the reference came from, shown before the differences; empty: none.
    // With it, "Konfiguration empfangen" is chosen at the start (a send to
    // another unit is refused); without, "Konfiguration senden".
    ConflictDialog(const QStringList &differences, bool otherConflicts, bool darkMode, QWidget *parent = nullptr,
                   const QString &unitChange = QString());
    ~ConflictDialog() override;

    Choice choice() const;
    bool applyToAll() const;
    bool hasApplyToAll() const;
    QString differencesText() const;

    // The differences label: a plain list, cut after eleven names.
    static QString differencesLabel(const QStringList &differences);
    // The picture filled white where it is not transparent (dark mode).
    static QPixmap whitened(const QPixmap &picture);

    Ui_ConflictDialog *form() const { return ui.get(); }

private:
    std::unique_ptr<Ui_ConflictDialog> ui;
};
