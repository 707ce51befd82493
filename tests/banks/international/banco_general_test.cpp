/*
 * Checks a file of padded fields between commas, with nets in balboas and identity documents
 * rewritten into a fixed form of 15 characters. The constructor sets small amounts and awkward
 * documents and names, and each test changes the one detail it is about. Most scripts run once;
 * the first also presses again in the same window.
 */
#include "international_test.h"

namespace qvbc::test {
namespace {

class BancoGeneral : public InternationalTest {
protected:
    // Nets in balboas: E1 1,234.56, E2 0.50, and E3 700.40 at bank 07.
    BancoGeneral() {
        // E1's deduction goes so that 1234.555 is its whole net, which rounds up to 1234.56. E3's
        // 1000.4 is split: 300 go to its account at bank 51 and the other 700.40 to bank 07. The
        // comma in its name would break the record if it were not replaced.
        sql("DELETE FROM MLQ WHERE EMPLEADO = 'E1' AND NATURALEZA = '2';"
            "UPDATE MLQ SET VALOR = 1234.555 WHERE EMPLEADO = 'E1';"
            "UPDATE MLQ SET VALOR = 0.5 WHERE EMPLEADO = 'E2';"
            "UPDATE MLQ SET VALOR = 1000.4 WHERE EMPLEADO = 'E3'; UPDATE EMPT SET VALOR = 300 WHERE CNSEMPT = 1;"
            "UPDATE EMP SET DOCTO_IDENT = '8-123-456' WHERE EMPLEADO = 'E1';"
            "UPDATE EMP SET DOCTO_IDENT = 'PE-12-456', NOMBRE = 'Ana,Luz' WHERE EMPLEADO = 'E3'");
    }

