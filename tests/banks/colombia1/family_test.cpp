#include "banks/colombia1/family_test.h"

namespace qvbc::test {
namespace {

using Colombia1Family = Colombia1Test;

TEST_F(Colombia1Family, EachWindowRefusesAndReportsAnEmptyRunInItsOwnWords) {
    const struct {
        std::string exportName, fields, incompleteCaption, noMovementsCaption, nobodyPaid;
    } cases[] = {
        {"FIDUCIARIA",
         pickAccount("LOC:BCO") +
             "set LOC:DETALLE A\nset LOC:NIT 1\nset LOC:DIGVERIFICACION 1\nset LOC:CIUDAD 1\nset LOC:F_DISPERSION 18.03.2026\n",
         "Revise", "Revise", "Revise \tEnlace FIDUCIARIA  no generado"},
        {"TARJETAEFEC", "set LOC:BCO 07\nset LOC:TIPO_OPER 1\n", "Revise", "Revise",
         "Revise \tEnlace FIDUCIARIA  no generado"},
        {"FCA", "set GLO:BCO 07\n", "Revise", "ATENCION", "Revise\tEnlace de CFA no generado"},
        {"BCOBBVA", "set GLO:BCO 07\n", "", "", "revise\tEnlace de Banco Ganadero no generado"},
        {"ESPECIAL", "set GLO:BCO 07\nset LOC:NIT 1\n", "", "", "revise\tEnlace Coogranada no generado"},
        {"CORFICOLOMBIANA", "set GLO:BCO 07\n", "Revise", "ATENCION",
         "Revise\tEnlace de Corficolombiana no generado"},
        {"WINCAJASOCIAL", "", "", "", "revise\tEnlace de Santander  no generado"},
        {"WINTRANSBANCAFE", "", "", "", "Revise\tEnlace de Bancafe  no generado"}};

    sql("UPDATE MLQ SET ESTADO = 'C'");
    for (const auto& each : cases) {
        EXPECT_THAT(transfer(each.exportName, each.fields).messages(), ElementsAre(each.nobodyPaid));
    }
    sql("DELETE FROM MLQ");
    for (const auto& each : cases) {
        const Seen seen = drive("start QVBC0:" + each.exportName + "@F\npress ?Button1\n" + choosePeriod +
                                each.fields + "press ?Button1");
        EXPECT_THAT(seen.messages(), ElementsAre(each.incompleteCaption + "\tDiligencie Campos de la Pantalla",
                                                 each.noMovementsCaption + "\tNO EXISTE MOVIMIENTO LIQUIDADO"))
            << each.exportName;
    }
}

TEST_F(Colombia1Family, ACompanysNumberThatDoesNotFitIsRefusedWithoutBlamingAnEmployee) {
    sql("UPDATE BCT SET CUENTA = '12345678901234567', CTA_CONTABLE = '1110050100001'");
    const struct {
        std::string exportName, fields, field;
    } cases[] = {
        {"BCOOCCIDENTE", pickAccount("LOC:CTAPPAL") + pickAccount("LOC:CTA_ORIGEN") + "set LOC:NUMCOMPROBANTE 1\n",
         "CTAORIGEN"},
        {"BCOAV_VILLAS", pickAccount("GLO:BCO"), "CTAORIGEN"},
        {"COOGRANADA", pickAccount("GLO:BCO") + "set LOC:NUMDOCUMENTO 1\n", "CUENTACTABLE"},
        {"ESPECIAL", "set GLO:BCO 07\nset LOC:NIT 890123456-7\n", "NIT"}};
    for (const auto& [exportName, fields, field] : cases) {
        EXPECT_THAT(transfer(exportName, fields + "set GLO:OUPUT x.txt\n").messages(),
                    ElementsAre(testing::AllOf(HasSubstr("DET:" + field), Not(HasSubstr("Empleado")))));
        EXPECT_EQ(file("x.txt"), "<missing>");
    }
}

TEST_F(Colombia1Family, BlankingTheBankKeepsTheAccountThatWasChosen) {
    const struct {
        std::string exportName, bank, account, value;
    } cases[] = {{"FIDUCIARIA", "LOC:BCO", "?LOC:CTA_DB", "400123456"},
                 {"BCOAV_VILLAS", "GLO:BCO", "?LOC:CTAPPAL", "400123456"},
                 {"COOGRANADA", "GLO:BCO", "?LOC:CTAPPAL", "11100501"}};
    for (const auto& [exportName, bank, account, value] : cases) {
        EXPECT_EQ(drive(cat("start QVBC0:", exportName, "@F\n", pickAccount(bank), "set ", bank, "\ndump"))
                      .value(account),
                  value)
            << exportName;
    }
}

TEST_F(Colombia1Family, OnlyTheFiduciariasWindowsKeepTheEmployeeCheckOfAnEarlierOne) {
    for (const auto& [exportName, ticked] :
         {std::pair{"FIDUCIARIA", "1"}, {"TARJETAEFEC", "1"}, {"COOGRANADA", "0"}}) {
        EXPECT_EQ(
            drive(std::string("global GLO:SLCEMP 1\nstart QVBC0:") + exportName + "@F\ndump").value("?GLO:SLCEMP"),
            ticked);
    }
}

}  // namespace
}  // namespace qvbc::test
