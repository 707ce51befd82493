// What a screen is told about a window, and what it tells back. Plain values, so they can cross threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qvbc {

class Pages;  // of a printed report; the host's own

enum class ControlKind { Label, Display, Entry, Check, Option, DropList, Button, Progress, List, Preview };
enum class ValueType { Text, Switch, Number, Decimal, Date };
enum class ButtonRole {
    Plain,
    Default,   // the window's main action
    Cancel,    // Escape presses it too
    Lookup,    // the "..." beside a code
    Calendar,  // beside a date
    File,      // beside a file or folder name
};
// From top to bottom.
enum class Area { Head, Tab, Foot, ButtonBar };

struct Choice {
    std::string label;
    std::string value;
};

struct ListColumn {
    std::string heading;
    std::size_t width = 12;  // characters that it should have room for
    bool alignRight = false;
    std::string group = {};  // a heading over neighbouring columns
    std::string tip = {};
    int sortMark = 0;  // n when it is the nth sort key, ascending; -n when descending
    // Its cells show a tick in the rows that have "1" in that column. A column that names itself shows only a box
    // to tick, and a click on it picks the row.
    std::optional<std::size_t> tickedBy = {};
};

using Cells = std::vector<std::string>;

// The cells of a list's row in one piece, each after the one before: a list may hold 50,000 rows of some thirty
// columns, most of them short or empty.
class ListRow {
public:
    ListRow() = default;
    ListRow(const Cells& cells) {  // NOLINT(google-explicit-constructor): the same row, held otherwise
        std::size_t size = 0;
        for (const std::string& cell : cells) size += cell.size();
        texts_.reserve(size);
        ends_.reserve(cells.size());
        for (const std::string& cell : cells) add(cell);
    }
    // The row with `first` ahead of its cells.
    ListRow(std::string_view first, const ListRow& rest) {
        texts_.reserve(first.size() + rest.texts_.size());
        ends_.reserve(rest.ends_.size() + 1);
        add(first);
        for (std::size_t cell = 0; cell < rest.size(); ++cell) add(rest[cell]);
    }

    [[nodiscard]] std::size_t size() const { return ends_.size(); }
    [[nodiscard]] std::string_view operator[](std::size_t cell) const {
        const std::size_t start = cell == 0 ? 0 : ends_[cell - 1];
        return std::string_view(texts_).substr(start, ends_[cell] - start);
    }
    [[nodiscard]] std::string_view at(std::size_t cell) const {
        if (cell >= size()) throw std::out_of_range("no such cell in the row");
        return (*this)[cell];
    }
    [[nodiscard]] Cells cells() const {
        Cells all;
        all.reserve(size());
        for (std::size_t cell = 0; cell < size(); ++cell) all.emplace_back((*this)[cell]);
        return all;
    }

private:
    void add(std::string_view cell) {
        texts_ += cell;
        ends_.push_back(static_cast<std::uint32_t>(texts_.size()));
    }

    std::string texts_;
    std::vector<std::uint32_t> ends_;
};

// Shared and never changed, so that 50,000 rows are handed over without a copy. Another pointer means other rows.
using ListRows = std::shared_ptr<const std::vector<std::shared_ptr<const ListRow>>>;

struct ListView {
    std::vector<ListColumn> columns;
    ListRows rows;
    std::optional<std::size_t> current = 0;  // the highlighted row; none once the row that was is gone
    bool sortable = false;                   // its headers can be clicked
    // A tree has a level for each row, from 1; a negative one hides the row's children.
    std::shared_ptr<const std::vector<int>> levels;
};

struct ControlView {
    ControlKind kind = ControlKind::Label;
    std::string name;      // "?GLO:BCO", "?Button1"
    std::string variable;  // "GLO:BCO"
    std::string text;      // of a label, check box or button; & marks the hot letter
    std::string tip;
    std::string icon;  // "Transferencia.ico"

    // As shown. A check box has "1" or "0", an option or drop list the value of one of its choices.
    std::string value;
    ValueType type = ValueType::Text;
    std::size_t width = 0;  // characters that can be typed; 0 for any number of them
    std::vector<Choice> choices;
    ButtonRole role = ButtonRole::Plain;
    ListView list;
    std::shared_ptr<const Pages> pages;

    std::size_t line = 0;      // index in WindowView::lines
    std::size_t position = 0;  // where it stands on its line, from 0 at the left; the line's prompt names that one
    bool hidden = false;
    bool disabled = false;
    bool readOnly = false;
    bool acceptsAsTyped = false;  // a search field: every key counts, not only leaving it
};

// Controls that stand side by side after one prompt. It is hidden when they all are.
struct LineView {
    std::string prompt;
    Area area = Area::Head;
    std::size_t tab = 0;  // index in WindowView::tabs
    std::string group;    // title of the box around this line and its neighbours of the same group
};

// Controls and lines stay the same for as long as the window is open; their state changes.
struct WindowView {
    std::string title;
    std::string status;
    std::vector<std::string> tabs;
    std::vector<LineView> lines;
    std::vector<ControlView> controls;
    std::optional<std::size_t> focus;  // a control that takes the focus now
    std::vector<std::string> keys;     // the hot keys that it listens to, as "Alt+F12"
    bool hidden = false;
    bool docked = false;   // at the left of the shell
    bool working = false;  // only shows progress, and takes nothing but a press of its Cancel button
};

struct UserAction {
    enum class Kind {
        Edit,       // `text` was typed into, or chosen in, `control`
        Press,      // the button `control`
        Highlight,  // row `index` of the list `control`
        Pick,       // the same, by double click or Enter
        Fold,       // the tree's row `index` was opened or shut
        Sort,       // the header of column `index`; `text` is "", "Ctrl" or "Shift"
        Key,        // `text` is one of the window's hot keys
        Signal,     // the shell posts event number `index`
        Close,      // the close box
    };

    Kind kind = Kind::Close;
    std::size_t control = 0;
    std::size_t index = 0;
    std::string text = {};
};

enum class Icon { None, Information, Question, Exclamation, Stop };

// The answer is a button's text as given here, a date as "16.03.2026", or a name; nothing when it is dismissed.
struct Dialog {
    enum class Kind { Message, Halt, Calendar, SaveFile, OpenFile, Folder };

    Kind kind = Kind::Message;
    std::string caption = {};
    std::string text = {};  // | breaks a message's line. The starting date or name of the other dialogs.
    Icon icon = Icon::None;
    // "OK", "Yes", "No" and "Cancel" are the standard ones, which a screen shows in Spanish.
    std::vector<std::string> buttons = {"OK"};
    std::string defaultButton = {};
    std::string filter = {};  // "Archivos de Texto (*.txt)"
    // A halt window's: whether it offers to end the program, or only tells, as a message, of a refusal after which
    // the clerk has nothing to end, as another program that held the company's database for too long.
    bool mayEndTheProgram = true;
};

}  // namespace qvbc
