// Desinstalar_ZEL: the uninstaller's question, the message window and the
// result window. Its window is destroyed last, which starts the self-deleting
// script when the removal ran.
#include "CMsj1Lin.h"
#include "Desinstalar.h"
#include "Programa.h"
#include "Resultado.h"

int main(int argc, char* argv[]) {
    return EjecutarPrograma(argc, argv, "Desinstalar ZEL", desins, msj1linF, resulF);
}
