/*
 * Prints the paid rows of a ledger query as lines between a header and running totals, and gathers
 * the same rows in a sheet for export. The derived class supplies the query and the cells of a
 * line. body() runs the query through eachRow(), while layout() gives the composer callbacks that
 * draw the header and footer. The footer and the export both read listed_, which body() fills row
 * by row.
 */
#include "reports/payment_list.h"

namespace qvbc::reports {
namespace {

// The width allowed for one digit, so a field of 12 digits is 744 wide.
constexpr int digitWidth = 62;

// In whole units, at the right of a field of that many digits.
Piece figure(int x, int y, Amount value, int digits, bool inBold = false) {
    return {.at = {x, y, digits * digitWidth}, .text = value.grouped(0), .bold = inBold, .alignRight = true};
}

}  // namespace

PaymentList::PaymentList(Session& on, std::string identifier, Titles titles)
    : Report(on, std::move(identifier)), titles_(std::move(titles)) {
    listed_.title = "Report the VSV";
    listed_.columns = {{"MUNICIPIO", 20},
                       {"DEPARTAMENTO", 20},
                       {"CEDULA", 20},
                       {"NOMBRES", 25},
                       {"APELLIDOS", 25},
                       {"VALOR A PAGAR", 11, true},
                       {titles_.exportedObservation, 20}};
}

// With x 135 and namesAt 1021, the identity is 846 wide, which leaves 40 free before the names,
// and the amount spans 3948 to 4692.
std::vector<Piece> PaymentList::paymentCells(int x, const PaidEmployee& emp, Amount value, int namesAt) {
    return {text(x, 10, left(emp.DOCTO_IDENT, 12), namesAt - x - 40), text(namesAt, 10, left(emp.NOMBRE, 22), 1410),
            text(namesAt + 1448, 10, left(emp.APELLIDO, 22), 1460), figure(namesAt + 2927, 0, value, 12)};
}

PageLayout PaymentList::layout() const {
    return {.area = {198, 1448, 8000, 8990},
            .font = {.points = 8},
            .header = [this](std::size_t page) { return header(page); },
            .footer = [this] { return footer(); }};
}

std::string_view PaymentList::geometry() const {
    return "#REPORT,AT(198,1448,8000,8990),PAPER(PAPER:LETTER)#DETAIL,AT(,,,865)";
}

Band PaymentList::header(std::size_t page) const {
    Band band{{177, 240, 8021, 1198},
              {
                  logo({83, 63, 740, 677}),
                  text(917, 42, left(given.EMPRESA, 100), 5550),
                  text(917, 323, titles_.system),
                  text(917, 500, titles_.reference, 1520),
                  text(2458, 438, left(given.USUARIO, 8)),
                  bold(3635, 240, titles_.title),
                  text(6542, 21, "Página :"),
                  figure(7000, 10, page, 6),
                  text(6563, 208, "Fecha :"),
                  text(7000, 208, started.date.shown(), 698),
                  text(6635, 417, "Hora :"),
                  text(7000, 417, started.time.format("HH.MM.SS")),
              }};
    band.pieces.insert(band.pieces.end(), titles_.columns.begin(), titles_.columns.end());
    return band;
}

Band PaymentList::footer() const {
    return {{188, 10448, 8000, 375},
            {bold(4135, 10, "Totales :"), figure(4708, 10, listed_.rows.size(), 11, true),
             figure(5583, 10, total_, 15, true)}};
}

void PaymentList::body(Composer& pages) {
    // Read before the rows, since line() may print the town and each sheet row carries it.
    const CIU ciu = db.get<CIU>(given.CIUDAD);
    loc.MUNICIPIO = ciu.DESCRIPCION;
    loc.DEPARTAMENTO = db.get<DEP>(ciu.DEPARTAMENTO).DESCRIPCION;

    eachRow(ledgerRows(), [&](const CHQT& row) {
        // Set before the payee is checked, so a row that paid nothing still brings the signature
        // below.
        lastRead = row;
        const auto emp = payee(row);
        if (!emp) return;
        // Counted after it is printed, since it may close a page whose totals are without it.
        pages.print({{10, 0, 8021, 188}, line(*emp, row.VALOR)});
        total_ += row.VALOR;
        // In the order of the columns set in the constructor, and with the names uncut, where the
        // printed cells stop at 22 characters.
        listed_.rows.push_back({loc.MUNICIPIO, loc.DEPARTAMENTO, emp->DOCTO_IDENT, emp->NOMBRE, emp->APELLIDO,
                                row.VALOR.text(), given.OBSERVACION});
    });
    // A query without rows ends here, with no signature.
    if (!lastRead) return;
    pages.print({{0, 0, 8000, 865},
                 {rule(323, 458, 2500), bold(344, 490, signer.REPRESENTANTE), bold(344, 635, signer.CARGO)}});
}

}  // namespace qvbc::reports
