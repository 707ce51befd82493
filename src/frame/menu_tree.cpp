// The module's door: a tree of every bank and file, from which each procedure starts on a thread of its own.

#include "frame/exports.h"
#include "frame/lifecycle.h"
#include "frame/menu_rows.h"
#include "frame/procedure.h"

namespace qvbc {
namespace {

// What the tree tells the shell, and what the shell posts back.
constexpr int treeOpened = 1;
constexpr int treeHidden = 2;
constexpr std::size_t recallEvent = 0x400;
constexpr std::size_t reappearEvent = 99999;

// Every row index means the same thing throughout the class: a place in rows_, a line of the tree
// and a line of the flat list. Whoever filters or sorts one of the three must do the same to the
// others.
class MenuTree final : public Procedure {
public:
    // The caller's procedure has to be read here, because run() writes this window's own
    // identifier over pwf.PROCESO before it calls open().
    explicit MenuTree(Session& on)
        : Procedure(on, "Qvbcm0:TreeApp", "Transferencias Bancarias"), previousProcedure_(pwf.PROCESO) {}

private:
    void open() override {
        loadLinkParameters();
        gatherRows();
        // The rows must be gathered by now, as both lists copy their texts here, and the two list
        // pointers are null until this returns. Collapsing selects row 0, so the return to the
        // previous procedure comes last.
        describe();
        collapseAll();
        hidesWhileRunning_ = pwf.OCULTAARBOL.starts_with('1');
        session.notifyShell(treeOpened, 0);
        returnToPreviousProcedure();
    }

    // The menu is of use without them, so it opens after a refusal too.
    void loadLinkParameters() {
        try {
            const RefusalText refusal{"{sql} ERROR {error} ENL {reason}", true};
            // An empty table gives a default ENL. If the query throws, the assignment is never
            // reached and the buffer keeps what it had.
            buffers.enl = db.first<ENL>(Sql("SELECT  * FROM ENL").onRefusal(refusal)).value_or(ENL{});
        } catch (const SqlError& refused) {
            errorManager().report(session, refused, identifier());
        }
    }

    void gatherRows() {
        // Transfer rows go first and help rows after them: accept() tells the two apart by
        // position alone.
        rows_.assign(transferRows().begin(), transferRows().end());
        std::ranges::copy(listedHelpRows(suite.security()), std::back_inserter(rows_));
    }

    void describe() {
        std::vector<Cells> texts;
        for (const MenuRow& row : rows_) texts.push_back({std::string(row.TEXTO)});

        window.tab("Menú");
        tree_ = &window.list("?LIST1", {{.heading = "", .width = 50, .tip = "Nombre del Procedimiento"}});
        tree_->setRows(texts).onHighlight([this] { highlight(current()); }).onAccept([this] { accept(current()); });
        window.tab("Lista");
        flatList_ = &window.list("?LIST2", {{.heading = "", .width = 50}});
        flatList_->setRows(texts).onAccept([this] { acceptFromFlatList(); });

        window.foot();
        window.line();
        // Not being secured, this box is passed over by applyControlRights() and is not offered
        // when rights are defined.
        window.check({"LOC:EXACT", loc.EXACT}, "Exactamente").tip("Buscar Exactamente").secured(false);
        window.line("Buscar :");
        window.entry({"LOC:FIND", loc.FIND}, 255).tip("Buscar").onAccept([this] { search(); });
        window.action("?Button7", "&Expandir Todo", [this] { expandAll(); }).icon("expandir.ico");
        window.action("?Button4", "", [this] { hide(); }).icon("subir1.ico").tip("Ocultar el menú");
        window.action("?Button8", "Contraer Todo", [this] { collapseAll(); }).icon("contraer.ico");
        window.action("?Button3", "&Definidos por el Usuario",
                      [this] { start({std::string(userProcessesExport)}); });
        window.onSignal([this](std::size_t event) { answerShell(event); });
    }

    void returnToPreviousProcedure() {
        for (std::size_t row = 0; row < rows_.size(); ++row) {
            if (!sameCode(rows_[row].PROCEDIMIENTO, previousProcedure_)) continue;
            // Expanding comes before selecting, since expandAll() itself moves the selection to
            // row 0.
            expandAll();
            tree_->select(row);
            return;
        }
    }

    [[nodiscard]] std::size_t current() const { return tree_->currentRow().value_or(0); }

    [[nodiscard]] std::vector<int> expandedLevels() const {
        std::vector<int> levels;
        for (const MenuRow& row : rows_) levels.push_back(row.LEVEL);
        return levels;
    }

    void expandAll() { tree_->setLevels(expandedLevels()).select(0); }

    void collapseAll() {
        auto levels = expandedLevels();
        for (std::size_t row = 0; row + 1 < levels.size(); ++row) {
            // A negative level marks a closed row, and a row has something to close only if the
            // next one is deeper. Levels 1, 2, 3, 4, 4, 3, 4 become -1, -2, -3, 4, 4, -3, 4. The
            // next level is still positive when compared, because the loop negates only rows it
            // has reached.
            if (levels[row] < levels[row + 1]) levels[row] = -levels[row];
        }
        tree_->setLevels(std::move(levels)).select(0);
    }

