// Values at the database's edge: what each engine is given is what it keeps and gives back, whatever the
// server's settings.
#include "runtime/database/dialect.h"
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

}  // namespace
}  // namespace qvbc::test
