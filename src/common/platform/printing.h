// The suite's report services: pages made of bands, their preview, and the ways in which they leave the program.
// Lengths are thousandths of an inch, and the paper is letter size. What cannot be done is thrown as a Failure.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/platform/view.h"

namespace qvbc {

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Something printed, placed from its band's corner. A text that is too long for its box is set smaller, never cut.
struct Piece {
    enum class Kind { Text, Paragraph, Rule, Logo };

    Kind kind = Kind::Text;
    Box at;  // a text without a width has the room up to the right margin
    std::string text = {};
    bool bold = false;
    bool alignRight = false;
};

struct Band {
    Box at;  // on the page for a header or footer; otherwise from where the last band ended
    std::vector<Piece> pieces;
};

struct ReportFont {
    std::string typeface = "Arial";
    long points = 11;
    long colour = 0;                 // as pwf.FONTCOLOR
    std::optional<long> style = {};  // as pwf.FONTSTYLE; it overrules the pieces' own weight
};

// Given for upright paper. On its side, the area and the footer keep their distance from the bottom edge.
struct PageLayout {
    Box area;
    ReportFont font;
    bool landscape = false;
    std::string logo = {};  // an image file's bytes; anything else leaves the logo's space empty
    // Asked for as each page is finished, so the footer can show running totals.
    std::function<Band(std::size_t page)> header = {};
    std::function<Band()> footer = {};
};

// A report in the making.
class Composer {
public:
    virtual ~Composer() = default;
    // Below the last band, or on a new page when it does not fit there.
    virtual void print(const Band& band) = 0;
    // At least one page.
    virtual std::shared_ptr<const Pages> finish() = 0;
};

struct Destination {
    enum class Kind { Printer, Pdf, TextFile, PageImages, Mail };

    Kind kind = Kind::Printer;
    std::string file;  // of the PDF; for the other kinds, what their files' names begin with
    std::string printer;
    long copies = 1;
};

struct SheetColumn {
    std::string title;
    std::size_t width = 0;  // characters that it should have room for
    bool numeric = false;   // its cells are plain decimals
};

struct Sheet {
    std::string title;
    std::vector<SheetColumn> columns;
    std::vector<Cells> rows;
};

struct PreviewCommands {
    std::function<void()> help;             // Alt+F11
    std::function<void()> exportRows = {};  // with it, the preview offers "Exportacion"
};

// One thread's. Its windows run on that thread.
class Printing {
public:
    virtual ~Printing() = default;

    // Asks where the report goes, and leaves the answer in the PWF globals too. Nothing when the user cancels.
    virtual std::optional<Destination> O_GETDEV() = 0;
    virtual std::unique_ptr<Composer> compose(PageLayout layout) = 0;

    // Answers whether the user wants the pages printed.
    virtual bool preview(std::shared_ptr<const Pages> pages, const PreviewCommands& commands) = 0;
    // Into the PDF if that is the destination, otherwise on paper. `job` names it, and can be a file's name.
    virtual void print(const Pages& pages, const Destination& destination, const std::string& job) = 0;
    // The bytes of a Windows metafile for each page.
    virtual std::vector<std::string> metafiles(const Pages& pages) = 0;

    // Writes, as the file `message`, an unsent mail with those files attached.
    virtual void O_ENVIARMAIL(const std::string& message, const std::string& subject,
                              const std::vector<std::string>& attachments) = 0;
    // The export window, which proposes `target` with the format's extension. Answers the file that it wrote.
    virtual std::optional<std::string> WINEXPEXCEL(const Sheet& sheet, const std::string& target) = 0;
};

}  // namespace qvbc
