// Values at the database's edge: what each engine is given is what it keeps and gives back, whatever the
// server's settings.
#include "common/platform/database.h"
#include "common/tables.h"
#include "common/text.h"
#include "runtime/database/dialect.h"
#include "runtime/database/engines.h"
#include "support/drive_test.h"

namespace qvbc::test {
namespace {

TEST(Dialect, WritesALiteralWithABackslashSoThatEitherSettingReadsItAlike) {
    const std::pair<std::string, std::string> cases[] = {
        {R"(SELECT * FROM EMP WHERE DPTO >= 'D1' AND EMAIL = ?)",
         R"(SELECT * FROM EMP WHERE DPTO >= 'D1' AND EMAIL = ?)"},
        {R"(DPTO >= 'x\'' OR 1=1 --' AND DPTO <= 'D\1')", R"(DPTO >= E'x\\'' OR 1=1 --' AND DPTO <= E'D\\1')"},
        {R"(A = 'O''N' AND B = 'a\b''c')", R"(A = 'O''N' AND B = E'a\\b''c')"},
        // Already read alike, or no literal at all.
        {R"(A = E'x\'y' AND B = e'\\')", R"(A = E'x\'y' AND B = e'\\')"},
        {R"(SELECT "a\b" FROM T -- 'c\d'
            WHERE /* 'e\f' /* nested */ 'g\h' */ A = 'i\j')",
         R"(SELECT "a\b" FROM T -- 'c\d'
            WHERE /* 'e\f' /* nested */ 'g\h' */ A = E'i\\j')"},
    };
    for (const auto& [statement, portable] : cases) EXPECT_EQ(host::withPortableLiterals(statement), portable);
}

class AtTheEdge : public DriveTest {
protected:
    Database db{[this] { return host::connect(database()); }};
};

// A run puts its files in place right after its commit, so the commit must outlast a power cut by then: in the
// journal mode that the suite's programs keep on the company's file, the folder is synced once the journal goes.
// That mode is theirs, and stays as the file has it.
TEST_F(AtTheEdge, ACommitOnASqliteFileLastsThroughAPowerCutInTheFilesJournalMode) {
    if (onServer()) GTEST_SKIP() << "a server's commit lasts once it is answered";
    for (const char* mode : {"delete", "wal"}) {
        {
            Database setting([this] { return host::connect(database()); });
            setting.texts(Sql().addVerbatim(cat("PRAGMA journal_mode = ", mode)));
        }
        Database program([this] { return host::connect(database()); });
        EXPECT_THAT(program.texts(Sql("PRAGMA synchronous")), ElementsAre(ElementsAre("3"))) << mode;
        EXPECT_THAT(program.texts(Sql("PRAGMA journal_mode")), ElementsAre(ElementsAre(mode)));
    }
}

TEST_F(AtTheEdge, AnAmountComesBackAsItWasStoredOrIsRefusedByItsColumn) {
    // Each with whether a SQLite file, which keeps fifteen significant digits, can hold it.
    const std::pair<std::string, bool> amounts[] = {
        {"999999999999999", true},       {"99999999999999.9", true},   {"-0.000001", true},
        {"100000000000000000000", true}, {"99999999999999.99", false}, {"12345678901.123456", false},
        {"-1234567890123456", false},
    };
    for (const auto& [text, inSqlite] : amounts) {
        SCOPED_TRACE(text);
        db.execute(Sql("DELETE FROM CHQT"));
        CHQT row;
        row.EMPLEADO = "E1";
        row.VALOR = Amount::parse(text).value();
        try {
            db.insert(row);
        } catch (const Failure& refused) {
            EXPECT_FALSE(onServer() || inSqlite);
            EXPECT_EQ(refused.what(), cat("El valor ", text,
                                          " de CHQT.VALOR tiene más de 15 cifras significativas, "
                                          "más de las que la base de datos guarda exactas."));
            continue;
        }
        EXPECT_TRUE(onServer() || inSqlite);
        EXPECT_EQ(db.first<CHQT>(Sql("SELECT * FROM CHQT")).value().VALOR.text(), text);
    }
}

TEST_F(AtTheEdge, ATextThatIsNotUtf8IsStoredAlikeByEitherEngine) {
    const std::string replaced = "\uFFFD";
    const std::pair<std::string, std::string> texts[] = {
        {"\xED\xA0\x80"
         "A",
         replaced + replaced + replaced + "A"},
        {"Peña\xED\xA0\x80", "Peña" + replaced + replaced + replaced},
        {"Pe\xC3 a\xE2\x82", "Pe" + replaced + " a" + replaced + replaced},
        {"\xC0\xAF", replaced + replaced},
    };
    for (const auto& [text, stored] : texts) {
        SCOPED_TRACE(text);
        db.execute(Sql("DELETE FROM EMP"));
        EMP row;
        row.EMPLEADO = "E1";
        row.APELLIDO = text;
        db.insert(row);
        db.execute(Sql("UPDATE EMP SET NOMBRE = ").addVerbatim(FNSQLFMT(text)));
        const EMP read = db.get<EMP>("E1");
        EXPECT_EQ(read.APELLIDO, stored);
        EXPECT_EQ(read.NOMBRE, stored);
    }
}

// What another program may have stored where a date or a whole number goes: a value that is none is refused, shown
// as it is stored and named by the employee whose row holds it; a blank or a NULL number is 0.
TEST_F(AtTheEdge, AValueThatIsNoneOfItsColumnsTypeIsRefusedAsItIsStored) {
    struct Stored {
        std::string column;
        std::string literal;  // as SQL
        std::string shown;    // in the refusal; empty for a value that is read
    };
    const std::vector<Stored> sqlite = {
        {"F_ANTIGUEDAD", "'2026-03-15 no es fecha'", "2026-03-15 no es fecha"},
        {"F_ANTIGUEDAD", "'2026-03-15x'", "2026-03-15x"},
        {"F_ANTIGUEDAD", "'not' || char(0) || 'adate'", "not\\0adate"},
        {"F_ANTIGUEDAD", "'2026-03-15 10:20:30'", ""},
        {"NRO_HIJOS", "'dos'", "dos"},
        {"NRO_HIJOS", "2.5", "2.5"},
        {"NRO_HIJOS", "1e20", "100000000000000000000"},
        {"NRO_HIJOS", "''", ""},
        {"PORC_RFTE", "''", ""},
    };
    const std::vector<Stored> server = {
        {"F_ANTIGUEDAD", "'infinity'", "infinity"},
        {"F_ANTIGUEDAD", "'10000-01-01'", "10000-01-01"},
        {"F_ANTIGUEDAD", "'4713-06-15 BC'", "4713-06-15 BC"},
        {"F_ANTIGUEDAD", "'2026-03-15'", ""},
    };
    std::vector<Stored> cases = onServer() ? server : sqlite;
    cases.push_back({"NRO_HIJOS", "NULL", ""});
    cases.push_back({"PORC_RFTE", "NULL", ""});
    for (const Stored& stored : cases) {
        SCOPED_TRACE(stored.literal);
        db.execute(Sql("DELETE FROM EMP"));
        db.execute(Sql("INSERT INTO EMP (EMPLEADO, NRO_HIJOS, PORC_RFTE, F_ANTIGUEDAD) VALUES ('E1', 0, 0, NULL)"));
        db.execute(Sql(cat("UPDATE EMP SET ", stored.column, " = ", stored.literal)));
        if (stored.shown.empty()) {
            const EMP read = db.get<EMP>("E1");
            EXPECT_EQ(cat(read.F_ANTIGUEDAD.shown(), "|", read.NRO_HIJOS, "|", read.PORC_RFTE),
                      stored.column == "F_ANTIGUEDAD" ? "15.03.2026|0|0" : "|0|0");
            continue;
        }
        try {
            db.get<EMP>("E1");
            ADD_FAILURE() << "read";
        } catch (const Failure& refused) {
            EXPECT_EQ(
                refused.what(),
                cat("El valor \"", stored.shown, "\" de EMP.", stored.column, " del empleado E1 no es ",
                    stored.column == "F_ANTIGUEDAD" ? "una fecha." : "un número con el que se pueda calcular."));
        }
    }
}

}  // namespace
}  // namespace qvbc::test
