/*
 * Takes a report from run() to its files, preview and printer. produce() goes through the steps in
 * order and answers Cancelled at the first one refused. compose() calls the derived body(), which
 * can walk the ledger with eachRow() and ask payee() whom a row paid; a cancel in the progress
 * window unwinds from there to compose() as an exception. The finished pages go to save() and then
 * to the preview. textFields() and sheet() draw on what body() left in the object, so they are
 * used after it.
 */
#include "reports/report.h"

#include "frame/ledger.h"
#include "frame/lifecycle.h"
#include "frame/procedure.h"
#include "frame/shell_open.h"

namespace qvbc::reports {
namespace {

constexpr std::size_t textLineWidth = 5000;
constexpr std::size_t rowsBetweenRedraws = 100;
constexpr const char* defaultLogo = "QUASTEL.JPG";

// Thrown by eachRow() and caught in compose(). It does not derive from std::exception, so run()
// would not catch it.
struct CancelledByUser {};

std::string fileLine(std::string_view line) {
    // The line end is added last, so that blanking the controls cannot remove it.
    return toWindows1252(clip(blankControls(line))) + "\r\n";
}

}  // namespace

Report::Report(Session& on, std::string identifier, std::string defaultPosition)
    : Context(on),
      given(on.glo()),
      started(on.now()),
      log(on, "RRU_Reporte.txt"),
      identifier_(std::move(identifier)),
      defaultPosition_(std::move(defaultPosition)),
      progress_("Generación de Reportes") {
    progress_.progress({"GLO:TREG", glo.TREG}).named("?Progress:Thermometer");
    progress_.cancelAction("?Progress:Cancel", "Cancel");
}

Response Report::run() {
    try {
        return produce();
    } catch (const std::exception& failure) {
        // A failure is reported here under the report's identifier, and the caller sees the same
        // answer as for a cancel.
        errorManager().report(session, failure, identifier_);
        return Response::Cancelled;
    }
}

Response Report::produce() {
    Printing& printing = session.printing();
    pwf.PROCESO = identifier_;
    glo.FECHA = started.date;
    const auto destination = printing.O_GETDEV();
    if (!destination) return Response::Cancelled;

    // Set again, since other windows can change the globals while the destination is being chosen.
    pwf.PROCESO = identifier_;
    if (!suite.security().O_VERIFI(identifier_)) return Response::Cancelled;
    readParameters();
    applyControlRights(suite.security(), identifier_, progress_, Request::None);

    const auto pages = compose();
    // A cancelled body leaves before save(), so no partial file is written.
    if (!pages) return Response::Cancelled;
    // Files and mail are made before the preview, so closing it without printing still leaves
    // them, and the answer is Completed.
    save(*pages, *destination);

    PreviewCommands commands{.help = [this] { suite.O_TRAERTF(fileName(), "QVBC0", identifier_); }};
    if (sheet() != nullptr) commands.exportRows = [this] { exportRows(); };
    if (printing.preview(pages, commands)) printing.print(*pages, *destination, fileName());
    return Response::Completed;
}

// Must run before the body, which can print the signer and trace employees.
void Report::readParameters() {
    Liquidation& stored = suite.liquidation();
    debug_.DEBUG =
        toNumber(stored.LEERVSV({"Qvbc:AgraGentDebug", "Visualizar transferencia Agrario Gentiext", "0", true})) !=
        0;
    debug_.DEBUGEMP = stored.LEERVSV({"Qvbc:AgraGentDebugEmp", "Visualizar Trans Agrario Gentiext para empleado"});
    signer.REPRESENTANTE = stored.LEERVSV({"Rpt:Representante", "Representante Legal"});
    signer.CARGO = stored.LEERVSV({"Rpt:CargoRep", "Cargo Representante Legal", defaultPosition_});
}

PageLayout Report::userLayout() const {
    PageLayout page = layout();
    page.landscape = pwf.LANDSCAPE != 0;
    if (pwf.SLCFONT != 0) {
        // An empty typeface or a size of 0 keeps the report's own, so an 8 point list stays at 8;
        // colour and style are taken as they are.
        page.font = {.typeface = orElse(clip(pwf.TYPEFACE), page.font.typeface),
                     .points = pwf.FONTSIZE > 0 ? pwf.FONTSIZE : page.font.points,
                     .colour = pwf.FONTCOLOR,
                     .style = pwf.FONTSTYLE};
    }
    const Files& files = session.files();
    // The user's logo comes first, then the default by its bare name, then the default in the home
    // directory. The first that exists ends the search, even if it cannot be read, and then the
    // page has no logo.
    for (const std::string& image : {clip(pwf.LOGO), std::string(defaultLogo), files.inHome(defaultLogo)}) {
        if (image.empty() || !files.exists(image)) continue;
        page.logo = files.read(image).value_or("");
        break;
    }
    return page;
}

// Null when the user cancels.
std::shared_ptr<const Pages> Report::compose() {
    const auto composer = session.printing().compose(userLayout());
    bool completed = false;
    glo.TREG = 0;
    log.start(" Para la Reporte soporte Transferencia Agrario - El proceso Qvau:AgrarioGentiext" +
              started.date.shown());
    session.showDuring(progress_, [&] {
        // Caught inside the callback, so a cancel ends it normally with completed still false, and
        // the counter is reset and the log shown as after a full run.
        try {
            body(*composer);
            completed = true;
        } catch (const CancelledByUser&) {
        }
    });
    glo.TREG = 0;
    log.show();
    return completed ? composer->finish() : nullptr;
}

Sql Report::paymentsOf(const PayrollKey& period, std::string_view bank) {
    Sql rows(
        " SELECT * FROM CHQT WHERE  CHQT.ANO  = ? AND  CHQT.MES  = ? AND  CHQT.PERIODO  = ?"
        " AND  CHQT.TIPO_NOM = ? AND  CHQT.CLASE_NOM = ? AND  CHQT.BANCO_G  = ?",
        period.ANO, period.MES, period.PERIODO, period.TIPO_NOM, period.CLASE_NOM, bankInLedger(bank));
    return rows;
}

Sql Report::girosOf(GiroSource source) const {
    Sql rows = source == GiroSource::Payroll
                   ? paymentsOf(given.payrollKey(), given.BCO)
                   : Sql(" SELECT * FROM CHQT WHERE  CHQT.BANCO_G  = ?", bankInLedger(given.BCO));
    // Both statements end in an open WHERE clause, so the number joins with AND. An ORDER BY can
    // be added only after this.
    return rows.add(" AND  CHQT.N_TRANS  = ?", given.NROGENT);
}

void Report::eachRow(const Sql& ledgerRows, const std::function<void(const CHQT&)>& visit) {
    const auto rows = db.all<CHQT>(Sql(ledgerRows).onRefusal(refusalWithStatement));
    // Filled before the first visit, because payee() dereferences it. The ledger query serves as a
    // subquery here, so the employees read match the rows.
    employees_.emplace(
        db,
        Sql("SELECT * FROM EMP WHERE EMP.EMPLEADO IN (SELECT LEDGER.EMPLEADO FROM (")
            .add(ledgerRows)
            .add(") LEDGER)")
            .onRefusal(refusalWithStatement),
        [](const EMP& emp) { return emp.EMPLEADO; },
        [](const EMP& emp) {
            return PaidEmployee{emp.EMPLEADO, emp.APELLIDO, emp.NOMBRE, emp.DOCTO_IDENT};
        });
    // Counts from 1, so that the last row equals rows.size(). With 250 rows the window is redrawn
    // after rows 100, 200 and 250, at 40, 80 and 100 percent. With no rows the loop is skipped,
    // and nothing is divided by zero.
    for (std::size_t done = 1; done <= rows.size(); ++done) {
        visit(rows[done - 1]);
        if (done % rowsBetweenRedraws != 0 && done != rows.size()) continue;
        glo.TREG = static_cast<long>(done * 100 / rows.size());
        session.display();
        // Checked only at a redraw, so up to 100 more rows may be visited after the user cancels.
        if (progress_.response() == Response::Cancelled) throw CancelledByUser{};
    }
}

std::optional<PaidEmployee> Report::payee(const CHQT& row) {
    auto emp = employees_->find(row.EMPLEADO, [&] { return db.find<EMP>(row.EMPLEADO); });
    // Traced before the amount is tested, so the log also has rows that paid zero or less, for
    // which the answer is empty.
    if (emp && traces(emp->EMPLEADO)) {
        log.add(" EMPLEADO ", emp->EMPLEADO, " NOMBRE ", emp->APELLIDO, " ", emp->NOMBRE, " loc:VlrNet ",
                row.VALOR);
    }
    return row.VALOR > 0 ? emp : std::nullopt;
}

bool Report::traces(std::string_view employee) const {
    return debug_.covers(employee);
}

void Report::save(const Pages& pages, const Destination& destination) {
    if (destination.kind == Destination::Kind::TextFile) saveTextLine(destination.file);
    if (destination.kind == Destination::Kind::PageImages) savePageImages(pages, destination.file);
    if (destination.kind == Destination::Kind::Mail) {
        const std::string message = destination.file + ".eml";
        // The images are saved while the arguments are evaluated, so their files exist before the
        // message that names them is made.
        session.printing().O_ENVIARMAIL(message, trim(cat(pwf.COMPANIA, " ", identifier_)),
                                        savePageImages(pages, destination.file));
        ShellOpen(session, message);
    }
}

void Report::saveTextLine(const std::string& baseName) {
    std::string line;
    // Each field is followed by a comma, the last one too: "A" and "B" give "A,B,". The line is
    // cut to 5000 characters before its line end is added, so the end is never lost.
    for (const std::string& field : textFields()) line += clip(blankControls(field)) + ",";
    std::vector<std::unique_ptr<StagedFile>> staged;
    staged.push_back(
        session.files().stage(baseName + ".qlt", line.empty() ? "" : fileLine(left(line, textLineWidth))));
    publish(session.files(), staged);
}

// Answers the names of the page list and the images.
std::vector<std::string> Report::savePageImages(const Pages& pages, const std::string& baseName) {
    std::vector<std::string> names{baseName + ".kpv"};
    std::vector<std::unique_ptr<StagedFile>> staged;
    std::string pageList = fileLine(geometry());
    for (const std::string& image : session.printing().metafiles(pages)) {
        // The page list already holds the first name, so the size is 1 at the first image, which
        // becomes baseName followed by "001.wmf".
        names.push_back(cat(baseName, padLeft(toText(names.size()), 3, '0'), ".wmf"));
        staged.push_back(session.files().stage(names.back(), image));
        pageList += fileLine(names.back());
    }
    // Staged last, once the list names every image, and published together with them.
    staged.push_back(session.files().stage(names.front(), pageList));
    publish(session.files(), staged);
    return names;
}

void Report::exportRows() {
    const auto written = session.printing().WINEXPEXCEL(*sheet(), session.files().resolve(fileName()));
    // Without a written file there is nothing to open.
    if (written) ShellOpen(session, *written);
}

Piece text(int x, int y, std::string shown, int width) {
    return {.at = {x, y, width}, .text = std::move(shown)};
}

Piece bold(int x, int y, std::string shown) {
    return {.at = {x, y}, .text = std::move(shown), .bold = true};
}

Piece rule(int x, int y, int length) {
    // The third value of the box, a width for text, is here the length of the line.
    return {.kind = Piece::Kind::Rule, .at = {x, y, length}};
}

Piece logo(Box at) {
    return {.kind = Piece::Kind::Logo, .at = at};
}

}  // namespace qvbc::reports
