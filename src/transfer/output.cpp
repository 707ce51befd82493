#include "transfer/output.h"

#include "common/platform/company.h"
#include "common/platform/locks.h"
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

Output::Output(Session& session)
    : session_(session), machine_(session.files()), waiting_(session, companyCode(session)) {
    if (!holdTheCompanysFiles(
            session, transaction_,
            {.title = transferWaits,
             .why = "Otro programa está registrando un pago en la base de datos de la compañía. Esta"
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
        waiting_.putWaitingCopyInPlace(fullName);
        known = &files_.emplace_back(options, options.append ? machine_.read(options.name) : std::nullopt);
    }
    return *known;
}

void Output::commit(const std::set<PaidRows>& paid) {
    waiting_.takePlacedOffTheirLists();
    const std::string run = newRunNumber();
    std::vector<std::unique_ptr<StagedFile>> staged;
    staged.reserve(files_.size());
    Placing placing(session_, waiting_, run, staged, paid);
    std::set<std::string> folders;
    for (const auto& [fullName, file] : byFullName_) {
        std::string folder = folderOf(fullName);
        // The files of one folder come together, by their full names.
        if (folders.empty() || *folders.rbegin() != folder) folders.insert(std::move(folder));
    }
    placing.note(folders);
    const std::unique_ptr<Staging> staging = machine_.stageTogether(run);
    for (const OutputFile& each : files_) {
        try {
            staged.push_back(staging->stage(each.options_.name, each.bytes_));
        } catch (const Failure& failure) {
            if (each.options_.refusal.empty()) throw;
            throw Halt(replaceAll(replaceAll(each.options_.refusal, "{error}", "Error de archivo"), "{reason}",
                                  failure.what()));
        }
    }
    placing.mark();
    // Every copy, the folder's entry that names it, and the run's mark, are on disk before the ledger says it was
    // paid. It names the first file of a folder whose disk fails.
    staging->makeLasting();
    // A staged file that went missing meanwhile would leave the ledger paying what no file holds.
    for (const std::unique_ptr<StagedFile>& each : staged) each->checkIntact();
    // Listed with the ledger, so that what the renames do not finish, the next start of the program does.
    placing.list();
    placing.commit(*transaction_);
    placing.finish();
}

}  // namespace qvbc
