#include "transfer/output.h"

#include "common/placing/company.h"
#include "common/placing/locks.h"
#include "common/placing/waiting_list.h"
#include "common/platform/window.h"
#include "common/text.h"

namespace qvbc {

OutputFile::OutputFile(FileOptions options, std::optional<Files::ReadToAppend> earlier)
    : options_(std::move(options)),
      isNew_(!earlier || !earlier->bytes),
      bytes_(earlier ? std::move(earlier->bytes).value_or("") : ""),
      basis_(earlier ? std::optional(std::move(earlier->basis)) : std::nullopt),
      read_(bytes_.size()) {}

std::optional<BuiltOn> OutputFile::builtOn() const {
    if (!basis_) return std::nullopt;
    return BuiltOn{*basis_, rewroteWhatItRead_ ? std::nullopt : std::optional(read_)};
}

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
    rewroteWhatItRead_ = rewroteWhatItRead_ || at < read_;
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
    rewroteWhatItRead_ = rewroteWhatItRead_ || read_ > 0;
    bytes_.replace(0, end == std::string::npos ? end : end + 1, bytesOf(record));
}

Output::Output(Session& session)
    : session_(session), machine_(session.files()), waiting_(session, codesOfTheCompany(session)) {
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

void Output::holdTheFolderOf(const std::string& fullName) {
    // A run that writes a file for each employee comes to each of them in the folder that it holds already.
    if (!lastFolder_.empty() && isOfFolder(fullName, lastFolder_)) return;
    const std::string folder = folderOf(fullName);
    lastFolder_ = folder;
    if (holds_.contains(folder)) return;
    if (auto hold = machine_.holdFolder(folder, {})) {
        holds_.emplace(folder, std::move(hold));
        return;
    }
    // Another program of this machine adds its lines to a file of that folder: this run reads the file once that
    // program's is in place. It never waits so while it holds a folder that the other may be waiting for: it lets
    // go of them all, and takes them again in the order of their names (locks.h). Should the other write a file
    // meanwhile that this run had read, this run stops at its check before the commit.
    std::set<std::string> folders{folder};
    for (const auto& [held, hold] : holds_) folders.insert(held);
    holds_.clear();
    for (const std::string& each : folders) {
        std::unique_ptr<Files::FolderHold> hold;
        const std::string why =
            cat("Otro programa está agregando líneas a un archivo de la carpeta ", each,
                ". Esta transferencia espera a que lo ponga en su lugar para agregar las suyas.");
        if (!patiently(session_, {.title = transferWaits, .why = why}, [&](std::chrono::milliseconds patience) {
                hold = machine_.holdFolder(each, patience);
                return hold != nullptr;
            })) {
            throw Failure(cat("Otro programa sigue agregando líneas a un archivo de la carpeta ", each,
                              ".|No se generó el archivo. Intente de nuevo cuando el otro termine."));
        }
        holds_.emplace(each, std::move(hold));
    }
}

void Output::open(const std::vector<FileOptions>& files) {
    std::map<std::string, std::string> byFolder;  // a file of each
    for (const FileOptions& each : files) {
        if (!each.append) continue;
        std::string fullName = machine_.resolve(each.name);
        byFolder.try_emplace(folderOf(fullName), std::move(fullName));
    }
    for (const auto& [folder, fullName] : byFolder) holdTheFolderOf(fullName);
    for (const FileOptions& each : files) file(each);
}

OutputFile& Output::file(const FileOptions& options) {
    const auto entry = byFullName_.try_emplace(machine_.resolve(options.name)).first;
    const std::string& fullName = entry->first;
    OutputFile*& known = entry->second;
    if (known == nullptr) {
        // Held before the file is read, so that what it reads is what it puts its own in place over.
        if (options.append) holdTheFolderOf(fullName);
        waiting_.putWaitingCopyInPlace(fullName);
        known = &files_.emplace_back(
            options, options.append ? std::optional(machine_.readToAppend(options.name)) : std::nullopt);
        known->fullName_ = &fullName;
    }
    return *known;
}

void Output::commit(const std::set<PaidRows>& paid) {
    // The folders go once the renames are made, or the run stops, however the commit ends, before the clerk is
    // told anything: a program that waits for one of them never waits for a window (locks.h). Made first, so it
    // goes last, after the copies of a run that stops.
    struct LettingGo {
        std::map<std::string, std::unique_ptr<Files::FolderHold>>& holds;
        ~LettingGo() { holds.clear(); }
    } const lettingGo{holds_};
    waiting_.takePlacedOffTheirLists();
    const std::string run = newRunNumber();
    std::vector<std::unique_ptr<StagedFile>> staged;
    staged.reserve(files_.size());
    Placing placing(session_, waiting_, run, staged, paid);
    const std::unique_ptr<Staging> staging = machine_.stageTogether(run);
    for (const OutputFile& each : files_) {
        // Refused before its folder's mark, whose longer name would speak first.
        placing.refuseWhatTheListCannotKeep(*each.fullName_);
        try {
            placing.markTheFolderOf(*each.fullName_);
            staged.push_back(staging->stage(each.options_.name, each.bytes_, each.builtOn()));
        } catch (const Failure& failure) {
            if (each.options_.refusal.empty()) throw;
            throw Halt(replaceAll(replaceAll(each.options_.refusal, "{error}", "Error de archivo"), "{reason}",
                                  failure.what()));
        }
    }
    placing.lookAgain();
    // Every copy, the folder's entry that names it, and the run's mark, are on disk before the ledger says it was
    // paid. It names the first file of a folder whose disk fails.
    staging->makeLasting();
    placing.aboutToCommit();
    // A staged file that went missing meanwhile would leave the ledger paying what no file holds; one put in place
    // over another file than it was built on would take that file's lines away.
    for (const std::unique_ptr<StagedFile>& each : staged) each->checkIntact();
    // Listed with the ledger, so that what the renames do not finish, the next start of the program does.
    placing.list();
    placing.commit(*transaction_);
    placing.finish([this] { holds_.clear(); });
}

}  // namespace qvbc
