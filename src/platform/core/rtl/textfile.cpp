/*
 * Reads and writes files whole, as a formatted text stream, or on a background thread. Reads from
 * disk pass through OpenRegular, which turns away anything but a regular file. Writes go through a
 * FileReplacement, begun on the HostPath of the name and put in place by Commit. PendingFileWrite
 * hands its bytes to one process-wide thread and collects the result through a future, while
 * TextWriter and TextReader convert between UTF-8 and GBK on the caller's thread.
 */
#include "platform/core/rtl/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdarg>
#include <deque>
#include <limits>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/rtl/gbk.h"
#include "platform/core/rtl/parallel.h"
#include "platform/core/rtl/paths.h"

namespace rtl {
namespace {

// Opens for reading with O_NONBLOCK so that a FIFO or device can never stall us, keeps the
// descriptor only for a regular file, then switches back to blocking I/O. -1 on failure.
int OpenRegular(std::string_view path) {
    const std::string host = HostPath(path);
    if (host.empty()) return -1;
    const int fd = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    const int fl = fcntl(fd, F_GETFL);
    // The checks look at the open descriptor rather than the path, so they describe the very file
    // that will be read even if the name is replaced meanwhile.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fl < 0 || fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::FILE* OpenStream(std::string_view path) {
    const int fd = OpenRegular(path);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "rb");
    // Once fdopen succeeds the stream owns the descriptor and fclose closes it; on failure it is
    // still ours to close.
    if (!file) close(fd);
    return file;
}

}  // namespace

std::string ToFileText(std::string_view utf8) {
    std::string crlf;
    crlf.reserve(utf8.size() + utf8.size() / 16);
    for (char c : utf8) {
        // Input is expected to use bare "\n"; a "\r\n" already in the text would come out as
        // "\r\r\n".
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return Utf8ToGbk(crlf);
}

bool ReadWholeFile(std::string_view path, std::string& bytes) {
    return ReadFileUpTo(path, std::numeric_limits<std::size_t>::max(), bytes);
}

bool ReadFileUpTo(std::string_view path, std::size_t maxBytes, std::string& bytes) {
    bytes.clear();
    const int fd = OpenRegular(path);
    if (fd < 0) return false;
    struct stat st;
    // The size is checked up front so that an oversized file costs no reading; the loop checks
    // again as the bytes arrive.
    bool ok = fstat(fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) <= maxBytes;
    if (ok) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];
    while (ok) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > maxBytes) ok = false;  // grown since it was opened
    }
    close(fd);
    // Swapping with an empty string also frees the buffer, which clear() would keep allocated.
    if (!ok) std::string().swap(bytes);
    return ok;
}

bool WriteWholeFile(std::string_view path, std::string_view bytes) {
    FileReplacement file;
    // The && chain stops at the first failure, so Commit is reached only when all the bytes were
    // written.
    return file.Begin(HostPath(path)) && file.Write(bytes) && file.Commit();
}

// --- PendingFileWrite ---

namespace {

// One thread that makes the issued writes in order, waiting on a condition variable between
// them; stopped and joined at exit.
class FileWriterThread {
public:
    static FileWriterThread& Instance() {
        static FileWriterThread writer;
        return writer;
    }

    std::future<bool> Issue(std::string path, std::string bytes) {
        // The packaged_task stores an exception, such as EPathError from HostPath, in the future;
        // it surfaces in Wait and doesn't end the writer thread.
        std::packaged_task<bool()> write([path = std::move(path), bytes = std::move(bytes)] {
            return WriteWholeFile(path, bytes);
        });
        // The future has to be taken before the task is moved into the queue.
        std::future<bool> result = write.get_future();
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(std::move(write));
        }
        issued_.notify_one();
        return result;
    }

private:
    FileWriterThread() : thread_([this](std::stop_token stop) { Run(stop); }) {}

