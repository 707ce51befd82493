/*
 * Checks a transfer that writes one message file for each employee, named T, the employee's code
 * and .TXT, into a chosen folder. A message has 65 lines, and the meaning of a value depends on
 * its line number. The tests cover several payments in one file, a folder or code that cannot be
 * used, and a run limited to one branch.
 */
#include <map>

#include "international_test.h"

namespace qvbc::test {
namespace {

class Bofa : public InternationalTest {
protected:
    const std::string filledIn = opened("BCOBOFA") + lookUpBank() + "set GLO:OUPUT c:\n";

    // Code and company come from variables of the employee; without them their lines stay empty.
    static std::string wire(const char* amount, const char* account, const char* name, const char* code = "",
                            const char* company = "") {
        Lines lines(65);
        const std::map<std::size_t, std::string> values{
            {1, "103"},         {2, "0701"},      {3, "Primera de marzo"},
            {4, "CRED"},        {5, "260316"},    {6, "USD"},
            {7, amount},        {10, "CLIENTE1"}, {20, "A"},
            {22, "/400123456"}, {23, "CLIENTE1"}, {39, "A"},
            {42, code},         {43, company},    {47, account},
            {49, name},         {56, "OUR"}};
        // Numbers in the map count from 1 and the vector from 0. Lines that are not listed stay
        // empty but must exist, since they hold the later ones in place.
        for (const auto& [number, value] : values) lines[number - 1] = value;
        return crlf(lines);
    }

    Bofa() { setParameter("Qvbc:BOFA_codcliente", "CLIENTE1"); }
};

TEST_F(Bofa, WritesAFileForEachEmployee) {
    sql("INSERT INTO EMV (EMPLEADO, VARIABLE_, VALOR) VALUES ('E1', 'COD_CTA_BOFA', 'CTA1'),"
        " ('E1', 'COD_EMP_BOFA', 'EMP1')");

    const Seen seen = drive(filledIn + transfer);

    EXPECT_EQ(file("c/TE1.TXT"), wire("1500000.5", "/12345678901", "José Ángel Muñoz Peña", "CTA1", "EMP1"));
    EXPECT_EQ(file("c/TE2.TXT"), wire("2000000.25", "/00987654321", "María Álvarez Gómez"));
    EXPECT_EQ(file("c/TE3.TXT"), wire("700000.4", "/77702", "Ana Pérez Ríos"));
    EXPECT_THAT(seen.messages(), ElementsAre("Proceso Terminado\tEnlace BOFA generado con 3 Archivos"));
    EXPECT_THAT(seen.lines("open"), IsEmpty());
    EXPECT_EQ(ledger(), exactLedger);
}

TEST_F(Bofa, ASecondPaymentFollowsTheFirst) {
    // With both of E3's accounts at bank 07, the 300000 and the 700000.4 go into the same file.
    sql("UPDATE EMPT SET BANCO = '07'");
    const std::string both =
        wire("300000", "/55501", "Ana Pérez Ríos") + wire("700000.4", "/77702", "Ana Pérez Ríos");

    // The second run starts the file afresh with its first payment and appends the next, so the
    // result is no longer than after one run. With BORRA N below, everything is appended.
    drive(filledIn + transfer + filledIn + transfer);
    EXPECT_EQ(file("c/TE3.TXT"), both);

    drive(filledIn + "set GLO:BORRA N\n" + transfer);
    EXPECT_EQ(file("c/TE3.TXT"), both + both);
}

TEST_F(Bofa, WritesNothingForAMissingFolderOrACodeThatLeadsOutOfIt) {
    EXPECT_THAT(drive(filledIn + "set GLO:OUPUT c:\\falta\n" + transfer).messages(),
                ElementsAre(HasSubstr("la carpeta no existe")));

    // The code becomes part of the file name, so one with slashes and dots would lead to another
    // folder. E2 comes last by surname, and E1's file is still missing afterwards: all codes are
    // checked before anything is written.
    sql("UPDATE EMP SET EMPLEADO = '/../x' WHERE EMPLEADO = 'E2'; UPDATE MLQ SET EMPLEADO = '/../x' WHERE EMPLEADO = 'E2'");
    EXPECT_THAT(drive(filledIn + transfer).messages(), refusal("/../x", "nombre de archivo"));
    EXPECT_EQ(file("c/TE1.TXT"), "<missing>");
    EXPECT_THAT(ledger(), IsEmpty());
}

// E2's account is at branch 02 of bank 07, E3's at branch 01.
TEST_F(Bofa, ARunOfOneBranchReplacesOnlyThatBranchsRowsAndIsTraced) {
    sql("DELETE FROM EMP WHERE EMPLEADO NOT IN ('E2', 'E3')");
    // This run books both employees under bank 07 without a branch. The second, for 0701, replaces
    // E3's row with one that carries the branch, and E2's must survive.
    drive(filledIn + transfer);
    setParameter("Qvbc:debugBOFA", "si");

    const Seen seen = drive("global GLO:TOMA_SUC 1\n" + filledIn + transfer);

    EXPECT_THAT(ledger(), testing::UnorderedElementsAre("E2|07|2000000.25", "E3|0701|700000.4"));
    EXPECT_EQ(seen.lines("open").size(), 1);
    // E3 comes first by surname. Its whole net of 1,000,000.40 is split over two accounts: 5101
    // does not match the chosen 0701, and the second account does.
    EXPECT_THAT(runLog(),
                ElementsAre("Para la transferencia BOFA del 16/03/2026",
                            "Filtro EMP SELECT * FROM EMP  WHERE  EMP.TIPO_NOM = '01' AND  EMP.CLASE_NOM = '01'"
                            " ORDER BY EMP.APELLIDO,EMP.EMPLEADO",
                            "emp:empleado E3 FPF:FORMAPAGO M FPF:Req_Banco S FPF:MULTIPLESCTAS 1",
                            "Neto a transferir    1,000,000.40",
                            "emp:empleado E2 FPF:FORMAPAGO T FPF:Req_Banco S FPF:MULTIPLESCTAS 0",
                            "glo:toma_suc  1 UPPER(GLO:BCO) 0701", "UPPER(QEMPT:Banco & QEmpT:sucursal) 5101",
                            "UPPER(QEMPT:Banco & QEmpT:sucursal) 0701"));
}

}  // namespace
}  // namespace qvbc::test
