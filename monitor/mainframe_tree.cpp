#include "app/mainframe.h"

#include "ui_mainframe.h"

#include <QTreeWidget>

namespace {

// A device the property dialog can be opened for: one with a port or buffer
// entry, or a switch device or DMX monitor. Entries of other configuration
// programs are skipped.
bool isConfigurable(const QTreeWidgetItem *item)
{
    const QString text = item->text(0);
    if (text.contains(QLatin1String("Plexivance")))
        return false;
    return item->childCount() > 0 || text.contains(QLatin1String("Ostavi"))
           || text.contains(QLatin1String("Solvane"));
}

} // namespace

void MainFrame::moveToNextEntry()
{
    stepToEntry(1);
}

void MainFrame::moveToPreviousEntry()
{
    stepToEntry(-1);
}

void MainFrame::stepToEntry(int step)
{
    QTreeWidget *tree = ui->Device_tree;
    if (!tree->isEnabled())
        return;
    QTreeWidgetItem *current = tree->currentItem();
    if (!current)
        return;
    const QString text = current->text(0);
    // A port or buffer entry stays where it is.
    if (text == tr("Portkonfiguration") || text == tr("Pufferkonfiguration"))
        return;
    const int from = tree->indexOfTopLevelItem(current);
    if (from < 0)
        return;
    for (int i = from + step; i >= 0 && i < tree->topLevelItemCount(); i += step) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (isConfigurable(item)) {
            tree->setCurrentItem(item);
            return;
        }
    }
}

// Removing entries and deleting the list work on the device list, which this
// build does not contain yet; the Delete key and the menu entry are disabled
// until then (MainFrame::disableUnbuiltEntries).
void MainFrame::removeEntry()
{
}

void MainFrame::on_actionDeleteList_triggered()
{
}
