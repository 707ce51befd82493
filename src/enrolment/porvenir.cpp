// Voluntary pensions of Porvenir: a header and one detail for each employee, of 212 characters.
#include "enrolment/names.h"
#include "enrolment/pension_file.h"

namespace qvbc::enrolment {
namespace {

// Supplies the fields and the fixed-width layouts for Porvenir, while PensionFile does the
// reading, totalling and saving. Both records must come to 212 characters, so a change to one
// width has to be made good in another column or in the blanks.
class Porvenir final : public PensionFile {
public:
    explicit Porvenir(Session& on)
        : PensionFile(on, "Rxbc0:PenVolPorv", "Medio Magenetico Pensiones Voluntarias Porvenir") {}

private:
    struct {
        Text<9> ENTIDAD;
        Text<9> NITENTID;
        Text<1> DV;
        Text<12> NIT;
        Text<40> RAZONS;
        Text<19> CIUDAD;
        Text<39> DIRECCION;
        Text<10> TELEFONO;
        Text<17> RESPONSABLE;
        Text<10> FAX;
        // Not among the parameters read below, so the window starts on "Nit" each time it is
        // created.
        Text<1> TIPDOCTO{"N"};
    } loc;

    void describeFund() override {
        // Comes before the fields so that they open with the stored values.
        readParameters();
        window.group("Datos del Pago", [this] {
            periodFields();
            conceptGroupingField(grouping);
        });
        window.group("Datos de la Entidad Administradora", [this] {
            field("Entidad :", {"LOC:ENTIDAD", loc.ENTIDAD}, 9);
            field("Nit de la Entidad :", {"LOC:NITENTID", loc.NITENTID}, 9);
            window.entry({"LOC:DV", loc.DV}, 1).tip("Dígito de verificación");
        });
        window.group("Datos Empleador", [this] { employerFields(); });
        field("Archivo :", {"LOC:ARCHIVO", fileName}, 255);
        shortEraseOption();

        // The file name and the grouping are missing here because PensionFile::describe() and
        // conceptGroupingField() already require them.
        require(loc.ENTIDAD, loc.NITENTID, loc.NIT, loc.RAZONS, loc.TIPDOCTO, loc.DIRECCION, loc.CIUDAD,
                loc.RESPONSABLE, loc.TELEFONO, loc.FAX);
        // The check digit is held to being numeric, which is more than require() is asked for in
        // the other fields.
        requireThat([this] { return isDigits(loc.DV); });
    }

    void readParameters() {
        // The names all start with "PORV:", apart from the "PROT:" ones of Protección, so the two
        // windows keep separate values even for what they share, such as the employer's NIT and
        // the grouping.
        loc.ENTIDAD = parameter({"PORV:ENTIDAD", " Entidad para Porvenir", "PORVENIR"});
        loc.NITENTID = parameter({"PORV:NITENTIDAD", "Nit Entidad para Porvenir", "800224808"});
        loc.DV = parameter({"PORV:DVENTIDAD", "Digito Ver. Ent. para Porvenir", "8"});
        loc.RAZONS = parameter({"PORV:RAZONSOCIAL", "Razon social Porvenir", clip(glo.EMPRESA)});
        loc.NIT = parameter({"PORV:NIT", "Nit Empresa para Porvenir", clip(glo.NIT)});
        loc.DIRECCION = parameter({"PORV:DIRECCION", "Dirección Empresa para Porvenir"});
        loc.CIUDAD = parameter({"PORV:CIUDAD", "Ciudad Empresa para Porvenir"});
        loc.RESPONSABLE = parameter({"PORV:RESPONSABLE", "Responsable Empresa para Porvenir"});
        loc.TELEFONO = parameter({"PORV:TELEFONO", "Telefono Empresa para Porvenir"});
        loc.FAX = parameter({"PORV:FAX", "Fax Empresa para Porvenir"});
        grouping = parameter({"PORV:AGRUPACION", "Agrupacion par Porvenir"});
        fileName = parameter({"PORV:ARCHIVO", "Nombre del Archivo Porvenir", ".\\PORVENIR.TXT"});
    }

