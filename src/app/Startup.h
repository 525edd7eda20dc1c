#pragma once

namespace gearmod {

struct ProgramState;
class TForm1;
class THelp_1;
class THelp_3;
class THelp_4;
class TMaterialova_tabulka;
class TPudorysne_schema;
class TTabulka_modulu;

// The program's seven windows, each created once and hidden, in the program's order: the main
// window first (it becomes the application's main window), then the help windows, the scheme
// picker, the material table and the module table. The secondary windows are children of the
// main window; the main window reaches them through this object, which whoever runs the
// program owns (main, a test) for as long as the windows live.
class ProgramWindows {
public:
    // Creates the windows on the program state, which must outlive them.
    explicit ProgramWindows(ProgramState &state);
    // Destroys them again, in the reverse order.
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;
    ProgramWindows(ProgramWindows &&) = delete;
    ProgramWindows &operator=(ProgramWindows &&) = delete;

    // Shows the main window. The window icon is set once the window has painted for the first
    // time: the icon's pixels are read only then, so that they do not delay what the user sees
    // first.
    void ShowMainWindow() const;

    TForm1 *Form1 = nullptr;
    THelp_1 *Help_1 = nullptr;
    TPudorysne_schema *Pudorysne_schema = nullptr;
    THelp_3 *Help_3 = nullptr;
    THelp_4 *Help_4 = nullptr;
    TMaterialova_tabulka *Materialova_tabulka = nullptr;
    TTabulka_modulu *Tabulka_modulu = nullptr;
};

} // namespace gearmod
