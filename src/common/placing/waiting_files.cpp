#include "common/placing/waiting_files.h"

#include <algorithm>
#include <filesystem>

#include "common/placing/company.h"
#include "common/placing/locks.h"
#include "common/placing/waiting_list.h"
#include "common/placing/waiting_messages.h"
#include "common/text.h"

namespace qvbc {
namespace {

std::string ownName(const std::string& target) {
    return upper(std::filesystem::path(target).filename().string());
}

}  // namespace

WaitingFiles::WaitingFiles(Session& session, std::vector<std::string> codes)
    : session_(session), codes_(std::move(codes)) {}

bool WaitingFiles::isOwnCode(std::string_view code) const {
    return std::ranges::find(codes_, code) != codes_.end();
}

void WaitingFiles::readTheLists() {
    if (listedCopies_) return;
    ByName listed;
    session_.db().each<QVBCPEN>(Sql("SELECT * FROM QVBCPEN"), [&](const QVBCPEN& row) {
        listedRuns_.insert(row.CORRIDA);
        for (ListedFile& file : filesOf(row)) {
            std::string name = ownName(file.target);
            listed.emplace(std::move(name), Listed{std::move(file.target), row.CORRIDA, std::move(file.identity),
                                                   std::move(file.recorded), row.CARPETA});
        }
    });
    listedCopies_ = std::move(listed);
}

bool WaitingFiles::isThisCompanys(const Mark& mark) {
    // A run that the company's list names is its own, whatever code its mark was made under.
    return isOwnCode(mark.company) || isListedRun(mark.run);
}

void WaitingFiles::clearWhatUncommittedRunsLeft(const std::string& folder) {
    Files& machine = session_.files();
    for (const std::string& name : std::vector(marksLeftIn(folder))) {
        const std::optional<Mark> mark = Mark::named(name);
        // Only the company's own, and only of a run that no list names: one that was never committed, whose
        // payment is not registered. Any other run of the company is done with its transaction, which this one's
        // holding of the company's files waited for.
        if (!mark || !isOwnCode(mark->company) || isListedRun(mark->run)) continue;
        const std::optional<std::string> text = machine.markText(folder, name);
        // Whole, under the code that the company has now, but made by another database: a copy of this one, or
        // this one reached from elsewhere, whose run may have been committed there.
        if (mark->company == company() && mayHaveCommitted(text) && !madeIn(text, session_.db().placeName())) {
            continue;
        }
        try {
            clearCopies(folder, mark->run, text);
        } catch (const Failure&) {
            // The mark stays, and with it what it names, for the next run to clear.
            continue;
        }
        unmark(folder, name);
    }
}

void WaitingFiles::clearCopies(const std::string& folder, const std::string& run,
                               const std::optional<std::string>& text) {
    Files& machine = session_.files();
    // A mark that is not whole names none of them yet.
    if (!mayHaveCommitted(text)) {
        machine.removeCopiesOf(folder, run);
        return;
    }
    for (const std::string& file : filesIn(text)) {
        machine.removeCopy((std::filesystem::path(folder) / file).string(), run);
    }
}

Files::LetGo WaitingFiles::clearIfGone(const std::string& folder, const std::string& name, const Mark& mark) {
    Files& machine = session_.files();
    try {
        return machine.clearIfLetGo(folder, name, [&](const std::optional<std::string>& text) {
            if (!mayHaveCommitted(text)) {
                clearCopies(folder, mark.run, text);
                return true;
            }
            return std::ranges::none_of(filesIn(text), [&](const std::string& file) {
                return machine.copyBeside((std::filesystem::path(folder) / file).string(), mark.run);
            });
        });
    } catch (const Failure&) {
        // A copy that cannot be taken away stays, with its mark, for the next program that meets them.
        return Files::LetGo::Kept;
    }
}

bool WaitingFiles::isListedRun(std::string_view run) {
    readTheLists();
    return listedRuns_.contains(run);
}

const std::vector<std::string>& WaitingFiles::marksLeftIn(const std::string& folder) {
    const auto [known, isNew] = marks_.try_emplace(folder);
    if (!isNew) return known->second;
    known->second = session_.files().marksIn(folder);
    // What a run that is gone and was never committed left is in nobody's way, whosever it was; a run of the
    // company's list is the list's to see to.
    std::erase_if(known->second, [&](const std::string& name) {
        const std::optional<Mark> mark = Mark::named(name);
        return mark && !isListedRun(mark->run) && clearIfGone(folder, name, *mark) == Files::LetGo::Cleared;
    });
    return known->second;
}

void WaitingFiles::unmark(const std::string& folder, const std::string& name) {
    if (const std::optional<Mark> mark = Mark::named(name)) qvbc::unmark(session_.files(), {{folder, *mark}});
    std::erase(marks_[folder], name);
}

WaitingFiles::Held& WaitingFiles::lockTheListOf(const std::string& run, const std::string& target) {
    const auto [entry, isNew] = heldLists_.try_emplace(run);
    Held& held = entry->second;
    if (!isNew) return held;
    // Within this run's own transaction, which holds the list until it ends.
    if (!lockPatiently(session_, {.title = transferWaits, .why = placingElsewhere}, runLock(run))) {
        heldLists_.erase(entry);
        throw Failure(cat("Otro programa sigue poniendo en su lugar el archivo ", target,
                          ", de un pago ya registrado.|No se generó el archivo. Intente de nuevo cuando el otro"
                          " termine."));
    }
    session_.db().each<QVBCPEN>(Sql("SELECT * FROM QVBCPEN WHERE CORRIDA = ?", run), [&](const QVBCPEN& row) {
        for (ListedFile& file : filesOf(row)) {
            std::string name = file.target;
            held.files[row.CARPETA].insert_or_assign(std::move(name), std::move(file));
        }
    });
    return held;
}

std::optional<std::string> WaitingFiles::markOf(const std::string& folder, const Listed& listed) {
    const std::vector<std::string>& marks = marksLeftIn(folder);
    if (const std::optional<Mark> mark = Mark::ofListedRun(marks, listed.run, listed.folder)) return mark->name();
    // A mark of the run that holds that very copy, left by a program that names the folder otherwise.
    const MarkedCopy copy{listed.identity, std::filesystem::path(listed.target).filename().string()};
    for (const std::string& name : marks) {
        const std::optional<Mark> mark = Mark::named(name);
        if (mark && mark->run == listed.run && isOf(session_.files().markText(folder, name), copy)) {
            return name;
        }
    }
    return std::nullopt;
}

void WaitingFiles::putWaitingCopyInPlace(const std::string& target) {
    readTheLists();
    const std::string folder = folderOf(target);
    const auto [from, to] = listedCopies_->equal_range(ownName(target));
    for (auto each = from; each != to;) {
        const Listed& listed = each->second;
        // Another folder's, unless this is its folder under another name, as two machines map one share: then it
        // holds that folder's own mark.
        std::optional<std::string> mark;
        if (listed.target == target) {
            // Under whatever code of the company's it was made; or none, where it is gone.
            const std::optional<Mark> ofRun = Mark::ofListedRun(marksLeftIn(folder), listed.run, listed.folder);
            mark = ofRun ? ofRun->name() : std::string();
        } else if (!(mark = markOf(folder, listed))) {
            ++each;
            continue;
        }
        const std::optional<LeftOver> outcome = placeAs(target, listed, *mark);
        const bool spelledAlike =
            std::filesystem::path(listed.target).filename() == std::filesystem::path(target).filename();
        const bool gone =
            outcome == LeftOver::NotFound || outcome == LeftOver::Lost || outcome == LeftOver::NoFolder;
        if (gone && !spelledAlike) {
            // Under other letters, and the disk does not take the one name for the other: another file.
            ++each;
            continue;
        }
        if (outcome == LeftOver::Lost || (outcome == LeftOver::NotFound && listed.recorded.empty())) {
            const RegisteredPayment payment = paymentOf(session_.db(), listed.run);
            throw Failure(stopsTheRun(missing(target, listed.run, payment), whatToDoWhenMissing(payment)));
        }
        if (outcome == LeftOver::NotFound) {
            const RegisteredPayment payment = paymentOf(session_.db(), listed.run);
            throw Failure(stopsTheRun(cannotTell(target, listed.run, payment), whatToDoWhenItCannotTell(payment)));
        }
        if (outcome == LeftOver::NoFolder) {
            throw Failure(stopsTheRun(noFolder(target, listed.run),
                                      whatToDoWhenItCannotTell(paymentOf(session_.db(), listed.run))));
        }
        each = listedCopies_->erase(each);
    }
    stopForAnotherCompanysCopy(folder, marksLeftIn(folder),
                               [&] { return std::vector{std::filesystem::path(target).filename().string()}; });
}

void WaitingFiles::stopForAnotherCompanysCopy(const std::string& folder, const std::vector<std::string>& marks,
                                              const Names& files) {
    Files& machine = session_.files();
    std::optional<std::vector<std::string>> named;  // only where another company has left a mark
    for (const std::string& name : marks) {
        const std::optional<Mark> mark = Mark::named(name);
        if (!mark || isThisCompanys(*mark)) continue;
        const std::optional<std::string> text = machine.markText(folder, name);
        if (!named) named = files();
        for (const std::string& file : *named) {
            const std::string target = (std::filesystem::path(folder) / file).string();
            // The disk says whether the copy that the mark may name lies beside this file; and the system's
            // hold, whether its run is still going.
            if (!mayBeOf(text, file) || !machine.copyBeside(target, mark->run)) continue;
            switch (clearIfGone(folder, name, *mark)) {
                case Files::LetGo::Cleared: break;
                // Its program is still at it: its copy is a moment from its place, or from going away.
                case Files::LetGo::Held:
                    throw Failure(anotherCompanysRunGoesOn(target, mark->run, companyIn(text)));
                case Files::LetGo::Kept:
                case Files::LetGo::Untold: throw Failure(anotherCompanysCopy(target, mark->run, companyIn(text)));
            }
        }
    }
}

void WaitingFiles::lookAgainForAnotherCompanysCopies(const std::string& folder, const Names& files) {
    // Read again: another company's run may have come to the folder since this one first looked.
    stopForAnotherCompanysCopy(folder, session_.files().marksIn(folder), files);
}

std::optional<LeftOver> WaitingFiles::placeAs(const std::string& target, const Listed& listed,
                                              const std::string& mark) {
    Held& held = lockTheListOf(listed.run, listed.target);
    std::map<std::string, ListedFile>& inFolder = held.files[listed.folder];
    const auto still = inFolder.find(listed.target);
    // Another program has put it in place meanwhile.
    if (still == inFolder.end()) return std::nullopt;
    LeftOver outcome{};
    try {
        outcome =
            session_.files().placeLeftOver(target, listed.run, still->second.identity, still->second.recorded);
    } catch (const Failure& failure) {
        throw Failure(
            stopsTheRun(failure.what(), whatToDoWhenRefused(paymentOf(session_.db(), listed.run), failure.what())));
    }
    if (outcome == LeftOver::NotFound || outcome == LeftOver::Lost || outcome == LeftOver::NoFolder) {
        return outcome;
    }
    // Put there by a program whose rename may not have reached the disk, it is made to last too.
    held.placedIn.try_emplace(folderOf(target), target);
    inFolder.erase(still);
    if (const std::optional<Mark> ofRun = Mark::named(mark); ofRun && inFolder.empty()) {
        emptied_.push_back({folderOf(target), *ofRun});
    }
    held.changed = true;
    return outcome;
}

void WaitingFiles::takePlacedOffTheirLists() {
    Database& db = session_.db();
    for (auto& [run, held] : heldLists_) {
        for (const auto& [folder, first] : held.placedIn) {
            try {
                session_.files().makeLasting(folder);
            } catch (const Failure& failure) {
                // The run stops, and the list that named them stays as it was, for the next start to find them in
                // place and make that last.
                throw Failure(stopsTheRun(notLasting(first, failure.what()),
                                          whatToDoWhenRefused(paymentOf(session_.db(), run), failure.what())));
            }
        }
        if (!held.changed) continue;
        std::map<std::string, std::vector<ListedFile>> left;
        for (const auto& [folder, files] : held.files) {
            for (const auto& [target, file] : files) left[folder].push_back(file);
        }
        relist(db, run, left);
    }
    heldLists_.clear();
    // No copy of theirs waits there any longer: should this run not be committed, the lists still name copies that
    // are in place, which is all that the next start needs to take them off.
    for (const Emptied& each : emptied_) {
        unmark(each.folder, each.mark.name());
    }
    emptied_.clear();
}

}  // namespace qvbc