    void employerFields() {
        // The entry lengths equal both the sizes of the variables in loc and the widths in
        // header(): 12 for the NIT, 40 for the name, 19 for the city. Changing one means changing
        // all three, and then the total of the record.
        field("Nit del Empleador :", {"LOC:NIT", loc.NIT}, 12);
        field("Razon Social :", {"LOC:RAZONS", loc.RAZONS}, 40);
        field("Ciudad :", {"LOC:CIUDAD", loc.CIUDAD}, 19);
        field("Dirección :", {"LOC:DIRECCION", loc.DIRECCION}, 39);
        field("Telefono :", {"LOC:TELEFONO", loc.TELEFONO}, 10);
        field("Responsable :", {"LOC:RESPONSABLE", loc.RESPONSABLE}, 17);
        field("Fax :", {"LOC:FAX", loc.FAX}, 10);
        window.line("Tipo de Documento ");
        window.option({"LOC:TIPDOCTO", loc.TIPDOCTO}, {{"Nit", "N"}, {"Cedula", "C"}, {"Tarjeta", "T"}});
    }

    // The number of details goes unused, since this layout has no column for it. The widths add up
    // as 8 for the literal, 198 from ENTIDAD to FAX, and 6 for year and month, which makes 212.
    [[nodiscard]] Record header(long /*details*/) const override {
        return Record("ENCA", 212)
            .literal("00000101")
            .text("ENTIDAD", 40, loc.ENTIDAD)
            .code("NIT_ENT", 9, loc.NITENTID)
            .code("DV_ENT", 1, loc.DV)
            .text("RAZONSOC", 40, loc.RAZONS)
            .text("TIPDOCTO", 1, loc.TIPDOCTO)
            .code("NIT", 12, loc.NIT)
            .text("DIRECCION", 39, loc.DIRECCION)
            .text("CIUDAD", 19, loc.CIUDAD)
            .text("RESPONSABLE", 17, loc.RESPONSABLE)
            .text("TELEFONO", 10, loc.TELEFONO)
            .text("FAX", 10, loc.FAX)
            .digits("ANO", 4, glo.ANO)
            .digits("MES", 2, glo.MES);
    }

    [[nodiscard]] Record detail(const Contribution& contribution) const override {
        const EMP& emp = contribution.emp;
        // Only the surnames are parted, because the layout has two columns for them and a single
        // one for the given names.
        const TwoNames surnames = splitNames(emp.APELLIDO);
        // One of the two contribution columns is always zero, as splitTaxBenefit() fills just one.
        // A total of 1,000,000 with a benefit of 75,000 puts 1,000,000 in APORCONBEN, 75,000 in
        // BENEFICIO and zero in APORSINBEN. By the widths, those columns start at characters 114,
        // 166 and 197.
        return Record("DET", 212)
            .literal("000002")
            .text("TIPDOCTO", 1, emp.CLASE_DOCTO)
            .digits("CEDULA", 12, emp.DOCTO_IDENT, Align::Right)
            .text("PRIMAPELLIDO", 15, surnames.first)
            .text("SEGUAPELLIDO", 15, surnames.second)
            .text("NOMBRE", 15, emp.NOMBRE)
            .blanks(49)
            .amount("APORCONBEN", 7, contribution.withBenefit)
            .blanks(45)
            .amount("BENEFICIO", 6, contribution.taxBenefit)
            .blanks(25)
            .amount("APORSINBEN", 7, contribution.withoutBenefit)
            .blanks(9);
    }
};

// The class sits in an unnamed namespace, so this entry is what makes the window reachable from
// outside.
const Exported porvenir{"RXBC0:PENVOLPORV@F", entryOf<Porvenir>};

}  // namespace
}  // namespace qvbc::enrolment
