/*
 * Turns a stream of report bands into finished pages and draws those pages in type. The composer
 * stacks bands in the layout's area and closes a page when the next band would overrun it, then
 * adds the header and footer. Its finish hands the placed pieces to ComposedPages, which keeps
 * them with the font and the logo. Nothing is measured until typeset is called: it chooses fonts,
 * shrinks and wraps text, and gives words, rules and images in paper units, which draw then
 * paints.
 */
#include "runtime/printing/composed_pages.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "common/text.h"

namespace qvbc::host {
namespace {

constexpr Box uprightPaper{0, 0, 8500, 11000};
constexpr Box paperOnItsSide{0, 0, 11000, 8500};
constexpr int rightMargin = 250;
constexpr int smallestType = 40;  // about 3 points
constexpr int largestLogo = 400;  // pixels, which is over 400 an inch in the space that it gets

Box paperOf(const PageLayout& layout) {
    return layout.landscape ? paperOnItsSide : uprightPaper;
}

// Takes bands in reading order and is used up by finish, which moves the pages out of it.
class BandComposer : public Composer {
public:
    explicit BandComposer(PageLayout layout)
        : layout_(std::move(layout)), lostHeight_(uprightPaper.height - paperOf(layout_).height) {
        // The layout's area is given for upright paper. On its side the paper is 11000 - 8500 =
        // 2500 units shorter, so the area gives up as much.
        layout_.area.height -= lostHeight_;
    }

    void print(const Band& band) override {
        // The band's own y counts as a gap above it, so it takes up room as well.
        const int height = band.at.y + band.at.height;
        // The test of used_ keeps a band taller than the area from leaving an empty page before
        // it.
        if (used_ > 0 && used_ + height > layout_.area.height) closePage();
        // A band of 16000 in an area of 8000 is set at half size to fit one page.
        const double scale = std::min(1.0, static_cast<double>(layout_.area.height) / height);
        place(band, {layout_.area.x, layout_.area.y + used_}, scale);
        // The full height is added even for a shrunken band, so used_ then exceeds the area and
        // the next band starts a new page.
        used_ += height;
    }

    std::shared_ptr<const Pages> finish() override {
        // Closes the page without asking whether it holds anything, so a report with no bands
        // still gets one page with its header and footer.
        closePage();
        return std::make_shared<ComposedPages>(layout_, std::move(pages_));
    }

private:
    void place(const Band& band, QPoint origin, double scale = 1) {
        const auto scaled = [scale](int length) { return qRound(length * scale); };
        for (Piece piece : band.pieces) {
            piece.at = {origin.x() + scaled(band.at.x + piece.at.x), origin.y() + scaled(band.at.y + piece.at.y),
                        scaled(piece.at.width), scaled(piece.at.height)};
            // A width of zero means as far as the right margin: on upright paper a piece at x 1000
            // gets 8500 - 250 - 1000 = 7250.
            if (piece.at.width == 0) piece.at.width = paperOf(layout_).width - rightMargin - piece.at.x;
            page_.push_back({std::move(piece), scale});
        }
    }

    void closePage() {
        // The lines are set aside first, because place appends to page_ and the header has to come
        // before them.
        ComposedPages::Page lines = std::exchange(page_, {});
        // The page isn't in pages_ yet, hence the 1. Header and footer are placed from the corner
        // of the paper, not from that of the area.
        if (layout_.header) place(layout_.header(pages_.size() + 1), {0, 0});
        page_.insert(page_.end(), std::move_iterator(lines.begin()), std::move_iterator(lines.end()));
        // Moved up by the lost height: a footer at 10500 on upright paper comes to 8000 on paper
        // that lies on its side.
        if (layout_.footer) place(layout_.footer(), {0, -lostHeight_});
        pages_.push_back(std::exchange(page_, {}));
        used_ = 0;
    }

