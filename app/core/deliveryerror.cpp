/*
 * Builds the message from the dynamic class names of event and receiver, with fallback texts for
 * null pointers.
 */
#include "deliveryerror.h"

#include <QEvent>
#include <QObject>
#include <QString>

#include <typeinfo>

QByteArray eventDeliveryError(const char *what, const QEvent *event, const QObject *receiver)
{
    // The null check must come first: typeid on a dereferenced null pointer to a polymorphic class
    // throws std::bad_typeid.
    const QByteArray eventType = event ? QByteArray(typeid(*event).name()) : QByteArray("(null)");
    const QByteArray receiverType =
        receiver ? QByteArray(typeid(*receiver).name()) : QByteArray("(null)");
    const QByteArray name = receiver ? receiver->objectName().toLocal8Bit() : QByteArray();
    return QByteArray("Error ") + (what ? QByteArray(what) : QByteArray("<unknown>"))
           + " sending event " + eventType + " to object " + name + " (" + receiverType + ")";
}
