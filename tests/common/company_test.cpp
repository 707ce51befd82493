// Which company a database is, by the code that it keeps, as every program on it gives it and reads it.
#include <filesystem>
#include <latch>
#include <thread>

#include "common/placing/company.h"
#include "common/text.h"
#include "runtime/database/engines.h"
#include "suite/suite.h"
#include "support/drive_test.h"

namespace qvbc::test {
namespace {

class CompanyCode : public DriveTest {
protected:
    // The code that a program's start on that database leaves it.
    static std::string codeAfterAStartOn(const std::string& company) {
        host::ensureSchema(company, host::suiteTables());
        Database db([&] { return host::connect(company); });
        const std::vector<std::vector<std::string>> rows = db.texts(Sql("SELECT CODIGO FROM QVBCCIA"));
        return rows.size() == 1 ? rows.front().at(0) : cat(rows.size(), " rows");
    }

    static bool isCode(const std::string& code) {
        return !code.empty() && code.size() <= 40 &&
               std::ranges::all_of(code, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    }
};

// A copy of a company's database, the file copied or the server's database made from it as a template, is another
// company from its first opening, and stays so; the original keeps its code, as does the file renamed on its disk
// and reached through a link to its folder.
TEST_F(CompanyCode, ACopyOfTheDatabaseIsAnotherCompanyFromItsFirstOpening) {
    const std::string original = anotherDatabase("original");
    const std::string code = codeAfterAStartOn(original);
    ASSERT_TRUE(isCode(code)) << code;

    const std::string copy = copyOfTheCompany(original, "copia");
    const std::string copied = codeAfterAStartOn(copy);
    EXPECT_TRUE(isCode(copied)) << copied;
    EXPECT_NE(copied, code);
    EXPECT_EQ(codeAfterAStartOn(copy), copied);
    EXPECT_EQ(codeAfterAStartOn(original), code);

    if (onServer()) return;
    std::filesystem::rename(original, home() + "/movida.db");
    EXPECT_EQ(codeAfterAStartOn(home() + "/movida.db"), code);
    std::filesystem::create_directory_symlink(home(), home() + "/enlace");
    EXPECT_EQ(codeAfterAStartOn(home() + "/enlace/movida.db"), code);
}

// A company renamed on its disk, or made under a name of its own and then given its name, as the demonstration
// company is, keeps its code; its row names it by the name that it has now from its next start, so that a copy
// made after that finds the company there, and is known for a copy, which takes none of its codes as its own.
TEST_F(CompanyCode, ARenamedCompanyIsFoundUnderItsNewName) {
    if (onServer()) GTEST_SKIP() << "a database of the server is renamed with its place";
    const std::string original = anotherDatabase("original");
    const std::string code = codeAfterAStartOn(original);
    const std::string renamed = home() + "/renombrada.db";
    std::filesystem::rename(original, renamed);
    EXPECT_EQ(codeAfterAStartOn(renamed), code);
    EXPECT_THAT(Database([&] { return host::connect(renamed); }).texts(Sql("SELECT RUTA FROM QVBCCIA")),
                ElementsAre(ElementsAre(renamed)));

    const std::string copy = copyOfTheCompany(renamed, "copia");
    EXPECT_NE(codeAfterAStartOn(copy), code);
    EXPECT_THAT(Database([&] { return host::connect(copy); }).texts(Sql("SELECT ANTERIORES FROM QVBCCIA")),
                ElementsAre(ElementsAre("")));
    EXPECT_EQ(codeAfterAStartOn(renamed), code);
}

// The row changed or taken away by hand: a code of another form, or none, is no code, and the next start gives one
// of its own, which stays.
TEST_F(CompanyCode, ACodeOfAnotherFormOrNoneIsReplacedByOneThatStays) {
    ASSERT_TRUE(isCode(codeAfterAStartOn(database())));
    for (const std::string& change :
         {std::string("UPDATE QVBCCIA SET CODIGO = 'a-b'"), std::string("UPDATE QVBCCIA SET CODIGO = 'a b'"),
          std::string("UPDATE QVBCCIA SET CODIGO = ''"), std::string("UPDATE QVBCCIA SET CODIGO = NULL"),
          std::string("UPDATE QVBCCIA SET CODIGO = 'ñandú'"), std::string("UPDATE QVBCCIA SET CODIGO = '.corrida'"),
          std::string("UPDATE QVBCCIA SET LUGAR = NULL"), std::string("DELETE FROM QVBCCIA")}) {
        SCOPED_TRACE(change);
        const Lines before = query("SELECT CODIGO FROM QVBCCIA");
        sql(change);
        const std::string code = codeAfterAStartOn(database());
        EXPECT_TRUE(isCode(code)) << code;
        EXPECT_THAT(before, Not(Contains(code)));
        EXPECT_EQ(codeAfterAStartOn(database()), code);
        EXPECT_EQ(drive("").messages(), Lines());
        EXPECT_EQ(codeAfterAStartOn(database()), code);
    }
    if (onServer()) return;
    // Longer than its column, as SQLite lets a text be.
    sql("UPDATE QVBCCIA SET CODIGO = '" + std::string(41, 'a') + "'");
    EXPECT_TRUE(isCode(codeAfterAStartOn(database())));
}

// A database whose row names a place of another machine or server: whether it is that database, as a SQLite file
// on a share opened from a second machine, or a copy of it, cannot be told from here. Nothing of it is changed, so
// that neither loses anything, and every start says so.
TEST_F(CompanyCode, APlaceThatCannotBeLookedIntoChangesNothing) {
    const std::string code = codeAfterAStartOn(database());
    sql("INSERT INTO QVBCPEN (CORRIDA, CARPETA, ARCHIVOS) VALUES ('0123', '" + home() +
        "/a/', '10:abc\tAch.txt\n')");
    const std::string elsewhere = onServer() ? "otroservidor postgres public" : "otramaquina 1 2";
    sql("UPDATE QVBCCIA SET LUGAR = '" + elsewhere + "', RUTA = 'r:\\nomina.db'");
    // Every start says so, and keeps the code, its place and the list as they are.
    for (int start = 0; start < 2; ++start) {
        EXPECT_THAT(
            drive("").messages(),
            ElementsAre(AllOf(HasSubstr("Esta base de datos se abrió antes en r:\\nomina.db, y ahora en "),
                              HasSubstr("no se sabe si es la misma base de datos, abierta desde otra máquina"
                                        " u otro servidor, o una copia de ella. No se cambió nada de lo que"
                                        " tiene.|Un archivo de un pago ya registrado espera su lugar: " +
                                        home() +
                                        "/a/Ach.txt. Se pondrá en su lugar solo sobre el archivo"
                                        " en que se hizo"))));
    }
    EXPECT_EQ(codeAfterAStartOn(database()), code);
    EXPECT_THAT(query("SELECT LUGAR, ANTERIORES FROM QVBCCIA"), ElementsAre(elsewhere + "|"));
    EXPECT_THAT(query("SELECT CORRIDA FROM QVBCPEN"), ElementsAre("0123"));
}

// A payment whose commit a program could not confirm is remembered under the company's code. Opened where nothing
// tells whether it is that database or a copy of it, which would hold no receipt of what the other made since, the
// start cannot take the lack of a receipt for a payment not made: it keeps the run, and says that it cannot tell.
TEST_F(CompanyCode, ADatabaseThatMayBeACopyDropsNoRememberedRun) {
    const std::string code = codeAfterAStartOn(database());
    writeFile("QVBCCOR-0123.txt", code + "\n" + home() + "/a/Ach.txt\n");
    sql(onServer() ? "UPDATE QVBCCIA SET LUGAR = 'otroservidor postgres public'"
                   : "UPDATE QVBCCIA SET LUGAR = 'otramaquina 1 2'");
    for (int start = 0; start < 2; ++start) {
        EXPECT_THAT(drive("").messages(),
                    Contains(HasSubstr("Todavía no se sabe si quedó registrado el pago del archivo " + home() +
                                       "/a/Ach.txt")));
        EXPECT_NE(file("QVBCCOR-0123.txt"), "<missing>");
    }
}

// Programs that open a fresh copy at once each end with the one code that the copy keeps.
TEST_F(CompanyCode, ProgramsThatOpenAFreshCopyAtOnceEndWithOneCode) {
    const std::string original = anotherDatabase("original");
    const std::string code = codeAfterAStartOn(original);
    for (int round = 0; round < 20; ++round) {
        const std::string copy = copyOfTheCompany(original, cat("copia", round));
        std::vector<std::string> codes(6);
        std::latch connected(static_cast<std::ptrdiff_t>(codes.size()));
        std::vector<std::thread> programs;
        for (std::string& each : codes) {
            programs.emplace_back([&] {
                Database db([&] { return host::connect(copy); });
                db.exists(Sql("SELECT 1 FROM QVBCCOR"));
                connected.arrive_and_wait();
                each = giveTheCompanyACode(db).code;
            });
        }
        for (std::thread& each : programs) each.join();
        const std::string kept = codeAfterAStartOn(copy);
        EXPECT_NE(kept, code);
        EXPECT_THAT(codes, testing::Each(kept));
    }
}

// A company's database whose table of the code was made by a version that kept no place gets the column, and a
// code of its own.
TEST_F(CompanyCode, ATableOfTheCodeMadeWithoutItsPlaceGetsIt) {
    sql("DROP TABLE QVBCCIA");
    sql("CREATE TABLE QVBCCIA (CLAVE CHAR(1) DEFAULT '', CODIGO CHAR(40) DEFAULT '')");
    sql("INSERT INTO QVBCCIA (CLAVE, CODIGO) VALUES ('1', 'abc')");
    const std::string code = codeAfterAStartOn(database());
    EXPECT_TRUE(isCode(code)) << code;
    EXPECT_EQ(codeAfterAStartOn(database()), code);
    EXPECT_EQ(drive("").messages(), Lines());
}

}  // namespace
}  // namespace qvbc::test
