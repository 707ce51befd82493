// The letter that authorises Banco Agrario to debit the company's account for a Gentiex file.
#include "frame/exports.h"
#include "reports/letter.h"

namespace qvbc::reports {
namespace {

// Builds one letter for two sources of giros. write() first has controlSums() go through the
// giros, then lays out the text with the sums. The source decides both the letter's identifier and
// the rows that are read.
class DebitAuthorisation : public Letter {
public:
    DebitAuthorisation(Session& on, GiroSource source)
        : Letter(on, source == GiroSource::Payroll ? "Qvbc0:RptGentiex" : "Qvbc0:QvldRptGentiex"),
          source_(source) {}

private:
    // Adds up the giros again to get the sums that the letter quotes from the file's control
    // record. Terms and rows must therefore match those of the file, or the letter would disagree
    // with it.
    GiroSums controlSums() {
        const GiroTerms terms{given.BCO, given.TIPOTRANS, given.OFIDES, given.FORMA_GIRO};
        const Sql giros = girosOf(source_);
        // The paying bank's code is read once, and the branches of all the giros together.
        std::optional<std::string> achCode;
        // One query fetches the branches of all the giros by using their own statement as a
        // subquery, instead of one query for each row.
        ReadAhead<BCU, std::string> branches(
            db,
            Sql("SELECT * FROM BCU WHERE (BCU.BANCO, BCU.SUCURSAL) IN (SELECT LEDGER.BANCO, LEDGER.SUCURSAL FROM (")
                .add(giros)
                .add(") LEDGER)")
                .onRefusal(refusalWithStatement),
            [](const BCU& bcu) { return branchKey(bcu.BANCO, bcu.SUCURSAL); },
            [](const BCU& bcu) { return bcu.COD_ENT; });
        GiroSums sums;
        eachRow(giros, [&](const CHQT& row) {
            // A giro without a payee is left out of every sum and of the trace.
            const auto emp = payee(row);
            if (!emp) return;
            // Both codes are passed as functions, so a code is read only if terms.office() asks
            // for it. The bank's code is kept in achCode from the first request on.
            const std::string office =
                terms.office([&] { return achCode ? *achCode : achCode.emplace(db.get<BCO>(terms.bank).CDGACH); },
                             [&] {
                                 // A branch that was not read ahead is looked up on its own; one
                                 // that does not exist gives an empty code.
                                 return branches
                                     .find(branchKey(row.BANCO, row.SUCURSAL),
                                           [&] { return db.find<BCU>(row.BANCO, row.SUCURSAL); })
                                     .value_or("");
                             });
            sums.add(office, emp->DOCTO_IDENT, terms.account(row.CTA_BCO), row.VALOR);
            if (traces(emp->EMPLEADO)) traceGiro(row, *emp);
        });
        return sums;
    }

    // The tab keeps the two codes apart: without it, bank 1 with branch 23 and bank 12 with branch
    // 3 would both give 123.
    static std::string branchKey(std::string_view bank, std::string_view branch) { return cat(bank, "\t", branch); }

    // Writes one log line for a traced employee. The account and the value appear twice, under
    // different labels.
    void traceGiro(const CHQT& row, const PaidEmployee& emp) {
        const std::string unset(20, ' ');  // the letter's fields are filled after the last row
        log.add(" EMPLEADO ", emp.DOCTO_IDENT, " VALOR ", row.VALOR, " LOC:CTA_BEN ", row.CTA_BCO, " LOC:CONT_FEC ",
                unset, " LOC:CONT_DES ", unset, " LOC:CONT_DOC ", unset, " LOC:CONT_CTA ", unset, " LOC:CONT_GIR ",
                unset, " GLO:OFIDES ", padRight(given.OFIDES, 4), " LOC:CTA_BEN ", row.CTA_BCO, " loc:VlrNet ",
                row.VALOR);
    }

