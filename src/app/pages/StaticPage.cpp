#include "app/pages/StaticPage.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace gearmod {

namespace {

// One run of a page as a static text.
class PageRunAccessible : public QAccessibleInterface {
public:
    PageRunAccessible(StaticPage *page, int index) : page_(page), index_(index) {}

    bool isValid() const override {
        return page_ != nullptr && index_ < page_->Layout().Runs().size();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override {
        return page_ != nullptr ? page_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(page_.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? Run().text : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect box = Run().box;
        return {page_->mapToGlobal(box.topLeft()), box.size()};
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !isValid() || !page_->isVisible();
        return state;
    }

private:
    const PageRun &Run() const { return page_->Layout().Runs().at(index_); }

    QPointer<StaticPage> page_;
    int index_;
};

// The page: a pane of static texts, one for each run, in reading order. The children are made
// when first asked for and handed to the accessibility cache, which the page takes them out of
// again when it goes.
class StaticPageAccessible : public QAccessibleWidget {
public:
    explicit StaticPageAccessible(StaticPage *page)
        : QAccessibleWidget(page, QAccessible::Pane), ids_(page->Layout().Runs().size(), 0) {}
    ~StaticPageAccessible() override {
        for (QAccessible::Id id : ids_) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }

    int childCount() const override { return static_cast<int>(ids_.size()); }
    QAccessibleInterface *child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        if (ids_[index] == 0) {
            ids_[index] =
                QAccessible::registerAccessibleInterface(new PageRunAccessible(Page(), index));
        }
        return QAccessible::accessibleInterface(ids_[index]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (ids_[i] != 0 && QAccessible::accessibleInterface(ids_[i]) == child) {
                return i;
            }
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        const QPoint local = Page()->mapFromGlobal(QPoint(x, y));
        const QList<PageRun> &runs = Page()->Layout().Runs();
        for (int i = 0; i < runs.size(); ++i) {
            if (runs.at(i).box.contains(local)) {
                return child(i);
            }
        }
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return Page()->window()->windowTitle();
        case QAccessible::Description:
            return Page()->Layout().ReadingText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

private:
    StaticPage *Page() const { return static_cast<StaticPage *>(widget()); }

    mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface *PageAccessibleFactory(const QString &className, QObject *object) {
    if (className == QLatin1String(StaticPage::staticMetaObject.className()) && object != nullptr &&
        object->isWidgetType()) {
        return new StaticPageAccessible(static_cast<StaticPage *>(object));
    }
    return nullptr;
}

} // namespace

StaticPage::StaticPage(QWidget *window, PageLayout layout)
    : QWidget(window), layout_(std::move(layout)) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(PageAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("Page"));
}

void StaticPage::paintEvent(QPaintEvent *event) {
    const QRect dirty = event->rect();
    QPainter painter(this);
    // Lines, bars and letters are in the text colour of the window's palette, black on the light
    // face.
    const QColor ink = palette().color(QPalette::WindowText);
    for (const QRect &line : layout_.Lines()) {
        if (line.intersects(dirty)) {
            painter.fillRect(line, ink);
        }
    }
    for (const QRect &bar : layout_.Bars()) {
        if (bar.intersects(dirty)) {
            painter.fillRect(bar, ink);
        }
    }
    painter.setPen(ink);
    for (const PageRun &run : layout_.Runs()) {
        // The box holds the advance; the ink of a letter may reach a little past it.
        if (!run.box.adjusted(-2, 0, 2, 0).intersects(dirty)) {
            continue;
        }
        painter.setFont(run.Font());
        if (run.columns.isEmpty()) {
            painter.drawText(QPoint(run.box.left(), run.baseline), run.text);
            continue;
        }
        for (const PageWord &word : Words(run)) {
            painter.drawText(QPoint(static_cast<int>(std::lround(word.x)), run.baseline),
                             word.text);
        }
    }
}

} // namespace gearmod
