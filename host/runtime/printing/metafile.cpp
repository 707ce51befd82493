// Qt writes no metafiles. The records are those of the format's public description, [MS-WMF].
#include "runtime/printing/metafile.h"

#include <QBuffer>

#include "common/text.h"

namespace qvbc::host {
namespace {

// Parameters follow in the reverse of the usual order, so y is written before x and height before
// width.
enum Function {
    EndOfFile = 0x0000,
    SetBkMode = 0x0102,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    DeleteObject = 0x01F0,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    TextOut = 0x0521,
    PatBlt = 0x061D,
    StretchDib = 0x0F43,
};

// Sixteen bits each, the low byte first.
std::string words(std::initializer_list<long> values) {
    std::string bytes;
    for (const long value : values) bytes += {static_cast<char>(value), static_cast<char>(value >> 8)};
    return bytes;
}

// The low half goes first: 0x00CC0020 becomes the bytes 20 00 CC 00.
std::string doubleWord(std::size_t value) {
    return words({static_cast<long>(value), static_cast<long>(value >> 16)});
}

// Record sizes are counted in words, so an odd byte at the end would be left out of the count.
std::string inWholeWords(std::string bytes) {
    if (bytes.size() % 2 != 0) bytes += '\0';
    return bytes;
}

// Red, green, blue and a zero byte, in that order.
std::string colour(const QColor& ink) {
    return words({ink.red() | ink.green() << 8, ink.blue()});
}

// Collects the records in order while the setup, images, rules and text are added. The headers
// need the total size and the longest record, so finish puts them in front at the end; it also
// adds the closing record and is to be called once.
class Metafile {
public:
    Metafile(Box paper, const QColor& ink) : paper_(paper) {
        constexpr long transparent = 1;
        constexpr long onBaseline = 24;
        constexpr std::size_t whiteness = 0x00FF0062;
        record(SetWindowOrg, words({0, 0}));
        record(SetWindowExt, words({paper.height, paper.width}));
        // Paints the whole page white before anything else is drawn.
        record(PatBlt, doubleWord(whiteness) + words({paper.height, paper.width, 0, 0}));
        record(SetBkMode, words({transparent, 0}));
        record(SetTextAlign, words({onBaseline, 0}));
        record(SetTextColor, colour(ink));
        // The first object made, so the pen gets place 0 and keeps it.
        record(CreatePenIndirect, words({0, TypesetPage::ruleThickness, 0}) + colour(ink));
        record(SelectObject, words({0}));
    }

    void image(const QRect& place, const QImage& picture) {
        constexpr std::size_t sourceCopy = 0x00CC0020;
        constexpr int bitmapFileHeader = 14;
        QBuffer bitmap;
        picture.save(&bitmap, "BMP");
        // The record takes a bitmap without its file header, so those 14 bytes are cut off. The
        // source size comes first, then the place on the page.
        record(StretchDib, doubleWord(sourceCopy) + words({0, picture.height(), picture.width(), 0, 0}) +
                               words({place.height(), place.width(), place.y(), place.x()}) +
                               inWholeWords(bitmap.data().mid(bitmapFileHeader).toStdString()));
    }

    void rule(const QLine& line) {
        record(MoveTo, words({line.y1(), line.x1()}));
        record(LineTo, words({line.y2(), line.x2()}));
    }

    void text(const TypesetPage::Words& run) {
        if (font_ != run.font) select(run.font);
        const std::string bytes = toWindows1252(run.text.toStdString());
        // The length is that of the text without its padding: three letters are counted as 3 but
        // take up four bytes.
        record(TextOut,
               words({std::ssize(bytes)}) + inWholeWords(bytes) + words({run.baseline.y(), run.baseline.x()}));
    }

    std::string finish() {
        constexpr std::size_t placeable = 0x9AC6CDD7;
        constexpr long headerWords = 9;
        constexpr long version = 0x0300;
        // The pen and two fonts, the most that exist at one time.
        constexpr long objects = 3;
        record(EndOfFile, {});
        // The exclusive or of the words before it; those that are zero change nothing and are left
        // out. For paper of 8500 by 11000 it is 0x5CDD before the units are mixed in.
        const long checksum = 0x9AC6 ^ 0xCDD7 ^ paper_.width ^ paper_.height ^ Pages::unitsPerInch;
        // The size counts the standard header and the records, but not the placeable header in
        // front.
        return doubleWord(placeable) +
               words({0, 0, 0, paper_.width, paper_.height, Pages::unitsPerInch, 0, 0, checksum}) +
               words({1, headerWords, version}) + doubleWord(headerWords + records_.size() / 2) + words({objects}) +
               doubleWord(longest_) + words({0}) + records_;
    }

private:
    void record(Function function, const std::string& parameters) {
        // Counted in words: two for the size itself, one for the function, then the parameters. A
        // LineTo has 3 + 2 = 5.
        const std::size_t size = 3 + parameters.size() / 2;
        longest_ = std::max(longest_, size);
        records_ += doubleWord(size) + words({function}) + parameters;
    }

    // A new object takes the lowest free place. The pen has place 0, so fonts take turns in 1 and 2.
    void select(const QFont& font) {
        // At most 31 bytes of the name, so that the field of 32 ends in a zero.
        std::string face = toWindows1252(font.family().toStdString()).substr(0, 31);
        face.resize(32, '\0');
        const long marks = (font.italic() ? 0x0001 : 0) | (font.underline() ? 0x0100 : 0);
        // A negative height asks for the height of the characters rather than of their cell, which
        // matches Qt's pixel size.
        record(CreateFontIndirect, words({-font.pixelSize(), 0, 0, 0, font.weight(), marks, 0, 0, 0}) + face);
        // The place goes from 0 to 1, then to 2, 1, 2 and so on. The new font is selected before
        // the earlier one is deleted, so the font in use is never the one removed.
        const long earlier = std::exchange(fontPlace_, fontPlace_ == 1 ? 2 : 1);
        record(SelectObject, words({fontPlace_}));
        // At the first font `earlier` is 0, the pen's place, which must not be deleted.
        if (font_) record(DeleteObject, words({earlier}));
        font_ = font;
    }

    Box paper_;
    std::string records_;
    std::size_t longest_ = 0;
    std::optional<QFont> font_;
    long fontPlace_ = 0;
};

}  // namespace

// Keeps the painting order of ComposedPages::draw, so a metafile layers images, rules and words as
// other output does.
std::string metafileOf(const TypesetPage& page, Box paper) {
    Metafile file(paper, page.ink);
    for (const auto& [place, image] : page.images) file.image(place, image);
    for (const QLine& rule : page.rules) file.rule(rule);
    for (const TypesetPage::Words& run : page.words) file.text(run);
    return file.finish();
}

}  // namespace qvbc::host
