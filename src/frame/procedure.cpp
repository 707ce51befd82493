/*
 * Takes a window through its whole life: run() checks the clerk's right, has the derived class
 * describe the window in open(), restricts its controls, shows it and passes the outcome to
 * closed(). The helpers that open() calls add entries and buttons whose handlers run later, while
 * the window is on show. Codes travel through their table's buffer: the handler puts the code
 * there, the fetch or the lookup fills the row, and a follow-up handler copies the other fields
 * out. The request and rights that run() stores beforehand decide whether a lookup may choose, may
 * only show, or does not open.
 */
#include "frame/procedure.h"

#include "frame/lifecycle.h"

namespace qvbc {

void applyControlRights(Security& security, std::string_view procedure, Window& window, Request request) {
    // When this answers false, no control is touched.
    if (!security.LEERSPR(procedure)) return;
    for (Control& control : window.controls()) {
        if (!control.isSecured()) continue;
        const ControlRight right = security.LEERSCC(procedure, control.name());
        // '1' hides the control, unless SCCVER is 'D' or 'd', when it stays visible but disabled.
        // '2' disables it only in a window opened to change a record, and only if SCCVER is not
        // blank. Other values leave it alone.
        if (right.SCCNOEJEC == '1' && right.SCCVER != 'D' && right.SCCVER != 'd') {
            control.forbidSeeing();
        } else if (right.SCCNOEJEC == '1' ||
                   (right.SCCNOEJEC == '2' && request == Request::Change && right.SCCVER != ' ')) {
            control.forbidUsing();
        }
    }
}

// open() is left to run(), because the derived object does not exist yet while this constructor
// works.
Procedure::Procedure(Session& on, std::string identifier, std::string title)
    : Context(on), window(std::move(title)), log(on), identifier_(std::move(identifier)) {}

Response Procedure::run(Request asked) {
    request_ = asked;
    const auto report = [this](const std::exception& failure) {
        errorManager().report(session, failure, identifier_);
    };
    try {
        pwf.PROCESO = identifier_;
        if (!suite.security().O_VERIFI(identifier_)) return Response::Cancelled;
        // Copied at once, so that later lookups go by the rights found for this window, whatever
        // pwf holds by then. With none of the four, lookupRequest() answers View instead of
        // Select.
        hasAnyRight_ = pwf.A_ADI || pwf.A_MOD || pwf.A_BOR || pwf.A_VERONLY;

        open();
        // A window that open() has already closed returns its response directly, and closed() is
        // not called.
        if (const std::optional<Response> early = window.response()) return *early;
        // Has to follow open(), which creates the controls; one added later would not be
        // restricted.
        applyControlRights(suite.security(), identifier_, window, request_);
        window.onKey("Alt+F11", [this] { showHelp(identifier_); });
        window.onKey("Alt+F12", [this] { defineRights(); });
        window.onFailure(report);
        return closed(session.run(window));
    } catch (const std::exception& failure) {
        // A failure in closed() ends here too, so the caller gets Cancelled even though the window
        // was shown.
        report(failure);
        return Response::Cancelled;
    }
}

void Procedure::showHelp(std::string_view topic) {
    // The topic "Rxbc0:Cootrafa" is asked for as "Rxbc0_Cootrafa".
    suite.O_TRAERTF(replaceAll(topic, ":", "_"), "QVBC0", identifier_);
}

void Procedure::defineRights() {
    const Message question{cat("Define Seguridad en QVBC0| para el Procedimiento :| ? ", identifier_),
                           cat("QVBC0 VERSION ", clip(pwf.CNFOPCION)), rightsQuestionIcon};
    if (session.question(question, {"Yes", "Cancel"}, "Cancel") != "Yes") return;
    // Set again because another procedure's run() writes its own identifier there.
    pwf.PROCESO = identifier_;
    if (!suite.security().O_VERIFI("PWF045")) return;

    std::vector<std::string> controls;
    for (const Control& control : window.controls()) {
        // The same test as in applyControlRights(), so rights are offered only for controls on
        // which they take effect.
        if (control.isSecured()) controls.push_back(control.name());
    }
    suite.security().PWF045(controls, securedFields);
}

std::string Procedure::parameter(const Parameter& declared) {
    return clip(suite.liquidation().LEERVSV(declared));
}

std::string Procedure::parameterOrDefault(const Parameter& declared) {
    return orElse(parameter(declared), declared.defaultValue);
}

long Procedure::numberParameter(std::string id, std::string description, long defaultValue) {
    // The default travels as text, 5 as "5", and whatever comes back is turned into a number
    // again.
    return toNumber(parameter({std::move(id), std::move(description), std::to_string(defaultValue), true}));
}

bool Procedure::lookUp(Lookup lookup) {
    // In a window opened to view, codeEntry() therefore rejects a typed code that its table lacks.
    if (request_ == Request::View) return false;
    return suite.lookUp(lookup, lookupRequest()) == Response::Completed;
}

bool Procedure::lookUp(std::string_view exportName) {
    if (request_ == Request::View) return false;
    return Response{session.call(exportName, {.request = lookupRequest()})} == Response::Completed;
}

Control& Procedure::codeEntry(const Variable& code, std::size_t width, CodeLookup table) {
    // The handler outlives this call, so it holds its own copy of the table. That copy still
    // points into the caller's buffer, which must live as long as the window.
    return window.entry(code, width).onAccept([this, code, table = std::move(table)] {
        // A blank code that is not required skips the table, yet `then` still runs, with the
        // buffer as it stood.
        if (!code.blank() || (table.required && table.required())) {
            *table.inBuffer = code.get();
            if (!table.fetch()) {
                // A cancelled lookup leaves the typed code on show but refuses it, and `then` does
                // not run.
                if (!lookUp(table.lookup)) return window.reject();
                code.set(*table.inBuffer);
            }
        }
        if (table.then) table.then();
    });
}

Control& Procedure::codeButton(std::string name, const Variable& code, CodeLookup table) {
    return window.lookupButton(std::move(name), [this, code, table = std::move(table)] {
        *table.inBuffer = code.get();
        if (!lookUp(table.lookup)) return;
        code.set(*table.inBuffer);
        if (table.then) table.then();
    });
}

Control& Procedure::field(std::string prompt, Variable variable, std::size_t width) {
    window.line(std::move(prompt));
    return window.entry(std::move(variable), width);
}

Control& Procedure::dateField(std::string prompt, const Variable& date, std::string calendarButton) {
    Control& entry = field(std::move(prompt), date, 0);
    if (calendarButton.empty()) return entry;
    const auto pick = [this, date] {
        date.set(suite.O_CALENDAR(Date::parse(date.get()).value_or(Date())).shown());
    };
    // The entry is returned, not this button, so what a caller chains applies to the date. That
    // needs the window to keep earlier controls in place while others are added.
    window.button(std::move(calendarButton), "C", pick).role(ButtonRole::Calendar).tip("Calendario");
    return entry;
}

Control& Procedure::fileButton(std::string button, const Variable& name, Dialog dialog) {
    const auto pick = [this, name, dialog = std::move(dialog)]() mutable {
        // Worked out at each press, so the dialog starts from the name as it is then, or from the
        // DATOS folder if it is blank.
        dialog.text = session.files().resolve(orElse(name.get(), ".\\DATOS\\"));
        if (const std::optional<std::string> chosen = session.ask(dialog)) name.set(*chosen);
    };
    return window.button(std::move(button), "...", pick).role(ButtonRole::File);
}

Dialog Procedure::saveTextFile() {
    return {.kind = Dialog::Kind::SaveFile, .caption = "Guardar Como", .filter = "Archivos de Texto (*.txt)"};
}

Control& Procedure::helpAction() {
    return window.action("?Help", "Ayuda", [this] { showHelp(orElse(helpKeyword, identifier_)); })
        .icon("Ayuda.ico");
}

void Procedure::payrollFields(const PayrollFields& options) {
    const Variable type{"GLO:TIPO_NOM", glo.TIPO_NOM};
    // The options are captured by copy, since the overload without arguments passes a temporary
    // that is gone before any handler runs.
    const CodeLookup payrolls = codeIn(buffers.nom, buffers.nom.TIPO_NOM, Lookup::SLCNOM, [this, options] {
        glo.CLASE_NOM = buffers.nom.CLASE_NOM;
        if (options.payrollChosen) options.payrollChosen();
    });
    window.line("Nómina :");
    codeEntry(type, 2, payrolls).tip("Tipo de Nómina");
    window.entry({"GLO:CLASE_NOM", glo.CLASE_NOM}, 2).tip("Clase de Nómina");
    codeButton("?CallLookup", type, payrolls);
    if (options.afterPayroll) options.afterPayroll();

    const Variable year{"GLO:ANO", glo.ANO};
    CodeLookup periods = codeIn(buffers.cpr, buffers.cpr.ANO, options.periodLookup, [this, options] {
        glo.MES = buffers.cpr.MES;
        glo.PRD = buffers.cpr.PERIODO;
        if (options.periodChosen) options.periodChosen();
    });
    if (options.seeksTypedPeriod) {
        // The replacement must be made before codeEntry() and codeButton() copy `periods`. With
        // month 3 and period 2 on show, typing 2010 seeks the row 2010, 3, 2; the year is already
        // in the buffer, put there by codeEntry().
        periods.fetch = [this] {
            buffers.cpr.MES = glo.MES;
            buffers.cpr.PERIODO = glo.PRD;
            return db.fetch(buffers.cpr);
        };
    }
    window.line("Período :");
    codeEntry(year, 4, periods).tip("Año");
    window.entry({"GLO:MES", glo.MES}, 2).tip("Mes");
    window.entry({"GLO:PRD", glo.PRD}, 2).tip("Periodo");
    codeButton(options.periodButton, year, periods);
}

}  // namespace qvbc
