#include "Navrh.h"

void TForm1::Button8Click() {}