    std::vector<Part> write() override {
        // The sums have to be complete before the parts are built, because the parts take their
        // text from them at once.
        const GiroSums sums = controlSums();
        // The debit equals the sum of the giros, so the same amount appears as a number, in words
        // and again under VALOR GIRO.
        const Amount debit = sums.CONT_GIR;
        // An account of type "1" is printed as CORRIENTE and any other as AHORROS.
        const BCT bct = db.get<BCT>(given.BCO, given.SUC_EMPRESA, given.CTA_EMPRESA);
        // A label and its value form one row when they are given the same y: the label starts at
        // 1063 and the value at 3813. Their order in the list below varies, so the y alone pairs
        // them.
        const auto label = [](int y, const char* words) { return text(1063, y, words, 2700); };
        const auto value = [](int y, const auto& held) { return variable(text(3813, y, cat(held))); };
        return {
            logo({1063, 177, 917, 708}),
            variable(text(1063, 1250, dateLine(given.FECHA_GIRO))),
            text(1063, 1646, "Señores :"),
            bold(1063, 1833, "BANAGRARIO"),
            text(1063, 2010, "Medellín"),
            text(1063, 2385, "ASUNTO : "),
            bold(2000, 2385, "AUTORIZACION DE DEBITO POR CARGUE DE ARCHIVO GENTIEX"),
            paragraph({1052, 2823, 6188, 385},
                      cat("Autorizamos el debito a nuestra cuenta, por concepto de cargue del archivo gentiex ",
                          given.NROGENT, " asi:")),
            value(3427, bct.TIPO_CTA == "1" ? "CORRIENTE" : "AHORROS"),
            label(3427, "TIPO DE CUENTA"),
            value(3625, given.CTA_EMPRESA),
            label(3625, "NUMERO DE CUENTA"),
            Part(text(3813, 3844, padLeft(debit.grouped(0), 13)), debit.text()),
            label(3844, "VALOR DEL DEBITO EN NUMERO"),
            label(4052, "VALOR DEL DEBITO EN LETRAS"),
            paragraph({3823, 4052, 3406, 813}, clip(suite.liquidation().MONTOESC(debit)) + "."),
            paragraph({1052, 5063, 6188, 385},
                      "Para pagar a los beneficiarios contenidos en el archivo entregado, cuyas sumatorias "
                      "consignadas en el registro de control son:"),
            value(5760, sums.CONT_FEC),
            label(5760, "TOTAL DE REGISTROS"),
            value(5969, sums.CONT_GIR),
            label(5969, "VALOR GIRO"),
            value(6167, "0"),
            label(6167, "VALOR COMISION"),
            label(6365, "VALOR PORTE"),
            value(6365, "0"),
            label(6563, "VALOR IVA"),
            value(6563, "0"),
            label(6760, "VALOR OFICINA"),
            value(6760, sums.CONT_DES),
            label(6958, "VALOR IDENTIFICACION"),
            value(6958, sums.CONT_DOC),
            label(7156, "VALOR NUMERO DE CUENTA"),
            value(7156, sums.CONT_CTA),
            paragraph({1052, 7510, 6188, 385},
                      "La Fecha de inicio de pago de los giros será el día " + longDate(given.FECHA_PAGO) + "."),
            rule(1063, 8479, 3000),
            variable(bold(1063, 8510, signer.REPRESENTANTE)),
            variable(bold(1063, 8677, signer.CARGO)),
        };
    }

    // Set once by the constructor and used by controlSums() to choose the giros.
    GiroSource source_;
};

// Both entries print the same letter and differ only in the source handed to it.
const Exported payroll{"QVBC0:RPTGENTIEX@F", giroReport<printDebitAuthorisation, GiroSource::Payroll>};
const Exported settlements{"QVBC0:QVLDRPTGENTIEX@F", giroReport<printDebitAuthorisation, GiroSource::Settlements>};

}  // namespace

// The letter lives only for this call; its run() gives the response.
Response printDebitAuthorisation(Session& session, GiroSource source) {
    return DebitAuthorisation(session, source).run();
}

}  // namespace qvbc::reports
