#include "app/window/Navrh.h"

#include "app/Startup.h"
#include "app/drawing/SvgPicture.h"
#include "app/look/Announcer.h"
#include "app/look/ButtonKeys.h"
#include "app/look/ScreenPlace.h"
#include "app/look/ShownText.h"
#include "app/look/WindowLook.h"
#include "app/pages/Help1.h"
#include "app/pages/Help3.h"
#include "app/pages/Help4.h"
#include "app/pages/Moduly.h"
#include "app/tables/Materialy.h"
#include "app/tables/Schemata.h"
#include "app/window/NavrhAccessible.h"
#include "app/window/NavrhControls.h"
#include "app/window/NavrhViews.h"
#include "engine/Global.h"
#include "engine/Inputs.h"
#include "engine/Presentation.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace gearmod {

using namespace controls; // the window's table

namespace {

// The letters of each size of the window's table.
QFont FontOf(Face face) {
    switch (face) {
    case Face::Plain:
        return SansFont(11);
    case Face::Bold:
        return SansFont(11, true);
    case Face::Letter:
        return SansFont(13, true);
    case Face::Index:
        return SansFont(8);
    case Face::Sigma:
        return SansFont(15, true);
    case Face::Title:
        return SansFont(19, true);
    case Face::Value:
        return SansFont(16);
    case Face::SmallValue:
        return SansFont(13);
    }
    return SansFont(11);
}

const char *PrefixOf(Kind kind) {
    switch (kind) {
    case Kind::Label:
        return "Label";
    case Kind::Edit:
        return "Edit";
    case Kind::Radio:
        return "RadioButton";
    case Kind::Button:
        return "Button";
    case Kind::Panel:
        return "Panel";
    case Kind::Picture:
        return "Image";
    }
    return "";
}

QString NameOf(const ControlRow &row) {
    return QLatin1String(PrefixOf(row.kind)) + QString::number(row.number);
}

// A text of the window's table in the user's language.
QString Translated(const char *text) {
    return QCoreApplication::translate("gearmod::TForm1", text);
}

void SetTextColour(QWidget *widget, const QColor &colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// Gives a control back the text colour of the window's palette.
void UseWindowText(QWidget *widget) {
    widget->setPalette(QPalette());
}

void WriteField(QLineEdit *field, const std::string &text) {
    field->setText(QString::fromStdString(text));
    field->repaint();
}

// Paints a label's text on the baseline of another label, its symbol, to the device pixel. At a
// scale of 1 the labels' places put them there, but the places are whole pixels of the window:
// at a larger scale a letter size whose baseline falls between two of them would stand a device
// pixel off. Qt sets a label's baseline at its top plus the ascent of its letters, rounded to the
// device pixel; the text is drawn at the device pixel of the symbol's.
class OnSymbolBaseline : public QObject {
public:
    OnSymbolBaseline(QLabel *label, const QLabel *symbol)
        : QObject(label), label_(label), symbol_(symbol) {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != label_ || event->type() != QEvent::Paint) {
            return false;
        }
        const qreal ratio = label_->devicePixelRatioF();
        const qreal symbolBaseline =
            symbol_->mapTo(label_->window(), QPointF(0, QFontMetricsF(symbol_->font()).ascent()))
                .y();
        const qreal top = label_->mapTo(label_->window(), QPointF(0, 0)).y();
        QPainter painter(label_);
        painter.setFont(label_->font());
        painter.setPen(label_->palette().color(label_->foregroundRole()));
        painter.drawText(QPointF(0, std::floor(symbolBaseline * ratio + 0.5) / ratio - top),
                         label_->text());
        return true;
    }

private:
    QLabel *label_;
    const QLabel *symbol_;
};

// Scrolls a frame so that a control of its content is in view, with a margin around it as
// wide as the frame has room for, up to the one Qt gives.
void ShowInFrame(QScrollArea *frame, QWidget *control) {
    constexpr int Margin = 50;
    const QSize room = frame->viewport()->size() - control->size();
    frame->ensureWidgetVisible(control, std::clamp(room.width() / 2, 0, Margin),
                               std::clamp(room.height() / 2, 0, Margin));
}

// The frame that the main window's content scrolls in. Where the window shows all of it there is
// nothing to scroll, and the keys go on to the window as they would without it.
class ContentScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void keyPressEvent(QKeyEvent *event) override {
        if (horizontalScrollBar()->maximum() == 0 && verticalScrollBar()->maximum() == 0) {
            event->ignore();
            return;
        }
        QScrollArea::keyPressEvent(event);
    }
    // The window walks the controls in its own order. The frame shows the one it gives the
    // focus with Qt's margin around it, which a frame smaller than that cannot keep: the control
    // is then shown with the margin there is room for.
    bool focusNextPrevChild(bool next) override {
        if (!QScrollArea::focusNextPrevChild(next)) {
            return false;
        }
        if (QWidget *focus = focusWidget(); focus != nullptr && widget()->isAncestorOf(focus)) {
            ShowInFrame(this, focus);
        }
        return true;
    }
};

