#pragma once

#include "FloatOps.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QFrame;
class QTimer;
class SvgPicture;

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
    // Whether the last guarded action ended in a floating-point error, and its text. The
    // results then belong to no finished pass, and the report refuses to print them.
    bool LastPassFailed = false;
    QString LastPassError;
    // The application's title: the caption of the floating-point and printing error boxes.
    static QString ApplicationTitle();
    // The application's error box: error icon, the title as caption, one OK button.
    void ShowErrorBox(const QString &text);

    void Timer1Timer();
    bool BlinkState = false;

    // Input fields and their shared handlers.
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
    SvgPicture *Image(int n) const { return Images.at(static_cast<std::size_t>(n)); }
    QTimer *Timer1 = nullptr;

    // The outer size of the window at start and the largest it may be made.
    static constexpr QSize StartFrameSize{694, 496};
    static constexpr QSize MaximumFrameSize{694, 500};

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    // Builds every control at its place (Navrh.cpp); then the input fields' and the
    // switches' handlers are connected (NavrhInput.cpp, NavrhSwitches.cpp), before FormCreate.
    void CreateControls();
    void ConnectInputs();
    void ConnectSwitches();
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    // The controls in the order of Tab, each set of switches at the places of its buttons.
    QList<QWidget *> TabOrder() const;

    // Input fields and focus (NavrhInput.cpp).
    int FieldNumber(const QObject *object) const;
    bool FieldHasFocus() const;
    bool PreCommit();
    bool CommitLeaving();
    void Refuse(QLineEdit *field, const QString &message);
    bool ReadDecimalField(QLineEdit *field, double &target, bool (*outOfRange)(double),
                          const QString &message);
    bool Accept(QLineEdit *field, const std::function<void()> &derive);
    // The field whose accepted value made a sound design fail, while the design still fails
    // (0: none, or the failure came from elsewhere), and its text at the failure.
    int failingField_ = 0;
    QString failingText_;
    // A press that a refusal swallowed: the context menu and the release of the same click go
    // with it, so that neither a menu nor a middle-button paste reaches the control.
    QPointer<QWidget> swallowedPress_;
    bool FilterField(QLineEdit *field, QEvent *event);
    bool FilterControl(QWidget *control, QEvent *event);
    QList<QWidget *> focusControls_;
    // Set while a focus change that was already committed moves the focus, so that the
    // field's exit does not commit it a second time.
    bool preCommitted_ = false;

    // Switches (NavrhSwitches.cpp).
    void RunSwitch(void (TForm1::*handler)());
    void RecalculateAndShow();
    int switchDepth_ = 0;
    std::optional<FloatError> pendingSwitchError_;

    // Frame (Navrh.cpp): Qt sizes the client area, the limits are those of the outer frame.
    void FitFrame();
    QSize fittedFrame_{-1, -1}; // the frame margins the sizes were last computed for
    bool centred_ = false;
};

extern TForm1 *Form1;
