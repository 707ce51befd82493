// A value of the company's that does not fit its field (its account, NIT or code, a number typed in the window, a
// parameter, the link row) would be wrong in every employee's line alike. The run ends naming the field, and the
// window's box where the field's name does not tell the clerk where to put it right, but no employee.
#include <filesystem>

#include "whole/generators.h"

namespace qvbc::test {
namespace {

struct CompanyValue {
    std::string generator;
    std::string sql;   // run after the generator's own
    std::string step;  // of the generator's script, which `steps` replace
    std::string steps;
    std::string refusal;
};

const std::string ends = ".|No se generó el archivo.";
const std::string tooLongAccount = "UPDATE BCT SET CUENTA = '12345678901234567', CTA_CONTABLE = '1110050100001'";
const std::string transfer = "press Realiza Transferencia\n";
const std::string requesterDocument =
    "INSERT INTO VSV (IDVARIABLE, DATO) VALUES ('Qvbc:AgraGentDoctoSol', '123456789012')";

const std::vector<CompanyValue> companyValues = {
    {"QVBC0:BCOOCCIDENTE@F",
     "INSERT INTO VSV (IDVARIABLE, DATO) VALUES ('Rxbc:OccidenteCtaOrig', '12345678901234567')", "", "",
     R"(El valor "12345678901234567" del campo DET:CTAORIGEN (Cuent Origen) no cabe en sus 16 posiciones)"},
    {"QVBC0:QVLDBCOOCCIDENTE@F", tooLongAccount, "", "",
     R"(El valor "12345678901234567" del campo DET:CTAORIGEN (Cuenta Banco Principal) no cabe en sus 16 posiciones)"},
    {"QVBC0:BCOAV_VILLAS@F", tooLongAccount, "", "",
     R"(El valor "12345678901234567" del campo DET:CTAORIGEN (Cuenta Principal) no cabe en sus 16 posiciones)"},
    {"QVBC0:COOGRANADA@F", tooLongAccount, "", "",
     R"(El valor "1110050100001" del campo DET:CUENTACTABLE (Cuenta Contable) no cabe en sus 12 posiciones)"},
    {"QVBC0:ESPECIAL@F", "", "set LOC:NIT 890123456\n", "set LOC:NIT 890123456-7\n",
     R"(El valor "890123456-7" del campo DET:NIT no es un número)"},
    {"QVBC0:TARJETAEFEC@F", "", "set LOC:TIPO_OPER 1\n", "set LOC:TIPO_OPER X\n",
     R"(El valor "X" del campo DET1:TIPOPER (Tipo de Operación) no es un número)"},
    // Where the employee's branch has no entity code of its own, the window's stands for it.
    {"RXBC0:ACHSPABVER1@F", "UPDATE BCU SET COD_ENT = ''", transfer, "set LOC:CDGACH 0A7\n" + transfer,
     R"(El valor "0A7" del campo DTI:CDGACH (Codigo ACH) no es un número)"},
    {"RXBC0:WINCREDITO@F", "UPDATE BCT SET CUENTA = '123456789012345678'", "", "",
     R"(El valor "123456789012345678" del campo DET:NROCTACLIE (Cuenta Principal) no cabe en sus 17 posiciones)"},
    // The paying bank's own code.
    {"RXBC0:WINUCONAL@F", "UPDATE BCO SET CDGACH = '5600078' WHERE BANCO = '07'", "", "",
     R"(El valor "5600078" del campo RDT:CDGACH no cabe en sus 6 posiciones)"},
    {"QVBC0:ABNBANK@F", "UPDATE BCT SET CUENTA = '1234567890123' WHERE CUENTA = '400123456'",
     "pick 07 01 400123456\n", "pick 07 01 1234567890123\n",
     R"(El valor "1234567890123" del campo DET:CTAPPAL (Cuenta Principal) no cabe en sus 12 posiciones)"},
    {"RXBC0:ACHSPAB@F", "", transfer, "set LOC:CUENTA 123456789012345\n" + transfer,
     R"(El valor "123456789012345" del campo CTL:CUENTA (Cuenta Bco a Debitar) no cabe en sus 11 posiciones)"},
    {"RXBC0:ACHS@F", "", transfer, "set LOC:CUENTA 123456789012\n" + transfer,
     R"(El valor "123456789012" del campo CTL:CUENTA (Cuenta Bco a Debitar) no cabe en sus 11 posiciones)"},
    {"RXBC0:ACHSANT@F", "", transfer, "set LOC:CUENTA 123456789012\n" + transfer,
     R"(El valor "123456789012" del campo CTL:CUENTA (Cuenta a Debitar) no cabe en sus 11 posiciones)"},
    {"QVBC0:PAYLINKPLUS@F", "", transfer, "set LOC:CUENTA 12345678901\n" + transfer,
     R"(El valor "12345678901" del campo BENEF:B3 (Cuenta a Debitar) no cabe en sus 10 posiciones)"},
    {"QVBC0:PLAYLINK@F", "", "set ENL:BCO_CITI 07\n", "set ENL:BCO_CITI 07\nset ENL:CTA_CITI 12345678901\n",
     R"(El valor "12345678901" del campo DET:CTAPAG (Cuenta del Pagador) no cabe en sus 10 posiciones)"},
    {"QVBC0:PLAYLINK1024@F", "", "set ENL:BCO_CITI 07\n", "set ENL:BCO_CITI 07\nset ENL:CTA_CITI 12345678901\n",
     R"(El valor "12345678901" del campo DET:CTAPAG (Cuenta del Pagador) no cabe en sus 10 posiciones)"},
    {"RXBC0:OGENCONAVIN@F", "", "set LOC:ENTIDADG 1\n", "set LOC:ENTIDADG 1A\n",
     R"(El valor "1A" del campo NOE:ENTIDAD (Entidad) no es un número)"},
    // A bank code of four places would read as another bank's of two.
    {"QVBC0:OGENDVPL@F",
     "UPDATE EMP SET BANCO = '0710' WHERE EMPLEADO = 'E1';"
     "INSERT INTO BCO (BANCO, DESCRIPCION) VALUES ('0710', 'Banco de cuatro')",
     "set ENL:BCO_DVV_PLT 07\n", "lookup ENL:BCO_DVV_PLT\npick 0710\n",
     R"(El valor "0710" del campo DVI:CDGBCO (Banco) no cabe en sus 2 posiciones)"},
    // A parameter longer than the window's box.
    {"QVBC0:AGRARIOGENTIEXT@F", requesterDocument, "", "",
     R"(El valor "123456789012" del campo QAGR:DOCUM_SOL (Nro Documento) no cabe en sus 11 posiciones)"},
    {"QVBC0:QVLDAGRARIOGENTIEXT@F", requesterDocument, "", "",
     R"(El valor "123456789012" del campo QAGR:DOCUM_SOL (Nro Documento) no cabe en sus 11 posiciones)"},
};

class CompanyValues : public PayrollTest {
protected:
    Seen runWith(const Generator& generator, const CompanyValue& value) {
        resetCompany();
        sql(generator.sql + value.sql);
        for (const std::string& name : generator.files)
            std::filesystem::remove(std::filesystem::path(home()) / name);
        std::string script = replaceAll(generator.script, "<period>", choosePeriod);
        if (!value.step.empty()) {
            EXPECT_THAT(script, HasSubstr(value.step));
            script = replaceAll(script, value.step, value.steps);
        }
        return tryDrive(script);
    }
};

TEST_F(CompanyValues, ThatDoNotFitAreRefusedWithoutBlamingAnEmployee) {
    const std::vector<Generator> generators = allGenerators();
    for (const CompanyValue& value : companyValues) {
        SCOPED_TRACE(value.generator);
        const auto generator = std::ranges::find(generators, value.generator, &Generator::name);
        ASSERT_NE(generator, generators.end());

        const Seen seen = runWith(*generator, value);
        // The text follows the caption, with nobody's code before it.
        EXPECT_THAT(seen.messages(), ElementsAre(testing::EndsWith("\t" + value.refusal + ends))) << seen.errors;
        for (const std::string& name : generator->files) EXPECT_EQ(file(name), "<missing>") << name;
        EXPECT_THAT(ledger(), IsEmpty());
    }
}

}  // namespace
}  // namespace qvbc::test
