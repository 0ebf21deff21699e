#include "app/mainframe.h"

#include "app/core/languageswitch.h"
#include "app/programconfig.h"
#include "app/programsettings.h"
#include "files/fileui.h"
#include "ui_mainframe.h"

#include <QPlainTextEdit>
#include <QSettings>
#include <QTreeWidget>

// Program settings dialog: runs it and applies what it stored.

void MainFrame::showProgramConfig()
{
    if (refuseDuringTransfer())
        return;
    {
        ProgramConfig dialog(this);
        dialog.setModal(true);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Said once, in the log and a box; what was chosen still applies
        // to this run.
        if (!dialog.saveFailure().isEmpty()) {
            appendLogLine(dialog.saveFailure());
            fileDialogs().critical(this, tr("Einstellungen nicht gespeichert"), dialog.saveFailure());
        }
    }

    QSettings settings;
    // Switched off: pending checks end without a line.
    compare().setReplyCheck(settings.value(QStringLiteral("enableReplyCheck")).toBool());
    programSettings.showDeviceCount = settings.value(QStringLiteral("showDevcount")).toBool();
    programSettings.darkMode = settings.value(QStringLiteral("enableDarkmode")).toBool();

    const bool newCompareMode = settings.value(QStringLiteral("comparemode"), false).toBool();
    if (newCompareMode != compare().isOn()) {
        if (compare().isOn()) {
            // Standard mode starts without pending edits: nothing may still
            // offer to send or discard the copies just dropped.
            resetPendingChanges();
            ui->Device_tree->setColumnCount(1);
            disconnect(ui->Device_tree, &QTreeWidget::itemClicked, this, &MainFrame::resolveDisparity);
        } else {
            // The second column carries the conflict icons.
            ui->Device_tree->setColumnCount(2);
            ui->Device_tree->resizeColumnToContents(0);
            connect(ui->Device_tree, &QTreeWidget::itemClicked, this, &MainFrame::resolveDisparity,
                    Qt::UniqueConnection);
        }
        // Read-back and compare mode never meet: entering it ends pending
        // checks.
        compare().setOn(newCompareMode);
    }

    ui->devcnt_lbl->setVisible(programSettings.showDeviceCount);
    ProgramSettings::applyListFont(
        *ui->Device_tree,
        int(settings.value(QStringLiteral("ListFontSize"), ProgramSettings::DefaultListFontSize).toUInt()));
    programSettings.logPrefix = ProgramSettings::applyStyle(*this, programSettings.darkMode);
    // The lines written before the switch are read in the new style too.
    ProgramSettings::recolourLog(*ui->Log_textfield->document(), programSettings.darkMode);

    const QString newLanguage = settings.value(QStringLiteral("language")).toString();
    if (newLanguage == programSettings.language)
        return;
    programSettings.language = newLanguage;
    if (appTranslator)
        Language::switchTo(*appTranslator, programSettings.language);
    ui->retranslateUi(this);
    retranslateDynamicTexts();
    // The form's own texts went over what the page showed of its device
    // (the universes under the picture, the ports' tooltips).
    if (ui->Device_tree->currentItem())
        refillCurrentPage();
}
