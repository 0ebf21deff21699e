/*
 * Default runners that block in exec until the user closes the dialog.
 */
#include "app/windowdialogs.h"

#include "property/propertyconfiguration.h"

#include <QMessageBox>

void MessageBoxRunner::run(QMessageBox &box)
{
    box.exec();
}

int PropertyDialogRunner::run(PropertyConfiguration &dialog)
{
    return dialog.exec();
}
