/*
 * Shows, searches, edits and generates the help texts, which are rows of THY found by their topic.
 * Showing one topic and reading one from the search list end in the same message window.
 * Generating walks through a menu and writes a first text for the procedures that have none,
 * leaving to the editor the work of improving them.
 */
#include "suite/help.h"

#include <cstdlib>

#include "common/platform/patience.h"
#include "suite/suite_tables.h"
#include "suite/table_editor.h"

namespace qvbc::host {
namespace {

// Shared by the search list and the editor, so both show the same columns in the same order.
const std::vector<Field> topicFields{{"TEMA", "Tema"}, {"TITULO", "Título"}, {"TEXTO", "Texto"}};

void show(Session& session, const THY& topic) {
    session.show({topic.TEXTO, orElse(topic.TITULO, "Ayuda"), Icon::Information});
}

std::size_t depthOf(const HelpTopic& row) {
    return static_cast<std::size_t>(std::abs(row.LEVEL));
}

}  // namespace

void showHelp(Session& session, std::string_view topic, std::string_view procedure) {
    // Takes the place of a topic that is not in the table, so the clerk gets an answer that names
    // the procedure.
    const THY missing{"", "", cat("No hay ayuda registrada para ", procedure, ".")};
    show(session, rowNamed(session.db(), &THY::TEMA, topic).value_or(missing));
}

void searchHelp(Session& session) {
    const auto topics = session.db().all<THY>(Sql("SELECT * FROM THY ORDER BY TITULO, TEMA"));
    std::vector<Cells> rows;
    rows.reserve(topics.size());
    for (const THY& topic : topics) rows.push_back(cellsOf(THY::table(), &topic, topicFields));

    Window window("Buscar Ayuda");
    SearchList list(window, listColumns(THY::table(), topicFields));
    list.setRows(std::move(rows));
    const auto read = [&] {
        // The rows were made from `topics` in its order, so the list's position is also the index
        // of the topic.
        if (const auto row = list.current()) show(session, topics.at(*row));
    };
    list.onPick(read);
    window.action("?View", "Ver", read).role(ButtonRole::Default);
    window.cancelAction("?Close", "Salir");
    session.run(window);
}

void editHelp(Session& session) {
    const auto rights = rightsOn(session, "Zep:BrwTHY");
    if (!rights) return;
    TableEditor<THY> editor(session, {"Temas de Ayuda", topicFields, Sql(" ORDER BY TEMA")}, *rights);
    editor.check = [](const THY& topic) { require(topic.TEMA, "Tema"); };
    editor.run();
}

void generateHelp(Session& session, std::string_view title, const std::vector<HelpTopic>& menu) {
    Database& db = session.db();
    ChangeTransaction transaction(session, {"Ayuda en espera", "guardar los temas de ayuda nuevos"});
    std::vector<std::string> path;
    long added = 0;
    for (std::size_t row = 0; row < menu.size(); ++row) {
        // Cuts the path back to this row's depth, and the next line puts its text last. After A >
        // B > C, a row D of depth 2 gives A > D. Each level must differ from 0, since `back` needs
        // an element.
        path.resize(depthOf(menu[row]));
        path.back() = clip(menu[row].TEXTO);
        const bool hasChildren = row + 1 < menu.size() && depthOf(menu[row + 1]) > path.size();
        const std::string topic = replaceAll(menu[row].PROCEDIMIENTO, ":", "_");
        // A row with deeper ones under it is a heading and gets no text. The lookup also finds
        // topics inserted earlier in this run, so a procedure listed twice gets one text, with its
        // first place.
        if (hasChildren || rowNamed(db, &THY::TEMA, topic)) continue;
        const std::string place = join(path, " > ");
        db.insert(THY{topic, place, cat(title, "|Se abre desde el menú: ", place)});
        ++added;
    }
    // Committed before the message, so the count tells of topics that are saved.
    transaction.commit();
    session.show({cat("Temas de ayuda nuevos: ", added), std::string(title), Icon::Information});
}

}  // namespace qvbc::host
