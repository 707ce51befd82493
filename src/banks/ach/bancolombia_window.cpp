#include "banks/ach/bancolombia_window.h"

#include <algorithm>

namespace qvbc::ach {

BancolombiaWindow::BancolombiaWindow(Session& on, std::string identifier, std::string title)
    : TransferWindow(on, std::move(identifier), std::move(title)) {
    button.incomplete.caption = " Atencion ";
    button.noMovements.reset();
    button.progressLast = true;
}

void BancolombiaWindow::readCompanyParameters() {
    loc.EMPRESA = orElse(parameter({"BctAch:Empresa", "Empresa"}), trim(glo.EMPRESA));
    loc.NIT = companyNit(glo, parameter({"BctAch:Nit", "Nit", glo.NIT}));
    loc.TP_CUENTA = parameterOrDefault({"BctAch:Tpcuenta", "Tipo cuenta", "D"});
    loc.CLASE_TRAN = parameterOrDefault({"BctAch:Clasetran", "Clase de transaccion", "225"});
}

Procedure::PayrollFields BancolombiaWindow::datedByPeriod() {
    return {.periodChosen = [this] { loc.FECHA = loc.F_APLICA = buffers.cpr.F_FINAL; }};
}

void BancolombiaWindow::transferFields(std::string accountPrompt, const Handler& accountLookedUp) {
    const auto bankChosen = [this] {
        loc.CUENTA = companyAccount(glo.BCO).CUENTA;
        loc.CDGACH = buffers.bco.CDGACH;
    };
    bankField({.chosen = bankChosen, .lookedUp = accountLookedUp});
    field("Codigo ACH :", {"LOC:CDGACH", loc.CDGACH}, 9);
    fileField();
    dateField("Fecha Transmicion :", {"LOC:FECHA", loc.FECHA}, "?Button6").tip("Fecha");
    dateField("Fecha Aplicacion :", {"LOC:F_APLICA", loc.F_APLICA}, "?Button7");
    field("Clase Transaccion :", {"LOC:CLASE_TRAN", loc.CLASE_TRAN}, 3);
    field("Secuencia :", {"LOC:SECUENCIA", loc.SECUENCIA}, 1);
    loc.accountPrompt = accountPrompt;
    field(std::move(accountPrompt), {"LOC:CUENTA", loc.CUENTA}, 15);
    field("Tipo de Cuenta :", {"LOC:TP_CUENTA", loc.TP_CUENTA}, 1);
    field("Empresa :", {"LOC:EMPRESA", loc.EMPRESA}, 30);
    field("Nit :", {"LOC:NIT", loc.NIT}, 10);
    field("Descripcion :", {"LOC:DESCRIPCION", loc.DESCRIPCION}, 10);
    require(loc.CDGACH, loc.FECHA, loc.F_APLICA, loc.CLASE_TRAN, loc.SECUENCIA, loc.CUENTA, loc.TP_CUENTA,
            loc.EMPRESA, loc.NIT, loc.DESCRIPCION);
}

void BancolombiaWindow::applicationField() {
    window.line("Aplicación :");
    window.dropList({"LOC:APLICACION", loc.APLICACION}, {{"Inmediata", "I"}, {"Medio Dia", "M"}, {"Noche", "N"}});
}

PaymentRun BancolombiaWindow::newRunIn(BancolombiaFormat format) {
    PaymentRun run = newRun();
    run.layout.rounding = Rounding::Units;
    run.layout.header = [this, format](const Totals& totals) { return controlRecord(format, loc, totals); };
    run.layout.detail = [this, format](const Payment& payment) { return detailRecord(format, loc, payment); };
    run.ledger.entry.account = loc.CUENTA;
    run.nobodyPaid = {"Enlace de ACH no generado", "Revise", Icon::Stop};
    return run;
}

void BancolombiaPayrollWindow::readFileParameter() {
    glo.OUPUT = parameterOrDefault({"BctAch:ouput", "Archivo de Exportacion para Bancolombia", "a:\\Ach.txt"});
}

void BancolombiaPayrollWindow::readOtherParameters(std::string_view debugPrefix) {
    readCompanyParameters();
    debug_.DEBUG = numberParameter(cat(debugPrefix, "ACHsDebug"), "Visualizar transfercia Bancolombia Ach") != 0;
    debug_.DEBUGEMP =
        parameter({cat(debugPrefix, "ACHsDebugEmp"), "Visualizar transfercia Bancolombia Ach para empleado "});
    excludedGrouping_ = parameter({"CH:AGRUP", "Agrupacion"});
    credit_.INDCPAGO = parameter({"Rxbc:ACHsIndCpago", "Manejar pagos por credipago "});
}

void BancolombiaPayrollWindow::payrollTransferFields(const Handler& accountLookedUp) {
    forgetLastRun();
    severalPeriodsFields(datedByPeriod());
    transferFields("Cuenta Bco a Debitar :", [this, accountLookedUp] {
        debitBranch_ = companyBranch(glo.BCO);
        if (accountLookedUp) accountLookedUp();
    });
}

void BancolombiaPayrollWindow::credipagoFields() {
    const bool offered = sameCode(credit_.INDCPAGO, "S");
    credit_.CREDIPAGO = offered;
    window.line();
    window.check({"LOC:CREDIPAGO", credit_.CREDIPAGO}, "Va a Utikizar Credipago ?").show(offered);

    const auto bankChosen = [this] {
        const BCT account = companyAccount(credit_.BANCO_CP);
        credit_.SUCURSAL_CP = account.SUCURSAL;
        credit_.CTA_BCO_CP = account.CUENTA;
    };
    const auto accountFields = [&] {
        otherBankField({.code = {"LOC:BANCO_CP", credit_.BANCO_CP},
                        .width = 20,
                        .button = "?CallLookup:4",
                        .chosen = bankChosen});
        field("Sucursal :", {"LOC:SUCURSAL_CP", credit_.SUCURSAL_CP}, 20);
        field("Cuenta :", {"LOC:CTA_BCO_CP", credit_.CTA_BCO_CP}, 20);
    };
    window.visibleWhen([this] { return credit_.CREDIPAGO; },
                       [&] { window.group("Indique datos del Banco", accountFields); });
    requireThat([this] {
        return !credit_.CREDIPAGO ||
               (!credit_.BANCO_CP.empty() && !credit_.SUCURSAL_CP.empty() && !credit_.CTA_BCO_CP.empty());
    });
}

void BancolombiaPayrollWindow::variablesTab(std::string_view prefix) {
    window.tab("Variables");
    debugFields(debug_, cat("Visualizacion   General ===>  ", prefix, "ACHsDebug"),
                cat("Por Empleeado ===> ", prefix, "ACHsDebugEmp"));
    field(cat("Manejar pagos por credipago ===>  ", prefix, "ACHsIndCpago "), {"LOC:INDCPAGO", credit_.INDCPAGO}, 5)
        .readOnly()
        .secured(false);
}

PaymentRun BancolombiaPayrollWindow::newPayrollRunIn(BancolombiaFormat format) {
    PaymentRun run = newRunIn(format);
    run.payroll.knowsAgreements = true;
    run.payroll.excludedGrouping = excludedGrouping_;

    LedgerEntry& entry = run.ledger.entry;
    entry.date = loc.F_APLICA;
    if (credit_.CREDIPAGO) {
        entry.bank = credit_.BANCO_CP;
        entry.branch = credit_.SUCURSAL_CP;
        entry.account = credit_.CTA_BCO_CP;
        run.ledger.cleanUp.alsoBank = run.bank;
    } else if (sameCode(debitBranch_.BANCO, run.bank)) {
        entry.branch = debitBranch_.SUCURSAL;
    }

    run.logHeading =
        cat(logHeading("BANCOLOMBIA - El proceso Rxbc0:ACHs"), " multiples nominas ", run.severalPeriods);
    run.logAfterCompany = cat(" loc:credipago ", credit_.CREDIPAGO);
    run.debug = debug_;
    run.nobodyPaid->text = "Enlace de Bancolombia no generado";
    return run;
}

PaymentRun BancolombiaPayrollWindow::newPabRunIn(BancolombiaFormat format) {
    PaymentRun run = newPayrollRunIn(format);
    // With an employee named, the trace's switch follows each employee read (whose payment form is the first thing
    // looked at, for everybody) and goes off once the one named has been split. Where the scan leaves it decides
    // whether the shares are traced: so they are when the one named was read last and left out before his split.
    tracesShares_ = debug_.DEBUG;
    run.payees.byTransfer = [this](const Candidate& candidate) {
        if (!debug_.DEBUGEMP.empty()) tracesShares_ = debug_.covers(candidate.emp.EMPLEADO);
        return sameCode(candidate.fpf.REQ_BANCO, "S");
    };
    run.trace = [this](Step step, const Candidate& candidate) {
        if (step == Step::Read) log.add(employeeLine(candidate, glo.BCO), choiceInLog(selection()));
        if (step == Step::Statement) log.add("FILTRADO MLQ ", candidate.statement);
        if (step == Step::Split && !debug_.DEBUGEMP.empty()) tracesShares_ = false;
    };
    run.payroll.agreementNetTaken = [this](const Candidate& candidate, std::string_view structure) {
        log.add(agreementNetLine(candidate, structure, selection().scope));
    };
    // The shares as they are counted, and again as they are written.
    run.scanned = [this](const Payments& shares) {
        if (!tracesShares_) return;
        for (const Payment& share : shares) log.add(shareLine(share, glo.BCO));
        const auto isPaid = [this](const Payment& share) { return sameCode(share.qempt().BANCO, glo.BCO); };
        if (std::ranges::none_of(shares, isPaid)) return;
        for (const Payment& share : shares) log.add(shareLine(share, glo.BCO));
    };
    return run;
}

}  // namespace qvbc::ach
