#pragma once

#include "app/ProgramState.h"
#include "app/printing/PrintSession.h"
#include "app/window/NavrhControls.h"
#include "app/window/NavrhViews.h"
#include "engine/FloatOps.h"
#include "engine/Global.h"
#include "engine/Presentation.h"

#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTimer;

namespace gearmod {

class Announcer;
class ProgramWindows;
class TApplication;

// The main window: the input column, the gearing type and option switches, the BENDING and
// CONTACT panels with their formula pictures, the results and the buttons that open the
// secondary windows and print the report.
//
// It works on the program state it is given, which outlives it, and reaches the secondary
// windows through the program's windows. What it shows of the design state comes from the
// engine's presentation (Present); the window binds each result and field to its control. Its
// handlers and its state are private: tests reach the window through its controls, by their names,
// and through a seam of their own (MainWindowSeam, defined only in the tests).
class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(ProgramState &state, const ProgramWindows &windows, QWidget *parent = nullptr);
    ~TForm1() override;

    // Brings every result control up to date with the design state.
    void ShowResults();

    // A material row picked in the material table, with its stored surface hardness, fatigue
    // contact limit and fatigue bending limit: the fields show the taken texts, the design
    // takes their numbers. Returns whether the estimate finished.
    bool MaterialChosen(uint16_t row, const QString &hardness, const QString &contact,
                        const QString &bending);
    // A scheme picked from the drawing.
    void SchemeChosen(int32_t scheme);

    // The application's title: the caption of the floating-point and printing error boxes.
    static QString ApplicationTitle();

    // The window's printing: the program ends it before the window goes.
    PrintSession &Printing() { return printing_; }

    // The outer size of the window at start and the largest it may be made.
    static constexpr QSize StartFrameSize{694, 496};
    static constexpr QSize MaximumFrameSize{694, 500};

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    friend struct MainWindowSeam;
    // The application's safety net shows an exception that a handler let through in the error box.
    friend class TApplication;

    // The typed ids of the controls of the window's table (NavrhControls.h).
    using Field = controls::Field;
    using Switch = controls::Switch;
    using Button = controls::Button;
    using Holder = controls::Holder;

    // Construction in its steps (Navrh.cpp); then the input fields' and the switches' handlers
    // are connected (NavrhInput.cpp, NavrhSwitches.cpp), before FormCreate.
    void CreateFrame();
    void CreateTableControls();
    QWidget *ParentOf(Holder on) const;
    void AlignResultRows();
    void CreatePictures();
    void NameControls();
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

    // What the window shows of the design state (Navrh.cpp). A result shows its text, tooltip
    // and accessible name (its reading) and description (its tooltip); DescribeResults writes
    // all but the texts, as the error path does after a failed pass; ShowFieldWords names the
    // fields and gives their tooltips for the state they stand in.
    void WriteResult(Role role, const Presentation &shown);
    void DescribeResults(const Presentation &shown);
    void ShowFieldWords(const Presentation &shown);
    std::array<FieldView, FieldCount> fieldWordsShown_{}; // the words the fields were last given
    // The reading and tooltip each result's label was last given, and the texts they were shown
    // in: a pass that leaves a result's words and its label as they were translates nothing
    // anew. A change of language forgets them.
    struct DescribedResult {
        Wording Reading;
        Wording Hint;
        QString ShownReading;
        QString ShownHint;
    };
    std::array<std::optional<DescribedResult>, RoleCount> described_{};
    // The program state: the design, its last finished pass, and what the window keeps of them
    // between events.
    ProgramState &state_;
    const ProgramWindows &windows_;

    // What a screen reader is told of the results (Navrh.cpp): after the passes of one change,
    // once the event that made it is handled, the governing module when it changed and the cone
    // ratio's warning when the ratio shown left its range (and its return within it), each as a
    // notification. While no reader listens, only what would have been told is kept.
    void TellReader(const Presentation &shown);
    void Tell();
    bool RatioShown() const;
    // Whether a screen reader listens: Qt's accessibility is on. Tests replace it to listen.
    std::function<bool()> ReaderListens;
    Announcer *moduleAnnouncer_ = nullptr;
    Announcer *warningAnnouncer_ = nullptr;
    // Shift+F1 shows a field's help in Qt's own popup, which is not on the accessibility bus:
    // a reader is told the help as the popup shows.
    void ListenForHelp();
    void TellHelp(const QWidget *control);
    Announcer *helpAnnouncer_ = nullptr;
    // A reader hears again which control has the focus when the window is active again, after
    // the event that activated it: so a field that a refusal's box gave the focus back to is
    // announced after the window, whatever the order in which the desktop tells of them.
    void TellFocus();

    // Runs an action that may reach the engine. A floating-point error ends the action and is
    // shown in the application's error box; the program goes on. Returns whether the action
    // finished.
    bool Guarded(const std::function<void()> &action);
    // The one route of change: a write of the design state, Recalculate and ShowResults, under
    // the guard. Every writer takes it: the input fields, the switches, the material table and
    // the scheme picker. Returns whether the pass finished. Inside a switch an error is kept
    // for the switch to report once.
    bool ApplyChange(const std::function<void()> &write);
    // The application's error box: error icon, the title as caption, one OK button.
    void ShowErrorBox(const QString &text);
    // A message box of the main window with one OK button (the refusals' and the error box).
    void ShowBox(QMessageBox::Icon icon, const QString &caption, const QString &text);
    QMessageBox *box_ = nullptr; // the message box, made at the first message
    // Whether the box about to be shown was put off once until a call of assistive technology
    // was answered; ShowBox takes it back at once, so that a box shown inside this one is judged
    // anew.
    bool boxPutOff_ = false;

