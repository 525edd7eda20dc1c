#pragma once

#include "app/window/NavrhViews.h"
#include "engine/FloatOps.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QFrame;
class QTimer;

namespace gearmod {

class SvgPicture;
enum class Holder;

// The main window: the input column, the gearing type and option switches, the BENDING and
// CONTACT panels with their formula pictures, the results and the buttons that open the
// secondary windows and print the report.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Brings every result control up to date with the design state.
    void ShowResults();
    // Runs an action that may reach the engine. A floating-point error ends the action and is
    // shown in the application's error box; the program goes on. Returns whether the action
    // finished.
    bool Guarded(const std::function<void()> &action);
    // The one route of change: a write of the design state, Recalculate and ShowResults, under
    // the guard. Every writer takes it: the input fields, the switches, the material table and
    // the scheme picker. Returns whether the pass finished. Inside a switch an error is kept
    // for the switch to report once.
    bool ApplyChange(const std::function<void()> &write);
    // Whether the last guarded action ended in a floating-point error. The results then belong
    // to no finished pass, and the report refuses to print them.
    bool PassFailed() const { return LastPassFailed; }

    // A material row picked in the material table, with its stored surface hardness, fatigue
    // contact limit and fatigue bending limit: the fields show the taken texts, the design
    // takes their numbers. Returns whether the estimate finished.
    bool MaterialChosen(uint16_t row, const QString &hardness, const QString &contact,
                        const QString &bending);
    // A scheme picked from the drawing.
    void SchemeChosen(int32_t scheme);

    // The application's title: the caption of the floating-point and printing error boxes.
    static QString ApplicationTitle();
    // The application's error box: error icon, the title as caption, one OK button.
    void ShowErrorBox(const QString &text);

    // The tick of Timer1: the cone facewidth ratio blinks outside its range.
    void Timer1Timer();
    bool Blinking() const { return BlinkState; }

    // Gearing type and option switches.
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton4Click();
    void RadioButton5Click();
    void RadioButton6Click();
    void RadioButton7Click();

    // Buttons.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();

    // The outer size of the window at start and the largest it may be made.
    static constexpr QSize StartFrameSize{694, 496};
    static constexpr QSize MaximumFrameSize{694, 500};

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Construction in its steps (Navrh.cpp); then the input fields' and the switches' handlers
    // are connected (NavrhInput.cpp, NavrhSwitches.cpp), before FormCreate.
    void CreateFrame();
    void CreateTableControls();
    QWidget *ParentOf(Holder on);
    void AlignResultRows();
    void CreatePictures();
    void NameControls();
    void DescribeResults();
    void ShowFieldWords();
    // The state that the fields' names and tooltips were last made for: a rack, the force.
    std::optional<std::pair<bool, bool>> fieldWordsShown_;
    void ConnectButtons();
    void CreateTabOrder();
    void StartTimer();
    void ConnectInputs();
    void ConnectSwitches();
    void FormCreate();
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    // The controls in the order of Tab, each set of switches at the places of its buttons.
    QList<QWidget *> TabOrder() const;

    // Input fields and their shared handlers (NavrhInput.cpp).
    void Edit1Enter();
    void Edit1Exit();
    void Edit1KeyPress(QChar key);
    // Commits the field last entered. Returns false when the field refused its text or its
    // recalculation failed, so that the focus stays in it.
    bool CommitField();
    bool CommitZ1();
    bool CommitZ2();
    bool CommitBeta();
    bool CommitLoad();
    bool CommitPsiM();
    bool CommitScheme();
    bool CommitKHbeta();
    bool CommitKA();
    bool CommitSigmaFlim0();
    bool CommitSigmaHlim0();
    bool CommitVHV();
    int FieldNumber(const QObject *object) const;
    bool FieldHasFocus() const;
    bool PreCommit();
    bool CommitLeaving();
    void Refuse(QLineEdit *field, const QString &message);
    bool Commit(int field);
    bool Accept(QLineEdit *field, const std::function<void()> &derive);
    bool FilterField(QLineEdit *field, QEvent *event);
    bool FilterControl(QWidget *control, QEvent *event);
    // The field whose accepted value made a sound design fail, while the design still fails
    // (0: none, or the failure came from elsewhere), and its text at the failure.
    int failingField_ = 0;
    QString failingText_;
    // A press that a refusal swallowed: the context menu and the release of the same click go
    // with it, so that neither a menu nor a middle-button paste reaches the control.
    QPointer<QWidget> swallowedPress_;
    QList<QWidget *> focusControls_;
    // Set while a focus change that was already committed moves the focus, so that the
    // field's exit does not commit it a second time.
    bool preCommitted_ = false;

    // Switches and views (NavrhSwitches.cpp).
    void RunSwitch(void (TForm1::*handler)());
    // The controls of the view table, found once when the window is made: later, the
    // secondary windows below the main window hold controls of the same names.
    void FindViewControls();
    void ShowView(View view);
    std::array<QWidget *, ViewControls.size()> viewControls_{};
    std::array<QLineEdit *, ViewFields.size()> viewFields_{};
    void ShowLoadCaption(const LoadCaption &caption);
    int switchDepth_ = 0;
    std::optional<FloatError> pendingSwitchError_;

    // Frame (Navrh.cpp): Qt sizes the client area, the limits are those of the outer frame.
    void FitFrame();
    QSize fittedFrame_{-1, -1}; // the frame margins the sizes were last computed for
    bool centred_ = false;

    bool LastPassFailed = false;
    QString LastPassError;
    bool BlinkState = false;

    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr,
              *Edit5 = nullptr, *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr,
              *Edit9 = nullptr, *Edit10 = nullptr, *Edit11 = nullptr;
    std::array<QLineEdit *, 11> Edits() const {
        return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11};
    }
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr,
                 *RadioButton4 = nullptr, *RadioButton5 = nullptr, *RadioButton6 = nullptr,
                 *RadioButton7 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr,
                *Button9 = nullptr, *Button10 = nullptr;
    QFrame *Panel1 = nullptr, *Panel2 = nullptr, *Panel3 = nullptr, *Panel4 = nullptr;
    // Label1 .. Label50; index 0 is unused so that Label(n) reads like the control's name.
    std::array<QLabel *, 51> Labels{};
    QLabel *Label(int n) const { return Labels.at(static_cast<std::size_t>(n)); }
    // Image1 .. Image15; index 0 unused.
    std::array<SvgPicture *, 16> Images{};
    QTimer *Timer1 = nullptr;
};

extern TForm1 *Form1;

} // namespace gearmod
