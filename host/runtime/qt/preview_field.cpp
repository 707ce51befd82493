// The print preview: a report's pages one below the other, with a page number and a zoom.
#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSpinBox>

#include "runtime/printing/pages.h"
#include "runtime/qt/field.h"

namespace qvbc::host::qt {
namespace {

// Any other zoom is a percentage.
enum Fit { PageWidth = -1, WholePage = -2 };

// Draws only the pages in sight, so a list of a thousand scrolls as a letter does.
class PageView : public QAbstractScrollArea {
public:
    explicit PageView(std::shared_ptr<const Pages> pages) : pages_(std::move(pages)) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        verticalScrollBar()->setSingleStep(30);
        horizontalScrollBar()->setSingleStep(30);
    }

    [[nodiscard]] int count() const { return static_cast<int>(pages_->count()); }
    // From 0: the one in the middle of the view.
    [[nodiscard]] int page() const {
        // The offset is half the view, but at most half a page's pitch. At the top of the report,
        // with a pitch of 100 and a view of 700, it is 50 and gives page 0; half the view would
        // give page 3.
        return std::min((verticalScrollBar()->value() + std::min(viewport()->height(), pitch()) / 2) / pitch(),
                        count() - 1);
    }
    void turnTo(int page) { verticalScrollBar()->setValue(page * pitch()); }

    void setZoom(int zoom) {
        zoom_ = zoom;
        rescale();
    }

    [[nodiscard]] QSize sizeHint() const override { return {900, 700}; }

protected:
    void resizeEvent(QResizeEvent*) override { rescale(); }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), Qt::gray);
        const int top = verticalScrollBar()->value();
        // A sheet narrower than the view is centred: 600 in 900 starts at 150. A wider one starts
        // at the gap and moves with the horizontal scroll bar.
        const int x = std::max(gap, (viewport()->width() - sheet().width()) / 2) - horizontalScrollBar()->value();
        // With a pitch of 500, a scroll position of 1200 and a view of 700, drawing starts at page
        // 2 and ends after page 3, since page 4 would begin at 2000, below 1900.
        for (int page = top / pitch(); page < count() && page * pitch() < top + viewport()->height(); ++page) {
            // Translation and scale accumulate in the painter, so each page starts from a clean
            // transform.
            painter.resetTransform();
            painter.translate(x, page * pitch() + gap - top);
            // sheet() is already in pixels, so the paper is filled before the scale is set; the
            // page's drawing, in its own units, comes after.
            painter.fillRect(QRect({0, 0}, sheet()), Qt::white);
            painter.scale(scale_, scale_);
            pages_->draw(painter, static_cast<std::size_t>(page));
        }
    }

private:
    static constexpr int gap = 12;

    [[nodiscard]] QSize sheet() const { return QSize(pages_->paper().width, pages_->paper().height) * scale_; }
    // Whole pixels from one page's top to the next. Scrolling, painting and the page number all
    // count with it, so they agree; the gap also keeps it from being zero as a divisor.
    [[nodiscard]] int pitch() const { return sheet().height() + gap; }

    [[nodiscard]] double wantedScale() const {
        // The floor of 100 keeps the scale positive when the view is smaller than its margins.
        const QSizeF room = (viewport()->size() - QSize(2 * gap, 2 * gap)).expandedTo({100, 100});
        const double toWidth = room.width() / pages_->paper().width;
        if (zoom_ == PageWidth) return toWidth;
        if (zoom_ == WholePage) return std::min(toWidth, room.height() / pages_->paper().height);
        // Pixels for each page unit: at 150 % and 96 dots per inch, an inch of the page takes 144
        // pixels.
        return zoom_ / 100.0 * logicalDpiX() / Pages::unitsPerInch;
    }

    // Keeps the reader's place.
    void rescale() {
        // The place is measured in pages and must be taken before scale_ changes, because pitch()
        // depends on it: 750 at a pitch of 500 is 1.5 pages, which becomes 1500 at a pitch of
        // 1000.
        const double pagesAbove = static_cast<double>(verticalScrollBar()->value()) / pitch();
        scale_ = wantedScale();
        const QSize room = viewport()->size();
        horizontalScrollBar()->setRange(0, std::max(0, sheet().width() + 2 * gap - room.width()));
        horizontalScrollBar()->setPageStep(room.width());
        // Each page has a gap above it, and one more closes the report: three pages at a pitch of
        // 500 take 1512, so a view of 700 can scroll by 812.
        verticalScrollBar()->setRange(0, std::max(0, count() * pitch() + gap - room.height()));
        verticalScrollBar()->setPageStep(std::min(room.height(), pitch()));
        // Comes after setRange, since the scroll bar cuts a value to the range it has at that
        // moment.
        verticalScrollBar()->setValue(qRound(pagesAbove * pitch()));
        viewport()->update();
    }

    std::shared_ptr<const Pages> pages_;
    int zoom_ = 100;
    double scale_ = 0.1;
};

