#include "support/drive_test.h"

#include <filesystem>
#include <thread>

#include "common/failure.h"
#include "runtime/database/engines.h"
#include "suite/installation.h"

namespace qvbc::test {
namespace {

using testing::ThrowsMessage;

using TestShell = PayrollTest;

TEST_F(TestShell, StopsAtALineThatAUserCouldNotDo) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"set LOC:NADA 1", "no control for LOC:NADA"},
        {"set GLO:ANO 20261", "takes 4 characters"},
        {"set GLO:BORRA X", "has no choice"},
        {"press Imprimir", "no button"},
        {"answer Yes", "no question"},
        {"lookup GLO:BCO\npick 99", "no row 99"},
        {"key Alt+F12\npress Salir", "a dialog waits"},
        {"global GLO:NADA 1", "GLO:NADA"},
        {"start QVBC0:NADA@F", "no export"},
    };
    for (const auto& [lines, reason] : cases) {
        const Seen seen = tryDrive("start RXBC0:COOTRAFA@F\n" + lines + "\ndump");
        EXPECT_EQ(seen.status, 2) << lines;
        EXPECT_THAT(seen.errors, testing::ContainsRegex("line [78]: .*" + reason));
        EXPECT_THAT(seen.lines("control"), IsEmpty());
        EXPECT_THAT(seen.lines("closed"), Contains("Transferencia Cootrafa"));
    }
}

TEST_F(TestShell, NamesCompareWithoutCaseAmpersandsOrOuterBlanks) {
    const Seen seen = drive("start qvbc0:QvldGenTransf@f \nset glo:fch Contable\ndump\npress  &salir ");

    EXPECT_EQ(seen.value("?GLO:FCH"), "C");
}

TEST_F(TestShell, ClosesWhatIsLeftOpenFromTheTop) {
    const Seen seen = drive("start QVBC0:WINEXTCHQT@F\nstart RXBC0:COOTRAFA@F\nkey Alt+F12");

    EXPECT_THAT(seen.lines("closed"), ElementsAre("Transferencia Cootrafa", "Generar Pagos"));
}

TEST_F(TestShell, ADatabaseThatCannotBeUsedIsSaidSoAndLeftAlone) {
    const std::string letter = "Esto es una carta, no una base de datos, y es lo bastante larga para parecerlo.";
    writeFile("carta.db", letter);
    const auto opening = [this](const std::string& database) {
        return [=, this] { host::assemble({database, home(), ""}); };
    };

    EXPECT_THAT(opening(home() + "/carta.db"), ThrowsMessage<Failure>(HasSubstr("no es una base de datos")));
    EXPECT_THAT(opening(home() + "/no/such/folder.db"), ThrowsMessage<Failure>(HasSubstr("No se puede abrir")));
    EXPECT_EQ(file("carta.db"), letter);
    // This driver manager repeats the name of a driver that it cannot find.
    EXPECT_THAT(
        opening("odbc:Driver=s3creto;Pwd={s3creto}"),
        ThrowsMessage<Failure>(testing::AllOf(HasSubstr("No se puede conectar"), Not(HasSubstr("s3creto")))));
}

TEST_F(TestShell, ADatabaseInAFolderThatIsNotThereIsSaidSoByItsFolder) {
    writeFile("carta.txt", "Esto es una carta.");
    // A drive letter whose folder was never made (in the home folder, the current one), a folder that is not
    // there, and a file where a folder should be.
    for (const auto& [database, folder] : std::vector<std::pair<std::string, std::string>>{
             {R"(x:\demo.sqlite)", "./x"},
             {home() + "/nada/demo.sqlite", home() + "/nada"},
             {home() + "/carta.txt/demo.sqlite", home() + "/carta.txt"}}) {
        const Seen seen = runDrive(home(), database, "global GLO:NIT 1");
        EXPECT_EQ(seen.status, 1) << database;
        EXPECT_EQ(seen.errors, cat("qvbc-drive: No se puede abrir la base de datos ", folder,
                                   "/demo.sqlite: la carpeta ", folder, " no existe\n"));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(home()) / folder / "demo.sqlite")) << database;
    }
}

