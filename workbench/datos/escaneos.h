// escaneos.h — the session folder as the live run watches it.
//
//   TSellosEscaneos    tells a scan that is complete from one still being written
//   NoEsFichero        a path that names something other than a file (FIFO, device, folder)
//   EscaneosNoUtf8     scans whose names are not UTF-8, which QDir passes over
//   SePuedeMoverA      whether scans can be moved into a subfolder
//   DestinoLibre       the free path a scan would get in a subfolder
//   MoverEscaneo       moves a scan into a subfolder without replacing a file
//   LeerEscaneoComoBmp hands a reader a scan as a BMP, a JPEG through a temporary bitmap
//
// Plain C++ (no Qt) so that the rules are tested without windows.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A JPEG scan is read through a temporary bitmap that each reading makes anew
// in the session folder (LeerComoBmp, jpeg.h): this prefix and six random letters
// and digits. Its name ends in no scan extension, so that no listing of the
// folder takes it for a scan.
constexpr const char* PREFIJO_TEMPORAL_JPEG = "TEMPORAL_JPEG_A_BMP.";
// The one name earlier builds gave that bitmap; one they left behind is no scan either.
constexpr const char* TEMPORAL_JPEG_ANTIGUO = "TEMPORAL_JPEG_A_BMP.bmp";

// A scanner writes a file in several chunks and Linux lets it be opened
// meanwhile. A scan counts as complete when it opens and either its size and
// modification time are those seen at the previous look, or it was last
// modified at least one tick ago.
class TSellosEscaneos {
public:
    explicit TSellosEscaneos(std::chrono::milliseconds tick) : tick_(tick) {}
    // Looks at the file and remembers its size and time for the next look.
    bool Completo(const std::string& ruta);
    void Olvidar() { vistos_.clear(); }

private:
    struct TSello {
        std::uintmax_t tam;
        std::int64_t tiempo;  // modification time, file clock ticks
        bool operator==(const TSello&) const = default;
    };
    std::chrono::milliseconds tick_;
    std::map<std::string, TSello> vistos_;
};

// True when `ruta` exists (links followed) and is not a regular file: it will
// never be a scan to read, however long the run waits.
bool NoEsFichero(const std::string& ruta);

// The names (as the system gives them, sorted) of the entries of `carpeta` that
// end in ".bmp", ".jpg" or ".jpeg" in any letter case, are not folders, and whose
// names are not valid UTF-8 (written by a system in another encoding).
std::vector<std::string> EscaneosNoUtf8(const std::string& carpeta);

// True when `carpeta` is a folder in which entries can be made, or is missing
// and the folder that would hold it takes new entries. False when something
// else takes its name (a file, a dangling link) or writing is not allowed.
// Nothing is made.
bool SePuedeMoverA(const std::string& carpeta);

// The path a scan named `nombre` gets in `carpeta` (created, one level, when
// missing): carpeta + "/" + `nombre`, or the first of "<stem>_2<ext>", "_3" …
// that no entry takes. Empty when the folder cannot be made, takes no new
// entries, or no name is free.
std::string DestinoLibre(const std::string& carpeta, const std::string& nombre);

// Moves `origen` into `carpeta` (created, one level, when missing) under
// `nombre`; when that name is taken, under "<stem>_2<ext>", "_3" … : no file is
// ever replaced. Returns the new path, or empty when the file was not moved.
std::string MoverEscaneo(const std::string& origen, const std::string& carpeta, const std::string& nombre);

// Hands `leer` the scan `escaneo` as a BMP (LeerComoBmp, jpeg.h): a JPEG through a
// new temporary bitmap in the session folder `carpeta` (ending in '/'), named
// PREFIJO_TEMPORAL_JPEG and six random letters and digits, whose path, or the
// one tried, goes to *temporal (empty for a BMP). False, without calling `leer`,
// when a JPEG was not converted; *noEscrito then tells a bitmap that could not
// be written from a JPEG that could not be read.
bool LeerEscaneoComoBmp(const std::string& escaneo, const std::string& carpeta,
                        const std::function<void(const char*)>& leer, std::string* temporal, bool* noEscrito);
