/*
 * Forks a child that parses the workbook and sends the result back through a pipe as one byte
 * string, which the parent turns into a WorkbookData again. The child encodes with Answer,
 * PutNumber and PutText; the parent collects the bytes until end of file or the deadline, reaps
 * the child, and only then lets Decode read them through AnswerReader. Encoder and decoder share
 * no format description, so a field added, dropped or moved in Answer needs the same change in
 * Decode.
 */
#include "platform/core/excel/xls_process.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>

#include "platform/core/excel/xls_workbook.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STRATCORR_CHILD_UNDER_ASAN 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define STRATCORR_CHILD_UNDER_ASAN 1
#endif
#ifdef STRATCORR_CHILD_UNDER_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace excel {
namespace {

// The child's answer: a status byte ('W' a workbook, 'E' a refusal), then for a refusal its
// message, for a workbook the active sheet, the sheet count and each sheet's name, cell count
// and cells (row, column, text). Numbers are 32-bit, texts a 32-bit length and their bytes.
inline constexpr std::size_t kMaxAnswerBytes = 512u << 20;

// Copies the value in the machine's own byte order; both ends are the same program on the same
// host, so nothing is converted.
void PutNumber(std::string& out, std::uint32_t value) {
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    out.append(bytes, 4);
}

// "Sum" takes seven bytes: the number 3 in four bytes, then the three letters.
void PutText(std::string& out, const std::string& text) {
    PutNumber(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// The workbook is read completely before encoding starts, so a refusal never follows half an
// answer.
std::string Answer(const std::string& hostPath) {
    WorkbookData book;
    try {
        book = ReadXlsWorkbook(hostPath);
    } catch (const rtl::Exception& error) {
        std::string refusal(1, 'E');
        PutText(refusal, error.Message());
        return refusal;
    }
    std::string out(1, 'W');
    PutNumber(out, static_cast<std::uint32_t>(book.activeSheet));
    PutNumber(out, static_cast<std::uint32_t>(book.sheets.size()));
    for (const SheetData& sheet : book.sheets) {
        PutText(out, sheet.name);
        // Decode reads exactly this many cells, so the count must match the number of visits
        // ForEach makes below.
        PutNumber(out, static_cast<std::uint32_t>(sheet.cells.Count()));
        sheet.cells.ForEach([&out](int row, int column, const std::string& text) {
            PutNumber(out, static_cast<std::uint32_t>(row));
            PutNumber(out, static_cast<std::uint32_t>(column));
            PutText(out, text);
        });
    }
    return out;
}

[[noreturn]] void RunChild(int output, const std::string& hostPath) {
#ifdef STRATCORR_CHILD_UNDER_ASAN
    // A fault the checks find in FreeXL ends the child alone: not the parent's own death
    // handling (a fuzzer's would record the input as its crash).
    __sanitizer_set_death_callback(nullptr);
#endif
    const std::string answer = Answer(hostPath);
    std::size_t sent = 0;
    // A pipe holds far less than a large answer: write blocks until the parent reads and may take
    // only part, so the loop goes on from what was sent.
    while (sent < answer.size()) {
        ssize_t n = write(output, answer.data() + sent, answer.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) _exit(1);
        sent += static_cast<std::size_t>(n);
    }
    // _exit skips the exit handlers and the stdio buffers inherited from the parent, which would
    // otherwise run or be flushed twice. It also closes the pipe, which the parent sees as end of
    // file.
    _exit(0);
}

// Keeps a reference to the bytes, so they must outlive the reader. Each read moves at_ forward,
// and the calls must follow the order of writing.
class AnswerReader {
public:
    explicit AnswerReader(const std::string& bytes) : bytes_(bytes) {}

    std::uint32_t Number() {
        Need(4);
        std::uint32_t value;
        std::memcpy(&value, bytes_.data() + at_, 4);
        at_ += 4;
        return value;
    }
    std::string Text() {
        const std::uint32_t size = Number();
        // Needed because substr would quietly return a shorter text when bytes are missing.
        Need(size);
        std::string text = bytes_.substr(at_, size);
        at_ += size;
        return text;
    }
    char Status() {
        Need(1);
        return bytes_[at_++];
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    // Compares with the bytes left instead of adding to at_, so a huge size cannot overflow. With
    // 10 bytes and at_ at 6, Need(4) passes and Need(5) raises.
    void Need(std::size_t size) const {
        if (bytes_.size() - at_ < size) throw EWorkbookFormat("the .xls reader's answer is cut short");
    }
    const std::string& bytes_;
    std::size_t at_ = 0;
};

WorkbookData Decode(const std::string& bytes) {
    AnswerReader in(bytes);
    const char status = in.Status();
    if (status == 'E') throw EWorkbookFormat(in.Text());
    if (status != 'W') throw EWorkbookFormat("the .xls reader gave no answer");
    WorkbookData book;
    // A number above INT_MAX turns negative here and is refused by the check after the loop.
    book.activeSheet = static_cast<int>(in.Number());
    const std::uint32_t sheets = in.Number();
    for (std::uint32_t s = 0; s < sheets; ++s) {
        SheetData& sheet = book.sheets.emplace_back();
        sheet.name = in.Text();
        const std::uint32_t cells = in.Number();
        for (std::uint32_t c = 0; c < cells; ++c) {
            const std::uint32_t row = in.Number(), column = in.Number();
            // Checked while still unsigned and before Set, so 0 and 4294967295 are both refused.
            if (row < 1 || row > static_cast<std::uint32_t>(kSheetRows) || column < 1 ||
                column > static_cast<std::uint32_t>(kSheetColumns))
                throw EWorkbookFormat("the .xls reader answered a cell outside the sheet");
            sheet.cells.Set(static_cast<int>(row), static_cast<int>(column), in.Text());
        }
    }
    // Bytes left over mean the counts and the content disagree, so the whole answer is refused.
    if (book.sheets.empty() || book.activeSheet < 0 || book.activeSheet >= static_cast<int>(book.sheets.size()) ||
        !in.AtEnd())
        throw EWorkbookFormat("the .xls reader gave a malformed answer");
    return book;
}

}  // namespace

WorkbookData ReadXlsWorkbookInChild(const std::string& hostPath, std::chrono::milliseconds limit) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw EWorkbookFormat("the .xls reader cannot be started");
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        throw EWorkbookFormat("the .xls reader cannot be started");
    }
    if (child == 0) {
        close(pipeEnds[0]);
        RunChild(pipeEnds[1], hostPath);
    }
    // While the parent held its own copy of the write end, read would never report end of file.
    close(pipeEnds[1]);
    std::string answer;
    // ended becomes true only at end of file; every other way out of the loop leaves it false and
    // gets the child killed.
    bool tooLarge = false, outOfTime = false, ended = false;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[65536];
    for (;;) {
        // Rounded up, so 0.4 ms left still polls for 1 ms instead of counting as out of time.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            outOfTime = true;
            break;
        }
        pollfd readable{pipeEnds[0], POLLIN, 0};
        const int ready = poll(&readable, 1, static_cast<int>(std::min<long long>(left.count(), INT_MAX)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        // Nothing arrived in this wait; the next pass recomputes the time left and decides whether
        // the deadline has passed.
        if (ready == 0) continue;
        ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ended = n == 0;
            break;
        }
        // Tested before appending, so the collected answer never grows past the limit.
        if (answer.size() + static_cast<std::size_t>(n) > kMaxAnswerBytes) {
            tooLarge = true;
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    if (!ended) kill(child, SIGKILL);  // a child still at work is not waited for
    int status = 0;
    // Reaps the child on every path, so no zombie process remains; a wait cut short by a signal is
    // repeated.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // These two causes come first because the child was killed for them, and its exit status would
    // otherwise report a damaged file.
    if (tooLarge) throw EWorkbookFormat("the workbook's cells exceed 512 MB");
    if (outOfTime)
        throw EWorkbookFormat("the .xls reader did not finish within " +
                              std::to_string(std::chrono::ceil<std::chrono::seconds>(limit).count()) + " s");
    // End of file alone proves nothing, since a crash closes the pipe too; only exit status 0 says
    // the whole answer was written.
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw EWorkbookFormat("damaged .xls workbook (the reader failed on it)");
    return Decode(answer);
}

}  // namespace excel
