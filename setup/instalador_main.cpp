// Instalador_ZEL: the installer's wizard with the message and question windows.
#include "CMsj1Lin.h"
#include "CPrincipal.h"
#include "CSiONo.h"
#include "Programa.h"

int main(int argc, char* argv[]) {
    return EjecutarPrograma(argc, argv, "Instalación de ZEL", instalarF, msj1linF, siOnoF);
}
