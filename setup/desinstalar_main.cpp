// Desinstalar_ZEL: the uninstaller's question, the message window and the
// result window. Its window is destroyed last, which starts the self-deleting
// script when the removal ran.
//
// With the argument "--comprobar" it ends at once, before any window exists:
// the installer runs it so to learn that it loads with the libraries beside it.
#include <cstring>

#include "CMsj1Lin.h"
#include "Desinstalar.h"
#include "Programa.h"
#include "Resultado.h"
#include "bibliotecas.h"

int main(int argc, char* argv[]) {
    if (argc == 2 && std::strcmp(argv[1], kComprobarArranque) == 0) return 0;
    return EjecutarPrograma(argc, argv, "Desinstalar ZEL", desins, msj1linF, resulF);
}
