#pragma once

// Drives a modal dialog from inside its own event loop, for tests of code
// that runs dialogs with exec().

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Drives the first modal dialog of type D that shows while it lives: `step`
// runs inside the dialog's own event loop. A dialog that never shows leaves
// `ran` false; one that `step` leaves open is rejected, so no test hangs.
// `opener`: a modal dialog that is already up and opens the one to drive;
// it is neither driven nor rejected.
template <typename D>
class ModalDriver
{
public:
    explicit ModalDriver(std::function<void(D *)> step, QWidget *opener = nullptr)
        : step(std::move(step)), opener(opener)
    {
        clock.start();
        QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
        timer.start(5);
    }
    bool ran = false;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == opener)
            modal = nullptr;
        if (auto *dialog = qobject_cast<D *>(modal)) {
            timer.stop();
            ran = true;
            step(dialog);
            if (dialog->isVisible())
                dialog->reject();
        } else if (clock.elapsed() > 5000) {
            timer.stop();
            if (auto *other = qobject_cast<QDialog *>(modal))
                other->reject();
        }
    }

    std::function<void(D *)> step;
    QWidget *opener;
    QTimer timer;
    QElapsedTimer clock;
};
