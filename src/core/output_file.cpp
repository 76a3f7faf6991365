#include "core/output_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "catalogue/catalogue.h"
#include "core/run_status.h"
#include "core/settings.h"

static void report_not_regular(const char* name)
{
    fprintf(stderr, "%s %s\n", msg(msg_error_not_a_regular_file), name);
}

static void report_write_failure(const output_file* f, int error)
{
    if (settings.verbosity)
        fprintf(stderr, "%s %s (%s)\n", msg(msg_error_unable_to_write_file), f->name,
                strerror(error ? error : EIO));
}

static void release(output_file* f)
{
    free(f->name);
    free(f->temp_name);
    f->name = f->temp_name = nullptr;
}

// Fails the file: removes the temporary and notes the failure.
static int fail(output_file* f, int error)
{
    report_write_failure(f, error);
    abandon_output_file(f);
    note_output_failure();
    return 1;
}

// The mode a new file gets from the process's umask, as fopen would give it.
static mode_t default_mode()
{
    mode_t mask = umask(0);
    umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

int open_output_file(output_file* f, const char* name, int durable)
{
    *f = output_file{};
    f->durable = durable;

    // What is there now: a regular file lends the new one its mode and
    // owner; a symbolic link is replaced, never followed; anything else is
    // refused rather than opened, so that a FIFO cannot block the run.
    struct stat old;
    int have_old = lstat(name, &old) == 0;
    if (have_old && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) {
        if (settings.verbosity) report_not_regular(name);
        note_output_failure();
        return 1;
    }

    size_t length = strlen(name);
    f->name = static_cast<char*>(malloc(length + 1));
    f->temp_name = static_cast<char*>(malloc(length + 8));
    if (!f->name || !f->temp_name) {
        release(f);
        note_output_failure();
        return 1;
    }
    memcpy(f->name, name, length + 1);
    memcpy(f->temp_name, name, length);
    memcpy(f->temp_name + length, ".XXXXXX", 8);

    int fd = mkstemp(f->temp_name);
    if (fd < 0) {
        release(f);
        note_output_failure();
        return 1;
    }
    if (have_old && S_ISREG(old.st_mode)) {
        if ((old.st_uid != geteuid() || old.st_gid != getegid()) &&
            fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Without the right to give files away the new file stays the
            // process's own.
        }
        fchmod(fd, old.st_mode & 0777);
    } else {
        fchmod(fd, default_mode());
    }
    f->stream = fdopen(fd, "w");
    if (!f->stream) {
        close(fd);
        unlink(f->temp_name);
        release(f);
        note_output_failure();
        return 1;
    }
    return 0;
}

int finish_output_file(output_file* f)
{
    if (!f->stream) return 0;
    FILE* stream = f->stream;
    f->stream = nullptr;
    // The error flag stays set from any failed write before; the flush and
    // the close give the reason.
    int error = 0;
    int failed = f->failed || ferror(stream);
    errno = 0;
    if (fflush(stream) != 0) failed = 1, error = errno;
    if (!failed && f->durable && fsync(fileno(stream)) != 0) failed = 1, error = errno;
    errno = 0;
    if (fclose(stream) != 0) {
        failed = 1;
        if (!error) error = errno;
    }
    return failed ? fail(f, error) : 0;
}

int rename_output_file(output_file* f)
{
    if (!f->temp_name) return 1;
    if (rename(f->temp_name, f->name) != 0) return fail(f, errno);
    release(f);
    return 0;
}

int commit_output_file(output_file* f)
{
    if (finish_output_file(f) != 0) return 1;
    return rename_output_file(f);
}

void abandon_output_file(output_file* f)
{
    if (f->stream) fclose(f->stream);
    f->stream = nullptr;
    if (f->temp_name) unlink(f->temp_name);
    release(f);
}

FILE* open_input_file(const char* name, int* refused)
{
    *refused = 0;
    // Looked at before it is opened, so that no device is ever opened; and
    // opened without waiting, should a FIFO take its place in between.
    struct stat st;
    if (stat(name, &st) != 0) return nullptr;
    if (S_ISREG(st.st_mode)) {
        int fd = open(name, O_RDONLY | O_NONBLOCK);
        if (fd < 0) return nullptr;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            FILE* in = fdopen(fd, "r");
            if (!in) close(fd);
            return in;
        }
        close(fd);
    }
    report_not_regular(name);
    *refused = 1;
    return nullptr;
}