// The part of a widget that its children take, hidden ones included: what the window must
// show or let scroll to.
QSize ChildrenExtent(const QWidget *widget) {
    QRect extent;
    for (const QObject *object : widget->children()) {
        if (const auto *child = qobject_cast<const QWidget *>(object)) {
            extent |= child->geometry();
        }
    }
    return {extent.right() + 1, extent.bottom() + 1};
}

// Runs an action when Shift+F1, the key that shows a control's help (What's This), is pressed
// in a control, and lets the key go on to show it.
class OnHelpKey : public QObject {
public:
    OnHelpKey(QWidget *control, std::function<void()> action)
        : QObject(control), action_(std::move(action)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject * /*watched*/, QEvent *event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<const QKeyEvent *>(event);
            if (key->key() == Qt::Key_F1 &&
                (key->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
                action_();
            }
        }
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

TForm1::TForm1(ProgramState &state, const ProgramWindows &windows, QWidget *parent)
    : QWidget(parent), state_(state), windows_(windows), ReaderListens(&QAccessible::isActive) {
    UseMainWindowAccessibility();
    setObjectName(QStringLiteral("Form1"));
    CreateFrame();
    CreateTableControls();
    AlignResultRows();
    CreatePictures();
    NameControls();
    ConnectButtons();
    ConnectStandardKeys();
    ConnectPrinting();
    CreateCopyAction();
    CreateTabOrder();
    StartTimer();
    ConnectInputs();
    ListenForHelp();
    ConnectSwitches();
    FormCreate();
}

TForm1::~TForm1() = default;

QString TForm1::ApplicationTitle() {
    return tr("Gear Module Estimator");
}

void TForm1::CreateFrame() {
    // A system menu and a minimize button, but no maximize button: the window has a largest
    // size of its own.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Preliminary Estimation of the Module  -  %1 %2")
                       .arg(ApplicationTitle(), QStringLiteral(GEARMOD_VERSION)));
    UseButtonFace(this);
    setFont(FontOf(Face::Plain));
    // Until the window is shown its frame is unknown; the limits are then those of the client
    // area, and FitFrame corrects them by the frame's margins.
    setMaximumSize(MaximumFrameSize);
    resize(StartFrameSize);

    // The controls' content fills the window; only a window smaller than the content scrolls
    // it, with no frame of its own and the bars of the side it does not fit on.
    scroll_ = new ContentScroll(this);
    scroll_->setObjectName(QStringLiteral("ContentScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    for (QWidget *part :
         {static_cast<QWidget *>(scroll_), static_cast<QWidget *>(scroll_->horizontalScrollBar()),
          static_cast<QWidget *>(scroll_->verticalScrollBar())}) {
        part->setFocusPolicy(Qt::NoFocus);
    }
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("Content"));
    scroll_->setWidget(content_);
    // The window paints its face itself, under the controls, as it does without the frame.
    content_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window keeps its own limits: none below, and its largest size.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(scroll_);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now != nullptr && content_->isAncestorOf(now)) {
            ShowInFrame(scroll_, now);
        }
    });
}

QWidget *TForm1::ParentOf(Holder on) const {
    if (on == Holder::Form) {
        return content_;
    }
    return widgets_.at(controls::PanelRows.at(static_cast<std::size_t>(on) - 1));
}

