// A window that lists a table's rows, and adds, changes and removes them as far as the user's rights go.
#pragma once

#include "common/platform/patience.h"
#include "suite/search_list.h"
#include "suite/security.h"

namespace qvbc::host {

struct EditorDescription {
    std::string title;
    std::vector<Field> fields;
    Sql selection;                           // " WHERE … ORDER BY …"
    std::vector<std::string> identity = {};  // the columns that tell a row, in a table without a key
};

// What does not depend on the type of the rows.
class EditorWindow {
public:
    virtual ~EditorWindow() = default;

    void run();

    Window window;
    // Around every change, in its transaction, with what it does: to add, change or remove a row. Either undoes it
    // by throwing. Before it, `purpose` names it to a clerk whom it keeps waiting.
    std::function<void(Change change, const Purpose& purpose)> beforeChange = [](Change, const Purpose&) {};
    std::function<void(Change change)> afterChange = [](Change) {};
    // Refuses to change or remove a row that another program has changed since the list read it, as one that it
    // has removed meanwhile, rather than write over what that program stored.
    bool refusesRowsChangedMeanwhile = false;
    // Tells one row from another as the suite's security compares codes, in any letter case, so that a row that
    // differs from a stored one only so is refused as the same.
    bool identityInAnyLetters = false;
    // Works out the selection afresh each time the list reads its rows, in place of the description's, for a list
    // whose rows are told by what is stored then.
    std::function<Sql()> selectionNow;

protected:
    EditorWindow(Session& session, const Table& table, EditorDescription description, Rights rights);

    virtual std::vector<Cells> load(const Sql& select) = 0;
    [[nodiscard]] virtual const void* listed(std::size_t row) const = 0;
    virtual void add() = 0;
    virtual void change(std::size_t row) = 0;
    virtual void remove(std::size_t row) = 0;

    // The form over `row`, which `change` adds or changes. It stays open while `store` throws.
    void edit(void* row, Change change, const Handler& store);
    void update(void* before, void* after);
    void erase(void* row);
    // A Failure when another row than `itself`, the one that a change changes, is stored with the identity of
    // `row`.
    void requireNewKey(void* row, const void* itself = nullptr);
    [[nodiscard]] bool taken(void* row, const void* itself = nullptr);
    // Whether such a row is stored, in any letter case.
    virtual bool storedAlike(const void* row, const void* itself) = 0;
    // Whether the two rows have the same identity, or one that differs only in letter case.
    [[nodiscard]] bool sameIdentity(const void* one, const void* other, bool inAnyLetters) const;
    void note(const void* row, Change change);  // in the change log
    [[nodiscard]] Sql selecting(void* row) const;
    // A Failure unless `stored`, the row as it is stored now, is still `listed`.
    void requireSame(const void* listed, const void* stored) const;

    Session& session_;
    const Table& table_;
    EditorDescription description_;
    SearchList list_;

private:
    // What tells the row from the others: its identity's values, as the list read them.
    using Identity = std::vector<std::string>;

    // Reads the rows again, with the highlight on the row that the clerk picked, told by its identity, or on none
    // where it is gone: what another program stored meanwhile moves the others, and no change may go to a row that
    // he did not pick.
    void reload();
    [[nodiscard]] Sql selection() const;
    [[nodiscard]] Identity identityOf(const void* row) const;
    // In a transaction of its own, which waits for another program that writes; `doing` names it to the clerk.
    void write(Change change, const Handler& statements, std::string_view doing);
    void confirmRemoval();
    [[nodiscard]] Sql identifying(void* row) const;

    Rights rights_;
    // The identity that a change gave the row that the clerk picked, which he keeps picked.
    std::optional<Identity> changedTo_;
};

template <typename Row>
class TableEditor final : public EditorWindow {
public:
    TableEditor(Session& session, EditorDescription description, Rights rights)
        : EditorWindow(session, Row::table(), std::move(description), rights) {}

    // The highlighted row; null when there is none.
    [[nodiscard]] const Row* current() const { return list_.current() ? &rows_.at(*list_.current()) : nullptr; }

    // Whether a row of its identity is stored, told from the others as the list tells its rows.
    [[nodiscard]] bool stored(Row row) { return taken(&row); }

    // Adds a row as the form does, to the change log too.
    void insert(const Row& row) {
        session_.db().insert(row);
        note(&row, Change::Insert);
    }

    std::function<Row()> newRow = [] { return Row{}; };
    // Throws a Failure for a row that may not be stored; may first tidy what was typed.
    std::function<void(Row&)> check = [](const Row&) {};

private:
    std::vector<Cells> load(const Sql& select) override {
        rows_ = session_.db().template all<Row>(select);
        std::vector<Cells> cells;
        for (const Row& row : rows_) cells.push_back(cellsOf(table_, &row, description_.fields));
        return cells;
    }

    [[nodiscard]] const void* listed(std::size_t row) const override { return &rows_.at(row); }

    void add() override {
        Row row = newRow();
        edit(&row, Change::Insert, [&] {
            check(row);
            requireNewKey(&row);
            insert(row);
        });
    }

    void change(std::size_t index) override {
        Row before = rows_.at(index);
        Row row = before;
        edit(&row, Change::Update, [&] {
            check(row);
            requireAsListed(before);
            update(&before, &row);
        });
    }

    void remove(std::size_t index) override {
        requireAsListed(rows_.at(index));
        erase(&rows_.at(index));
    }

    bool storedAlike(const void* row, const void* itself) override {
        return !rowsWhere<Row>(session_.db(), [&](const Row& stored) {
                    return sameIdentity(&stored, row, true) &&
                           (itself == nullptr || !sameIdentity(&stored, itself, false));
                }).empty();
    }

    void requireAsListed(Row& listed) {
        if (!refusesRowsChangedMeanwhile) return;
        const std::optional<Row> stored = session_.db().template first<Row>(selecting(&listed));
        requireSame(&listed, stored ? &*stored : nullptr);
    }

    std::vector<Row> rows_;
};

// A Failure that names the field when `value` is blank.
void require(std::string_view value, std::string_view field);

}  // namespace qvbc::host
