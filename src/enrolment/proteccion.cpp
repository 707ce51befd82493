// Voluntary pensions of Protección: a header and one detail for each employee, of 177 characters.
#include "enrolment/pension_file.h"

namespace qvbc::enrolment {
namespace {

// Supplies the fields and layouts for Protección, with PensionFile doing the rest. Both records
// must come to 177 characters, and both carry the contribution date.
class Proteccion final : public PensionFile {
public:
    explicit Proteccion(Session& on)
        : PensionFile(on, "Rxbc0:PenVolProt", "Medio Magenetico Pensiones Voluntarias Proteccion") {}

private:
    struct {
        Text<11> NIT;
        Text<50> RAZONS;
        Date FECHAAPOR;
        std::string DETALLE;  // required, although header and details go to one file
    } loc;

    void describeFund() override {
        loc.NIT = parameter({"PROT:NIT", "Nit para Proteccion", clip(glo.NIT)});
        loc.RAZONS = parameter({"PROT:RAZONSOCIAL", "Razon social Proteccion", clip(glo.EMPRESA)});
        fileName = parameter({"PROT:ENCABEZADO", "Nombre del Archivo Encabezado", ".\\ENCA.TXT"});
        loc.DETALLE = parameter({"PROT:DETALLE", "Nombre del Archivo Detalle", ".\\DETA.TXT"});
        grouping = parameter({"PROT:AGRUPACION", "Agrupacion par Proteccion"});

        // Choosing a period moves the contribution date to F_FINAL of that period. fundDateField()
        // below sets today first, so today stands until a period is chosen after the layout.
        periodFields({.periodChosen = [this] { loc.FECHAAPOR = buffers.cpr.F_FINAL; }});
        conceptGroupingField(grouping);
        field("Nit del Empleador :", {"LOC:NIT", loc.NIT}, 11).tip("Nit");
        field("Razon Social :", {"LOC:RAZONS", loc.RAZONS}, 50).tip("Descripción");
        field("Archivo :", {"LOC:ENCABEZADO", fileName}, 255).tip("Archivo Encabezado");
        shortEraseOption();
        fundDateField("Fecha del Aporte :", "LOC:FECHAAPOR", loc.FECHAAPOR, "?Button6");
        require(loc.NIT, loc.RAZONS, loc.DETALLE);
        button.progressLast = true;
    }

    [[nodiscard]] Record header(long details) const override {
        // Unlike Porvenir's, this header states how many details follow. The widths 11, 50, 5 and
        // 8 make 74, and 103 blanks complete the 177.
        return Record("ENCA", 177)
            .code("NITEMPLEADOR", 11, loc.NIT)
            .text("RAZONSOCIAL", 50, loc.RAZONS)
            .count("NRODETALLE", 5, details)
            .text("FECHAAPOR", 8, loc.FECHAAPOR.format("YYYYMMDD"))
            .blanks(103);
    }

    // The amounts are whole units, so their cents are always "00".
    [[nodiscard]] Record detail(const Contribution& contribution) const override {
        // The document, the date and three amounts of 13 take 58 characters; 117 zeros and 2
        // blanks fill the rest. The first two amounts are alternatives, so one of them is zero,
        // and BENTRISINBT is above zero only beside a filled APORDCONBT.
        return Record("DETA", 177)
            .digits("CEDULA", 11, contribution.emp.DOCTO_IDENT)
            .text("FECHABEN", 8, loc.FECHAAPOR.format("YYYYMMDD"))
            .cents("APORDSINBT", 13, contribution.withoutBenefit)
            .cents("APORDCONBT", 13, contribution.withBenefit)
            .cents("BENTRISINBT", 13, contribution.taxBenefit)
            .zeros(117)
            .blanks(2);
    }
};

// Ties the exported name to the window, which nothing outside the unnamed namespace could name
// otherwise.
const Exported proteccion{"RXBC0:PENVOLPROT@F", entryOf<Proteccion>};

}  // namespace
}  // namespace qvbc::enrolment
