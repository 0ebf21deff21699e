#pragma once

#include <QApplication>

// The program's application object. An exception that escapes an event
// handler, on any thread that delivers events, ends the program through a
// fatal log message instead of unwinding into the event loop; every
// message box it shows is made as wide as its title (BoxTitle).
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
