// Rows that a loop looks up one at a time, read beforehand with one statement: on the suite's server each
// statement is a round trip, and a loop over a large payroll would otherwise ask once for each of its rows.
#pragma once

#include <unordered_map>

#include "common/platform/database.h"

namespace qvbc {

// What is kept of each row that the statements answer, by the key that `keyOf` gives it, read at the first
// lookup. Should one of those rows hold a value that cannot be read, each is read on its own as it is looked up
// instead, so that only the lookup of that row stops, as it would have.
template <typename Row, typename Kept = Row>
class ReadAhead {
public:
    ReadAhead(
        Database& db, std::vector<Sql> statements, std::function<std::string(const Row&)> keyOf,
        std::function<Kept(const Row&)> keep = [](const Row& row) { return row; })
        : db_(db), statements_(std::move(statements)), keyOf_(std::move(keyOf)), keep_(std::move(keep)) {}
    ReadAhead(
        Database& db, Sql rows, std::function<std::string(const Row&)> keyOf,
        std::function<Kept(const Row&)> keep = [](const Row& row) { return row; })
        : ReadAhead(db, std::vector<Sql>{std::move(rows)}, std::move(keyOf), std::move(keep)) {}

    // The rows whose column holds one of the values, a list of them to a statement, as Database::eachWith reads
    // them.
    static std::vector<Sql> listing(std::string_view column, const std::vector<std::string>& values) {
        std::vector<Sql> statements;
        for (std::size_t from = 0; from < values.size(); from += Database::valuesInList) {
            statements.push_back(Database::listed(Row::table(), column, values, from));
        }
        return statements;
    }

    // `readOne` reads the row of that key on its own.
    template <typename ReadOne>
    std::optional<Kept> find(const std::string& key, ReadOne readOne) {
        if (!read_ && !oneByOne_) readAll();
        if (oneByOne_) {
            const std::optional<Row> row = readOne();
            return row ? std::optional<Kept>(keep_(*row)) : std::nullopt;
        }
        const auto found = read_->find(key);
        return found == read_->end() ? std::nullopt : std::optional<Kept>(found->second);
    }

private:
    void readAll() {
        auto& read = read_.emplace();
        try {
            for (const Sql& statement : statements_) {
                db_.each<Row>(statement, [&](const Row& row) { read.try_emplace(keyOf_(row), keep_(row)); });
            }
        } catch (const SqlError&) {
            read_.reset();
            throw;
        } catch (const Failure&) {
            read_.reset();
            oneByOne_ = true;
        }
    }

    Database& db_;
    std::vector<Sql> statements_;
    std::function<std::string(const Row&)> keyOf_;
    std::function<Kept(const Row&)> keep_;
    std::optional<std::unordered_map<std::string, Kept>> read_;
    bool oneByOne_ = false;
};

}  // namespace qvbc
