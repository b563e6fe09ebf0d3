// VentanasPrograma.h — the program's windows, shared by main() and by the
// programs that drive ZEL as a user would (the whole-road tests).
//
//   CrearVentanas     every window, the start-up window first
//   DestruirVentanas  every window, in the reverse order of their creation
//
// Needs a QApplication. The windows live from CrearVentanas to DestruirVentanas.
#pragma once

void CrearVentanas();
void DestruirVentanas();
