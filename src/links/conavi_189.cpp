// Conavi's latest format, 189 bytes with the line end: a control record with the company's account, then the
// details. It pays a payroll, from the link window, or final settlements.
#include "links/conavi_window.h"

namespace qvbc::links {
namespace {

// The two characters of the line end bring it to 189.
constexpr std::size_t recordLength = 187;

// The company's side of a transfer. NIT and account keep whatever a parameter holds, so that neither is sent cut.
struct Company {
    Text<4> REGIONAL;
    Text<13> INSTALACION;
    std::string NIT;
    Text<100> DESCRIPCION;
    Text<6> ENTIDADG;
    Text<6> ENTIDAD_ORIG;
    Text<4> OFICINA_ORIG;
    std::string CTA_ORIG;
    Text<1> TIPCTA_ORIG;
};

// A Conavi account is its office, characters 1 to 4, and its number, characters 5 to 17.
std::string accountNumber(std::string_view field, std::string_view account) {
    // A longer account is refused, not cut, since the cut number could belong to someone else. Of
    // 123456789012345 the office is 1234 and the number 56789012345.
    if (length(account) > 17) throw Unfit(field, account, "no cabe en sus 17 posiciones");
    return asNumber(field, slice(account, 5));
}

// The widths add up to 187. The origin office is a field of its own, so the first four characters
// of CTA_ORIG are left out here and not compared with it.
Record control(const Company& company, std::string_view type, const Totals& totals) {
    return Record("CTL", recordLength)
        .literal("0")   // TP_REG
        .literal("01")  // VERSION
        .text("FORMATO", 3, type)
        .digits("REGIONAL", 4, company.REGIONAL)
        .text("INSTALACION", 13, company.INSTALACION)
        .code("NIT_EMPRESA", 13, company.NIT)
        .digits("ENTIDAD_ORIG", 6, company.ENTIDAD_ORIG)
        .digits("OFICINA_ORIG", 4, company.OFICINA_ORIG)
        .digits("CUENTA_ORIG", 11, accountNumber("CTL:CUENTA_ORIG", company.CTA_ORIG))
        .blanks(6)
        .digits("TPCTA_ORIG", 1, company.TIPCTA_ORIG)
        .count("NREG", 6, totals.count)
        .amount("VAL_ENT", 15, totals.amount)
        .literal("00")  // VAL_DEC
        .text("DESCRIPCION", 100, company.DESCRIPCION);
}

// The account of another bank than Conavi has no office in it, and is written as it is. The entity is the
// window's or that of the account's branch.
Record detail(const Payment& payment, std::string_view type, std::string_view entity, bool atConavi,
              bool windowsEntity = false) {
    const std::string& account = payment.qempt().CTA_BCO;
    // Any type but TFE is written as NOE. The name also heads the account's field name in a
    // refusal.
    const std::string name = type == "TFE" ? "TFE" : "NOE";
    // TFE has 17 more characters between account type and amount. They are taken back from the
    // closing blanks, 124 instead of 141, so both kinds keep 187.
    const std::size_t codeAndInvoice = type == "TFE" ? 11 + 6 : 0;

    Record record(name, recordLength);
    record.literal("1");
    if (windowsEntity) record.ofCompany("Entidad :");
    record.digits("ENTIDAD", 6, entity);
    // Both branches fill 21 characters, 4 + 11 + 6 or 4 + 17, so the fields after them stay in
    // place.
    if (atConavi) {
        record.digits("OFICINA", 4, slice(account, 1, 4))
            .digits("CUENTA", 11, accountNumber(name + ":CUENTA", account))
            .blanks(6);
    } else {
        record.zeros(4).code("CUENTA", 17, account);
    }
    // Only "A" gives 2, savings, as in the window's own option for the origin account; any other
    // type gives 1.
    return record.text("TP_CTA", 1, sameCode(payment.qempt().TIPO_CTA, "A") ? "2" : "1")
        .blanks(codeAndInvoice)
        .amount("VAL_ENT", 15, payment.amount)
        .literal("00")  // VAL_DEC
        .blanks(141 - codeAndInvoice);
}

// What the payroll window and the settlement window share: the company's data in loc and the
// functions that lay its fields. Each derived window first fills loc from its own parameters and
// then calls these functions in the order it wants.
class Conavi189 : public ConaviWindow {
protected:
    Conavi189(Session& on, std::string identifier, std::string title)
        : ConaviWindow(on, std::move(identifier), std::move(title)) {
        button.closeIcon = "cancelar.ico";
        // Names the field that regionalField() lays, so a derived window has to call that
        // function.
        button.focusWhenIncomplete = "?LOC:REGIONAL";
    }

    void regionalField() { field("Regional :", {"LOC:REGIONAL", loc.REGIONAL}, 4).tip("Regional"); }

    void companyFields() {
        field("Instalación :", {"LOC:INSTALACION", loc.INSTALACION}, 13).tip("Instalación");
        field("Código Empresa :", {"LOC:NIT", loc.NIT}, 13).tip("Nit");
    }

