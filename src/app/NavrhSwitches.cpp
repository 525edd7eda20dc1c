#include "Navrh.h"

#include "Global.h"

void TForm1::ConnectSwitches() {}
void TForm1::RadioButton1Click() {}
void TForm1::RadioButton2Click() {}
void TForm1::RadioButton4Click() {}
void TForm1::RadioButton5Click() {}
void TForm1::RadioButton6Click() {}
void TForm1::RadioButton7Click() {}
