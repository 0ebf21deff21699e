#pragma once

#include <QByteArray>

class QEvent;
class QObject;

// Text of the fatal message when an exception escapes event delivery:
// "Error <what> sending event <event type> to object <name> (<receiver
// type>)"; what null gives "<unknown>". The type names are the compiler's
// run-time type names.
QByteArray eventDeliveryError(const char *what, const QEvent *event, const QObject *receiver);
