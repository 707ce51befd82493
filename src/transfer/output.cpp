#include "transfer/output.h"

#include <set>

#include "common/platform/waiting_list.h"
#include "common/platform/window.h"

namespace qvbc {

OutputFile::OutputFile(FileOptions options, std::optional<std::string> earlier)
    : options_(std::move(options)), isNew_(!earlier), bytes_(std::move(earlier).value_or("")) {}

std::string OutputFile::bytesOf(const Record& record) const {
    return toWindows1252(options_.trimsLines ? clip(record.line()) : record.line()) + options_.lineEnd;
}

void OutputFile::add(const Record& record) {
    const std::size_t before = bytes_.size();
    appendWindows1252(bytes_, options_.trimsLines ? clip(record.line()) : record.line());
    bytes_ += options_.lineEnd;
    lastAdded_ = bytes_.size() - before;
}

void OutputFile::makeRoomFor(std::size_t records) {
    constexpr std::size_t header = 4096;
    bytes_.reserve(bytes_.size() + records * lastAdded_ + header);
}

void OutputFile::insert(std::size_t at, const Record& record) {
    bytes_.insert(at, bytesOf(record));
}

void OutputFile::add(const std::vector<Record>& records) {
    // A payroll's file is held once, not once more in the copy that a string makes each time it outgrows itself;
    // and a small one takes no more room than its trimmed lines, since a run may hold one for each employee.
    std::size_t size = bytes_.size();
    for (const Record& record : records) {
        size += (options_.trimsLines ? clip(record.line()) : record.line()).size() + options_.lineEnd.size();
    }
    bytes_.reserve(size);
    for (const Record& record : records) add(record);
}

void OutputFile::addText(std::string_view text) {
    bytes_ += toWindows1252(text);
}

std::vector<std::string> OutputFile::lines() const {
    std::vector<std::string> all = split(without(fromWindows1252(bytes_), "\r"), '\n');
    if (all.back().empty()) all.pop_back();
    return all;
}

void OutputFile::replaceFirstLine(const Record& record) {
    const std::size_t end = bytes_.find('\n');
    bytes_.replace(0, end == std::string::npos ? end : end + 1, bytesOf(record));
}

namespace {

// The copies' folders carry the run's mark until their files are in place, so that a program that reaches one of
// them under another name knows it for that run's. Those of a run that did not commit go with its copies.
class Marks {
public:
    // `listed` tells whether a run has a list: the mark of one that has none is what a run killed before its commit
    // left, and goes as its copy does.
    Marks(Files& machine, std::string run, std::function<bool(std::string_view run)> listed)
        : machine_(machine), run_(std::move(run)), listed_(std::move(listed)) {}
    ~Marks() {
        if (!kept) {
            for (const std::string& folder : folders_) machine_.unmark(folder, run_);
        }
    }
    Marks(const Marks&) = delete;
    Marks& operator=(const Marks&) = delete;

    void mark(const std::string& folder) {
        if (folders_.contains(folder)) return;
        for (const std::string& other : machine_.marksIn(folder)) {
            if (!listed_(other)) machine_.unmark(folder, other);
        }
        machine_.mark(folder, run_);
        folders_.insert(folder);
    }

    bool kept = false;

private:
    Files& machine_;
    std::string run_;
    std::function<bool(std::string_view run)> listed_;
    std::set<std::string> folders_;
};

}  // namespace

Output::Output(Session& session) : session_(session), machine_(session.files()), waiting_(session) {
    if (!holdTheCompany(session, transaction_,
                        {.why = "Otro programa está registrando un pago en la base de datos de la compañía. Esta"
                                " transferencia espera a que termine."})) {
        throw Failure(
            "Otro programa sigue registrando un pago en la base de datos de la compañía.|No se generó el archivo."
            " Intente de nuevo cuando el otro termine.");
    }
}

OutputFile& Output::file(const FileOptions& options) {
    const std::string fullName = machine_.resolve(options.name);
    OutputFile*& known = byFullName_[fullName];
    if (known == nullptr) {
        waiting_.settle(fullName);
        known = &files_.emplace_back(options, options.append ? machine_.read(options.name) : std::nullopt);
    }
    return *known;
}

void Output::commit() {
    waiting_.takeSettledOffTheirLists();
    const std::string run = newRunNumber();
    Marks marks(machine_, run, [this](std::string_view other) { return waiting_.listed(other); });
    const std::unique_ptr<Staging> staging = machine_.stageTogether();
    std::vector<std::unique_ptr<StagedFile>> staged;
    staged.reserve(files_.size());
    for (const OutputFile& each : files_) {
        try {
            staged.push_back(staging->stage(each.options_.name, each.bytes_));
        } catch (const Failure& failure) {
            if (each.options_.refusal.empty()) throw;
            throw Halt(replaceAll(replaceAll(each.options_.refusal, "{error}", "Error de archivo"), "{reason}",
                                  failure.what()));
        }
    }
    for (const std::unique_ptr<StagedFile>& each : staged) marks.mark(each->folder());
    // Every copy, and the folder's entry that names it, is on disk before the ledger says it was paid. It names
    // the first file of a folder whose disk fails.
    staging->makeLasting();
    // A staged file that went missing meanwhile would leave the ledger paying what no file holds.
    for (const std::unique_ptr<StagedFile>& each : staged) each->checkIntact();
    // Listed with the ledger, so that what the renames do not finish, the next start of the program does.
    Placing placing(session_, run, staged);
    try {
        transaction_->commit();
    } catch (const SqlError&) {
        transaction_->rollBack();
        // While that cannot be known, the copies stay beside their places, and so do the marks.
        marks.kept = true;
        if (!placing.committedAfterAll()) {
            marks.kept = false;
            throw;
        }
    }
    marks.kept = true;
    waiting_.unmarkSettled();
    placing.finish();
}

}  // namespace qvbc
