#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

class QPushButton;
class Ui_ProgramConfig;

// The dialog "Programmeinstellungen": the nine per-user settings that
// govern the whole program. It reads them when it opens and writes all nine
// on "Übernehmen"; it never touches the main window.
class ProgramConfig : public QDialog
{
    Q_OBJECT
public:
    explicit ProgramConfig(QWidget *parent = nullptr);
    ~ProgramConfig() override;

    // The settings as the widgets show them, in the order they are written.
    QList<std::pair<QString, QVariant>> chosenSettings() const;

    Ui_ProgramConfig *form() const { return ui; }

    // Why the settings file did not take what "Übernehmen" wrote (path and
    // reason); empty when it did or nothing was written.
    const QString &saveFailure() const { return notSaved; }

private slots:
    void on_buttonBox_accepted();
    void on_view_btn_clicked();
    void on_general_btn_clicked();
    void on_language_btn_clicked();
    void on_revision_check_stateChanged(int state);
    void on_ctrl_btn_clicked();
    void on_comparemode_radio_toggled(bool checked);

private:
    void showPage(int index, QPushButton *button);

    Ui_ProgramConfig *ui;
    QString notSaved;
};
