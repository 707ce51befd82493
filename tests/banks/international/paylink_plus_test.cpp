/*
 * Drives the PAYLINKPLUS window by script and compares its beneficiaries file, its payments file,
 * its ledger rows and its messages with what is expected. The fixture's filledIn opens the window
 * and picks the account at bank 07, so each test appends its own steps and then the transfer.
 * Expected lines are built by position with record, and trailer builds the line that closes each
 * file.
 */
#include "international_test.h"

namespace qvbc::test {
namespace {

class PaylinkPlus : public InternationalTest {
protected:
    const std::string filledIn = opened("PAYLINKPLUS") + lookUpBank();

    // Each number takes 15 digits, so four of them after TRL fill 63 characters and blanks fill
    // the rest of the width.
    static std::string trailer(std::size_t width, const std::vector<std::string>& numbers) {
        std::string line = "TRL";
        for (const std::string& number : numbers) line += padLeft(number, 15, '0');
        return padded(line, width);
    }
};

TEST_F(PaylinkPlus, WritesBeneficiariesAndPaymentsWhoseTrailerAddsUp) {
    // With 2000000.5 for E2 the exact nets add up to 4200001.4, but the rounded payments to
    // 4200002, so a total taken before rounding would fail. The identity of 12 digits shows where
    // only 10 fit.
    sql("UPDATE EMPT SET SUCURSAL = '07' WHERE CNSEMPT = 2;"
        "UPDATE EMP SET DOCTO_IDENT = '431112229876' WHERE EMPLEADO = 'E2';"
        "UPDATE MLQ SET VALOR = 2000000.5 WHERE EMPLEADO = 'E2'");
    // An account stands either in the 29 characters at 175 or in the 12 at 334, and the other
    // place keeps its filler. Only Pérez has hers at 334, and her order is the one of kind 072.
    const auto beneficiary = [](const char* identity, const char* name, const std::string& elsewhere,
                                const std::string& atCiti) {
        return record(400, {{1, "BEN170400123456 01"},
                            {19, left(identity, 10)},
                            {29, name},
                            {164, zeros(11)},
                            {175, elsewhere},
                            {204, "BOGOTA"},
                            {234, "BOGOTA"},
                            {259, "000009900000000"},
                            {319, identity},
                            {333, "3"},
                            {334, atCiti},
                            {346, "116"}});
    };
    const auto order = [](const char* kind, const char* name, const char* number, const char* identity,
                          const char* value) {
        return record(230, {{1, "PAY170400123456 260315"},
                            {23, kind},
                            {26, name},
                            {41, number},
                            {49, identity},
                            {63, "COP"},
                            {66, left(identity, 10)},
                            {76, value},
                            {89, "00"},
                            {97, "PAGO DE NOMINA"},
                            {157, "00000002"},
                            {215, "116"}});
    };

    EXPECT_THAT(drive(filledIn + transfer).messages(), IsEmpty());

    EXPECT_EQ(
        file("a/BENEFS_.txt"),
        crlf(
            {beneficiary("71234567", "Muñoz Peña José Ángel", "0010000000112345678901     02", blanks(10) + "00"),
             beneficiary("1020304050", "Pérez Ríos Ana", zeros(11) + blanks(16) + "00", "77702     01"),
             beneficiary("431112229876", "Álvarez Gómez María", "0020000000200987654321     01", blanks(10) + "00"),
             trailer(400, {"0", "0", "3", "3"})}));
    EXPECT_EQ(file("a/PAGOS_.txt"),
              crlf({order("071", "Muñoz José", "00000001", "71234567", "0000001500001"),
                    order("072", "Pérez Ana", "00000002", "1020304050", "0000000700000"),
                    order("071", "Álvarez María", "00000003", "431112229876", "0000002000001"),
                    trailer(230, {"3", "420000200", "0", "3"})}));
    EXPECT_THAT(ledger("EMPLEADO, CUENTA_G, VALOR"),
                ElementsAre("E1|400123456|1500000.5", "E2|400123456|2000000.5", "E3|400123456|700000.4"));
}

TEST_F(PaylinkPlus, AnEmptyRunSaysNothingAndHasTrailersOnlyIfSomebodyHadANet) {
    // E3 keeps a net but has no account left at bank 07, so nothing is paid and the trailer counts
    // zero.
    sql("DELETE FROM MLQ WHERE EMPLEADO <> 'E3'; UPDATE EMPT SET BANCO = '51'");
    drive(filledIn + transfer);
    EXPECT_EQ(file("a/PAGOS_.txt"), crlf({trailer(230, {"0", "0", "0", "0"})}));

    sql("DELETE FROM MLQ");
    EXPECT_THAT(drive(filledIn + transfer).messages(), IsEmpty());
    EXPECT_EQ(file("a/BENEFS_.txt"), "");
    EXPECT_EQ(file("a/PAGOS_.txt"), "");
}

TEST_F(PaylinkPlus, WritesBothFilesOrNeither) {
    // No name, the beneficiaries file spelled through another path, and a folder that does not
    // exist.
    for (const char* payments : {"", "a:\\.\\BENEFS_.txt", "a:\\falta\\PAGOS.txt"}) {
        EXPECT_EQ(drive(cat(filledIn, "set GLO:ARHPAGOS ", payments, "\n", transfer)).messages().size(), 1);
        EXPECT_EQ(file("a/BENEFS_.txt"), "<missing>") << payments;
    }
    EXPECT_THAT(ledger(), IsEmpty());
}

TEST_F(PaylinkPlus, TakesNoAccountFromACancelledLookupOrAnotherBank) {
    // Closing the lookup without a pick must leave the typed 123 as it was.
    const std::string typed = filledIn + "set LOC:CUENTA 123\n";
    EXPECT_EQ(drive(typed + "lookup GLO:BCO\nclose\ndump").value("?LOC:CUENTA"), "123");
    EXPECT_THAT(drive(typed + "set GLO:BCO 51\n" + transfer).messages(),
                ElementsAre(" Atencion \tDiligencie Campos de la Pantalla"));
}

}  // namespace
}  // namespace qvbc::test
