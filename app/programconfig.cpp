/*
 * Fills the settings dialog from QSettings in the constructor and writes the widgets' state back
 * when the dialog is accepted. In between, the widgets alone hold the values: chosenSettings()
 * turns them into key and value pairs, and the accept handler stores that list as it stands.
 * setupUi() connects the on_... slots by name, so they already run while the constructor fills the
 * widgets, which makes the order of its lines matter. Cancelling writes nothing.
 */
#include "programconfig.h"

#include "app/programsettings.h"
#include "ui_programconfig.h"

#include <QDir>
#include <QGraphicsDropShadowEffect>
#include <QMessageBox>
#include <QSettings>

namespace {

// The constructor reads and chosenSettings() writes through these constants, so changing a text
// abandons values already stored. applyDarkStyle() reads "enableDarkmode" through a literal of its
// own, so that text has to change in both places.
const QString KeyReplyCheck = QStringLiteral("enableReplyCheck");
const QString KeyDevcount = QStringLiteral("showDevcount");
const QString KeyDevchange = QStringLiteral("enableDevchange");
const QString KeyDarkmode = QStringLiteral("enableDarkmode");
const QString KeyRevision = QStringLiteral("disableRevisionCheck");
const QString KeyFontSize = QStringLiteral("ListFontSize");
const QString KeyCompare = QStringLiteral("comparemode");
const QString KeyBroker = QStringLiteral("enableBroker");
const QString KeyLanguage = QStringLiteral("language");

// Passed as indexes to the page stack, so the order must match the order of the pages in the form.
enum SettingsPage { GeneralPage, CtrlPage, ViewPage, LanguagePage };
// Positions in the language list; the settings hold "ger" or "eng" instead, so reordering the list
// does not change what is stored.
enum LanguageIndex { German, English };

QFont categoryFont(bool current)
{
    QFont f(QStringLiteral("Arial"), 14);
    f.setWeight(current ? QFont::Bold : QFont::Normal);
    return f;
}

} // namespace

ProgramConfig::ProgramConfig(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_ProgramConfig)
{
    ui->setupUi(this);

    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Übernehmen"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));

    // The widget takes ownership of its effect, so the destructor has nothing to delete here.
    auto *shadow = new QGraphicsDropShadowEffect(ui->category_widget);
    shadow->setBlurRadius(10);
    shadow->setOffset(2, 2);
    shadow->setColor(Qt::black);
    ui->category_widget->setGraphicsEffect(shadow);

    QSettings settings;
    // A key that was never stored gives an invalid QVariant, which toBool() turns into false, so
    // these boxes start unticked on a first run.
    ui->compareReplies_check->setChecked(settings.value(KeyReplyCheck).toBool());
    ui->showDevcount_check->setChecked(settings.value(KeyDevcount).toBool());
    ui->switchInConfig_check->setChecked(settings.value(KeyDevchange).toBool());
    {
        // Opening the dialog never shows the revision warning.
        const QSignalBlocker quiet(ui->revision_check);
        ui->revision_check->setChecked(settings.value(KeyRevision).toBool());
    }
    // With signals: a stored compare mode unticks and disables the reply
    // check whatever "enableReplyCheck" holds.
    ui->comparemode_radio->setChecked(settings.value(KeyCompare).toBool());
    ui->rdmnetBroker_check->setChecked(settings.value(KeyBroker).toBool());

    // The side bar follows the stored style, not the radio buttons.
    if (settings.value(KeyDarkmode).toBool()) {
        ui->dark_radio->setChecked(true);
        ui->category_widget->setStyleSheet(QStringLiteral("background-color: #274560;"));
    } else {
        ui->light_radio->setChecked(true);
        ui->category_widget->setStyleSheet(QStringLiteral("background-color: #D8D8D8;"));
    }

    // Only the exact text "eng" selects English; a missing or unknown value shows German.
    ui->language_cb->setCurrentIndex(
        settings.value(KeyLanguage).toString() == QLatin1String("eng") ? English : German);
    // The default applies only while the key is absent. A stored text that is not a number becomes
    // 0, which the spin box then limits to its own range.
    ui->font_spin->setValue(
        settings.value(KeyFontSize, ProgramSettings::DefaultListFontSize).toInt());

    ui->buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);
}