    // Opens the rows that this one hangs from.
    void reveal(std::size_t row) {
        // Works on the levels as the tree now shows them, so branches that the clerk opened or
        // closed elsewhere stay so.
        auto levels = *tree_->list().levels;
        int depth = rows_[row].LEVEL;
        while (row-- > 0) {
            // Going up, each row shallower than the last one opened is the next parent. From
            // "PayLink Plus 1024" (level 4) it opens "Citibank" (3), passes over the Davivienda
            // rows, then opens "Transferir a ...." (2) and "Transferencia" (1). The depth comes
            // from rows_, whose levels are never negative.
            if (rows_[row].LEVEL < depth) depth = levels[row] = rows_[row].LEVEL;
        }
        tree_->setLevels(std::move(levels));
    }

    void highlight(std::size_t row) {
        tree_->select(row);
        loc.FIND = rows_[row].TEXTO;
    }

    [[nodiscard]] bool matches(const MenuRow& row) const {
        return loc.EXACT ? sameCode(row.TEXTO, loc.FIND)
                         : upper(row.TEXTO).find(upper(loc.FIND)) != std::string::npos;
    }

    void search() {
        for (;;) {
            // Starting below the current row lets a repeated search step on to the next match.
            for (std::size_t row = current() + 1; row < rows_.size(); ++row) {
                if (!matches(rows_[row])) continue;
                reveal(row);
                highlight(row);
                return;
            }
            const Message notFound{cat("'", loc.FIND, "' not found.||Continue search from beginning?"),
                                   "Search results", Icon::Question};
            if (session.question(notFound, {"Yes", "No"}) != "Yes") return;
            // After a "Yes" the loop makes another pass from the top, and asks again if that one
            // finds nothing either.
            tree_->select(0);
        }
    }

    void acceptFromFlatList() {
        const std::size_t row = flatList_->currentRow().value_or(0);
        expandAll();
        tree_->select(row);
        // Without "Exactamente" the flat list only moves the tree to the row; with it, the row is
        // started as well.
        if (loc.EXACT) accept(row);
    }

    void accept(std::size_t row) {
        // The size of the transfer table is the index of the first help row. With no current row
        // the index is 0, a heading that starts nothing.
        if (row < transferRows().size()) {
            dispatch(rows_[row].PROCEDIMIENTO);
        } else {
            runHelp(rows_[row].PROCEDIMIENTO);
        }
    }

    void dispatch(std::string_view key) {
        glo.MODULO = "TRF";
        // Cleared first, so that after a heading or a failed start hide() does not report an
        // earlier thread.
        lastThread_ = 0;
        // "Rxbc0:Cootrafa" gives RXBC0:COOTRAFA@F, and "Nen0061", which names no module, gives
        // QVBC0:NEN0061@F.
        const MenuEntry entry = entryOfRow(key);
        if (entry.exportName.empty()) return;
        lastThread_ = start(entry);
        if (lastThread_ != 0 && hidesWhileRunning_) hide();
    }

    void runHelp(std::string_view key) {
        // At most one of the two branches acts: "Zep:GenAyuda" has no export, and the heading
        // "AyudasdelSistema" matches neither.
        if (const MenuEntry entry = entryOfHelpRow(key); !entry.exportName.empty()) lastThread_ = start(entry);
        if (sameCode(key, "Zep:GenAyuda")) {
            suite.GENAYUDA(helpIdentifier, "Módulo de Transferencias Bancarias", helpTopics());
        }
    }

    [[nodiscard]] std::vector<HelpTopic> helpTopics() const {
        std::vector<HelpTopic> topics;
        // Built from rows_, so a help row that was withheld from the clerk is left out of the
        // topics too.
        for (const MenuRow& row : rows_) {
            topics.push_back({std::string(row.TEXTO), upper(row.PROCEDIMIENTO), row.LEVEL});
        }
        return topics;
    }

    int start(const MenuEntry& entry) { return session.start(entry.exportName, entry.call); }

    void hide() {
        window.setHidden(true);
        window.setDocked(false);
        // Hidden by its button, the tree reports the thread of the last row started, or 0 if there
        // is none.
        session.notifyShell(treeHidden, lastThread_);
    }

    // Recalled, the tree comes back at the left of the shell; otherwise where it was.
    void answerShell(std::size_t event) {
        // A recall counts only while TreeRecall is set and the tree is hidden. The reappear event
        // needs neither, and leaves the tree undocked, as hide() made it.
        const bool recalled = event == recallEvent && glo.TreeRecall != 0 && window.hidden();
        if (recalled) window.setDocked(true);
        if (recalled || event == reappearEvent) window.setHidden(false);
    }

    struct {
        Text<255> FIND;
        bool EXACT = false;
    } loc;
    std::string previousProcedure_;
    // The texts are views into the constant tables of menu_rows.h, so copying rows is cheap and
    // they never dangle.
    std::vector<MenuRow> rows_;
    Control* tree_ = nullptr;
    Control* flatList_ = nullptr;
    bool hidesWhileRunning_ = false;
    int lastThread_ = 0;
};

const Exported menuTree{"QVBCM0:TREEAPP@F", entryOf<MenuTree>};

}  // namespace
}  // namespace qvbc
