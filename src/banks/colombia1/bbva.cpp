// BBVA: one line of 350 characters for each payment. It has one field for an account at BBVA and another for an
// account at any other bank; the entity code of the account's branch decides which is filled.
#include "banks/colombia1/family.h"

namespace qvbc::colombia1 {
namespace {

bool isAtBbva(const BCU& branch) {
    return branch.COD_ENT == "0013" || branch.COD_ENT == "013";
}

// A short number is its office's three digits and the rest; the code of the product goes between them.
std::string bbvaAccount(const QEMPT& account) {
    const std::string& number = account.CTA_BCO;
    if (length(number) > 9) return number;
    return cat(left(number, 3), account.TIPO_CTA == "C" ? "000100" : "000200", slice(number, 4));
}

std::string_view interbankType(const QEMPT& account) {
    if (account.TIPO_CTA == "C") return "01";
    return account.TIPO_CTA == "A" ? "02" : "  ";
}

class Bbva final : public FamilyWindow {
public:
    explicit Bbva(Session& on) : FamilyWindow(on, "Qvbc0:BcoBBVA", "Transferencia Banco BBVA. Ver 2010") {}

private:
    struct : PayingAccount {
        long DEBUG = 0;
        bool MNJSUC = false;
        Date FECHA_PAG;
        Text<40> DESCRIPCION;
        Text<36> DIRECCION;
    } loc;
    Text<4> office_;

    void describe() override {
        forgetLastRun();
        loc.DESCRIPCION = parameter({"GanN:Descrip", "Descripcion del Producto", "Pago-Nomin"});
        glo.OUPUT = parameterOrDefault({"GanN:ouput", "Archivo salido Banco Ganadero", "C:\\GANADERO.TXT"});
        office_ = parameter({"Cod:Ofi", "Código de la Oficina", "0000"});
        loc.DEBUG = numberParameter("BBVA:Debug", "debug BBVA");
        loc.DIRECCION = parameter({"BBVA:Direccion", "Direccion BBVA"});

        field("Visualizador BBVA:Debug", {"LOC:DEBUG", loc.DEBUG}, 3);
        periodFields();
        bankWithAccountFields(loc, [this] {
            if (glo.TOMA_SUC) glo.BCO = glo.BCO + loc.SUCURSAL;
        });
        window.line();
        window.check({"LOC:MNJSUC", loc.MNJSUC}, "Maneja Banco en la Sucursal ?");
        paymentDateField(loc.FECHA_PAG);
        field("Descripción :", {"LOC:DESCRIPCION", loc.DESCRIPCION}, 10).tip("descripcion");
        fileField();
        field("Dirección :", {"LOC:DIRECCION", loc.DIRECCION}, 36);
        eraseOption();
        employeeCheck();
    }

    // The run's bank, without the branch that may have been joined to it.
    [[nodiscard]] std::string payingBank() const {
        const BCT& chosen = buffers.bct;
        const bool joined = glo.TOMA_SUC && sameCode(glo.BCO, left(chosen.BANCO + chosen.SUCURSAL, 12));
        return joined ? chosen.BANCO : glo.BCO;
    }

    void generate() override {
        PaymentRun run = newRun();
        run.payees.exactEmployeeBank = true;
        run.payees.withBranch = glo.TOMA_SUC;
        run.layout.detail = [this](const Payment& payment) {
            Record record = detail(payment);
            if (loc.DEBUG != 0) trace(payment, record.line());
            return record;
        };
        run.ledger.entry = {
            .bank = payingBank(), .branch = loc.SUCURSAL, .account = loc.CUENTA_B, .date = loc.FECHA_PAG};
        run.nobodyPaid = {"Enlace de Banco Ganadero no generado", "revise", Icon::Question};

        log.reset();  // this log has no heading
        if (loc.DEBUG != 0) {
            log.add(" NOMBRE DEL ARCHIVO ", run.ledger.entry.bank);
            run.payroll.statementBuilt = [this](std::string_view sql) { log.add(" FILTRADO EMP ", sql); };
        }
        pay(session, run);
        log.show();
    }