    // What a change that the user asked for may alter before it fails: the program state, and
    // what the window's controls show of it, the fields' texts and the results.
    struct ResultShown {
        QString text, hint, name, description;
    };
    struct Snapshot {
        ProgramState state;
        std::array<QString, FieldCount> texts;
        std::array<ResultShown, RoleCount> results;
    };
    Snapshot TakeSnapshot() const;
    void Restore(Snapshot &before);
    // Guards a change that the user asked for: a commit, a switch, a material row, a scheme.
    // Should anything but a floating-point error end the change (memory running out, say),
    // everything of the snapshot is put back as it was when the guard was made, and the
    // exception goes on to the application's safety net.
    class ChangeGuard {
    public:
        explicit ChangeGuard(TForm1 &window);
        ~ChangeGuard();
        ChangeGuard(const ChangeGuard &) = delete;
        ChangeGuard &operator=(const ChangeGuard &) = delete;

    private:
        TForm1 &window_;
        Snapshot before_;
        int exceptions_;
    };

    // The tick of Timer1: the cone facewidth ratio blinks outside its range.
    void Timer1Timer();
    bool BlinkState = false;

    // Input fields and their shared handlers (NavrhInput.cpp).
    void Edit1Enter();
    void Edit1KeyPress(QChar key);
    // Commits the field last entered. Returns false when the field refused its text or its
    // recalculation failed, so that the focus stays in it.
    bool CommitField();
    int FieldNumber(const QObject *object) const;
    bool FieldHasFocus() const;
    bool PreCommit();
    bool CommitLeaving();
    bool Edited(int n) const;
    void Refuse(QLineEdit *field, const QString &message);
    bool Commit(int field);
    bool Accept(QLineEdit *field, const std::function<void()> &derive);
    bool FilterField(QLineEdit *field, QEvent *event);
    bool FilterControl(QWidget *control, QEvent *event);
    // A press that a refusal swallowed: the context menu and the release of the same click go
    // with it, so that neither a menu nor a middle-button paste reaches the control.
    QPointer<QWidget> swallowedPress_;
    QList<QWidget *> focusControls_;
    // Set while a focus change that was already committed moves the focus, so that the
    // field's exit does not commit it a second time.
    bool preCommitted_ = false;

    // Gearing type and option switches and views (NavrhSwitches.cpp).
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton4Click();
    void RadioButton5Click();
    void RadioButton6Click();
    void RadioButton7Click();
    void RunSwitch(void (TForm1::*handler)());
    // Switch n at n - 1.
    std::array<QRadioButton *, controls::SwitchCount> Switches() const;
    // Settles the program state's switches (as of the last change that finished or was put
    // back) to those checked: a switch's button is already checked when its change begins.
    void SettleSwitches();
    // Checks the switches as given, without running them, and shows their view.
    void ShowSwitches(const std::array<bool, controls::SwitchCount> &checked);
    void ShowView(View view);
    void ShowLoadCaption(const LoadCaption &caption);
    int switchDepth_ = 0;
    std::optional<FloatError> pendingSwitchError_;

    // The report on the clipboard (NavrhCopy.cpp): Ctrl+C where no field has selected text, and
    // "Copy" in the window's context menu. The report is the one "&Print" prints, with the
    // name of the material taken from the material table while the design holds its values.
    void CreateCopyAction();
    void CopyReport();
    Report ReportOfDesign() const;
    std::string MaterialName() const;
    QAction *copyAction_ = nullptr;
    Announcer *copyAnnouncer_ = nullptr;
    // The module table marks the standard modules at or above the governing module of the last
    // finished pass; none after a failed one.
    // `shown`: the governing module's text as the window shows it, where it is at hand.
    void MarkModuleCandidates(bool estimate, std::string_view shown = {});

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
    // What a press of "&Print" that printed nothing brings up (NavrhPrint.cpp), and whether a box
    // of it is open: a press then does nothing.
    void ConnectPrinting();
    void NotPrinted(const PrintFailure &failure, const Report &report);
    PrintSession printing_;
    bool answeringPrint_ = false;
    // The desktop's standard keys (NavrhKeys.cpp): Ctrl+P, Ctrl+Q and F1.
    void ConnectStandardKeys();
    void PrintKey();
    void QuitKey();
    void HelpKey();
    void PressByKey(QPushButton *button);

    // Frame (Navrh.cpp): Qt sizes the client area, the limits are those of the outer frame.
    void FitFrame();
    QSize fittedFrame_{-1, -1}; // the frame margins the sizes were last computed for
    QSize fittedClient_;        // the client size the window was last given for them
    bool centred_ = false;
    // The controls stand on a content of the designed size that scrolls in the window where the
    // window is smaller than it (a small screen); the control that takes the focus is scrolled
    // into view.
    QScrollArea *scroll_ = nullptr;
    QWidget *content_ = nullptr;

    // The controls, each at the index of its row in the window's table (NavrhControls.h), and
    // the controls by their ids. Field n is the field of the engine's rule n, 1 to FieldCount.
    std::array<QWidget *, controls::RowCount> widgets_{};
    QLineEdit *Edit(Field field) const;
    QLineEdit *Edit(int n) const;
    // Field n at n - 1.
    std::array<QLineEdit *, FieldCount> Edits() const;
    QRadioButton *Radio(Switch id) const;
    QPushButton *PushButton(Button id) const;
    QLabel *LabelAt(std::size_t row) const;
    // The label that shows a result.
    QLabel *Result(Role role) const;
    QTimer *Timer1 = nullptr;
};

} // namespace gearmod