    void descriptionField() {
        field("Descripción :", {"LOC:DESCRIPCION", loc.DESCRIPCION}, 100).tip("Descripción");
    }

    void entityAndOriginFields() {
        field("Entidad :", {"LOC:ENTIDADG", loc.ENTIDADG}, 6).tip("entidad");
        entityKindField();
        field("Entidad Origen :", {"LOC:ENTIDAD_ORIG", loc.ENTIDAD_ORIG}, 6).tip("Entidad Origen");
        field("Oficina Origen :", {"LOC:OFICINA_ORIG", loc.OFICINA_ORIG}, 4).tip("Oficina Origen");
        field("Cuenta Origen :", {"LOC:CTA_ORIG", loc.CTA_ORIG}, 17).tip("Cuenta Origen");
    }

    void accountTypeField() {
        window.line("Tipo de Cuenta Origen ");
        window.option({"LOC:TIPCTA_ORIG", loc.TIPCTA_ORIG}, {{"1- Corriente", "1"}, {"2- Ahorro", "2"}})
            .tip("Tipo de Cuenta Origen");
    }

    // Cut to the 6 characters of the ENTIDAD column, whichever source entityOf picks.
    [[nodiscard]] std::string entity(const Payment& payment) const {
        return left(entityOf(payment, loc.ENTIDADG), 6);
    }

    Company loc;
};

// The payroll's window, opened by the Conavi link when its last-format parameter is "S". The run
// itself comes from linkRun(), and this class adds the two records and the ledger entry.
class ConaviPayroll final : public Conavi189 {
public:
    explicit ConaviPayroll(Session& on) : Conavi189(on, "Rxbc0:OgenConaviN", "Nuevo Formato de Conavi") {}

private:
    Text<2> BCOCONAVI;

    void describe() override {
        loc.REGIONAL = parameter({"AVI:Regional", "Regional"});
        loc.INSTALACION = parameter({"AVI:Instalacion", "Instalacion"});
        loc.NIT = parameter({"AVI:CodEmpresa", "Nit"});
        loc.ENTIDADG = parameter({"AVI:Entidad", "Entidad"});
        loc.ENTIDAD_ORIG = parameter({"AVI:Entidad_Orig", "Entidad de Origen"});
        loc.OFICINA_ORIG = parameter({"AVI:Oficina", "Oficina de Origen"});
        loc.CTA_ORIG = parameter({"AVI:Cuenta", "Cuenta de Origen"});
        loc.DESCRIPCION = parameter({"AVI:Descripcion", "Descripcion"});
        loc.TIPCTA_ORIG = parameter({"AVI:Tipo_Cuenta", "Tipo Cuenta de origen"});
        BCOCONAVI = parameter({"AVI:bcoConavi", "Cádigo del banco conavi"});

        regionalField();
        window.display({"GLO:TRFTFE", glo.TRFTFE}, 12);
        companyFields();
        descriptionField();
        entityAndOriginFields();
        field("Banco Conavi :", {"LOC:BCOCONAVI", BCOCONAVI}, 2);
        accountTypeField();
        button.progressLast = true;
        // One field of each pair is enough.
        requireThat([this] {
            // Two joined texts are blank only when both are. An INSTALACION alone passes the first
            // test, but OFICINA_ORIG and CTA_ORIG both blank keep the window incomplete.
            return !isBlank(loc.REGIONAL + loc.INSTALACION) && !isBlank(loc.NIT + loc.ENTIDAD_ORIG) &&
                   !isBlank(loc.OFICINA_ORIG + loc.CTA_ORIG) && !isBlank(loc.ENTIDADG + loc.TIPCTA_ORIG);
        });
    }

    // The origin's numbers are worked out here for the ledger, before pay() begins, so an origin
    // account of 18 characters stops the run ahead of it. The padding gives office and account the
    // widths of the control record: office 12 becomes 0012.
    void generate() override {
        PaymentRun run = linkRun();
        // Without a Conavi bank code every account is taken for one of Conavi's and split into
        // office and number. With one, the run's bank has to match it.
        const bool atConavi = BCOCONAVI.empty() || sameCode(BCOCONAVI, run.bank);
        run.layout.header = [this](const Totals& totals) { return control(loc, transferType(), totals); };
        run.layout.detail = [&](const Payment& each) {
            return detail(each, transferType(), entity(each), atConavi, takesGlobalEntity(each));
        };
        // The ledger has room for four of the entity's six digits, and finds the rows of earlier runs by them.
        run.ledger.entry = {.bank = bankInLedger(padLeft(asNumber("CTL:ENTIDAD_ORIG", loc.ENTIDAD_ORIG), 6, '0')),
                            .branch = padLeft(asNumber("CTL:OFICINA_ORIG", loc.OFICINA_ORIG), 4, '0'),
                            .account = padLeft(accountNumber("CTL:CUENTA_ORIG", loc.CTA_ORIG), 11, '0')};
        pay(session, run);
    }
};

// Pays the settlements of the criteria that the settlement launcher left in the globals.
class ConaviSettlements final : public Conavi189 {
public:
    explicit ConaviSettlements(Session& on) : Conavi189(on, "Qvbc0:QVLDConavi", "Transferencia Conavi") {}

private:
    SettlementScan scan_;

