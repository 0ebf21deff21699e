#pragma once

class PropertyConfiguration;
class QMessageBox;

// The window's modal boxes (name edits, offline devices, device commands)
// behind one seam that tests answer (click one of the box's buttons); the
// program runs them (exec). A box is a widget: this seam belongs to the
// window, not to a controller.
class MessageBoxRunner
{
public:
    virtual ~MessageBoxRunner() = default;
    virtual void run(QMessageBox &box);
};

// Runs the property dialog and returns its result; the program runs it
// modally (exec), tests work the dialog and return their own result.
class PropertyDialogRunner
{
public:
    virtual ~PropertyDialogRunner() = default;
    virtual int run(PropertyConfiguration &dialog);
};