    PageLayout layout_;
    int lostHeight_;
    int used_ = 0;
    ComposedPages::Page page_;
    std::vector<ComposedPages::Page> pages_;
};

// On white, since neither paper nor a metafile knows transparency.
QImage logoOf(const std::string& bytes) {
    QImage read = QImage::fromData(QByteArrayView(bytes));
    // Bytes that can't be read as an image, or none at all, give a null image, which typeset
    // passes over.
    if (read.isNull()) return read;
    if (std::max(read.width(), read.height()) > largestLogo) {
        read = read.scaled(largestLogo, largestLogo, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QImage logo(read.size(), QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter(&logo).drawImage(0, 0, read);
    return logo;
}

QStringList wrapped(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    // A word wider than the line is broken inside rather than left to run past the box.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

bool shrink(QFont& font) {
    if (font.pixelSize() <= smallestType) return false;
    // Whole numbers round down, so each call takes off at least one pixel and the loops that call
    // it end. From 41 it gives 38, a little under the limit.
    font.setPixelSize(font.pixelSize() * 19 / 20);
    return true;
}

void setText(const Piece& piece, const QString& text, QFont font, TypesetPage& page) {
    // Taken before any shrinking, so that shrunken text stays on one line with its full-sized
    // neighbours.
    const int baseline = piece.at.y + QFontMetrics(font).ascent();
    const auto width = [&] { return QFontMetrics(font).horizontalAdvance(text); };
    while (width() > piece.at.width && shrink(font)) continue;
    // Text still too wide at the smallest size runs over on the left if it is aligned right,
    // otherwise on the right.
    const int x = piece.alignRight ? piece.at.x + piece.at.width - width() : piece.at.x;
    page.words.push_back({{x, baseline}, text, font});
}

void setParagraph(const Box& box, const QString& text, QFont font, TypesetPage& page) {
    QStringList lines = wrapped(text, font, box.width);
    // Smaller type may also need fewer lines, so the text is wrapped again after each step. What
    // doesn't fit at the smallest size runs on below the box.
    while (lines.size() * QFontMetrics(font).lineSpacing() > box.height && shrink(font)) {
        lines = wrapped(text, font, box.width);
    }
    const QFontMetrics metrics(font);
    int baseline = box.y + metrics.ascent();
    for (const QString& line : lines) {
        page.words.push_back({{box.x, baseline}, line, font});
        baseline += metrics.lineSpacing();
    }
}

}  // namespace

ComposedPages::ComposedPages(const PageLayout& layout, std::vector<Page> pages)
    : paper_(paperOf(layout)), font_(layout.font), logo_(logoOf(layout.logo)), pages_(std::move(pages)) {}

QFont ComposedPages::fontOf(const Placed& placed) const {
    constexpr long weightBits = 4095;
    constexpr long italicBit = 4096;
    constexpr long underlineBit = 8192;
    // A style in the report's font overrides the bold of single pieces. The low twelve bits are
    // the weight: 4796 is 4096 + 700, bold italic.
    const long style = font_.style.value_or(placed.piece.bold ? QFont::Bold : QFont::Normal);
    // The limits hold for the report's size, before scaling, so type in a shrunken band can be
    // smaller than 3 points.
    const double points = static_cast<double>(std::clamp(font_.points, 3L, 72L)) * placed.scale;

    QFont font(QString::fromStdString(font_.typeface));
    font.setPixelSize(qRound(points * unitsPerInch / 72));
    font.setBold((style & weightBits) >= QFont::DemiBold);
    font.setItalic((style & italicBit) != 0);
    font.setUnderline((style & underlineBit) != 0);
    // The same widths on every device.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

TypesetPage ComposedPages::typeset(std::size_t page) const {
    TypesetPage set;
    const auto channel = [this](int shift) { return static_cast<int>(font_.colour >> shift & 0xFF); };
    // Red is in the lowest byte, so 0x0000FF is red. A negative colour stands for black.
    set.ink = font_.colour < 0 ? QColor(Qt::black) : QColor(channel(0), channel(8), channel(16));
    for (const Placed& placed : pages_.at(page)) {
        const Piece& piece = placed.piece;
        const Box& at = piece.at;
        const QString text = QString::fromStdString(blankControls(piece.text));
        if (piece.kind == Piece::Kind::Rule) {
            set.rules.emplace_back(at.x, at.y, at.x + at.width, at.y);
        } else if (piece.kind == Piece::Kind::Logo) {
            if (logo_.isNull()) continue;
            // Fills the box as far as the proportions allow, from its top left corner: a logo of
            // 400 by 200 in a box of 1000 by 1000 becomes 1000 by 500.
            const QSize size = logo_.size().scaled(at.width, at.height, Qt::KeepAspectRatio);
            set.images.emplace_back(QRect({at.x, at.y}, size), logo_);
        } else if (piece.kind == Piece::Kind::Paragraph) {
            setParagraph(at, text, fontOf(placed), set);
        } else if (!text.isEmpty()) {
            setText(piece, text, fontOf(placed), set);
        }
    }
    return set;
}

// Painting is in paper units, so the painter must come already scaled to them. Images go first, so
// that rules and words lie over them.
void ComposedPages::draw(QPainter& painter, std::size_t page) const {
    const TypesetPage set = typeset(page);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    for (const auto& [place, image] : set.images) painter.drawImage(place, image);
    painter.setPen(QPen(set.ink, TypesetPage::ruleThickness));
    for (const QLine& rule : set.rules) painter.drawLine(rule);
    for (const TypesetPage::Words& words : set.words) {
        painter.setFont(words.font);
        painter.drawText(words.baseline, words.text);
    }
    painter.restore();
}

std::unique_ptr<Composer> makeComposer(PageLayout layout) {
    return std::make_unique<BandComposer>(std::move(layout));
}

}  // namespace qvbc::host
