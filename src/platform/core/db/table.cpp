/*
 * Works on one .dbf table through a whole-file copy in memory: reads come from the copy, and
 * writes go to disk first and then into the copy. Opening parses the header and lists the
 * undeleted records, and the cursor is an index into that list plus two end flags. Insert and Edit
 * prepare a pending record, the field setters encode into it, and Post stores it; moving the
 * cursor or closing posts it too, while Cancel drops it. Field objects go back to the table's
 * shared state on use, so they see the pending record while there is one.
 */
#include "platform/core/db/table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>

#include "platform/core/db/dbf_format.h"
#include "platform/core/rtl/convert.h"
#include "platform/core/rtl/datetime.h"
#include "platform/core/rtl/fileops.h"
#include "platform/core/rtl/filenames.h"
#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/paths.h"
#include "platform/core/rtl/strings.h"

namespace db {
namespace {

const char kClosedMessage[] = "Cannot perform this operation on a closed dataset";

// Accepts a leading slash of either kind or a drive letter with a colon. OR-ing with 0x20 folds an
// ASCII capital to lower case, so 'C' (0x43) is tested as 'c' (0x63).
bool IsFullPath(std::string_view p) {
    return !p.empty() && (p[0] == '/' || p[0] == '\\' ||
                          (p.size() >= 2 && p[1] == ':' && ((p[0] | 0x20) >= 'a' && (p[0] | 0x20) <= 'z')));
}

std::string JoinTablePath(const std::string& database, const std::string& table) {
    if (table.empty()) throw EDatabaseError("No table name given");
    if (IsFullPath(table) || database.empty()) return table;
    const char last = database.back();
    if (last == '\\' || last == '/') return database + table;
    // The separator follows the style of the database path: a backslash or a drive colon selects
    // '\\', so "C:\db" and "a.dbf" give "C:\db\a.dbf", while "/srv/db" gives "/srv/db/a.dbf".
    const bool windows = database.find('\\') != std::string::npos || (database.size() >= 2 && database[1] == ':');
    return database + (windows ? '\\' : '/') + table;
}

// The host path is added to the message just when it differs from the path as given.
std::string Describe(const std::string& given, const std::string& host) {
    return host == given ? "'" + given + "'" : "'" + given + "' (" + host + ")";
}

[[noreturn]] void WriteFailed(const std::string& name, int error) {
    throw EDatabaseError("Cannot write table '" + name + "': " + std::strerror(error));
}

// Loops because pwrite may store fewer bytes than asked for. It takes an explicit offset and
// leaves the descriptor's file position alone.
void WriteAll(int fd, const char* data, std::size_t size, off_t offset, const std::string& name) {
    while (size > 0) {
        const ssize_t n = pwrite(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno and would loop forever, so it is reported as an I/O
        // error.
        if (n <= 0) WriteFailed(name, n == 0 ? EIO : errno);
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
}

void SetToday(dbf::Header& header) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(rtl::Now().time_since_epoch()).count();
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    // Uses the local calendar date. tm counts years from 1900 and months from 0, hence the
    // additions; if the conversion fails, the header keeps its earlier date.
    if (localtime_r(&when, &local)) dbf::SetHeaderDate(header, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace

// Nothing is checked here; a bad definition raises when CreateTable builds the header. The last
// parameter has no effect.
void TFieldDefs::Add(std::string name, TFieldType type, int size, bool /*required*/) {
    defs_.push_back(TFieldDef{std::move(name), type, size});
}

// The state behind a table and its fields. While the table is active, fd, data, header and rows
// describe the same file, and cur is a valid index into rows unless rows is empty. pending holds a
// full record of header.recordLength bytes outside Browse and is empty in Browse.
struct TTable::Impl {
    enum State { Browse, Inserting, Editing };

    bool active = false;
    std::string name;  // the path as given, for messages
    std::string host;
    int fd = -1;
    bool writable = false;
    std::string data;  // the whole file
    dbf::Header header;
    std::vector<std::uint32_t> rows;  // live records by physical index
    // Index into rows, not a physical record number: with rows {0, 2, 5}, cur 1 means physical
    // record 2.
    std::size_t cur = 0;
    // Flags of their own, not positions: at eof, cur still rests on the last live record, and an
    // empty table has both set.
    bool eof = true, bof = true;
    State state = Browse;
    std::string pending;  // the record being inserted or edited
    bool savedEof = true, savedBof = true;
    std::vector<std::unique_ptr<TField>> fields;  // kept for the table's life, so pointers stay valid

    void CheckActive() const {
        if (!active) throw EDatabaseError(kClosedMessage);
    }
    // An error about the open table, named by its file as given ("daa073.DBF: Field 'X' not found").
    [[noreturn]] void Fail(const std::string& message) const {
        throw EDatabaseError(rtl::ExtractFileName(name) + ": " + message);
    }
    void CheckWritable() const {
        if (!writable) throw EDatabaseError("Table " + Describe(name, host) + " is read-only");
    }
    std::size_t RecordOffset(std::uint32_t physical) const {
        return header.headerLength + static_cast<std::size_t>(physical) * header.recordLength;
    }
    // The record fields read from; empty when there is none.
    std::string_view Current() const {
        if (state != Browse) return pending;
        if (rows.empty()) return {};
        return std::string_view(data).substr(RecordOffset(rows[cur]), header.recordLength);
    }
    // The caller updates header.recordCount first, as this writes whatever it holds. The bytes go
    // in at offset 1, after the version byte, and the copy changes once the disk write has
    // succeeded.
    void StoreDateAndCount() {
        SetToday(header);
        const std::string dc = dbf::EncodeDateAndCount(header);
        WriteAll(fd, dc.data(), dc.size(), 1, name);
        std::memcpy(data.data() + 1, dc.data(), dc.size());
    }
    void Post() {
        if (state == Inserting) {
            // New records go after all physical ones, deleted ones included, and overwrite the old
            // end marker. With a 97-byte header, 21-byte records and a count of 3, the offset is
            // 97 + 3 * 21 = 160, and 22 bytes are written, the last being the new marker.
            const std::uint32_t physical = header.recordCount;
            const std::size_t offset = RecordOffset(physical);
            std::string bytes = pending;
            bytes += dbf::kEndMarker;
            WriteAll(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset), name);
            if (data.size() < offset + bytes.size()) data.resize(offset + bytes.size());
            std::memcpy(data.data() + offset, bytes.data(), bytes.size());
            // The count is raised after the record is on disk, so a failed record write leaves the
            // header not counting it.
            ++header.recordCount;
            try {
                StoreDateAndCount();
            } catch (const EDatabaseError&) {
                --header.recordCount;  // still pending: a retry writes the same record again
                throw;
            }
            rows.push_back(physical);
            cur = rows.size() - 1;
            eof = bof = false;
        } else if (state == Editing) {
            const std::size_t offset = RecordOffset(rows[cur]);
            WriteAll(fd, pending.data(), pending.size(), static_cast<off_t>(offset), name);
            std::memcpy(data.data() + offset, pending.data(), pending.size());
            StoreDateAndCount();
        }
        // Reached when the writes succeeded. After an exception the state and the pending record
        // remain, so the caller can call Post again or Cancel.
        state = Browse;
        pending.clear();
    }
    // Neither the file nor its copy has to be undone, since edits live in pending until Post.
    // Insert leaves cur alone, so the cursor is back on the row it had before.
    void Cancel() {
        if (state == Inserting) {
            eof = savedEof;
            bof = savedBof;
        }
        state = Browse;
        pending.clear();
    }
    // Every cursor move starts here, so moving off a pending record saves it, and a failed save
    // stops the move.
    void BrowseMode() {
        CheckActive();
        if (state != Browse) Post();
    }
    // The common check behind field access. A field object kept across a reopen can hold an index
    // the new table lacks; that raises the closed-dataset error too.
    const dbf::Field& FieldAt(int index) const {
        CheckActive();
        if (index < 0 || static_cast<std::size_t>(index) >= header.fields.size())
            throw EDatabaseError(kClosedMessage);
        return header.fields[static_cast<std::size_t>(index)];
    }
    char* Writable(int index) {
        // Called for its checks alone, so a closed table is reported as such before the edit state
        // is looked at.
        FieldAt(index);
        if (state == Browse) Fail("Dataset not in edit or insert mode");
        return pending.data();
    }
    // Encodes a value into field `index` of the pending record; a value that does not fit
    // raises an error naming the table.
    template <class Encode>
    void EncodeInto(int index, Encode encode) {
        char* record = Writable(index);
        try {
            // EDatabaseError is the one type caught here; an rtl::EConvertError from text that is
            // no value passes to the caller unchanged.
            encode(header.fields[static_cast<std::size_t>(index)], record);
        } catch (const EDatabaseError& e) {
            Fail(e.Message());
        }
    }
};

TTable::TTable() : impl_(std::make_unique<Impl>()) {}

TTable::~TTable() {
    // Close posts a pending record and may throw, which must not leave a destructor. If that post
    // fails, Close stops before closing the file, so the descriptor is released below.
    try {
        Close();
    } catch (...) {
    }
    if (impl_->fd >= 0) ::close(impl_->fd);
}

void TTable::Open() {
    Impl& t = *impl_;
    if (t.active) return;
    const std::string name = JoinTablePath(DatabaseName, TableName);
    const std::string host = rtl::HostPath(name);
    int fd = ::open(host.c_str(), O_RDWR | O_CLOEXEC);
    bool writable = fd >= 0;
    // Falls back to read-only when permissions or a read-only file system refuse writing. writable
    // was set from the first attempt and stays false, so later edits are refused by CheckWritable.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) throw EDatabaseError("Table " + Describe(name, host) + " does not exist");
        throw EDatabaseError("Cannot open table " + Describe(name, host) + ": " + std::strerror(errno));
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw EDatabaseError("Cannot open table " + Describe(name, host) + ": not a file");
    }
    std::string data;
    try {
        data.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < data.size()) {
            const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw EDatabaseError("Cannot read table " + Describe(name, host) + ": " + std::strerror(errno));
            // The file may have become shorter since fstat; the buffer is then cut to the bytes
            // actually read before the header is parsed.
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        data.resize(got);
        // ParseHeader checks that the records fit the file, which the loop over deletion flags
        // below relies on. If it throws, the table stays closed.
        t.header = dbf::ParseHeader(data, name);
    } catch (...) {
        ::close(fd);
        throw;
    }
    t.rows.clear();
    t.rows.reserve(t.header.recordCount);
    // Byte 0 of a record is its deletion flag, and anything but '*' there counts as live. Skipped
    // records keep their physical numbers, so the offsets of later ones stay right.
    for (std::uint32_t i = 0; i < t.header.recordCount; ++i)
        if (data[t.RecordOffset(i)] != dbf::kDeletedFlag) t.rows.push_back(i);
    t.data = std::move(data);
    t.name = name;
    t.host = host;
    t.fd = fd;
    t.writable = writable;
    t.state = Impl::Browse;
    t.pending.clear();
    // Must come before First, which raises an error on an inactive table.
    t.active = true;
    First();
}

void TTable::Close() {
    Impl& t = *impl_;
    if (!t.active) return;
    // If this post fails, the exception leaves the table open with its record still pending, so
    // the caller can Cancel and close again.
    if (t.state != Impl::Browse) t.Post();
    const int closed = ::close(t.fd);
    // Saved at once, because the cleanup below may change errno before the error is reported.
    const int error = errno;
    t.fd = -1;
    t.active = false;
    // Swapping with an empty string frees the memory, which clear() need not do.
    std::string().swap(t.data);
    std::vector<std::uint32_t>().swap(t.rows);
    t.header = dbf::Header{};
    t.cur = 0;
    t.eof = t.bof = true;
    if (closed != 0 && t.writable) WriteFailed(t.name, error);
}

bool TTable::Active() const { return impl_->active; }

void TTable::SetActive(bool active) {
    if (active) Open();
    else Close();
}

void TTable::First() {
    Impl& t = *impl_;
    t.BrowseMode();
    t.cur = 0;
    t.bof = true;
    t.eof = t.rows.empty();
}

void TTable::Next() { MoveBy(1); }
void TTable::Prior() { MoveBy(-1); }

void TTable::Last() {
    Impl& t = *impl_;
    t.BrowseMode();
    t.cur = t.rows.empty() ? 0 : t.rows.size() - 1;
    t.eof = true;
    t.bof = t.rows.empty();
}

// Returns the signed number of rows actually moved. An end flag is set when the move is cut short:
// with 5 rows and cur 3, MoveBy(1) lands on the last row with eof false, while MoveBy(3) lands
// there with eof true and returns 1.
int TTable::MoveBy(int distance) {
    Impl& t = *impl_;
    t.BrowseMode();
    if (t.rows.empty()) {
        t.eof = t.bof = true;
        return 0;
    }
    const long long last = static_cast<long long>(t.rows.size()) - 1;
    const long long at = static_cast<long long>(t.cur);
    long long moved = 0;
    if (distance > 0 && !t.eof) {
        t.bof = t.eof = false;
        moved = std::min<long long>(distance, last - at);
        if (moved < distance) t.eof = true;
    } else if (distance < 0 && !t.bof) {
        t.bof = t.eof = false;
        // Widened before negating, since the lowest int has no positive counterpart. From cur 2, a
        // distance of -5 gives -2, which is greater than -5 and so sets bof.
        moved = -std::min<long long>(-static_cast<long long>(distance), at);
        if (moved > distance) t.bof = true;
    }
    t.cur = static_cast<std::size_t>(at + moved);
    return static_cast<int>(moved);
}

bool TTable::Eof() const {
    const Impl& t = *impl_;
    // A closed table reports both ends, which stops a loop over it. With a record pending, both
    // flags read as false.
    return !t.active || (t.state == Impl::Browse && t.eof);
}

bool TTable::Bof() const {
    const Impl& t = *impl_;
    return !t.active || (t.state == Impl::Browse && t.bof);
}

// Counts live records, unlike header.recordCount, which includes deleted ones. A pending insert is
// not counted until it is posted.
int TTable::RecordCount() const {
    impl_->CheckActive();
    return static_cast<int>(impl_->rows.size());
}

TField* TTable::Fields(int index) {
    Impl& t = *impl_;
    t.CheckActive();
    if (index < 0 || static_cast<std::size_t>(index) >= t.header.fields.size())
        t.Fail("Field index out of range (" + std::to_string(index) + ")");
    // Creates the objects up to the index on first use, so that position and field index agree.
    // The vector may grow without moving the objects the callers point to.
    while (t.fields.size() <= static_cast<std::size_t>(index))
        t.fields.push_back(std::unique_ptr<TField>(new TField(this, static_cast<int>(t.fields.size()))));
    return t.fields[static_cast<std::size_t>(index)].get();
}

TField* TTable::FieldByName(std::string_view name) {
    Impl& t = *impl_;
    t.CheckActive();
    for (std::size_t i = 0; i < t.header.fields.size(); ++i)
        if (rtl::SameText(t.header.fields[i].name, name)) return Fields(static_cast<int>(i));
    t.Fail("Field '" + std::string(name) + "' not found");
}

int TTable::FieldCount() const {
    impl_->CheckActive();
    return static_cast<int>(impl_->header.fields.size());
}

void TTable::Insert() {
    Impl& t = *impl_;
    // Posts an earlier pending record first, so the flags saved below are those after that post.
    t.BrowseMode();
    t.CheckWritable();
    t.savedEof = t.eof;
    t.savedBof = t.bof;
    t.pending = dbf::BlankRecord(t.header);
    t.state = Impl::Inserting;
}

// The same as Insert, because Post places a new record at the end of the file in both cases.
void TTable::Append() { Insert(); }

void TTable::Edit() {
    Impl& t = *impl_;
    t.CheckActive();
    if (t.state != Impl::Browse) return;
    // An empty table has no record to copy, so editing it starts a new one.
    if (t.rows.empty()) return Insert();
    t.CheckWritable();
    // Copied before the state changes: outside Browse, Current() would return pending itself.
    t.pending = std::string(t.Current());
    t.state = Impl::Editing;
}

void TTable::Post() {
    impl_->CheckActive();
    impl_->Post();
}

void TTable::Cancel() {
    impl_->CheckActive();
    impl_->Cancel();
}

void TTable::Delete() {
    Impl& t = *impl_;
    t.CheckActive();
    // A record being inserted is not in the file yet, so dropping it is enough. For a record being
    // edited, the changes are dropped and the stored record is deleted.
    if (t.state == Impl::Inserting) return t.Cancel();
    t.Cancel();
    if (t.rows.empty()) t.Fail("Cannot perform this operation on an empty dataset");
    t.CheckWritable();
    const std::size_t offset = t.RecordOffset(t.rows[t.cur]);
    // One byte marks the record as deleted. Its slot stays in the file, so the header count does
    // not change.
    WriteAll(t.fd, &dbf::kDeletedFlag, 1, static_cast<off_t>(offset), t.name);
    t.data[offset] = dbf::kDeletedFlag;
    t.StoreDateAndCount();
    // Removing the entry leaves cur on the following record: from rows {0, 2, 5} with cur 1,
    // record 2 goes and cur 1 now means record 5. Deleting the last row steps back one and sets
    // eof.
    t.rows.erase(t.rows.begin() + static_cast<std::ptrdiff_t>(t.cur));
    t.bof = false;
    t.eof = false;
    if (t.rows.empty()) {
        t.cur = 0;
        t.eof = t.bof = true;
    } else if (t.cur >= t.rows.size()) {
        t.cur = t.rows.size() - 1;
        t.eof = true;
    }
}

void TTable::CreateTable() {
    Impl& t = *impl_;
    if (t.active) throw EDatabaseError("Cannot perform this operation on an open dataset");
    const dbf::Header header = dbf::MakeHeader(FieldDefs);
    const std::string name = JoinTablePath(DatabaseName, TableName);
    const std::string host = rtl::HostPath(name);
    std::string bytes = dbf::EncodeHeader(header);
    // With no records, the end marker directly follows the header. The table is not opened
    // afterwards.
    bytes += dbf::kEndMarker;
    // Written beside and renamed over the old file, which stays whole when anything fails.
    rtl::FileReplacement file;
    if (!file.Begin(host) || !file.Write(bytes) || !file.Commit()) {
        const int error = errno;
        throw EDatabaseError("Cannot create table " + Describe(name, host) + ": " + std::strerror(error));
    }
}

// ---- TField

const std::string& TField::FieldName() const { return table_->impl_->FieldAt(index_).name; }

TFieldType TField::DataType() const { return dbf::FieldTypeOf(table_->impl_->FieldAt(index_)); }

int TField::Size() const {
    const dbf::Field& f = table_->impl_->FieldAt(index_);
    return f.type == 'C' ? f.length : 0;
}

bool TField::IsNull() const { return AsVariant().kind == TVariant::Null; }

// The lenient way to read a field, used by IsNull and AsString: a damaged number comes back as
// text, so it counts as not null.
TVariant TField::AsVariant() const {
    try {
        return Decoded();
    } catch (const rtl::EConvertError&) {
        // A damaged value reads as its text; AsFloat still raises.
        const TTable::Impl& t = *table_->impl_;
        TVariant v;
        v.kind = TVariant::Text;
        v.text = dbf::RawText(t.header, t.FieldAt(index_), t.Current());
        return v;
    }
}

std::string TField::AsString() const {
    const dbf::Field& f = table_->impl_->FieldAt(index_);
    const TVariant v = AsVariant();
    switch (v.kind) {
    case TVariant::Null: return {};
    case TVariant::Text: return v.text;
    case TVariant::Number: break;
    }
    if (f.type == 'L') return v.number != 0 ? "True" : "False";
    if (f.type == 'D' || f.type == 'T') {
        int y, m, d;
        dbf::SerialToDate(v.number, y, m, d);
        std::string text = std::to_string(y) + "/" + std::to_string(m) + "/" + std::to_string(d);
        if (f.type == 'T') {
            // Rounding to milliseconds first keeps a fraction a hair below a whole second from
            // losing that second. A fraction of 0.25 gives 21600000 ms, or 21600 s, printed as
            // 6:00:00 with the hour unpadded.
            const long long ms = std::llround((v.number - std::floor(v.number)) * 86400000.0);
            const long long s = ms / 1000;
            char clock[32];
            std::snprintf(clock, sizeof clock, " %lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
            text += clock;
        }
        return text;
    }
    return rtl::FloatToStr(v.number);
}

// The strict way to read a field: conversion errors reach the caller, as AsFloat and AsInteger
// need. With no current record it returns a default TVariant.
TVariant TField::Decoded() const {
    const TTable::Impl& t = *table_->impl_;
    const dbf::Field& f = t.FieldAt(index_);
    const std::string_view record = t.Current();
    if (record.empty()) return {};
    return dbf::Decode(t.header, f, record);
}

double TField::AsFloat() const {
    const TVariant v = Decoded();
    switch (v.kind) {
    case TVariant::Null: return 0;
    case TVariant::Text: return rtl::StrToFloat(v.text);
    case TVariant::Number: return v.number;
    }
    return 0;
}

int TField::AsInteger() const {
    const TVariant v = Decoded();
    switch (v.kind) {
    case TVariant::Null: return 0;
    case TVariant::Text: return rtl::StrToInt(v.text);
    case TVariant::Number: break;
    }
    // In the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(v.number);  // to even at a half, as the platform's Round
    // Checked before the cast, because converting an out-of-range double to int is undefined. The
    // negated form also rejects NaN, for which both comparisons are false.
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw rtl::EConvertError("'" + rtl::FloatToStr(v.number) + "' is not a valid integer value");
    return static_cast<int>(r);
}

// Like the two setters below, this changes the pending record alone, so the table must be in
// insert or edit mode and nothing reaches the file before Post.
void TField::SetAsString(std::string_view value) {
    TTable::Impl& t = *table_->impl_;
    t.EncodeInto(index_, [&](const dbf::Field& f, char* record) { dbf::EncodeText(t.header, f, value, record); });
}

void TField::SetAsFloat(double value) {
    TTable::Impl& t = *table_->impl_;
    t.EncodeInto(index_, [&](const dbf::Field& f, char* record) { dbf::EncodeNumber(t.header, f, value, record); });
}

void TField::SetAsInteger(int value) {
    TTable::Impl& t = *table_->impl_;
    t.EncodeInto(index_, [&](const dbf::Field& f, char* record) { dbf::EncodeInteger(t.header, f, value, record); });
}

}  // namespace db
