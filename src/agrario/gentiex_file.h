// The Gentiex giro file: a line of column names, a control line and one line for each giro, separated by "|".
#pragma once

#include <functional>

#include "common/record.h"
#include "common/text.h"
#include "reports/gentiex.h"
#include "transfer/output.h"

namespace qvbc::agrario {

using reports::GiroSource;
using reports::GiroSums;
using reports::GiroTerms;

// What a window says of all its giros.
struct GiroOrder {
    Text<4> OFIEXP;  // the issuing office
    Text<1> FORMAPAGO;
    Text<4> COD_CONVENIO;

    // The requester: the company that orders the giros.
    Text<2> TIP_DTO_SOL;
    std::string DOCTO_SOL;
    Text<1> DIG_VR;
    Text<25> APELLIDO;
    Text<19> NOMBRE;
    Text<30> DIRECCION;
    Text<10> TELEFONO;
};

struct Giro {
    std::string employee;
    std::string OFIDESTIN;
    std::string DOCUM_BEN;
    Text<25> APELL_BEN;
    Text<19> NOMBR_BEN;
    std::string CTA_BEN;
    Amount VAL_GIRO;  // exact; the file has whole units

    // The giro of an account's share, at the office that the terms give it.
    static Giro of(const QEMPT& share, const GiroTerms& terms, std::string office);
    void addTo(GiroSums& sums) const { sums.add(OFIDESTIN, DOCUM_BEN, CTA_BEN, VAL_GIRO); }
};

// Each of so many giros goes into the file as it is made, and the control line ahead of them once their sums are
// known. Every line is filled to 400 characters. `today` is what the bank calls the giro's date.
void writeGentiex(OutputFile& file, const GiroOrder& order, Date today, std::size_t giros,
                  const std::function<Giro(std::size_t)>& giro);

}  // namespace qvbc::agrario