class Preview : public QWidget {
public:
    explicit Preview(std::shared_ptr<const Pages> pages) : view_(new PageView(std::move(pages))) {
        auto* tools = new QHBoxLayout;
        addTool(*tools, "&Página :", makePageNumber());
        tools->addWidget(new QLabel(QString("de %1").arg(view_->count())));
        tools->addSpacing(20);
        addTool(*tools, "&Zoom :", makeZoom());
        tools->addStretch();

        auto* whole = new QVBoxLayout(this);
        whole->setContentsMargins({});
        whole->addLayout(tools);
        whole->addWidget(view_);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void showEvent(QShowEvent*) override {
        // Only the first showing sets the focus and maximizes; later ones leave the window as the
        // user has it.
        if (std::exchange(shown_, true)) return;
        view_->setFocus();
        // Queued, so that the window changes its state after the present show event has been dealt
        // with.
        QMetaObject::invokeMethod(window(), &QWidget::showMaximized, Qt::QueuedConnection);
    }

private:
    static void addTool(QBoxLayout& tools, const char* prompt, QWidget* tool) {
        auto* label = new QLabel(prompt);
        label->setBuddy(tool);
        tools.addWidget(label);
        tools.addWidget(tool);
    }

    QWidget* makePageNumber() {
        auto* number = new QSpinBox;
        number->setRange(1, view_->count());
        // Typing 12 turns to page 12 when the entry is finished, without passing through page 1.
        number->setKeyboardTracking(false);
        connect(number, &QSpinBox::valueChanged, view_, [view = view_](int page) { view->turnTo(page - 1); });
        connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, number, [number, view = view_] {
            // Without the blocker, the number set here would call turnTo, and scrolling would snap
            // to the top of a page.
            const QSignalBlocker onlyShows(number);
            number->setValue(view->page() + 1);
        });
        return number;
    }

    QWidget* makeZoom() {
        auto* zoom = new QComboBox;
        zoom->addItem("Página completa", WholePage);
        zoom->addItem("Ancho de página", PageWidth);
        for (const int percent : {50, 75, 100, 125, 150, 200, 300}) {
            zoom->addItem(QString("%1 %").arg(percent), percent);
        }
        // Matches the 100 with which PageView starts; chosen before the connection is made, it
        // triggers no rescale.
        zoom->setCurrentIndex(zoom->findData(100));
        connect(zoom, &QComboBox::currentIndexChanged, view_,
                [zoom, view = view_] { view->setZoom(zoom->currentData().toInt()); });
        return zoom;
    }

    PageView* view_;
    bool shown_ = false;
};

class PreviewField : public Field {
public:
    PreviewField(const ControlView& view, Sender sender)
        : Field(std::move(sender)), preview_(new Preview(view.pages)) {}

    QWidget& widget() override { return *preview_; }

protected:
    // The pages are taken once, in the constructor, so a later view changes nothing here.
    void showValue(const ControlView&) override {}

private:
    Preview* preview_;
};

}  // namespace

std::unique_ptr<Field> makePreview(const ControlView& view, Sender sender) {
    return std::make_unique<PreviewField>(view, std::move(sender));
}

}  // namespace qvbc::host::qt