    void Run(std::stop_token stop) {
        for (;;) {
            std::packaged_task<bool()> write;
            {
                std::unique_lock lock(mutex_);
                // With a stop token, wait returns false only when a stop is requested and the
                // queue is empty, so writes already issued are still made at exit.
                if (!issued_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
                write = std::move(queue_.front());
                queue_.pop_front();
            }
            // Runs outside the lock, so Issue can queue more while a slow write is under way.
            write();
        }
    }

    std::mutex mutex_;
    std::condition_variable_any issued_;
    std::deque<std::packaged_task<bool()>> queue_;
    std::jthread thread_;  // last, so that it stops before the queue goes
};

}  // namespace

PendingFileWrite::PendingFileWrite(std::string path, std::string bytes) {
    // Exactly one of written_ and pending_ is set here. An exception from the direct write leaves
    // the constructor; one from the thread waits for Wait.
    if (WorkerCount() == 1)
        written_ = WriteWholeFile(path, bytes);
    else
        pending_ = FileWriterThread::Instance().Issue(std::move(path), std::move(bytes));
}

PendingFileWrite::~PendingFileWrite() {
    // A packaged_task's future doesn't block when destroyed, hence the explicit wait. After Wait,
    // or for a direct write, the future isn't valid and there is nothing to wait for.
    if (pending_.valid()) pending_.wait();
}

bool PendingFileWrite::Wait() {
    // A future gives its value once, so the result is kept for later calls.
    if (!written_) written_ = pending_.get();
    return *written_;
}

// --- TextWriter ---

bool TextWriter::Open(std::string_view path) { return file_.Begin(HostPath(path)); }

void TextWriter::Printf(const char* format, ...) {
    if (!IsOpen()) return;
    char small[512];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args; the second pass over a long text needs its own copy.
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        return;
    }
    // n leaves out the closing NUL: 511 bytes still fit in small, while 512 go to a buffer of 513.
    if (static_cast<std::size_t>(n) < sizeof small) {
        va_end(again);
        Write(std::string_view(small, static_cast<std::size_t>(n)));
        return;
    }
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, again);
    va_end(again);
    Write(std::string_view(big.data(), static_cast<std::size_t>(n)));
}

void TextWriter::Write(std::string_view utf8) {
    // Each call is converted by itself, so a UTF-8 character must not be split between two calls.
    if (IsOpen()) file_.Write(ToFileText(utf8));
}

bool TextWriter::Close() { return file_.Commit(); }

// --- TextReader ---

TextReader::~TextReader() { Close(); }

bool TextReader::Open(std::string_view path) {
    Close();
    file_ = OpenStream(path);
    return file_ != nullptr;
}

bool TextReader::OpenBytes(std::string_view bytes) {
    Close();
    static char none = 0;  // fmemopen takes no null buffer, also for no bytes
    file_ = fmemopen(bytes.empty() ? &none : const_cast<char*>(bytes.data()), bytes.size(), "r");
    return file_ != nullptr;
}

int TextReader::Scanf(const char* format, ...) {
    if (!file_) return EOF;
    va_list args;
    va_start(args, format);
    const int n = std::vfscanf(file_, format, args);
    va_end(args);
    return n;
}

bool TextReader::ReadLine(std::string& utf8) {
    utf8.clear();
    if (!file_) return false;
    std::string bytes;
    int c;
    // Tells an empty line from the end of the file: "\n" gives "" and true, no bytes at all give
    // false.
    bool any = false;
    while ((c = std::getc(file_)) != EOF) {
        any = true;
        if (c == '\n') break;
        bytes += static_cast<char>(c);
    }
    if (!any) return false;
    // Unlike TStringList::LoadFromFile, this also drops a CR that ends the file with no LF after
    // it.
    if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
    utf8 = GbkToUtf8(bytes);
    return true;
}

// A read error counts as the end too, so a while-not-Eof loop always ends.
bool TextReader::Eof() const { return !file_ || std::feof(file_) || std::ferror(file_); }

void TextReader::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

}  // namespace rtl
