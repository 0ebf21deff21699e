#pragma once

#include <QApplication>

// The program's application object. Its one behaviour of its own: an
// exception that escapes an event handler, on any thread that delivers
// events, ends the program through a fatal log message instead of
// unwinding into the event loop.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