    const std::string filledIn = opened("BANCOGENERAL") + bank07;
    const std::string observation = padded("REF*TXT**PLANILLA SEMANAL**\\", 80);
};

TEST_F(BancoGeneral, PadsItsFieldsBetweenCommasAndWaitsForAnotherRun) {
    // The second press finds nobody in month 04. BORRA N keeps the file of the first run, which is
    // compared only after both.
    const Seen seen = drive(filledIn + transfer + "set GLO:MES 04\nset GLO:BORRA N\n" + transfer);

    EXPECT_EQ(
        file("c/Pagos.txt"),
        crlf({"08--  123-00456,Muñoz Peña José Ángel ,0701     ,12345678901      ,4,1234.56 ,C," + observation,
              "43111222       ,Álvarez Gómez María   ,0007     ,00987654321      ,4,0.50    ,C," + observation,
              "PE--  012-00456,Pérez Ríos Ana Luz    ,0701     ,77702            ,4,700.40  ,C," + observation}));
    EXPECT_THAT(
        seen.messages(),
        ElementsAre("Proceso Terminado\tTransferencia del Banco General de Panama Terminada con 3 de registros",
                    "Proceso No Terminado\tTransferencia del Banco General de Panama No Terminada "));
    EXPECT_THAT(seen.lines("open"), IsEmpty());
    EXPECT_THAT(ledger(), ElementsAre("E1|07|1234.56", "E2|07|0.5", "E3|07|700.4"));
}

// The first part becomes two characters, the second three digits and the third five, so 8-123-456
// turns into 08--  123-00456. Letters other than E and PE in capitals, or nothing at all, give 00.
// Leading zeros do not count against a part: 0123 still fits three digits. A document with too few
// or too many parts, or a part that does not fit, is written as it is stored.
TEST_F(BancoGeneral, NormalisesOnlyDocumentsOfThreeProperParts) {
    for (const auto& [stored, written] : {std::pair{"E-8-456", "0E--  008-00456"},
                                          {"N-12-456", "00--  012-00456"},
                                          {"pe-1-12345", "00--  001-12345"},
                                          {"-1-2", "00--  001-00002"},
                                          {"008-0123-000456", "08--  123-00456"},
                                          {"8-123", "8-123"},
                                          {"8AV-12-456", "8AV-12-456"},
                                          {"123-1-2", "123-1-2"},
                                          {"8-1234-5", "8-1234-5"},
                                          {"8-1-123456", "8-1-123456"},
                                          {"8-1-2-3", "8-1-2-3"}}) {
        sql(cat("UPDATE EMP SET DOCTO_IDENT = '", stored, "' WHERE EMPLEADO = 'E1'"));
        drive(filledIn + transfer);
        // E1 has the first surname in the file, so the first 15 characters are its document.
        EXPECT_EQ(left(file("c/Pagos.txt"), 15), padded(written, 15));
    }
}

TEST_F(BancoGeneral, RefusesWhatDoesNotFit) {
    // The changes pile up, and each new fault is reported although the earlier ones remain. The
    // document is therefore checked before the bank and the bank before the amount. 99999.995
    // rounds to 100000.00, nine characters for a field of eight.
    for (const auto& [change, field] :
         {std::pair{"UPDATE MLQ SET VALOR = 99999.995 WHERE EMPLEADO = 'E1'", "VALOR"},
          {"UPDATE BCU SET COD_ENT = '12345'", "BANCO"},
          {"UPDATE EMP SET DOCTO_IDENT = 'PA12345678901234'", "CEDULA"}}) {
        sql(change);
        EXPECT_THAT(drive(filledIn + transfer).messages(), refusal("E1", field));
    }
    EXPECT_EQ(file("c/Pagos.txt"), "<missing>");
}

TEST_F(BancoGeneral, TracesOneEmployeeStepByStep) {
    // Naming one employee limits the trace to it, and the log is opened even though the run
    // succeeds. I# and Y# are the places of the hyphens: the third character of PE-12-456, then
    // the third of the remaining 12-456. The 300 at bank 51 is looked at and passed over; only the
    // 700.4 at bank 07 reaches the file.
    EXPECT_EQ(drive(filledIn + "set LOC:DEBUGEMP E3\n" + transfer).lines("open").size(), 1);

    EXPECT_THAT(
        runLog(),
        ElementsAre("Para la Transferencia Banco General - El proceso Qvbc0:BancoGeneral 16.03.2026",
                    HasSubstr("El Usuario ANA"),
                    " EMPLEADO E3 EMP:FORMAPAGO M FPF:Req_Banco S FPF:MULTIPLESCTAS 1 EMP:Banco 51 GLO:BCO 07"
                    " glo:slcEmp 0",
                    " EMPLEADO E3 NOMBRE Pérez Ríos Ana,Luz VlrNet$ 1000.4",
                    " EMPLEADO E3 QEMPT:NETO 300 QEMPT:Banco 51 GLO:BCO 07",
                    " EMPLEADO E3 QEMPT:NETO 700.4 QEMPT:Banco 07 GLO:BCO 07", " CEDULA PE-12-456 I# 3",
                    " CEDULA PE-12-456 I# 3 LOC:ARG1 PE--  ", " CEDULA 12-456 Y# 3",
                    " CEDULA 456 Y# 3 LOC:ARG1 PE--   LOC:ARG2 012-",
                    " CEDULA 456 LOC:ARG1 PE-- LOC:ARG2 012- LOC:ARG3 00456 CEDULA PE--  012-00456",
                    " EMPLEADO E3 VlrNet$ 700.4", " EMPLEADO E3 VlrNet$ 700.4 ENTERO 700 DECIMALES 0.401",
                    " EMPLEADO E3 VlrNet$ 700.4 ENTERO 700 DECIMALES 40 VALOR 700.40  ",
                    " GRABANDO REGISTRO EMPLEADO E3 CEDULA PE--  012-00456 NOMBRE Pérez Ríos Ana Luz     BANCO 0701"
                    "      CUENTA 77702             TIPO CUENTA 4 VALOR 700.40   TIPO TRANSACCION C DETALLE " +
                        observation + " VALOR 700.4 BANCO 07 SUCURSAL  CUENTA "));
}

}  // namespace
}  // namespace qvbc::test
