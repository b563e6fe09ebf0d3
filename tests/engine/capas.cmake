# The folders include one another one way only, from the bottom up: platform/
# (the file door and the other stand-ins) includes only its own headers, engine/
# its own and platform/'s, workbench/datos/ those and its own, never a window's.
# Run as `cmake -DRAIZ=<source folder> -P capas.cmake`; it fails naming every
# include that reaches upwards.
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
set(capas platform engine workbench/datos)
set(admitidas_platform platform)
set(admitidas_engine engine platform)
set(admitidas_workbench/datos workbench/datos engine platform)

# Every header of the project, by name, with the folder that holds it.
file(GLOB_RECURSE cabeceras RELATIVE ${RAIZ} ${RAIZ}/engine/*.h ${RAIZ}/platform/*.h ${RAIZ}/workbench/*.h
     ${RAIZ}/shared/*.h ${RAIZ}/setup/*.h ${RAIZ}/tests/*.h)
foreach(cabecera ${cabeceras})
  get_filename_component(nombre ${cabecera} NAME)
  get_filename_component(carpeta ${cabecera} DIRECTORY)
  list(APPEND carpetas_${nombre} ${carpeta})
endforeach()

set(fallos "")
foreach(capa ${capas})
  file(GLOB fuentes ${RAIZ}/${capa}/*.h ${RAIZ}/${capa}/*.cpp)
  foreach(fuente ${fuentes})
    file(STRINGS ${fuente} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(linea ${includes})
      string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" nombre "${linea}")
      get_filename_component(nombre ${nombre} NAME)
      foreach(carpeta ${carpetas_${nombre}})
        if(NOT carpeta IN_LIST admitidas_${capa})
          file(RELATIVE_PATH relativa ${RAIZ} ${fuente})
          string(APPEND fallos "\n  ${relativa} includes ${carpeta}/${nombre}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(fallos)
  message(FATAL_ERROR "Includes against the layers:${fallos}")
endif()
