#include "common/platform/waiting_files.h"

#include <filesystem>

#include "common/platform/waiting_list.h"
#include "common/text.h"

namespace qvbc {
namespace {

// Held alone by a run that writes a file for each employee, and shared by every other run that writes files, from
// its first file until its commit.
const std::string everyFileLock = "QVBC0 QVBCPEN ARCHIVOS";

std::string ownName(const std::string& target) {
    return upper(std::filesystem::path(target).filename().string());
}

// Held by a run from its first look at a file of that name, in whatever folder, until its commit: two machines may
// reach one shared folder under two names, and a server's folders may not tell letter case apart.
std::string fileLock(const std::string& target) {
    return cat("QVBC0 QVBCPEN ARCHIVO ", ownName(target));
}

}  // namespace

WaitingFiles::WaitingFiles(Session& session) : session_(session) {}

WaitingFiles::ByName WaitingFiles::read() {
    ByName listed;
    session_.db().each<QVBCPEN>(Sql("SELECT * FROM QVBCPEN"), [&](const QVBCPEN& row) {
        for (ListedFile& file : filesOf(row)) {
            std::string name = ownName(file.target);
            listed.emplace(std::move(name), Listed{std::move(file.target), row.CORRIDA, std::move(file.identity)});
        }
    });
    return listed;
}

void WaitingFiles::hold(const std::string& target) {
    if (holdsEveryFile_) return;
    if (heldNames_.empty()) {
        if (!session_.db().lockShared(everyFileLock, {}, {}) &&
            !patiently(session_,
                       "Otro programa está registrando un pago que escribe un archivo para cada empleado. Esta"
                       " transferencia espera a que termine.",
                       [&](std::chrono::milliseconds patience) {
                           return session_.db().lockShared(everyFileLock, patience, {});
                       })) {
            throw Failure(
                "Otro programa sigue registrando un pago que escribe un archivo para cada empleado.|No se generó el"
                " archivo. Intente de nuevo cuando el otro termine.");
        }
    }
    const std::string name = ownName(target);
    if (heldNames_.contains(name)) return;
    if (!lockPatiently(session_,
                       cat("Otro programa está registrando un pago que escribe el archivo ", target,
                           ". Esta transferencia espera a que termine."),
                       fileLock(target))) {
        throw Failure(cat("Otro programa sigue registrando un pago que escribe el archivo ", target,
                          ".|No se generó el archivo. Intente de nuevo cuando el otro termine."));
    }
    heldNames_.insert(name);
    // What another program's run committed until now is in the list from here on.
    listed_.reset();
}

void WaitingFiles::holdEveryFile() {
    if (holdsEveryFile_) return;
    if (!lockPatiently(
            session_,
            "Otro programa está registrando un pago con archivos. Esta transferencia espera a que termine.",
            everyFileLock)) {
        throw Failure(
            "Otro programa sigue registrando un pago con archivos.|No se generó el archivo. Intente de nuevo cuando"
            " el otro termine.");
    }
    holdsEveryFile_ = true;
    listed_.reset();
}

WaitingFiles::Held& WaitingFiles::holdListOf(const std::string& run, const std::string& target) {
    const auto [entry, isNew] = held_.try_emplace(run);
    Held& held = entry->second;
    if (!isNew) return held;
    // Within this run's own transaction, which holds the list until it ends.
    if (!lockPatiently(session_, placingElsewhere, runLock(run))) {
        held_.erase(entry);
        throw Failure(cat("Otro programa sigue poniendo en su lugar el archivo ", target,
                          ", de un pago ya registrado.|No se generó el archivo. Intente de nuevo cuando el otro"
                          " termine."));
    }
    session_.db().each<QVBCPEN>(Sql("SELECT * FROM QVBCPEN WHERE CORRIDA = ?", run), [&](const QVBCPEN& row) {
        for (ListedFile& file : filesOf(row)) {
            held.files[row.CARPETA].insert_or_assign(std::move(file.target), std::move(file.identity));
        }
    });
    return held;
}

void WaitingFiles::settle(const std::string& target) {
    hold(target);
    if (!listed_) listed_ = read();
    if (listed_->empty()) return;
    const auto [from, to] = listed_->equal_range(ownName(target));
    if (from == to) return;
    std::vector<Listed> found;
    for (auto each = from; each != to; ++each) found.push_back(each->second);
    listed_->erase(from, to);
    for (const Listed& listed : found) {
        const std::optional<LeftOver> outcome = placeAs(target, listed);
        // Under another name of its folder, what is not found here is another folder's.
        if (listed.target != target) continue;
        if (outcome == LeftOver::NotFound) {
            throw Failure(
                cat(missing(target, paymentOf(session_.db(), listed.run)), untilThen, " ", whatToDoWhenMissing));
        }
        if (outcome == LeftOver::NoFolder) {
            throw Failure(cat(noFolder(target), untilThen, " ", whatToDoWhenMissing));
        }
    }
}

// Its own name, or another of the same folder, as two machines map one share: the copy that lies beside this run's
// file, or the file itself, is the one that the list names when it is that copy, byte for byte. Bytes alike in
// another folder of the same name could only be another run of the same payment, which the ledger has replaced.
std::optional<LeftOver> WaitingFiles::placeAs(const std::string& target, const Listed& listed) {
    Held& held = holdListOf(listed.run, listed.target);
    std::map<std::string, std::string>& inFolder = held.files[folderOf(listed.target)];
    const auto still = inFolder.find(listed.target);
    // Another program has put it in place meanwhile.
    if (still == inFolder.end()) return std::nullopt;
    LeftOver outcome{};
    try {
        outcome = session_.files().placeLeftOver(target, still->second);
    } catch (const Failure& failure) {
        throw Failure(cat(failure.what(), untilThen));
    }
    if (outcome == LeftOver::NotFound || outcome == LeftOver::NoFolder) return outcome;
    if (outcome == LeftOver::Placed) held.renamedIn.insert(folderOf(target));
    inFolder.erase(still);
    held.changed = true;
    return outcome;
}

void WaitingFiles::takeSettledOffTheirLists() {
    Database& db = session_.db();
    for (auto& [run, held] : held_) {
        for (const std::string& folder : held.renamedIn) session_.files().makeLasting(folder);
        if (!held.changed) continue;
        std::map<std::string, std::vector<ListedFile>> left;
        for (const auto& [folder, files] : held.files) {
            for (const auto& [target, identity] : files) left[folder].push_back({target, identity});
        }
        relist(db, run, left);
    }
    held_.clear();
}

}  // namespace qvbc