ProgramConfig::~ProgramConfig()
{
    delete ui;
}

QList<std::pair<QString, QVariant>> ProgramConfig::chosenSettings() const
{
    // The mirror of the constructor: there anything but "eng" shows German, here anything but the
    // German entry is stored as "eng".
    const QString language = ui->language_cb->currentIndex() == German ? QStringLiteral("ger")
                                                                        : QStringLiteral("eng");
    return {
        {KeyReplyCheck, ui->compareReplies_check->isChecked()},
        {KeyDevcount, ui->showDevcount_check->isChecked()},
        {KeyDevchange, ui->switchInConfig_check->isChecked()},
        {KeyDarkmode, ui->dark_radio->isChecked()},
        {KeyRevision, ui->revision_check->isChecked()},
        {KeyFontSize, ui->font_spin->value()},
        {KeyCompare, ui->comparemode_radio->isChecked()},
        {KeyBroker, ui->rdmnetBroker_check->isChecked()},
        {KeyLanguage, language},
    };
}

void ProgramConfig::on_buttonBox_accepted()
{
    QSettings settings;
    for (const auto &[key, value] : chosenSettings())
        settings.setValue(key, value);
    // Qt writes the file when it syncs and says a failure only through the
    // status of the object that wrote it.
    settings.sync();
    // Cleared on each acceptance, so that a failure from an earlier attempt does not outlive a
    // later success.
    notSaved.clear();
    if (settings.status() != QSettings::NoError) {
        // Besides NoError and AccessError the status can only be FormatError, which gets the
        // second text.
        const QString reason = settings.status() == QSettings::AccessError
                                   ? tr("die Datei konnte nicht geschrieben werden")
                                   : tr("die Datei hat kein lesbares Format");
        notSaved = tr("Einstellungen nicht gespeichert: %1 (%2)")
                       .arg(QDir::toNativeSeparators(settings.fileName()), reason);
    }
}

// Expects one of the four buttons in the loop. All four fonts are set each time, so the button
// that was bold before returns to normal without having to be remembered.
void ProgramConfig::showPage(int index, QPushButton *button)
{
    ui->content_stacker->setCurrentIndex(index);
    for (QPushButton *b : {ui->general_btn, ui->ctrl_btn, ui->view_btn, ui->language_btn})
        b->setFont(categoryFont(b == button));
}

void ProgramConfig::on_general_btn_clicked()
{
    showPage(GeneralPage, ui->general_btn);
}

void ProgramConfig::on_ctrl_btn_clicked()
{
    showPage(CtrlPage, ui->ctrl_btn);
}

void ProgramConfig::on_view_btn_clicked()
{
    showPage(ViewPage, ui->view_btn);
}

void ProgramConfig::on_language_btn_clicked()
{
    showPage(LanguagePage, ui->language_btn);
}

// Also runs during construction. With "enableReplyCheck" and "comparemode" both stored as true,
// the box is ticked first and then unticked and disabled here, so the next acceptance stores
// "enableReplyCheck" as false.
void ProgramConfig::on_comparemode_radio_toggled(bool checked)
{
    // Compare mode has no read-back check; leaving it enables the box but
    // leaves it unticked.
    if (checked)
        ui->compareReplies_check->setChecked(false);
    ui->compareReplies_check->setEnabled(!checked);
}

// Unticking passes silently. The message offers only OK and its result is not used, so it informs
// but does not take the tick back.
void ProgramConfig::on_revision_check_stateChanged(int state)
{
    if (state != Qt::Checked)
        return;
    QMessageBox::warning(
        this, tr("Warnung"),
        tr("Die Revisionsprüfung schützt vor dem Einspielen inkompatibler Firmware am Endgerät.\n"
           "Das Übertragen einer falschen Firmware kann zu Datenverlust und Funktionsausfall führen!\n"
           "Diese Option sollte nur von Fachpersonal und mit höchster Vorsicht gewählt werden!"),
        QMessageBox::Ok);
}