    void describe() override {
        readParameters();

        window.line();
        window.check({"LOC:CTLBCOEMP", scan_.onlyEmployeesOfBank}, "Controla Banco del Empleado ?")
            .tip("Controla Banco del Empleado ?");
        bankField({.tip = "", .button = "?CallLookup"});
        regionalField();
        companyFields();
        entityAndOriginFields();
        fileField({}, "Archivo :").tip("");
        descriptionField();
        window.line("Borrar ");
        window.option({"GLO:BORRA", glo.BORRA}, {{"Si", "S"}, {"No", "N"}}).tip("Borra");
        accountTypeField();
        // All eight company fields are demanded here, whereas the payroll's window is content with
        // one of each pair. The description may stay blank.
        require(loc.REGIONAL, loc.INSTALACION, loc.NIT, loc.ENTIDAD_ORIG, loc.OFICINA_ORIG, loc.CTA_ORIG,
                loc.ENTIDADG, loc.TIPCTA_ORIG);
    }

    void readParameters() {
        loc.REGIONAL = parameter({"AVI_LQE:Regional", "Regional Enlace Conavi Def."});
        loc.INSTALACION = parameter({"AVI_LQE:Instalacion", "Instalacion Enlace Conavi Def."});
        loc.NIT = parameter({"AVI_LQE:CodEmpresa", "Nit Enlace Conavi Def.", glo.NIT});
        loc.ENTIDADG = parameter({"AVI_LQE:Entidad", "Entidad Enlace Conavi Def."});
        loc.ENTIDAD_ORIG = parameter({"AVI_LQE:Entidad_Orig", "Entidad de Origen Enlace Conavi Def."});
        loc.OFICINA_ORIG = parameter({"AVI_LQE:Oficina", "Oficina de Origen Enlace Conavi Def."});
        loc.CTA_ORIG = parameter({"AVI_LQE:Cuenta", "Cuenta de Origen Enlace Conavi Def.", "LIQUIDACION"});
        loc.DESCRIPCION = parameter({"AVI_LQE:Descripcion", "Descripcion Enlace Conavi Def."});
        loc.TIPCTA_ORIG = parameter({"AVI_LQE:Tipo_Cuenta", "Tipo Cuenta de origen Conavi Def."});
        // Only the first character counts, so "Aprobado" has the same effect as "A".
        scan_.onlyApproved = sameCode(left(parameter({"AVI_LQEEstGen", "Estado de la Generación", "A"}), 1), "A");
        parameter(sqlDatePicture);
    }

    // In this file a code that is no number is sent as 0. An account never is.
    static std::string numberOrZero(const std::string& code) {
        // The test overlooks control characters and the blanks around the code, but the code
        // itself is returned as it stands: 007 stays 007, and 12A becomes 0.
        return isDigits(trim(blankControls(code))) ? code : "0";
    }

    void generate() override {
        // The zeros go into a copy, so the window keeps what was typed. The header function refers
        // to this copy, which lives until pay() returns.
        Company company = loc;
        company.REGIONAL = numberOrZero(loc.REGIONAL);
        company.ENTIDAD_ORIG = numberOrZero(loc.ENTIDAD_ORIG);
        company.OFICINA_ORIG = numberOrZero(loc.OFICINA_ORIG);
        company.TIPCTA_ORIG = numberOrZero(loc.TIPCTA_ORIG);

        PaymentRun run = newRun();
        setFormatOptions(run);
        run.settlements = scan_;
        run.settlements->settlementsRefusal = {"{error} LDE {reason} {sql}", true};
        run.layout.header = [&](const Totals& totals) { return control(company, "NOE", totals); };
        // NOE and true are fixed: a settlement has no gap for code and invoice, and its account is
        // always split into office and number.
        run.layout.detail = [this](const Payment& each) {
            return detail(each, "NOE", numberOrZero(entity(each)), true);
        };
        // Unlike the payroll's, this entry is given today's date and sets neither branch nor
        // account.
        run.ledger.entry = {.bank = bankInLedger(glo.BCO), .date = session.today()};
        pay(session, run);
    }
};

// The Conavi link calls this window by the name given here, so the two texts must stay equal.
const Exported conaviPayroll{"RXBC0:OGENCONAVIN@F", entryOf<ConaviPayroll>};
const Exported conaviSettlements{"QVBC0:QVLDCONAVI@F", entryOf<ConaviSettlements>};

}  // namespace
}  // namespace qvbc::links