    [[nodiscard]] Record detail(const Payment& payment) const {
        const QEMPT& account = payment.qempt();
        Record record("DTI", 350);
        record.literal("01")
            .digits("CEDULA", 15, account.IDTERCERO)
            .zeros(1)
            .literal("1")
            .digits("BANCO", 4, loc.MNJSUC ? payment.bcu.COD_ENT : account.BANCO);
        if (isAtBbva(payment.bcu)) {
            record.digits("CTA_BCO_BBVA", 16, bbvaAccount(account)).literal("00").zeros(17);
        } else {
            record.zeros(16).literal(interbankType(account)).code("NRO_CTA_NACHAM", 17, account.CTA_BCO);
        }
        return record.cents("ENTERO", 15, account.NETO.truncated(2))
            .literal(loc.FECHA_PAG.format("YYYYMMDD"))
            .text("OFICINA_PAGO", 4, office_)
            .text("NOMBRE", 36, account.NOMBRE + account.APELLIDO)
            .text("DIRECCION1", 36, orElse(loc.DIRECCION, payment.emp.DIRECCION))
            .blanks(36)
            .text("EMAIL", 48, payment.emp.EMAIL)
            .text("CONCEPTO1", 40, loc.DESCRIPCION)
            .blanks(69);
    }

    void trace(const Payment& payment, const std::string& line) {
        const EMP& emp = payment.emp;
        const auto at = [&line](std::size_t first, std::size_t last) { return slice(line, first, last); };
        log.add(" GRABAR DETALLE DE EMPLEADO  ", emp.EMPLEADO, " ", emp.NOMBRE, emp.APELLIDO, " VALOR ",
                payment.qempt().NETO);
        log.add(" BANCO ANTES DE SUCURSAL DTI:TipId ", at(1, 2), " DTI:cedula ", at(3, 18), " DTI:FormaPago ",
                at(19, 19), " BANCO ", emp.BANCO, " SUCURSAL ", emp.SUCURSAL);
        traceAccount(payment, at(24, 39), at(40, 41));
        log.add(" DTI:CTA_BCO_BBVA ", at(24, 39), " DTI:NRO_CTA_NACHAM ", at(42, 58), " DTI:ENTERO ", at(59, 71),
                " DTI:DECIMAL ", at(72, 73), " DTI:ANO ", at(74, 77), " DTI:MES ", at(78, 79), " DTI:DIA ",
                at(80, 81));
        log.add(" DTI:OFICINA_PAGO ", at(82, 85), " DTI:OFICINA_PAGO ", at(82, 85), " DTI:nombre ", at(86, 121),
                " DTI:Direccion1 ", at(122, 157), " DTI:Direccion2 ", at(158, 193), " DTI:EMAIL ", at(194, 241),
                " DTI:Concepto1 ", at(242, 281));
    }

    void traceAccount(const Payment& payment, const std::string& writtenAccount, const std::string& writtenType) {
        const EMP& emp = payment.emp;
        const QEMPT& account = payment.qempt();
        const std::string number = padRight(account.CTA_BCO, 20);
        log.add(" EMP:TIPO_CTA ", emp.TIPO_CTA, " DTI:CTA_NACHAM ", interbankType(account), " emp:banco ",
                emp.BANCO, " emp:sucursal ", emp.SUCURSAL);
        log.add(" BCU:COD_ENT ", payment.bcu.COD_ENT, " DTI:CTA_NACHAM ", interbankType(account), " qEMPt:CTA_BCO ",
                account.CTA_BCO, " DTI:CTA_BCO_BBVA ", padRight("", 16));
        if (!hasSeveralAccounts(payment.fpf)) {
            log.add(" REEMPLAZA CTA BANCO QEMPt:CTA_BCO ", account.CTA_BCO, " EMP:CTA_BCO ", emp.CTA_BCO,
                    " FPF:MULTIPLESCTAS ", payment.fpf.MULTIPLESCTAS, " LOC:CTA_BCO ", number, " EMP:TIPO_CTA ",
                    emp.TIPO_CTA, " BCU:COD_ENT ", payment.bcu.COD_ENT, " BCU:COD_ENT ", payment.bcu.COD_ENT);
        }
        if (isAtBbva(payment.bcu)) {
            log.add(" LOC:CTA_BCO ", number, " LONGITUD ", length(account.CTA_BCO), " EMP:TIPO_CTA ", emp.TIPO_CTA);
            log.add(" LOC:CTA_BCO ", padRight(bbvaAccount(account), 20), " DTI:CTA_BCO_BBVA ", writtenAccount);
        }
        log.add(" FINAL BCU:COD_ENT ", payment.bcu.COD_ENT, " DTI:CTA_NACHAM ", writtenType, " qEMPt:CTA_BCO ",
                account.CTA_BCO, " DTI:CTA_BCO_BBVA ", writtenAccount, " EMP:CTA_BCO ", emp.CTA_BCO,
                " FPF:MULTIPLESCTAS ", payment.fpf.MULTIPLESCTAS);
    }
};

const Exported bbva{"QVBC0:BCOBBVA@F", entryOf<Bbva>};

}  // namespace
}  // namespace qvbc::colombia1
