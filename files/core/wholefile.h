#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

// The one writer of every file the program saves: the file is written whole
// or not at all. The bytes go into a temporary file beside the target (the
// same file system, so the last step is a rename); every write is checked
// as it is made, the finished file is flushed to the disk and checked, and
// only then is it renamed over the target. On any failure the target stays
// as it was, the temporary file is removed, and `errorText` holds the
// system's reason.
//
// Writes are unbuffered: Qt's own save file buffers small writes and, when
// the buffer's flush at commit meets a full disk, still renames the empty
// file over the target and reports success.
class WholeFile
{
public:
    explicit WholeFile(const QString &path);
    // Whatever was not committed is discarded.
    ~WholeFile();

    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    // Makes the temporary file; false with `errorText` when it cannot be made.
    bool open();
    // All of `bytes` or a failure; after a failure every further write and
    // the commit fail too.
    bool write(QByteArrayView bytes);
    // Flushes, syncs and renames over the target; false with `errorText`
    // when any of it failed (the target then stays as it was).
    bool commit();
    // Removes the temporary file; the target stays as it was.
    void discard();

    const QString &path() const { return target; }
    // The system's reason of the first failure; empty while none.
    const QString &errorText() const { return error; }
    // Its error number (errno) where the system gave one; 0 otherwise.
    int errorCode() const { return code; }

    // For tests: while one lives, the flush or the sync of every commit
    // fails with the error number `code`, as on a disk that fails late
    // (tmpfs never does).
    class FailingStep
    {
    public:
        enum class Step { Flush, Sync };
        FailingStep(Step step, int code);
        ~FailingStep();
        FailingStep(const FailingStep &) = delete;
        FailingStep &operator=(const FailingStep &) = delete;

    private:
        Step step;
    };

private:
    bool fail(const QString &reason, int systemCode = 0);
    bool failSystem(int systemCode);

    QString target;
    QSaveFile file;
    QString error;
    int code = 0;
};

namespace WholeFiles {

struct Outcome
{
    bool ok = false;
    // The system's reason when not ok.
    QString errorText;
};

// Bytes made in memory written to `path` by `WholeFile`.
Outcome write(const QString &path, const QByteArray &bytes);

} // namespace WholeFiles
