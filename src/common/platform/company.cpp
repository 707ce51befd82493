#include "common/platform/company.h"

#include <array>
#include <charconv>
#include <map>
#include <mutex>

#include "common/platform/waiting_list.h"
#include "common/text.h"

namespace qvbc {
namespace {

// The codes that this program has read, by the connection's setting: the code of a company never changes, and a
// run asks for it without a statement.
std::mutex knownMutex;
std::map<std::string, std::string, std::less<>> known;

std::optional<std::string> storedCode(Database& db) {
    const std::optional<QVBCCIA> row = db.find<QVBCCIA>(std::string("1"));
    if (!row || isBlank(row->CODIGO)) return std::nullopt;
    return clip(row->CODIGO);
}

}  // namespace

std::string codeOfTheSetting(Session& session) {
    // FNV-1a: the same code for the same setting in every program and version.
    std::uint64_t digest = 0xcbf29ce484222325ULL;
    for (const char c : session.db().company()) {
        digest = (digest ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    std::array<char, 16> hex{};
    const auto end = std::to_chars(hex.begin(), hex.end(), digest, 16).ptr;
    return cat(std::string(16 - (end - hex.begin()), '0'), std::string_view(hex.begin(), end));
}

void giveTheCompanyACode(Database& db) {
    if (storedCode(db)) return;
    QVBCCIA row;
    row.CLAVE = "1";
    row.CODIGO = newRunNumber();
    // The row's key is one for all: a program that gives it at the same moment gives the only code there is.
    db.insertIfAbsent(row);
}

std::string companyCode(Session& session) {
    Database& db = session.db();
    {
        const std::scoped_lock lock(knownMutex);
        if (const auto found = known.find(db.company()); found != known.end()) return found->second;
    }
    std::optional<std::string> code;
    try {
        code = storedCode(db);
        if (!code) {
            giveTheCompanyACode(db);
            code = storedCode(db);
        }
    } catch (const Failure&) {
    }
    if (!code) return codeOfTheSetting(session);
    const std::scoped_lock lock(knownMutex);
    return known.try_emplace(db.company(), *code).first->second;
}

}  // namespace qvbc