TEST_F(TestShell, BothDriversOfTheServerCarryAccents) {
    if (!onServer()) GTEST_SKIP() << "the embedded engine has no drivers";
    const std::string unicode = replaceAll(database(), "PostgreSQL ANSI", "PostgreSQL Unicode");
    for (const std::string driver : {"PostgreSQL Unicode", "PostgreSQL ANSI"}) {
        Database db([&] { return host::connect(replaceAll(unicode, "PostgreSQL Unicode", driver)); });
        const Sql byName("SELECT NOMBRE FROM EMP WHERE APELLIDO = ? AND NOMBRE <> 'Ñ€'", "Muñoz Peña");
        EXPECT_THAT(db.texts(byName), ElementsAre(ElementsAre("José Ángel"))) << driver;
    }
}

// The server takes a batch of ledger rows as one list of values for each column: whatever a value holds stays
// the value, and a missing date stays missing.
TEST_F(TestShell, ABatchOfRowsKeepsEveryValueAsItIs) {
    Database db([&] { return host::connect(database()); });
    db.execute(Sql("DELETE FROM CHQT"));
    std::vector<CHQT> rows(3);
    const std::vector<std::string> awkward = {R"(comillas "dobles" y \barra\)", "{llaves, comas}", "NULL"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].EMPLEADO = "E" + std::to_string(i);
        rows[i].USUARIO = awkward[i];
        rows[i].CTA_BCO = i == 0 ? "  Ñandú €" : "";
        rows[i].VALOR = Amount::parse(i == 0 ? "-1234.56" : "7").value();
        rows[i].FECHA = i == 1 ? Date() : Date::of(2026, 3, 15).value();
    }
    db.insertAll(rows);

    const std::vector<CHQT> read = db.all<CHQT>(Sql("SELECT * FROM CHQT ORDER BY EMPLEADO"));
    ASSERT_EQ(read.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(read[i].USUARIO, rows[i].USUARIO);
        EXPECT_EQ(read[i].CTA_BCO, rows[i].CTA_BCO);
        EXPECT_EQ(read[i].VALOR, rows[i].VALOR);
        EXPECT_EQ(read[i].FECHA, rows[i].FECHA);
    }
    EXPECT_THAT(db.texts(Sql("SELECT COUNT(*) FROM CHQT WHERE FECHA IS NULL")), ElementsAre(ElementsAre("1")));
}

// Another program writes in the SQLite file. A run waits for it in a window that says so, and pays once it is
// done; while it goes on, the run gives up after a while, says why in the clerk's words, and writes nothing.
TEST_F(TestShell, ALockedDatabaseMakesTheRunWaitAndThenSaysWhy) {
    if (onServer()) GTEST_SKIP() << "a server locks rows, not the whole";
    const std::string script = "start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\n";
    drive(script);  // declares the parameters
    {
        const auto other = host::connect(database());
        other->begin();
        // The other program ends once the run is seen waiting for it, however long the run takes to get there.
        std::thread ends([&] {
            for (int tries = 0;
                 tries < 600 && file(".out").find("window\tTransferencia en espera") == std::string::npos;
                 ++tries) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            other->commit();
        });
        const Seen seen = drive(script + "press Realiza Transferencia");
        ends.join();
        EXPECT_THAT(seen.lines("window"), Contains(HasSubstr("Transferencia en espera")));
        EXPECT_THAT(seen.lines("stop"), IsEmpty());
        EXPECT_EQ(file("a/Cootrafa.txt").size(), 3 * 32);
    }
    std::filesystem::remove(home() + "/a/Cootrafa.txt");
    const auto other = host::connect(database());
    other->begin();

    const Seen seen = drive(script + "press Realiza Transferencia");
    EXPECT_THAT(seen.lines("stop"), IsEmpty());
    EXPECT_THAT(
        seen.messages(),
        ElementsAre(HasSubstr("Otro programa sigue registrando un pago en la base de datos de la compañía.|No"
                              " se generó el archivo. Intente de nuevo cuando el otro termine.")));
    EXPECT_EQ(file("a/Cootrafa.txt"), "<missing>");
}

}  // namespace
}  // namespace qvbc::test
