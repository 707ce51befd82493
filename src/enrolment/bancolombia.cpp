// Enrolment with Bancolombia: one line of 13 values between commas for each employee, no header. Whoever is written
// is marked as enrolled, and is not offered again.
#include "enrolment/enrolment_browse.h"

namespace qvbc::enrolment {
namespace {

constexpr std::size_t longestLine = 264;
const Amount largest = Amount::parse("99999999999999999999999999").value();

// The argument names the bank, and "C" is the only one with a layout.
bool isForBancolombia(const Call& call) {
    return sameCode(call.argument(0), "C");
}

// The bank reads a double quote anywhere in the line as the start or the end of a text.
std::string unquoted(const std::string& value) {
    return replaceAll(blankControls(value), "\"", " ");
}

class BancolombiaEnrolment final : public EnrolmentBrowse {
public:
    BancolombiaEnrolment(Session& on, const Call& call)
        : EnrolmentBrowse(on, {.identifier = "Qvbc0:TagEMPmat",
                               .title = "Empleados A Matricular",
                               .bankParameter = "BctAch:Bco",
                               .inLog = "Bancolombia",
                               .writesFile = isForBancolombia(call)}),
          forBancolombia_(isForBancolombia(call)) {}

private:
    struct {
        Text<20> CDGBANCO;
        Date F_ANTIGUEDAD;
        Text<16> FORMAPAGO;
    } loc;
    bool forBancolombia_;

    void describeFields() override {
        if (forBancolombia_) {
            window.setTitle("Empleados A Matricular a Bancolombia");
            bank = parameter({"BctAch:Bco", "Codigo del Banco para Bancolombia"});
            loc.CDGBANCO = parameter({"BctAch:cdgBco", "Codigo del Banco para Bancolombia", "5600078"});
            glo.OUPUT = parameter({"BctAch:Matouput", "Archivo de Exportacion para Bancolombia", ".\\MatAch.txt"});
        }
        parameter(sqlDatePicture);

        const Handler filter = [this] { refilter(); };
        bankField();
        window.display({"BCO:DESCRIPCION", buffers.bco.DESCRIPCION}, 30);
        fileField();
        window.display({"LOC:CDGBANCO", loc.CDGBANCO}, 20);
        window.button("?Button12", "Filtrar", filter).icon("buscar.ico");
        dateField("Fecha Antiguedad :", {"F_ANTIGUEDAD", loc.F_ANTIGUEDAD}, "?Button11");
        window.control("?Button11").onAccept(filter);
        paymentFormField();
    }

    // A new form narrows the list only at the next filtering.
    void paymentFormField() {
        window.line("Forma pago :");
        codeEntry({"LOC:FORMAPAGO", loc.FORMAPAGO}, 16,
                  codeIn(buffers.fpf, buffers.fpf.FORMAPAGO, Lookup::BRWFPF_G))
            .tip("Forma de Pago");
        window.lookupButton("?CallLookup:2", [this] {
            refilter();
            buffers.fpf.FORMAPAGO = loc.FORMAPAGO;
            if (lookUp(Lookup::BRWFPF_G)) loc.FORMAPAGO = buffers.fpf.FORMAPAGO;
        });
    }

    // Those not yet enrolled, and those whose mark cannot be read, so that the list stops on them and names them:
    // no amount that can be read lies beyond the largest, and SQLite puts a text after every number. A mark left
    // empty is 0, as it reads, on either engine.
    [[nodiscard]] Sql narrowing() const override {
        Sql sql(" AND ESTADO = ? AND (VAR_TRA_10 = ? OR VAR_TRA_10 IS NULL OR VAR_TRA_10 NOT BETWEEN ? AND ?)", "",
                "0", -largest, largest);
        // The date goes as a value, so that either engine takes it as the day it is, whatever picture the suite
        // writes its dates in, and compares the days that another program stored in a form of its own.
        if (!loc.F_ANTIGUEDAD.empty()) {
            sql.addVerbatim(" AND ").addDays("F_ANTIGUEDAD >= ?", "EMP.F_ANTIGUEDAD", loc.F_ANTIGUEDAD,
                                             std::nullopt);
        }
        if (!loc.FORMAPAGO.empty()) sql.add(" AND FORMAPAGO = ?", loc.FORMAPAGO);
        return sql;
    }

    // The name takes the room that the other values leave.
    [[nodiscard]] Record line(const EMP& emp, const std::string& documentType) const override {
        const std::size_t room = longestLine - length(lineWith("", emp, documentType).line());
        return lineWith(left(fullName(emp), room), emp, documentType);
    }

    [[nodiscard]] Record lineWith(const std::string& name, const EMP& emp, const std::string& documentType) const {
        return Record("DET", Delimiter{','})
            .code("CTA_BCO", Record::anyWidth, unquoted(emp.CTA_BCO))
            .literal(sameCode(emp.TIPO_CTA, "A") ? "7" : "1")
            .quoted("NOMBRE", Record::anyWidth, name)
            .code("CDGBANCO", Record::anyWidth, unquoted(loc.CDGBANCO))
            .code("DOCTO_IDENT", Record::anyWidth, unquoted(emp.DOCTO_IDENT))
            .code("CLASE_ALT2", Record::anyWidth, unquoted(documentType))
            .literal(R"("Si","","","",0,0,1)");
    }

    // A batch of them to a statement.
    void enrolled(const std::vector<std::string>& employees) override {
        for (std::size_t from = 0; from < employees.size(); from += Database::valuesInList) {
            Sql sql("UPDATE EMP SET VAR_TRA_10 = 1 WHERE EMPLEADO IN (");
            const std::size_t to = std::min(employees.size(), from + Database::valuesInList);
            for (std::size_t i = from; i < to; ++i) sql.add(i == from ? "?" : ", ?", employees[i]);
            db.execute(sql.add(")"));
        }
    }
};

const Exported bancolombiaEnrolment{"QVBC0:TAGEMPMAT@Fsb", entryOf<BancolombiaEnrolment>};

}  // namespace
}  // namespace qvbc::enrolment
