#include "common/platform/runs_in_progress.h"

#include <optional>

#include "common/platform/locks.h"
#include "common/platform/marks.h"
#include "common/platform/unconfirmed_commits.h"
#include "common/platform/waiting_list.h"
#include "common/platform/waiting_messages.h"
#include "common/text.h"

namespace qvbc {
namespace {

// RUN's note is QVBCCUR-RUN.txt: the company's code on its first line, then a folder to a line.
constexpr std::string_view noteBegins = "QVBCCUR-";
constexpr std::string_view noteEnds = ".txt";

constexpr std::string_view cannotClear =
    "No se pudo quitar lo que dejó una transferencia que se interrumpió antes de registrar su pago: ";
constexpr std::string_view tryAgain = ". La próxima vez que se abra el programa se intentará de nuevo.";

std::string noteOf(std::string_view run) {
    return cat(noteBegins, run, noteEnds);
}

}  // namespace

void noteTheRun(Files& machine, const std::string& company, const std::string& run,
                const std::set<std::string>& folders) {
    std::string note = cat(company, "\n");
    for (const std::string& folder : folders) note.append(folder) += '\n';
    // Not synced, which would cost every run the disk's time: a kill loses nothing written, and after a crash of
    // the machine the company's next run into each folder clears what the run left there all the same.
    machine.writeInHome(noteOf(run), note);
}

void forgetTheRun(Files& machine, const std::string& run) noexcept {
    try {
        machine.removeFromHome(noteOf(run));
    } catch (const Failure&) {
        // Kept, it costs a start a look at a committed run, or at folders that hold nothing of it any longer.
    }
}

std::vector<std::string> clearWhatKilledRunsLeft(Session& session, const std::string& company) {
    Files& machine = session.files();
    Database& db = session.db();
    std::vector<std::string> told;
    std::vector<std::string> notes;
    try {
        notes = machine.namesInHome(noteBegins);
    } catch (const Failure& failure) {
        return {failure.what()};
    }
    for (const std::string& name : notes) {
        if (!name.ends_with(noteEnds)) continue;
        const std::string run = name.substr(noteBegins.size(), name.size() - noteBegins.size() - noteEnds.size());
        std::vector<std::string> lines;
        try {
            const std::optional<std::string> note = machine.read(machine.inHome(name));
            if (!note) continue;
            lines = split(*note, '\n');
        } catch (const Failure&) {
            continue;  // another program of this folder is taking it away
        }
        // Another company's, or one whose commit its program could not confirm: the start that learns whether it
        // was made sees to it, and a later start to what is left.
        if (lines.empty() || lines.front() != company || isRemembered(machine, run)) continue;
        try {
            std::optional<Database::Transaction> holding;
            // Held by another program, the run may be alive: nothing of it is in anybody's way until its commit
            // is settled, and a later start, or the company's next run into its folders, sees to it.
            if (!holdTheCompanysFilesAtOnce(session, holding)) continue;
            const bool committed = db.exists(Sql("SELECT 1 FROM QVBCCOR WHERE CORRIDA = ?", run)) ||
                                   db.exists(Sql("SELECT 1 FROM QVBCPEN WHERE CORRIDA = ?", run));
            if (!committed) {
                for (auto folder = lines.begin() + 1; folder != lines.end(); ++folder) {
                    if (folder->empty()) continue;
                    machine.removeCopiesOf(*folder, run);
                    unmark(machine, {{*folder, Mark::of(company, run, listedFolder(*folder))}});
                }
            }
            holding->commit();
            machine.removeFromHome(name);
        } catch (const SqlError& refusal) {
            told.push_back(cat(cannotClear, reasonOf(refusal), tryAgain));
        } catch (const Failure& failure) {
            told.push_back(cat(cannotClear, failure.what(), tryAgain));
        }
    }
    return told;
}

}  // namespace qvbc
