#include "support/drive_test.h"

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

TEST_F(TestShell, BothDriversOfTheServerCarryAccents) {
    if (!onServer()) GTEST_SKIP() << "the embedded engine has no drivers";
    for (const std::string driver : {"PostgreSQL Unicode", "PostgreSQL ANSI"}) {
        Database db([&] { return host::connect(replaceAll(database(), "PostgreSQL Unicode", driver)); });
        const Sql byName("SELECT NOMBRE FROM EMP WHERE APELLIDO = ? AND NOMBRE <> 'Ñ€'", "Muñoz Peña");
        EXPECT_THAT(db.texts(byName), ElementsAre(ElementsAre("José Ángel"))) << driver;
    }
}

TEST_F(TestShell, ALockedDatabaseEndsTheRunWithAMessage) {
    if (onServer()) GTEST_SKIP() << "a server locks rows, not the whole";
    const std::string script = "start RXBC0:COOTRAFA@F\n" + choosePeriod + "set GLO:BCO 07\n";
    drive(script);  // declares the parameters
    const auto other = host::connect(database());
    other->begin();

    EXPECT_THAT(drive(script + "press Realiza Transferencia").lines("stop"), ElementsAre(HasSubstr("bloqueada")));
    EXPECT_EQ(file("a/Cootrafa.txt"), "<missing>");
}

}  // namespace
}  // namespace qvbc::test
