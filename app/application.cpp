/*
 * Installs the message-box title handling at construction and wraps event delivery, turning an
 * escaped exception into a qFatal() message; qFatal() does not return, so neither handler needs a
 * result.
 */
#include "application.h"

#include "app/core/deliveryerror.h"
#include "dialogs/boxtitle.h"

#include <exception>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    BoxTitle::installOn(*this);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        qFatal("%s", eventDeliveryError(e.what(), event, receiver).constData());
    } catch (...) {
        qFatal("%s", eventDeliveryError(nullptr, event, receiver).constData());
    }
}
