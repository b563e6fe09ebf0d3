// Programa.h — the program's windows and look, shared by main() and by the
// programs that drive ZEL as a user would (whole-road tests, README pictures).
//
//   PonerAspecto      Spanish standard dialogs, the windows' font, the icon
//   CrearVentanas     every window, the start-up window first
//   DestruirVentanas  every window, in the reverse order of their creation
//
// Needs a QApplication. The windows live from CrearVentanas to DestruirVentanas.
#pragma once

void PonerAspecto();
void CrearVentanas();
void DestruirVentanas();
