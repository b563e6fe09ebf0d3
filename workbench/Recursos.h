// Recursos.h — pictures built into the program.
//
//   ImagenInicio   the start-up picture (also shipped as data/inicio.png)
//   IconoPrograma  the program icon (also shipped as data/ZEL_icono.ico)
#pragma once

#include <QIcon>
#include <QPixmap>

QPixmap ImagenInicio();
QIcon IconoPrograma();
