/*
 * Lets the user pick a row from a list window and loads that row into the session's buffers.
 * lookUp passes the request to chooseRow, which matches the lookup with a buffer, the columns to
 * show and, for some, a condition or an order. chooseInto then reads the rows, choose runs the
 * window, and the chosen row is fetched whole by its key. Company accounts take a path of their
 * own, as their list joins two tables and a choice fills three buffers. On both paths the buffers
 * stay as they were until a row is chosen.
 */
#include "suite/lookups.h"

#include <algorithm>
#include <map>

#include "suite/editors.h"
#include "suite/search_list.h"

namespace qvbc::host {
namespace {

// What a lookup shows, and the key of each row.
struct Listing {
    std::string title;
    std::vector<ListColumn> columns;
    std::vector<Cells> rows = {};
    // Runs parallel to rows: the key at an index belongs to the row at that index, which is how
    // choose turns the list's position into a key.
    std::vector<Cells> keys = {};
};

// The row with that key, or else the first one past it.
std::size_t startingRow(const std::vector<Cells>& keys, const Cells& key) {
    auto row = std::ranges::find(keys, key);
    // Keys compare part by part as text, and a shorter key sorts before a longer one that begins
    // with it. The search follows the order of the list, so where that is not key order this is
    // the first greater key shown, not the nearest. With none greater, the list starts at its top.
    if (row == keys.end()) row = std::ranges::find_if(keys, [&](const Cells& other) { return other > key; });
    return row == keys.end() ? 0 : static_cast<std::size_t>(row - keys.begin());
}

// Answers the key of the row that the user chose.
std::optional<Cells> choose(Session& session, Listing listing, const Cells& startAt, Request request) {
    Window window(listing.title);
    SearchList list(window, std::move(listing.columns));
    list.setRows(std::move(listing.rows));
    list.select(startingRow(listing.keys, startAt));

    // A View request can never complete the window, so it ends without a key, just like a
    // cancelled one.
    const auto canChoose = [&] { return request != Request::View && list.current(); };
    const auto take = [&] {
        // Tested here too, because a pick in the list arrives without passing through the button
        // and its enabled state.
        if (canChoose()) window.close(Response::Completed);
    };
    list.onPick(take);
    window.action("?Select", "Seleccionar", take).role(ButtonRole::Default).enabledWhen(canChoose);
    window.cancelAction("?Cancel", "Cancelar");

    if (session.run(window) != Response::Completed) return std::nullopt;
    return listing.keys.at(list.current().value());
}

struct Description {
    std::string title;
    std::vector<Field> fields;  // the key first
    // Starts with a blank, as selectionOf appends it straight after the table's name; left empty,
    // it lists the whole table.
    Sql condition = {};         // " WHERE …"
    std::string order = {};     // by the key when it is blank
};

Cells keyOf(const std::vector<const Column*>& key, const void* row) {
    Cells values;
    for (const Column* column : key) values.push_back(fieldText(*column, row));
    return values;
}

// Reads only what is shown, so that a list of every employee stays small.
Sql selectionOf(const Table& table, const Description& description) {
    std::vector<std::string> columns;
    // The key columns are selected even when they are not shown, since chooseInto takes each row's
    // key from what was read. With key A, B and fields B, C the selection is A, B, C, ordered by
    // A, B.
    for (const Column* column : table.key()) columns.emplace_back(column->name);
    const std::string order = orElse(description.order, join(columns, ", "));
    for (const Field& field : description.fields) {
        if (std::ranges::count(columns, field.column) == 0) columns.push_back(field.column);
    }
    return Sql()
        .addVerbatim(cat("SELECT ", join(columns, ", "), " FROM ", table.name))
        .add(description.condition)
        .addVerbatim(" ORDER BY " + order);
}

template <typename Row>
bool chooseInto(Session& session, Row& buffer, const Description& description, Request request) {
    const Table& table = Row::table();
    const auto key = table.key();
    Listing listing{description.title, listColumns(table, description.fields)};
    session.db().each<Row>(selectionOf(table, description), [&](const Row& row) {
        listing.rows.push_back(cellsOf(table, &row, description.fields));
        listing.keys.push_back(keyOf(key, &row));
    });

    const auto chosen = choose(session, std::move(listing), keyOf(key, &buffer), request);
    if (!chosen) return false;
    // The listed rows hold only the selected columns, so the chosen one is read again from its key
    // alone. The buffer is replaced last: a cancelled window, or a row deleted while the list was
    // open, leaves it untouched.
    Row row;
    for (std::size_t part = 0; part < key.size(); ++part) setFieldText(row, key[part]->name, chosen->at(part));
    if (!session.db().fetch(row)) throw Failure("El registro elegido ya no existe.");
    buffer = std::move(row);
    return true;
}

// A bank where the company has no account is listed too, with a blank branch and account.
Listing companyAccounts(Database& db) {
    std::map<std::string, std::string> banks;
    db.each<BCO>(Sql("SELECT * FROM BCO"), [&](const BCO& bco) { banks[bco.BANCO] = bco.DESCRIPCION; });
    std::map<Cells, std::string> accounts;
    db.each<BCT>(Sql("SELECT * FROM BCT"), [&](const BCT& bct) {
        accounts[{bct.BANCO, bct.SUCURSAL, bct.CUENTA}] = bct.NOMBRE;
    });
    for (const auto& bank : banks) {
        const Cells alone{bank.first, "", ""};
        // Blank parts sort first, so this finds the bank's first account if it has one. With banks
        // 01 and 02 and a single account in 01, the search for 02 reaches the end and adds 02 with
        // blanks.
        const auto next = accounts.lower_bound(alone);
        if (next == accounts.end() || next->first.front() != bank.first) accounts.emplace(alone, "");
    }

    Listing listing{"Bancos y Cuentas de la Empresa",
                    {{"Banco", 6}, {"Sucursal", 10}, {"Cuenta", 20}, {"Nombre del Banco", 30}, {"Titular", 30}}};
    for (const auto& [key, holder] : accounts) {
        // An account whose bank has no BCO row is still listed, with a blank bank name.
        listing.rows.push_back({key[0], key[1], key[2], banks[key[0]], holder});
        listing.keys.push_back(key);
    }
    return listing;
}

bool chooseCompanyAccount(Session& session, Request request) {
    Buffers& buffers = session.buffers();
    Database& db = session.db();
    const bool sameBank = buffers.bct.BANCO == buffers.bco.BANCO || isBlank(buffers.bco.BANCO);
    // When the buffers hold another bank than the account's, the key is the bank alone. It equals
    // no three-part key but sorts just before that bank's rows, so startingRow lands on the first
    // of them.
    const Cells startAt = sameBank ? keyOf(BCT::table().key(), &buffers.bct) : Cells{buffers.bco.BANCO};
    const auto key = choose(session, companyAccounts(db), startAt, request);
    if (!key) return false;

    // A row that is not on file has its key and nothing else.
    BCO bco;
    BCU bcu;
    BCT bct;
    bco.BANCO = bcu.BANCO = bct.BANCO = key->at(0);
    bcu.SUCURSAL = bct.SUCURSAL = key->at(1);
    bct.CUENTA = key->at(2);
    db.fetch(bco);
    db.fetch(bcu);
    db.fetch(bct);
    // Assigned only after the three reads, so a read that throws leaves the buffers agreeing with
    // one another.
    buffers.bco = std::move(bco);
    buffers.bcu = std::move(bcu);
    buffers.bct = std::move(bct);
    return true;
}

bool chooseRow(Session& session, Lookup lookup, Request request) {
    const Glo& glo = session.glo();
    Buffers& in = session.buffers();
    const auto from = [&](auto& buffer, const Description& description) {
        return chooseInto(session, buffer, description, request);
    };
    const Field description{"DESCRIPCION", "Descripción"};
    const std::vector<Field> employee{
        {"EMPLEADO", "Empleado"}, {"APELLIDO", "Apellidos"}, {"NOMBRE", "Nombres"}, {"DOCTO_IDENT", "Documento"}};
    // Ignores letter case, and trailing blanks in the stored criterion.
    const Sql ofCriterion(" WHERE UPPER(RTRIM(CRITERIO)) = ?", upper(glo.INDICE));

    switch (lookup) {
        case Lookup::SLCNOM:
            return from(in.nom, {"Nóminas", {{"TIPO_NOM", "Tipo"}, {"CLASE_NOM", "Clase"}, description}});
        case Lookup::SLCCPR:
        case Lookup::SLCCPR1:
        case Lookup::SLCCPRN:
            return from(in.cpr, {"Períodos",
                                 {{"ANO", "Año"},
                                  {"MES", "Mes"},
                                  {"PERIODO", "Período"},
                                  description,
                                  {"F_INICIAL", "Desde"},
                                  {"F_FINAL", "Hasta"}},
                                 Sql(" WHERE TIPO_NOM = ? AND CLASE_NOM = ?", glo.TIPO_NOM, glo.CLASE_NOM)});
        // Opens an editor instead of a list; nothing is chosen, so lookUp answers Cancelled
        // whatever was done there.
        case Lookup::BRWEMPT: editAccounts(session, in.emp); return false;
        case Lookup::BRWBCO: return chooseCompanyAccount(session, request);
        case Lookup::BRWFPF_D:
        case Lookup::BRWFPF_G:
            return from(in.fpf,
                        {"Formas de Pago", {{"FORMAPAGO", "Forma de Pago"}, {"REQ_BANCO", "Requiere Banco"}}});
        case Lookup::BRWOFI: return from(in.ofi, {"Oficios", {{"OFICIO", "Oficio"}, description}});
        case Lookup::BRWRSI:
            return from(in.rsi, {"Relaciones Sindicales", {{"REL_SINDICA", "Relación"}, description}});
        case Lookup::BRWREL:
            return from(in.rel, {"Relaciones Laborales", {{"REL_LABORAL", "Relación"}, description}});
        case Lookup::BRWCIU: return from(in.ciu, {"Ciudades", {{"CIUDAD", "Ciudad"}, description}});
        case Lookup::BRWDCT:
            return from(in.dct,
                        {"Clases de Documentos", {{"CLASE_DOCTO", "Clase"}, {"CLASE_ALT2", "Código Alterno"}}});
        case Lookup::SLCEMP: return from(in.emp, {"Empleados", employee});
        case Lookup::SLCEMPN:
            // The same columns as SLCEMP, sorted by surname; EMPLEADO comes last to settle the
            // order of namesakes.
            return from(in.emp, {"Empleados por Nombre", employee, {}, "APELLIDO, NOMBRE, EMPLEADO"});
        case Lookup::SLCAGR:
            return from(in.agd, {"Agrupaciones de Empleados", {{"AGRUPACION", "Agrupación"}, {"DATO", "Dato"}}});
        case Lookup::BRWAGC: return from(in.agc, {"Agrupaciones de Conceptos", {{"AGRUPACION", "Agrupación"}}});
        case Lookup::BRWDTS:
            return from(in.dts,
                        {"Códigos", {{"CRITERIO", "Criterio"}, {"CODIGO", "Código"}, description}, ofCriterion});
        case Lookup::BRWDTX:
            return from(in.dtx,
                        {"Códigos de la Compañía",
                         {{"CRITERIO", "Criterio"}, {"CODIGO", "Código"}, {"COMPANIA", "Compañía"}, description},
                         Sql(ofCriterion).add(" AND COMPANIA = ?", glo.CIAUSR)});
        case Lookup::SLCCNVAB: return from(in.cnv, {"Convenios", {{"CONVENIO", "Convenio"}, description}});
    }
    // Reached by a lookup that has no case above: no window opens, and it counts as cancelled.
    return false;
}

}  // namespace

// Completed means that the buffers now hold the chosen row. A row that has vanished is reported by
// the Failure from chooseInto, not by a response.
Response lookUp(Session& session, Lookup lookup, Request request) {
    return chooseRow(session, lookup, request) ? Response::Completed : Response::Cancelled;
}

}  // namespace qvbc::host