QLineEdit *TForm1::Edit(Field field) const {
    return Edit(static_cast<int>(field));
}
QLineEdit *TForm1::Edit(int n) const {
    return static_cast<QLineEdit *>(
        widgets_.at(controls::FieldRows.at(static_cast<std::size_t>(n - 1))));
}
std::array<QLineEdit *, FieldCount> TForm1::Edits() const {
    std::array<QLineEdit *, FieldCount> edits{};
    for (std::size_t i = 0; i < FieldCount; ++i) {
        edits[i] = static_cast<QLineEdit *>(widgets_.at(controls::FieldRows[i]));
    }
    return edits;
}
QRadioButton *TForm1::Radio(Switch id) const {
    return static_cast<QRadioButton *>(
        widgets_.at(controls::SwitchRows.at(static_cast<std::size_t>(id) - 1)));
}
QPushButton *TForm1::PushButton(Button id) const {
    return static_cast<QPushButton *>(
        widgets_.at(controls::ButtonRows.at(static_cast<std::size_t>(id) - 1)));
}
QLabel *TForm1::LabelAt(std::size_t row) const {
    return static_cast<QLabel *>(widgets_.at(row));
}
QLabel *TForm1::Result(Role role) const {
    return LabelAt(controls::ResultRows.at(static_cast<std::size_t>(role)).value);
}

