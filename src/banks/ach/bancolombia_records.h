// Bancolombia's layouts. Each file is a control record, then one detail for each payment, in whole units.
#pragma once

#include "common/record.h"
#include "transfer/payment.h"

namespace qvbc::ach {

// What the clerk tells the bank of a transfer.
struct BancolombiaFields {
    Text<9> CDGACH;  // the paying bank's ACH code
    Date FECHA;      // of transmission
    Date F_APLICA;
    Text<3> CLASE_TRAN;
    Text<1> SECUENCIA{"A"};
    std::string CUENTA;         // to debit; held whole, so that a longer one is refused and not cut
    std::string accountPrompt;  // of the window's box that shows CUENTA, which a refusal of it names
    Text<1> TP_CUENTA;
    Text<30> EMPRESA;
    Text<10> NIT;
    Text<10> DESCRIPCION{"NOMINA"};
    Text<1> APLICACION{"I"};  // PAB only: at once, at noon or at night
};

enum class BancolombiaFormat {
    Of2011,       // 95 columns
    Settlements,  // 95 columns
    Earlier,      // 99 columns
    Pab,          // 264 columns
    PabVersion1,  // 264 columns
};

Record controlRecord(BancolombiaFormat format, const BancolombiaFields& loc, const Totals& totals);
// For a branch without an entity code, the paying bank's code is written.
Record detailRecord(BancolombiaFormat format, const BancolombiaFields& loc, const Payment& payment);

}  // namespace qvbc::ach
