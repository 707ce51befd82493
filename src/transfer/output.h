// The files of one run and its changes to the database: all of them take effect, or none.
#pragma once

#include <deque>
#include <map>
#include <set>

#include "common/placing/placing.h"
#include "common/placing/waiting_files.h"
#include "common/platform/session.h"
#include "common/record.h"

namespace qvbc {

struct FileOptions {
    std::string name;
    bool append = false;  // to what the file holds; one that is missing is created
    std::string lineEnd = "\r\n";
    bool trimsLines = false;  // of their trailing blanks
    // When the halt window is to report a file that cannot be written: its wording, with {error} and {reason}.
    std::string_view refusal = {};
};

class OutputFile {
public:
    // `earlier` is what the file held, for a run that appends to it.
    OutputFile(FileOptions options, std::optional<Files::ReadToAppend> earlier);

    void add(const Record& record);
    void add(const std::vector<Record>& records);
    // Room for that many more records as long as the last one, and for a header besides, so that a payroll's
    // file is not copied each time it outgrows itself.
    void makeRoomFor(std::size_t records);
    // Where the file ends now: a header made once the totals are known is put there, ahead of the details.
    [[nodiscard]] std::size_t end() const { return bytes_.size(); }
    void insert(std::size_t at, const Record& record);
    // UTF-8 as it stands, with no line end after it.
    void addText(std::string_view text);

    // The lines that the file holds so far, an earlier run's included, without their line ends.
    [[nodiscard]] std::vector<std::string> lines() const;
    // For a header that covers appended runs too. An empty file gets the record as its first line.
    void replaceFirstLine(const Record& record);
    // False when the run appends to a file that was there.
    [[nodiscard]] bool isNew() const { return isNew_; }

private:
    friend class Output;

    [[nodiscard]] std::string bytesOf(const Record& record) const;
    // What the run built the file on, for one that it adds its lines to.
    [[nodiscard]] std::optional<BuiltOn> builtOn() const;

    FileOptions options_;
    const std::string* fullName_ = nullptr;  // as Output knows it
    bool isNew_;
    std::string bytes_;
    std::optional<std::string> basis_;  // which file the run appends to, or that there was none
    std::size_t read_;                  // the bytes that it held, after which the run's own lines begin
    bool rewroteWhatItRead_ = false;    // as a header that totals every line of the file
    std::size_t lastAdded_ = 0;         // bytes of the last record
};

// From its making to commit(), whatever is written to the database belongs to it. Without a commit, nothing
// changes. It holds the company's files from its making, so another program's run waits for it.
class Output {
public:
    explicit Output(Session& session);

    // Asked again for the same file, under whatever name, it answers the same one. A copy of it that a committed
    // run left waiting is put in place first, and no other program's run changes it until this one's commit.
    OutputFile& file(const FileOptions& options);
    // Opens the files that a run writes, in that order, once it holds the folders of those that it adds to in the
    // order of their names: were it to come to them in another order, another program's run could be waiting for
    // a folder that this one holds while holding the one that this one waits for.
    void open(const std::vector<FileOptions>& files);

    // Writes every file beside its place, commits the database with the list of them, and only then puts the
    // files in place, and takes the list away. `paid` are the payrolls, periods and banks of the ledger rows that
    // the run entered, which the list names.
    void commit(const std::set<PaidRows>& paid = {});

private:
    // Holds the folder of a file that the run adds its lines to, waiting in a window for another program of this
    // machine that holds it.
    void holdTheFolderOf(const std::string& fullName);

    Session& session_;
    Files& machine_;
    std::optional<Database::Transaction> transaction_;
    WaitingFiles waiting_;
    std::map<std::string, std::unique_ptr<Files::FolderHold>> holds_;  // by folder as this program reaches it
    std::string lastFolder_;                                           // the last folder that it came to
    std::deque<OutputFile> files_;
    std::map<std::string, OutputFile*> byFullName_;
};

}  // namespace qvbc