// Every control of the window's table at its place, named as the table names it; the panels
// come before the controls they hold.
void TForm1::CreateTableControls() {
    for (std::size_t i = 0; i < Controls.size(); ++i) {
        const ControlRow &row = Controls[i];
        QWidget *parent = ParentOf(row.parent);
        QWidget *control = nullptr;
        switch (row.kind) {
        case Kind::Label: {
            auto *label = new QLabel(Translated(row.caption), parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setMargin(0);
            label->setIndent(0);
            // Labels paint only their letters; the panel or the pictures below show through.
            label->setAutoFillBackground(false);
            control = label;
            break;
        }
        case Kind::Edit:
            control = new QLineEdit(parent);
            break;
        case Kind::Radio:
            control = new QRadioButton(Translated(row.caption), parent);
            break;
        case Kind::Button:
            control = new QPushButton(Translated(row.caption), parent);
            break;
        case Kind::Panel: {
            auto *panel = new QFrame(parent);
            panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
            panel->setLineWidth(1);
            control = panel;
            break;
        }
        case Kind::Picture:
            // The pictures are made once the other controls stand (CreatePictures).
            continue;
        }
        control->setObjectName(NameOf(row));
        control->setFont(FontOf(row.face));
        if (row.w == 0) {
            control->move(row.x, row.y);
            control->adjustSize();
        } else {
            control->setGeometry(row.x, row.y, row.w, row.h);
        }
        widgets_[i] = control;
    }

    // The start-up choices; the switches' handlers are connected afterwards, so that these
    // run none of them.
    Radio(Switch::Cylindrical)->setChecked(true);
    Radio(Switch::AtBackCone)->setChecked(true);
    Radio(Switch::Torque)->setChecked(true);
}

// The places of the table are the tops of the labels; the letters of different sizes would
// then stand up to two pixels apart. Each result row is set on its symbol's baseline, and the
// blanks before the "=" widen where the subscript would come too close to it.
void TForm1::AlignResultRows() {
    const auto baseline = [](const QLabel *label) {
        return label->y() + QFontMetrics(label->font()).ascent();
    };
    for (const controls::ResultRowLabels &row : controls::ResultRows) {
        if (row.symbol == controls::None) {
            continue;
        }
        QLabel *symbol = LabelAt(row.symbol);
        for (const std::size_t n : {row.value, row.unit}) {
            if (n == controls::None) {
                continue;
            }
            QLabel *label = LabelAt(n);
            label->move(label->x(), baseline(symbol) - QFontMetrics(label->font()).ascent());
            new OnSymbolBaseline(label, symbol);
        }
        if (row.subscript == controls::None) {
            continue;
        }
        const QLabel *index = LabelAt(row.subscript);
        const qreal indexInk =
            index->x() + QFontMetricsF(index->font()).boundingRect(index->text()).right();
        const QString text = symbol->text();
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        const qsizetype blanks = text.left(equals).count(QLatin1Char(' '));
        const QFontMetricsF metrics(symbol->font());
        const qreal equalsInk = symbol->x() + metrics.horizontalAdvance(text.left(equals)) +
                                metrics.boundingRect(QStringLiteral("=")).left();
        const qreal missing = SubscriptClearance - (equalsInk - indexInk);
        if (missing > 0 && blanks > 0) {
            QFont font = symbol->font();
            font.setWordSpacing(std::ceil(missing / static_cast<qreal>(blanks)));
            symbol->setFont(font);
            symbol->adjustSize();
        }
    }
}

void TForm1::CreatePictures() {
    for (std::size_t i = 0; i < Controls.size(); ++i) {
        const ControlRow &row = Controls[i];
        if (row.kind != Kind::Picture) {
            continue;
        }
        auto *picture = new SvgPicture(
            QStringLiteral(":/main/%1.svg").arg(QLatin1String(row.caption)), ParentOf(row.parent));
        picture->setObjectName(NameOf(row));
        if (row.w == 0) {
            picture->move(row.x, row.y);
        } else {
            picture->setGeometry(row.x, row.y, row.w, row.h);
        }
        // The pictures lie under the labels that are set beside them (the value of psi_L).
        picture->lower();
        widgets_[i] = picture;
    }
}

// What assistive technology reads for the controls whose captions do not say it all: a button
// with the window it opens or what it does, a switch with its group, a picture in words. The
// input fields and the results are named by the engine's presentation of them.
void TForm1::NameControls() {
    for (const std::size_t i : controls::SpokenRows) {
        const ControlRow &row = Controls[i];
        if (row.name != nullptr) {
            widgets_[i]->setAccessibleName(Translated(row.name));
        }
        if (row.description != nullptr) {
            widgets_[i]->setAccessibleDescription(Translated(row.description));
        }
    }
}

// The input fields' names and tooltips, made from their rules, for the present state: the
// load field is named for the torque or the force, the wheel's field for the rack's teeth.
// They change only with those states; a field whose words stay is left alone. (The engine
// makes each field's words once, so words that stay are the very same text.)
void TForm1::ShowFieldWords(const Presentation &shown) {
    for (int n = 1; n <= static_cast<int>(FieldCount); ++n) {
        const FieldView &view = shown.Field(n);
        FieldView &was = fieldWordsShown_.at(static_cast<std::size_t>(n - 1));
        if (view.Name == was.Name && view.Hint == was.Hint) {
            continue;
        }
        was = view;
        Edit(n)->setAccessibleName(Shown(*view.Name));
        SetHint(Edit(n), Shown(*view.Hint));
    }
}

void TForm1::ConnectButtons() {
    // Button n's handler at n - 1.
    constexpr std::array clicks{&TForm1::Button1Click, &TForm1::Button2Click, &TForm1::Button3Click,
                                &TForm1::Button4Click, &TForm1::Button5Click, &TForm1::Button6Click,
                                &TForm1::Button7Click, &TForm1::Button8Click, &TForm1::Button9Click,
                                &TForm1::Button10Click};
    static_assert(clicks.size() == ButtonCount, "every button has its handler");
    for (std::size_t i = 0; i < ButtonCount; ++i) {
        QPushButton *button = PushButton(static_cast<Button>(i + 1));
        const auto handler = clicks.at(i);
        // While a box or dialog of the program is open the window takes no input, but an
        // accessibility client may still press a button: that press does nothing.
        connect(button, &QPushButton::clicked, this, [this, handler] {
            if (QApplication::activeModalWidget() == nullptr) {
                (this->*handler)();
            }
        });
        PressWithEnter(button);
    }
}

// The focus chain follows the order of Tab (focusNextPrevChild walks it).
void TForm1::CreateTabOrder() {
    const QList<QWidget *> order = TabOrder();
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void TForm1::StartTimer() {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(900);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();
}

// The fields show the start-up inputs and the labels their results, which the design state
// already holds: the window starts no pass of its own.
void TForm1::FormCreate() {
    state_.Design.ActiveField = 1;
    ShowView(View::Cylindrical);
    SettleSwitches();
    Edit(Field::PinionTeeth)->setFocus(Qt::OtherFocusReason);

    for (int n = 1; n <= static_cast<int>(FieldCount); ++n) {
        Edit(n)->setText(QString::fromStdString(FieldText(n, state_.Design)));
    }
    ShowResults();
    // The results shown at start are not news to a reader.
    state_.ToTell.reset();
    state_.Told = {.Module = Present(state_.Design).Result(Role::Module).Reading.English()};
}

QList<QWidget *> TForm1::TabOrder() const {
    QList<QWidget *> order;
    order.reserve(static_cast<qsizetype>(controls::TabRows.size()));
    for (const std::size_t row : controls::TabRows) {
        order.append(widgets_.at(row));
    }
    return order;
}

// Tab and Backtab walk the controls in the window's order. A set of switches is one stop: its
// checked button, at that button's place in the order; the unchecked ones are reached with the
// arrow keys or their accelerators, so that Space never switches by accident. Hidden and
// disabled controls are passed over.
bool TForm1::focusNextPrevChild(bool next) {
    const QList<QWidget *> order = TabOrder();
    const auto isStop = [](const QWidget *w) {
        if (!w->isVisible() || !w->isEnabled()) {
            return false;
        }
        const auto *radio = qobject_cast<const QRadioButton *>(w);
        return radio == nullptr || radio->isChecked();
    };
    const qsizetype count = order.size();
    qsizetype at = order.indexOf(focusWidget());
    if (at < 0) {
        at = next ? count - 1 : 0;
    }
    for (qsizetype step = 1; step <= count; ++step) {
        QWidget *candidate = order[((at + (next ? step : -step)) % count + count) % count];
        if (isStop(candidate)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

// The results in the order of the steps of the window's table, with the two fields that a pass
// can change between them; each control is repainted as soon as it is written.
void TForm1::ShowResults() {
    state_.Finished = state_.Design;
    const Presentation shown = Present(state_.Design);
    MarkModuleCandidates(true, shown.Result(Role::Module).Text);
    for (const std::size_t row : controls::StepRows) {
        const ControlRow &control = Controls.at(row);
        if (control.kind == Kind::Edit) {
            WriteField(Edit(control.field), FieldText(control.number, state_.Design));
        } else {
            WriteResult(control.role, shown);
        }
    }
    DescribeResults(shown);
    ShowFieldWords(shown);
    TellReader(shown);
}

// A result label grows with its text, as a longer number must never be cut. A module's tooltip
// offers the standard modules at or above the value as shown.
void TForm1::WriteResult(Role role, const Presentation &shown) {
    QLabel *label = Result(role);
    const ResultView &view = shown.Result(role);
    label->setText(QString::fromStdString(view.Text));
    label->adjustSize();
    label->repaint();
    ShowHint(label, Shown(view.Hint));
}

// What assistive technology reads of each result: its name with its value and unit, and beside
// it, for a module, the standard modules of its tooltip. The cone facewidth ratio says whether
// it lies outside the range that its blinking warns of.
void TForm1::DescribeResults(const Presentation &shown) {
    for (const Role role : Roles) {
        const ResultView &view = shown.Result(role);
        QLabel *label = Result(role);
        std::optional<DescribedResult> &last = described_[static_cast<std::size_t>(role)];
        if (last && last->Reading == view.Reading && last->Hint == view.Hint &&
            label->accessibleName() == last->ShownReading &&
            label->accessibleDescription() == last->ShownHint) {
            continue;
        }
        last = DescribedResult{.Reading = view.Reading,
                               .Hint = view.Hint,
                               .ShownReading = Shown(view.Reading),
                               .ShownHint = Shown(view.Hint)};
        label->setAccessibleName(last->ShownReading);
        label->setAccessibleDescription(last->ShownHint);
    }
}

// The cone ratio warns a reader only where the window shows it.
bool TForm1::RatioShown() const {
    return Result(Role::ConeFacewidthRatio)->isVisibleTo(this);
}

void TForm1::TellReader(const Presentation &shown) {
    if (!ReaderListens()) {
        Announce(shown, RatioShown(), state_.Told);
        return;
    }
    // A change may make several passes (a switch checks other switches); what is told is
    // what the last of them showed, once the change is done.
    const bool pending = state_.ToTell.has_value();
    state_.ToTell = shown;
    if (!pending) {
        QTimer::singleShot(0, this, &TForm1::Tell);
    }
}

void TForm1::Tell() {
    if (!state_.ToTell) {
        return;
    }
    const Announcement news = Announce(*state_.ToTell, RatioShown(), state_.Told);
    state_.ToTell.reset();
    const auto announce = [this](Announcer *&announcer, const Wording &text) {
        if (text.Empty()) {
            return;
        }
        if (announcer == nullptr) {
            announcer = new Announcer(this);
        }
        announcer->Announce(Shown(text));
    };
    announce(moduleAnnouncer_, news.Module);
    announce(warningAnnouncer_, news.Warning);
}

void TForm1::ListenForHelp() {
    for (QLineEdit *field : Edits()) {
        new OnHelpKey(field, [this, field] { TellHelp(field); });
    }
}

void TForm1::TellHelp(const QWidget *control) {
    if (control->whatsThis().isEmpty() || !ReaderListens()) {
        return;
    }
    if (helpAnnouncer_ == nullptr) {
        helpAnnouncer_ = new Announcer(this);
    }
    helpAnnouncer_->Announce(control->whatsThis());
}

void TForm1::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        described_.fill(std::nullopt);
    }
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && ReaderListens()) {
        QTimer::singleShot(0, this, &TForm1::TellFocus);
    }
}

void TForm1::TellFocus() {
    if (QWidget *focus = focusWidget(); focus != nullptr && isActiveWindow()) {
        QAccessibleEvent focused(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
}

// A cone facewidth ratio outside its range makes its value blink: red on one tick, in the text
// colour on the next (black on the light face). The red is one that stands out on the window's
// face as text does: on the light face a red a little darker than pure red. The ratio is the design
// state's as it is now, whatever the label shows.
void TForm1::Timer1Timer() {
    QLabel *ratio = Result(Role::ConeFacewidthRatio);
    UseWindowText(ratio);
    if (!ConeRatioOutsideRange(state_.Design)) {
        return;
    }
    BlinkState = !BlinkState;
    if (BlinkState) {
        SetTextColour(ratio, WarningTextRed(ratio->palette().color(QPalette::Window)));
    }
}

// The window's limits are for its outer frame, but Qt sizes the client area; the frame is
// known only once the window system has framed the window, and may change when it does so
// after the first show. While the window still has its start-up size it is sized and centred
// again for the frame it got. Where the designed size does not fit into the screen's available
// area, the window starts as large as fits there, and its content scrolls.
void TForm1::FitFrame() {
    const QWindow *window = windowHandle();
    const QMargins margins = window != nullptr ? window->frameMargins() : QMargins();
    const QSize frame = FrameSize(margins);
    if (frame == fittedFrame_) {
        return;
    }
    const bool atStart = !centred_ || size() == fittedClient_;
    fittedFrame_ = frame;
    setMaximumSize(MaximumFrameSize - frame);
    if (atStart) {
        const QScreen *screen = this->screen();
        const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
        fittedClient_ = area.isEmpty() ? StartFrameSize - frame
                                       : FittingClientSize(StartFrameSize - frame, margins, area);
        resize(fittedClient_);
        if (!area.isEmpty()) {
            // move() places the outer frame: centred on the available area where it fits,
            // else from its top-left corner, so that the frame's top and left edges, with
            // the title bar and the gearing types, are never off the screen.
            const QSize outer = fittedClient_ + frame;
            const auto place = [](int start, int room, int length) {
                return length <= room ? start + (room - length) / 2 : start;
            };
            move(place(area.x(), area.width(), outer.width()),
                 place(area.y(), area.height(), outer.height()));
        }
        centred_ = true;
    }
}

void TForm1::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (content_->minimumSize().isNull()) {
        content_->setMinimumSize(ChildrenExtent(content_));
    }
    FitFrame();
}

void TForm1::moveEvent(QMoveEvent *event) {
    QWidget::moveEvent(event);
    if (centred_) {
        FitFrame();
    }
}

// The module table may still be open beside the main window; closing the main window ends
// the program all the same.
void TForm1::closeEvent(QCloseEvent *event) {
    event->accept();
    QApplication::exit(0);
}

void TForm1::Button1Click() {
    windows_.Materialova_tabulka->exec();
}
void TForm1::Button2Click() {
    windows_.Help_1->exec();
}
void TForm1::Button3Click() {
    windows_.Pudorysne_schema->exec();
}
void TForm1::Button4Click() {
    windows_.Help_3->exec();
}
void TForm1::Button5Click() {
    windows_.Help_4->exec();
}
void TForm1::Button6Click() {
    windows_.Materialova_tabulka->exec();
}
void TForm1::Button7Click() {
    windows_.Materialova_tabulka->exec();
}
// Ends the program at once: the event loop returns, whatever windows are open.
void TForm1::Button9Click() {
    QApplication::exit(0);
}
void TForm1::Button10Click() {
    MarkModuleCandidates(!state_.LastPassFailed);
    windows_.Tabulka_modulu->show();
    windows_.Tabulka_modulu->raise();
    windows_.Tabulka_modulu->activateWindow();
}

} // namespace gearmod
