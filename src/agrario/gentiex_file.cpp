/*
 * Turns giros into the lines of the Gentiex file. writeGentiex formats the requester's columns
 * once, since all detail lines share them, then asks its callback for one giro after another,
 * writes the detail line and adds the giro to the sums. The control line needs the finished sums
 * but stands near the top, so it is inserted last, at the position noted right after the column
 * names.
 */
#include "agrario/gentiex_file.h"

namespace qvbc::agrario {
namespace {

constexpr std::string_view columnNames =
    "Ofiexpide|FechaGiro|OfiDesti|tipo_doc_solic|num_doc_solic|dig_verif_nit_solic|apellidos_solic|nombre_solic|"
    "direccion_solic|tel_solic|tipo_doc_benef|num_doc_benef|dig_verif_nit_benef|apellidos_benef|nombre_benef|"
    "dirección_benef|tel_benef|tipo_benefi|cod_forma_pago|num_cta|valor_giro|valor_comis|valor_porte|valor_iva|"
    "cod_convenio";

Record filled(std::string_view line) {
    return Record("DET", 400).text("LINEA", 400, line);
}

Record columns() {
    return {"QAGR", Delimiter{'|'}};
}

// Each sum stands under the column that it adds up. There is no column for the agreement.
std::string controlLine(const GiroSums& sums) {
    // Nine separators lead from column 3 to the document in column 12, eight more to the account
    // in column 20; the line ends with column 24 of the 25.
    return cat("9999|", sums.CONT_FEC, "|", sums.CONT_DES, "|||||||||", sums.CONT_DOC, "||||||||", sums.CONT_CTA,
               "|", sums.CONT_GIR, ",00|0|0|0");
}

// These seven columns, 4 to 10, go into every detail line as one piece, separators included, so a
// column added here shifts those after it.
std::string requesterColumns(const GiroOrder& order) {
    return columns()
        .text("T_DOC_SOL", 2, order.TIP_DTO_SOL)
        .ofCompany("Nro Documento :")
        .code("DOCUM_SOL", 11, order.DOCTO_SOL)
        .text("DIG_VSOL", 1, order.DIG_VR)
        .text("APELL_SOL", 25, order.APELLIDO)
        .text("NOMB_SOL", 19, order.NOMBRE)
        .text("DIREC_SOL", 30, order.DIRECCION)
        .text("TELEF_SOL", 10, order.TELEFONO)
        .line();
}

// The empty literal for DIG_VBEN keeps its column; without it everything to the right would move
// one place.
std::string detailLine(const GiroOrder& order, std::string_view requester, const Giro& giro, Date today) {
    return columns()
        .text("OFIEXPIDE", 4, order.OFIEXP)
        .text("FECHAGIRO", 10, today.format("YYYY/MM/DD"))
        .text("OFIDESTIN", 4, giro.OFIDESTIN)
        .literal(requester)
        .literal("1")  // T_DOC_BEN
        .code("DOCUM_BEN", 11, giro.DOCUM_BEN)
        .literal("")  // DIG_VBEN
        .text("APELL_BEN", 25, giro.APELL_BEN)
        .text("NOMBR_BEN", 19, giro.NOMBR_BEN)
        .text("DIREC_BEN", 30, order.DIRECCION)  // the bank reaches a beneficiary through the requester
        .text("TELE_BEN", 10, order.TELEFONO)
        .literal("1")  // TIPO_BEN
        .text("FORM_PAG", 1, order.FORMAPAGO)
        .code("CTA_BEN", 12, giro.CTA_BEN)
        .decimal("VAL_GIRO", Record::anyWidth, giro.VAL_GIRO.rounded(), Align::Bare, ',')
        .literal("0")  // VAL_COMI
        .literal("0")  // VAL_PORT
        .literal("0")  // VAL_IVA
        .text("CONVENIO", 4, order.COD_CONVENIO)
        .line();
}

}  // namespace

Giro Giro::of(const QEMPT& share, const GiroTerms& terms, std::string office) {
    return {.employee = share.EMPLEADO,
            .OFIDESTIN = std::move(office),
            .DOCUM_BEN = share.DOCTO_IDENT,
            .APELL_BEN = Text<25>(share.APELLIDO),
            .NOMBR_BEN = Text<19>(share.NOMBRE),
            .CTA_BEN = terms.account(share.CTA_BCO),
            .VAL_GIRO = share.NETO};
}

void writeGentiex(OutputFile& file, const GiroOrder& order, Date today, std::size_t giros,
                  const std::function<Giro(std::size_t)>& giro) {
    const std::string requester = requesterColumns(order);
    file.add(filled(columnNames));
    const std::size_t control = file.end();
    GiroSums sums;
    for (std::size_t i = 0; i < giros; ++i) {
        const Giro made = giro(i);
        file.add(filled(forEmployee(made.employee, [&] { return detailLine(order, requester, made, today); })));
        // Inside the loop there is at least one giro, so the subtraction cannot wrap round.
        if (i == 0) file.makeRoomFor(giros - 1);
        made.addTo(sums);
    }
    // A run without giros still gets its column names and a control line of untouched sums.
    file.insert(control, filled(controlLine(sums)));
}

}  // namespace qvbc::agrario
