#pragma once

#include <QString>

#include <optional>

class QFileDevice;
class WholeFile;

// A local file or folder a cue transfer could not use: the step that
// failed, the path and the system's reason.
struct LocalFileFailure
{
    enum class Step {
        OpenToWrite,
        OpenToRead,
        Read,
        Write,
        // The folder the file should go into does not exist, or is a file.
        MissingFolder,
        NotAFolder,
        // A folder of its own could not be made inside `path`.
        MakeFolder,
    };
    Step step = Step::OpenToWrite;
    QString path;
    // The system's reason; empty for a missing folder or one that is a
    // file, whose step is the reason.
    QString reason;
    // The system's error number where known (a full disk, access), else 0.
    int systemError = 0;

    // Read before the file is closed, which clears its error.
    static LocalFileFailure of(Step step, const QFileDevice &file, int systemError = 0);
    static LocalFileFailure of(Step step, const WholeFile &file);
    // Absent when `folder` is an existing folder.
    static std::optional<LocalFileFailure> ofFolder(const QString &folder);

    // A failure of the folder: every other file for it fails the same way.
    bool isFolder() const { return step == Step::MissingFolder || step == Step::NotAFolder; }

    // The box's and the log's words: the path and the reason.
    QString cause() const;
    // The same cause without the path, for a status line.
    QString shortCause() const;
};
